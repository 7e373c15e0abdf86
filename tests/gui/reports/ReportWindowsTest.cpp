/*
 * Exercises the report windows. It covers the date range dialog's presets, validation and
 * remembered history, the report actions refused while a Registrations row is being inserted, and
 * the menu path from the period dialog to the preview. It also checks the preview's CSV export and
 * its error on a path that cannot be written. Modal windows block in their own event loop, so
 * onNextModal queues the work before the action that opens them.
 */
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "gui/reports/TGetDateRangeForm.h"
#include "gui/reports/TReportPreviewForm.h"
#include "support_gui/WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

namespace tv::test {
namespace {

class ReportWindowsTest : public WindowFixture {
  protected:
    // Captions are matched with their & mnemonic, as the dialog labels them. If no button matches,
    // the test fails.
    static void chooseType(TGetDateRangeForm& dialog, const QString& caption) {
        for (QRadioButton* button : dialog.findChildren<QRadioButton*>()) {
            if (button->text() == caption) {
                button->click();
                return;
            }
        }
        FAIL() << "no range type " << caption.toStdString();
    }
    // Finds a child by object name; the result is null when none matches.
    template <typename T> static T* child(QWidget& dialog, const char* name) {
        return dialog.findChild<T*>(QString::fromLatin1(name));
    }
    // Runs work on the next modal window that opens, once the event loop shows it.
    static void onNextModal(std::function<void(QWidget*)> work) {
        // The timer has no parent and polls every 20 ms. It stops and deletes itself on the first
        // modal it sees, so work runs once.
        auto* timer = new QTimer;
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, [timer, work] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                timer->stop();
                timer->deleteLater();
                work(modal);
            }
        });
        timer->start();
    }
};

TEST_F(ReportWindowsTest, DateRangeDialogPresetsChecksAndHistory) {
    // A fixed day keeps the presets checked below the same on every run.
    const QDate today(2005, 3, 15);
    {
        TGetDateRangeForm dialog(*m_main, today);
        EXPECT_EQ(dialog.windowTitle(), "Date Range");
        // By default the range runs from the first of today's month to today, and history is
        // disabled.
        EXPECT_EQ(dialog.range(), (DateRange{QDate(2005, 3, 1), today}));
        EXPECT_FALSE(child<QComboBox>(dialog, "HistoryList")->isEnabled());
        chooseType(dialog, "&All");
        EXPECT_EQ(dialog.range(), DateRange{});
        chooseType(dialog, "La&st Month");
        // Last month covers the whole previous month, ending on its last day.
        EXPECT_EQ(dialog.range(), (DateRange{QDate(2005, 2, 1), QDate(2005, 2, 28)}));

        // A from-date after the to-date keeps the dialog open with the error.
        chooseType(dialog, "C&ustom");
        child<QDateEdit>(dialog, "FromDate")->setDate(QDate(2005, 3, 10));
        child<QDateEdit>(dialog, "ToDate")->setDate(QDate(2005, 3, 1));
        // accept() refuses a from-date after the to-date, shows the error and leaves the result
        // unaccepted.
        dialog.accept();
        EXPECT_EQ(m_prompt.lastShown(), "From Date cannot be after To Date");
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        // Without "From" the same dates are accepted, and the custom range is remembered.
        click(child<QCheckBox>(dialog, "FromCheck"));
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.range(), (DateRange{{}, QDate(2005, 3, 1)}));
    }
    {
        TGetDateRangeForm dialog(*m_main, today);
        // A new dialog reads the history that the first dialog saved.
        auto* history = child<QComboBox>(dialog, "HistoryList");
        ASSERT_EQ(history->count(), 1);
        EXPECT_EQ(history->itemText(0), "TO 03/01/2005");
        chooseType(dialog, "C&ustom");
        EXPECT_TRUE(history->isEnabled());
        // Choosing an entry restores the range and which of the From and To boxes are checked.
        dialog.chooseHistoryEntry(0);
        EXPECT_FALSE(child<QCheckBox>(dialog, "FromCheck")->isChecked());
        EXPECT_TRUE(child<QCheckBox>(dialog, "ToCheck")->isChecked());
        EXPECT_EQ(dialog.range(), (DateRange{{}, QDate(2005, 3, 1)}));
        // Custom with both boxes cleared: no bounds, nothing remembered.
        click(child<QCheckBox>(dialog, "ToCheck"));
        dialog.accept();
        EXPECT_EQ(dialog.range(), DateRange{});
    }
    // Only the one remembered range is in the settings section; the unbounded accept added
    // nothing.
    EXPECT_EQ(m_home.settings().store().sectionKeys("TGetDateRangeForm"), QStringList{"TO 03/01/2005"});
}

TEST_F(ReportWindowsTest, ReportsRefuseWhileASaleIsEdited) {
    addRow("Products", {{"ProductNum", "P1"}, {"ProductName", "Alpha"}});
    Cursor& registrations = m_home.data().mainCursor(tables::Registrations);
    // Inserting on the main Registrations cursor puts a sale in edit, and every report action must
    // then refuse.
    registrations.insert();
    for (const char* name : {"TotalProdRegRepAction", "RptFraudAction", "TotalTaxFeeRepAction"}) {
        m_prompt.clear();
        m_main->findChild<QAction*>(name)->trigger();
        EXPECT_EQ(m_prompt.shown(), QStringList{"Please Save or Cancel your changes first"}) << name;
    }
    registrations.cancel();
}

TEST_F(ReportWindowsTest, MenuRunsThePeriodDialogAndShowsThePreview) {
    addRow("Products", {{"ProductNum", "P1"}, {"ProductName", "Alpha"}});
    QString shownTitle;
    int lines = 0;
    // The first modal is the period dialog. The preview handler is queued before accept(), because
    // the preview opens modally from inside that call.
    onNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TGetDateRangeForm*>(modal);
        ASSERT_NE(dialog, nullptr);
        chooseType(*dialog, "&All");
        onNextModal([&](QWidget* next) {
            auto* preview = qobject_cast<TReportPreviewForm*>(next);
            ASSERT_NE(preview, nullptr);
            shownTitle = preview->report().title;
            lines = int(preview->report().lines.size());
            preview->reject();
        });
        dialog->accept();
    });
    m_main->findChild<QAction*>("TotalProdRegRepAction")->trigger();
    EXPECT_EQ(shownTitle, "Total Product Registrations");
    EXPECT_EQ(lines, 2); // the product line and the summary
}

TEST_F(ReportWindowsTest, PreviewExportsCsvAndReportsAnUnwritableFile) {
    Report report;
    report.title = "Sample";
    report.columns = {{"Name", 1, false}, {"Count", 1, true}};
    report.csvHeader = {"Line", "Name", "Count"};
    // The third list holds the CSV values, which may differ from the displayed ones.
    report.add(ReportLine::Band::Detail, {"First", "1"}, {"item", "First", "1"});
    TReportPreviewForm preview(report, m_main.get());
    ASSERT_TRUE(preview.exportCsvAction());

    QTemporaryDir dir;
    const QString csv = dir.filePath("sample.csv");
    m_prompt.setNextFile(csv);
    preview.exportCsvAction()->trigger();
    QFile written(csv);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The CSV holds the csvHeader row and then each line's CSV values, comma separated, each line
    // ending in a newline.
    EXPECT_EQ(written.readAll(), "Line,Name,Count\nitem,First,1\n");

    // Both exports, to a folder that does not exist, must report "Cannot write" with the path and
    // leave no file.
    for (QAction* action : {preview.exportPdfAction(), preview.exportCsvAction()}) {
        m_prompt.clear();
        const QString bad = dir.filePath("missing/folder/sample.out");
        m_prompt.setNextFile(bad);
        action->trigger();
        EXPECT_TRUE(m_prompt.lastShown().startsWith("Cannot write " + bad))
            << m_prompt.lastShown().toStdString();
        EXPECT_FALSE(QFile::exists(bad));
    }
}

} // namespace
} // namespace tv::test
