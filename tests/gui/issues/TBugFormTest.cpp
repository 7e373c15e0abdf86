/*
 * Tests TBugForm, the window that holds a bugs list and a requests list for one chosen product.
 * The fixture adds four bugs of the first product and one of the second. The second product's bug
 * must never show while the first product is chosen. window() opens the form and chooses the first
 * product. shown() reads the issue numbers in list order, and setKey writes settings into the
 * TBugForm section before the window opens. The title always has the form "N Bugs[ (Filtered)] & M
 * Requests". The tests cover saved filters, sort and search, the filter panel, defaults for new
 * issues, prompts, placement and printing by selection order.
 */
#include "gui/issues/TBugForm.h"

#include "IssueFixture.h"
#include "core/base/IniFile.h"
#include "core/base/Settings.h"
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "core/data/GridModel.h"
#include "gui/framework/RecordView.h"
#include "gui/issues/IssueFilterPanel.h"
#include "gui/issues/IssueList.h"
#include "gui/widgets/GuardedComboBox.h"
#include "gui/widgets/TableGrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QSplitter>

namespace tv::test {
namespace {

using Answer = PromptService::Answer;

class TBugFormTest : public IssueFixture {
  protected:
    TBugFormTest() {
        m_b1 = addBug(m_pad, 1, 1, 5, 9, {}, "Crash on start").integer("IssueNum");
        // b2 has status 4 but no fixed version, and b3 has a fixed version but status 1. Hiding
        // fixed bugs must go by the version.
        m_b2 = addBug(m_pad, 3, 4, 6, 9, {}, "Status fixed, no version").integer("IssueNum");
        m_b3 = addBug(m_pad, 2, 1, 5, 10, m_pad11, "Version fixed, status logged").integer("IssueNum");
        m_b4 = addBug(m_pad, 3, 2, 5, 9, {}, "Slow redraw").integer("IssueNum");
        // The second product's bug, with the highest issue number.
        m_other = addBug(m_tiles, 3, 1, 5, 9, {}, "Other product").integer("IssueNum");
    }

    TBugForm& window() {
        TBugForm& form = open<TBugForm>("TBugForm");
        // The product is chosen on every call, so each test starts on the first product wherever
        // the products lookup stands.
        form.chooseProduct(m_pad);
        return form;
    }
    // The issue numbers the visible list shows, top to bottom.
    static std::vector<int> shown(IssueList& list) {
        std::vector<int> numbers;
        for (int row = 0; row < list.model().rowCount(); ++row)
            numbers.push_back(list.model().data(list.model().index(row, 0)).toInt());
        return numbers;
    }
    void setKey(const char* key, int value) { m_home.settings().store().writeInt("TBugForm", key, value); }

    int m_b1 = 0, m_b2 = 0, m_b3 = 0, m_b4 = 0, m_other = 0;
};

// Saved filter choices are applied when the window opens; an unticked choice does nothing.
TEST_F(TBugFormTest, SavedFiltersRestrictTheBugsOfTheProduct) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> keys;
        // Newest first: position 4, b4, is listed first.
        std::vector<int> expected; // positions 1..4 of the fixture bugs, newest first
        bool filtered;
    };
    // A value without its Allow flag is ignored and the title stays unfiltered. NoShowFixed hides
    // b3, which has a fixed version, but keeps b2. A stored BugPriorityFilter of 2 keeps the two
    // bugs saved with priority 3, b2 and b4. Filters combine, so not-fixed together with status 1
    // leaves only b1.
    const std::vector<Case> cases = {
        {"none", {}, {4, 3, 2, 1}, false},
        {"ticked values without their boxes",
         {{"BugStatusFilter", 4}, {"BugPriorityFilter", 0}},
         {4, 3, 2, 1},
         false},
        {"fixed means a fixed version", {{"NoShowFixed", 1}}, {4, 2, 1}, true},
        {"high priority", {{"BugPriorityFilterAllow", 1}, {"BugPriorityFilter", 2}}, {4, 2}, true},
        {"status logged", {{"BugStatusFilterAllow", 1}, {"BugStatusFilter", 1}}, {3, 1}, true},
        {"type and system",
         {{"BugTypeFilterAllow", 1}, {"BugTypeFilter", 5}, {"BugOSFilterAllow", 1}, {"BugOSFilter", 9}},
         {4, 1},
         true},
        {"not fixed and logged",
         {{"NoShowFixed", 1}, {"BugStatusFilterAllow", 1}, {"BugStatusFilter", 1}},
         {1},
         true},
        {"nothing matches", {{"BugOSFilterAllow", 1}, {"BugOSFilter", 15}}, {}, true},
    };
    const std::vector<int> bugs = {m_b1, m_b2, m_b3, m_b4};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty section, so no key from an earlier case applies.
        m_home.settings().store().eraseSection("TBugForm");
        for (const auto& [key, value] : c.keys)
            setKey(key, value);
        // The previous case closed the window, so this opens it again and reads the new keys.
        TBugForm& form = window();
        std::vector<int> expected;
        for (int position : c.expected)
            expected.push_back(bugs[size_t(position - 1)]);
        EXPECT_EQ(shown(form.bugs()), expected);
        EXPECT_EQ(
            form.windowTitle(),
            QString("%1 Bugs%2 & 0 Requests").arg(expected.size()).arg(c.filtered ? " (Filtered)" : ""));
        ASSERT_TRUE(m_main->closeTableWindow("TBugForm"));
    }
}

TEST_F(TBugFormTest, SortOrdersAndSearchStayWithinTheProduct) {
    TBugForm& form = window();
    IssueList& bugs = form.bugs();
    // The priority orders sort by the stored number and break ties by issue number: b2 comes
    // before b4, both with priority 3.
    const std::vector<std::vector<int>> orders = {
        {m_b1, m_b2, m_b3, m_b4}, // Issue #
        {m_b4, m_b3, m_b2, m_b1}, // Issue # (Descending)
        {m_b1, m_b3, m_b2, m_b4}, // Priority: low, medium, high (by number)
        {m_b4, m_b2, m_b3, m_b1}, // Priority (Descending)
    };
    for (int entry = 0; entry < 4; ++entry) {
        bugs.sortList().setCurrentIndex(entry);
        EXPECT_EQ(shown(bugs), orders[size_t(entry)]) << "sort entry " << entry;
        // Number orders show the search box and priority orders show the priority box, never both.
        EXPECT_EQ(bugs.searchBox().isHidden(), entry >= 2);
        EXPECT_EQ(bugs.priorityBox().isHidden(), entry < 2);
    }
    // Priority order: the first medium one.
    bugs.sortList().setCurrentIndex(2);
    bugs.priorityBox().setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so the signal is sent by hand. Choice 1 moves to
    // the first bug with the second priority, b3.
    emit bugs.priorityBox().activated(1);
    EXPECT_EQ(bugs.cursor().value("IssueNum").toInt(), m_b3);
    // Number order descending: at or after the typed number in that order.
    bugs.sortList().setCurrentIndex(1);
    // Changing the sort order clears the search text.
    EXPECT_TRUE(bugs.searchBox().text().isEmpty());
    type(&bugs.searchBox(), QString::number(m_b3));
    EXPECT_EQ(bugs.cursor().value("IssueNum").toInt(), m_b3);
    clearText(&bugs.searchBox());
    // In descending order the search moves to the first issue at or below the typed number. The
    // second product's bug has the highest number, so this lands on b4, the top of this product's
    // list.
    type(&bugs.searchBox(), QString::number(m_other));
    EXPECT_EQ(bugs.cursor().value("IssueNum").toInt(), m_b4) << "never another product's bug";

    ASSERT_TRUE(m_main->closeTableWindow("TBugForm"));
    EXPECT_EQ(m_home.settings().store().readInt("TBugForm", "BugSort", -1), 1);
    // While open, the window limits the shared Bugs cursor to its product. Closing removes that
    // range.
    EXPECT_FALSE(m_home.data().mainCursor(tables::Bugs).hasRange())
        << "the shared cursor is left unrestricted";

    // Opened again, on the product the products lookup stands on: the saved order, on its first issue.
    ASSERT_TRUE(m_home.data().lookupCursor(Lookup::Products).locate({"ProductIndex"}, {m_pad}));
    TBugForm& again = open<TBugForm>("TBugForm");
    IssueList& reopened = again.bugs();
    EXPECT_EQ(again.product(), m_pad);
    EXPECT_EQ(reopened.sortList().currentIndex(), 1);
    EXPECT_EQ(shown(reopened), orders[1]);
    // It opens on the first issue of the saved descending order, b4 at row 0.
    EXPECT_EQ(reopened.cursor().value("IssueNum").toInt(), m_b4);
    EXPECT_EQ(reopened.model().currentRow(), 0);
    EXPECT_EQ(again.windowTitle(), "4 Bugs & 0 Requests");
}

TEST_F(TBugFormTest, FilterPanelAndHideBoxApplyAndDropHiddenSelections) {
    TBugForm& form = window();
    IssueList& bugs = form.bugs();
    // Select the two "fixed" candidates: only the one with a version is hidden below.
    bugs.sortList().setCurrentIndex(0);
    bugs.grid().selectRow(1); // b2
    bugs.grid().selectionModel()->select(bugs.model().index(2, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows); // b3
    // Hiding fixed bugs removes b3 from the list and from the selection. b2 has no fixed version,
    // so it stays selected.
    click(&bugs.hideDoneBox());
    EXPECT_EQ(shown(bugs), (std::vector<int>{m_b1, m_b2, m_b4}));
    EXPECT_EQ(form.windowTitle(), "3 Bugs (Filtered) & 0 Requests");
    EXPECT_EQ(bugs.selectedInOrder(),
              (std::vector<qint64>{rows("Bugs", Filter::equals("IssueNum", m_b2)).front().rowId()}));

    bugs.filterAction()->trigger(); // opens the panel; nothing changes yet
    EXPECT_TRUE(bugs.isFilterPanelOpen());
    // The panel's choices take effect only when the panel is closed, so the list still has three
    // rows after them.
    click(bugs.filterPanel().priorityCheck());
    bugs.filterPanel().priorityChoice()->setCurrentIndex(2);
    EXPECT_EQ(shown(bugs).size(), 3u);
    bugs.filterAction()->trigger(); // closes and applies
    // Both filters now apply: not fixed, and the third priority choice, which keeps b2 and b4.
    EXPECT_EQ(shown(bugs), (std::vector<int>{m_b2, m_b4}));
    // Closing the panel has already saved both filters to the settings store.
    const IniFile& store = m_home.settings().store();
    EXPECT_TRUE(store.readBool("TBugForm", "NoShowFixed", false));
    EXPECT_TRUE(store.readBool("TBugForm", "BugPriorityFilterAllow", false));
    EXPECT_EQ(store.readInt("TBugForm", "BugPriorityFilter", -1), 2);

    // The requests list keeps its own filter.
    form.showList(IssueKind::Request);
    // The requests list has its own filter. The title keeps the bugs list's filtered count.
    EXPECT_FALSE(form.requests().isFiltered());
    EXPECT_EQ(form.windowTitle(), "2 Bugs (Filtered) & 0 Requests");
}

TEST_F(TBugFormTest, NewIssuesTakeTheDefaultsOfTheChosenProduct) {
    // Status setting that a new bug takes as its Status.
    m_home.settings().setInt(SettingKey::BugStatus, 2);
    TBugForm& form = window();
    IssueList& bugs = form.bugs();
    bugs.addRecord();
    EXPECT_EQ(bugs.cursor().value("ProductIndex").toInt(), m_pad);
    // A new bug's AffectedVersion is the chosen product's current version, 1.1, and the inspector
    // shows its text.
    EXPECT_EQ(bugs.cursor().value("AffectedVersion").toInt(), m_pad11);
    EXPECT_EQ(bugs.cursor().value("Status").toInt(), 2);
    EXPECT_EQ(bugs.cursor().value("DateOpened").toDate(), QDate::currentDate());
    EXPECT_TRUE(bugs.cursor().isNull("DateClosed"));
    EXPECT_EQ(bugs.inspector().editorText("AffectedVersion"), "1.1");
    // Nothing is required: an issue with its fields emptied is stored.
    clearText(bugs.inspector().editor("Priority"));
    clearText(bugs.inspector().editor("Status"));
    clearText(bugs.inspector().editor("AffectedVersion"));
    // The failure message shows the last prompt, which would say why the save was refused.
    ASSERT_TRUE(bugs.saveChanges()) << m_prompt.lastShown().toStdString();
    EXPECT_EQ(form.windowTitle(), "5 Bugs & 0 Requests");
    // The new issue's number exists only after the save, so the stored row is found through the
    // cursor.
    const Record stored = rows("Bugs", Filter::equals("IssueNum", bugs.cursor().value("IssueNum"))).front();
    EXPECT_TRUE(stored.isNull("Priority"));
    EXPECT_TRUE(stored.isNull("AffectedVersion"));

    // A request of the other product.
    form.chooseProduct(m_tiles);
    form.showList(IssueKind::Request);
    form.requests().addRecord();
    // A new request takes the newly chosen product and the first request type, 5.
    EXPECT_EQ(form.requests().cursor().value("ProductIndex").toInt(), m_tiles);
    EXPECT_EQ(form.requests().cursor().value("RequestType").toInt(), 5);
    form.requests().cancelChanges();
}

TEST_F(TBugFormTest, WithoutProductsNothingCanBeAdded) {
    // Every Products row is removed before the window opens, so there is no product to choose.
    for (const Record& product : rows("Products"))
        TableStore(m_home.data().database(), "Products").remove(product.rowId());
    TBugForm& form = open<TBugForm>("TBugForm");
    for (IssueList* list : {&form.bugs(), &form.requests()}) {
        EXPECT_FALSE(list->action(TableWindow::Command::Add)->isEnabled());
        // Add is disabled, and calling addRecord anyway leaves the list browsing.
        list->addRecord();
        EXPECT_TRUE(list->isBrowsing());
    }
    // The picker offers to add a product instead of dropping down.
    m_prompt.setNextAnswer(Answer::No);
    // Instead of dropping down, the empty picker asks whether to add a product. No declines.
    form.productPicker().showPopup();
    EXPECT_EQ(m_prompt.lastShown(), "No Products, Do you want to Add One Now?");
}

TEST_F(TBugFormTest, DeleteAsksByNumberAndClosingAsksOnceForBothLists) {
    TBugForm& form = window();
    IssueList& bugs = form.bugs();
    bugs.sortList().setCurrentIndex(0);
    m_prompt.setNextAnswer(Answer::Yes);
    // In number order the current bug is b1, and the prompt names it by issue number.
    bugs.deleteRecord();
    EXPECT_EQ(m_prompt.lastShown(), QString("Delete Issue # %1 Record?").arg(m_b1));
    EXPECT_TRUE(rows("Bugs", Filter::equals("IssueNum", m_b1)).empty());
    EXPECT_EQ(form.windowTitle(), "3 Bugs & 0 Requests");

    // An edit of each list; the bug is changed, the request only opened.
    bugs.editRecord();
    bugs.reportPane().setPlainText("Steps to reproduce");
    form.showList(IssueKind::Request);
    form.requests().addRecord();
    bugs.deleteRecord();
    // Four rows remain, three bugs of this product and the other product's bug, because delete is
    // refused while the list is being edited.
    EXPECT_EQ(rows("Bugs").size(), 4u) << "no delete while the list is edited";
    m_prompt.clear();
    m_prompt.setNextAnswer(Answer::Yes);
    // One Yes to a single prompt saves the bug's edit. The unchanged new request is dropped
    // without being asked about.
    ASSERT_TRUE(m_main->closeTableWindow("TBugForm"));
    EXPECT_EQ(m_prompt.shown(), QStringList{"Save Changes?"});
    EXPECT_EQ(rows("Bugs", Filter::equals("IssueNum", m_b2)).front().text("Text"), "Steps to reproduce");
    EXPECT_TRUE(rows("Requests").empty()) << "an unchanged new request is dropped";
}

// Never placed: one step below and right of the open window, inside the area. Closed and
// opened again: where it was left, on the list and in the order it was left in.
TEST_F(TBugFormTest, OpensBelowTheOpenWindowsThenWhereItWasLeft) {
    // The customers window is opened first, so the bug window has an open window to be placed
    // below.
    QWidget* users = open<QWidget>("TUsersForm").parentWidget();
    auto* frame = qobject_cast<QMdiSubWindow*>(window().parentWidget());
    ASSERT_NE(frame, nullptr);
    // The offset between the two frames is the placement step, equal in both directions.
    const QPoint step = frame->pos() - users->pos();
    EXPECT_GT(step.x(), 0);
    EXPECT_EQ(step.x(), step.y());
    EXPECT_TRUE(m_main->mdiArea()->viewport()->rect().contains(frame->geometry())) << "inside the area";

    TBugForm* form = static_cast<TBugForm*>(frame->widget());
    form->bugs().sortList().setCurrentIndex(0);
    // TopSplitter divides the bugs list. Pane 0 holds the grid, which is set to a third of the
    // combined height of the first two panes.
    auto* grid = form->bugs().findChild<QSplitter*>("TopSplitter");
    ASSERT_NE(grid, nullptr);
    const int total = grid->sizes().value(0) + grid->sizes().value(1);
    grid->setSizes({total / 3, total - total / 3});
    form->showList(IssueKind::Request);
    // The requests list is left visible and the frame is moved, so both are part of what closing
    // saves.
    frame->move(30, 40);
    // Opened and closed twice: the grid keeps its height in pixels.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(m_main->closeTableWindow("TBugForm"));
        TBugForm& again = window();
        again.showList(IssueKind::Bug);
        // The restored pane 0 keeps exactly the height that was set before the first close.
        EXPECT_EQ(again.bugs().findChild<QSplitter*>("TopSplitter")->sizes().value(0), total / 3);
        again.showList(IssueKind::Request);
    }
    ASSERT_TRUE(m_main->closeTableWindow("TBugForm"));
    TBugForm& again = window();
    EXPECT_EQ(again.parentWidget()->pos(), QPoint(30, 40));
    EXPECT_EQ(&again.visibleList(), &again.requests());
    // The number order chosen earlier was saved and restored with the rest.
    EXPECT_EQ(shown(again.bugs()), (std::vector<int>{m_b1, m_b2, m_b3, m_b4}));
}

TEST_F(TBugFormTest, PrintTakesTheSelectionInTheOrderItWasMade) {
    TBugForm& form = window();
    IssueList& bugs = form.bugs();
    std::vector<qint64> printed;
    QString productText;
    // The printer callback takes the place of real printing and records the row ids and product
    // text it receives.
    form.setPrinter([&](IssueKind, const std::vector<qint64>& rowIds, const QString& product) {
        printed = rowIds;
        productText = product;
    });
    bugs.sortList().setCurrentIndex(0);
    // In number order row 3 is b4 and row 0 is b1. They are selected in that order, and the print
    // must follow the selection order, not the grid order.
    const qint64 first = bugs.model().rowIdAt(3), second = bugs.model().rowIdAt(0);
    bugs.grid().selectionModel()->select(bugs.model().index(3, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    bugs.grid().selectionModel()->select(bugs.model().index(0, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Several rows are selected, so printing asks first. No prints nothing.
    m_prompt.setNextAnswer(Answer::No);
    bugs.printAction()->trigger();
    EXPECT_EQ(m_prompt.lastShown(), "Print Selected Records?");
    EXPECT_TRUE(printed.empty());
    m_prompt.setNextAnswer(Answer::Yes);
    bugs.printAction()->trigger();
    EXPECT_EQ(printed, (std::vector<qint64>{first, second}));
    EXPECT_EQ(productText, "Sketch Pad (SP)");

    // Nothing selected: the current issue alone, without asking.
    bugs.unselectAll();
    m_prompt.clear();
    // With nothing selected, the current issue is printed alone and no prompt is shown.
    bugs.printAction()->trigger();
    EXPECT_TRUE(m_prompt.shown().isEmpty());
    EXPECT_EQ(printed, (std::vector<qint64>{bugs.cursor().rowId()}));
}

} // namespace
} // namespace tv::test
