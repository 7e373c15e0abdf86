/*
 * Declares the mail window as a QWidget that also serves the table-window interface. Its public
 * command methods are the ones the buttons run, and its accessors expose the widgets and the
 * model. The private slots keep the list, the body pane and the command states in step with the
 * shared cursor.
 */
#pragma once

#include "gui/framework/TableWindowInterface.h"
#include "gui/framework/TableWindowRegistry.h"
#include "gui/widgets/SplitterPosition.h"

#include <QWidget>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QDateEdit;
class QItemSelection;
class QLineEdit;
class QListWidget;
class QMenu;
class QSplitter;
class QStackedWidget;
class QTableView;
class QTextBrowser;
class QTimer;
class QToolButton;

namespace tv {

class Cursor;
class DataModule;
class GridModel;
class IniFile;
class MailListModel;
class MainServices;
class MergeFlow;
class RetrievalPanel;
struct RetrievalOutcome;

// The mail window: the stored mails of one mailbox, retrieval from every POP3 account, the
// merge of order mails, moving, printing and deleting mails, and the body and attachments of
// the current mail.
class TEMailForm : public QWidget, public TableWindowInterface {
    Q_OBJECT
  public:
    // Keys of the action map; every command has an action, but only Get through Delete have an
    // entry in the button map.
    enum class Command { Get, Merge, Reply, Send, Queue, Print, Delete, MailBox, SelectAll, UnSelectAll, Close };
    // Entry indexes of the sort list and of the index names in the source file; both date entries
    // share the date search field.
    enum SortEntry { ByDate = 0, ByDateDescending = 1, BySubject = 2, ByNew = 3 };

    explicit TEMailForm(const TableWindowContext& context, QWidget* parent = nullptr);
    ~TEMailForm() override;

    // TableWindowInterface
    QString windowClassName() const override { return QStringLiteral("TEMailForm"); }
    void restorePlacement() override;
    void saveIntoDesktop(IniFile& desktop) override;
    void setCaptionToRecordCount() override;
    void setCaptionToShownRows() override { setCaptionToRecordCount(); }
    // No-ops for this window, like openInspectorOnOpen and startAdding.
    void reapplyUserSettings() override {}
    void openInspectorOnOpen() override {}
    bool isBrowsing() const override;
    void startAdding() override {}

    // Both accessors use at(), so button() throws for any command outside Get through Delete.
    QAction* action(Command command) const { return m_actions.at(command); }
    QToolButton* button(Command command) const { return m_buttons.at(command); }
    QTableView& grid() const { return *m_grid; }
    GridModel& model() const { return *m_model; }
    QComboBox& sortList() const { return *m_sort; }
    QDateEdit& dateSearch() const { return *m_dateSearch; }
    QLineEdit& subjectSearch() const { return *m_subjectSearch; }
    QComboBox& newSearch() const { return *m_newSearch; }
    QTextBrowser& body() const { return *m_body; }
    QListWidget& attachments() const { return *m_attachments; }
    RetrievalPanel& retrievalPanel() const { return *m_panel; }
    int shownMailBox() const { return m_mailBox; }

    // The commands, as their buttons run them.
    void getMail();
    void mergeMail();
    void printMail();
    void deleteMail();
    void showMailBox(int mailBoxNum);
    void moveSelection(int mailBoxNum);
    void useAsParserSample(int parserNum); // the current mail joins that parser's samples
    void selectAll();
    void unselectAll();
    void selectCurrentOnly(); // Shift+Space
    void snapSplitter();      // F12
    void openAttachment(const QString& fileName);

    // Selected mails in the order they were selected; the current one when none is.
    std::vector<qint64> selectedMails();
    // Public so others can refresh the enabled states; it also shows or hides the Queue button.
    void updateCommands();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QAction* makeAction(Command command, const QString& caption, const QKeySequence& key = {});
    QWidget* buildButtonBar();
    void fillMailBoxMenu(QMenu* menu, bool move);
    void fillSampleMenu(QMenu* menu);
    void sortChosen(int entry);
    void applyScope();
    void reloadList();
    void showRow(int row);
    void currentChanged();
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void markShownMailRead();
    void retrievalEnded(const RetrievalOutcome& outcome);
    void startAutoRetrieval();
    void replyMail();
    void openCompose(qint64 replyTo); // 0: a new mail
    void openQueuedMails();
    void tablesChanged(const QStringList& tables);
    QString mailBoxDescription(int mailBoxNum) const;
    int mailBoxNamed(const QString& description) const;
    void savePlacement(IniFile& file);

    DataModule& m_data;
    MainServices& m_main;
    // Null unless the window was opened from a desktop file; restorePlacement then reads from it.
    IniFile* m_desktop;
    bool m_belongsToDesktop; // its placement lives in a desktop file, not the settings
    // The data module's shared main cursor on EMails, not owned here.
    Cursor& m_cursor;
    std::unique_ptr<GridModel> m_model;
    // Declared after m_model, so this proxy is destroyed before the model it wraps.
    std::unique_ptr<MailListModel> m_listModel;
    std::map<Command, QAction*> m_actions;
    std::map<Command, QToolButton*> m_buttons;
    QTableView* m_grid;
    QSplitter* m_splitter;
    QTextBrowser* m_body;
    QListWidget* m_attachments;
    RetrievalPanel* m_panel;
    QComboBox* m_sort;
    QStackedWidget* m_searches;
    QDateEdit* m_dateSearch;
    QLineEdit* m_subjectSearch;
    QComboBox* m_newSearch;
    QMenu* m_mailBoxMenu;
    QTimer* m_readTimer;
    QTimer* m_autoGet;
    MergeFlow* m_merge;
    // Row ids in the order they were selected; cleared on every reload.
    std::vector<qint64> m_selectionOrder;
    // The shown mailbox number; the constructor replaces this start value with the stored mailbox.
    int m_mailBox = 2;
    // The F12 snap state, saved with the placement.
    SplitterSnap m_snap;
};

} // namespace tv
