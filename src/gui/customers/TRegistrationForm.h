#pragma once

#include "core/base/Refusal.h"
#include "core/customers/RegistrationRules.h"
#include "gui/framework/TableWindow.h"

#include <memory>

class QDateEdit;

namespace tv {

class RegistrationPickLists;
class UpgradesGrid;

// The registrations with the upgrades of each: the registrations grid, the upgrades sub-grid
// that opens under a registration (instead of its record view), a record view for either
// kind, and the rules a save and a delete apply beyond the record itself.
class TRegistrationForm : public TableWindow {
    Q_OBJECT
  public:
    explicit TRegistrationForm(const TableWindowContext& context, QWidget* parent = nullptr);
    ~TRegistrationForm() override;

    enum class SortEntry { RecNum, Name, Date, Product, DateDescending, Code };

    bool isBrowsing() const override; // registrations and upgrades alike
    void reapplyUserSettings() override;
    void startAdding() override { add(); }

    // The commands; each acts on the upgrades while their sub-grid is open.
    void add();
    void edit();
    bool save();
    void cancel();
    void next();
    void prior();
    void viewRecord(); // F11

    void toggleUpgrades();
    void openUpgrades();
    void closeUpgrades();
    bool isUpgradesOpen() const { return m_upgradesOpen; }
    bool isUpgradeViewOpen() const { return m_upgradeViewOpen; }
    void toggleRegistrationView(); // the "Reg #" cell
    void editMail();               // the registration's order mail ("E&Mail")
    void editUpgradeMail();
    void editNotes(bool ofUpgrade);
    void reply(); // "Repl&y"

    UpgradesGrid& upgrades() const { return *m_upgrades; }
    RecordView& upgradeInspector() const;
    Cursor& upgradeCursor() const { return m_upgradeCursor; }
    QAction* mailAction() const { return m_mail; }
    QAction* replyAction() const { return m_reply; }
    QDateEdit& datePicker() const { return *m_datePicker; }
    QLineEdit& codeSearch() const { return *m_codeSearch; }

    // Heights from the registrations grid's height in pixels.
    static int upgradesHeightFor(int gridHeight);
    static int upgradeViewHeightFor(int gridHeight);

  protected:
    QString captionText(qint64 count) const override;
    bool isFraud(const Record& record) const override;
    void editStarting() override;
    void addStarted() override;
    std::optional<QString> invalidField() override;
    QString invalidFieldMessage() const override { return m_refusal; }
    bool storeRecord() override;
    void recordStored(bool wasNew) override;
    void deleteCurrent() override;
    void updateOwnCommands() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildInspectors();
    void buildSearch();
    void rewire();
    void registrationMoved();
    void upgradeMoved();
    void openUpgradeView();
    void closeUpgradeView();
    bool startUpgradeEditByTyping();
    bool saveUpgrade();
    // The first field a save of the record is refused for, with the message to show.
    static std::optional<Refusal> refusalOf(const Cursor& record, const RecordView& view);
    // A code typed instead of picked goes into the pool first; false when the pool refused it.
    bool addTypedCode(Cursor& record, RecordView& view, bool forUpgrade);
    // Saves the registration or upgrade being edited with its effects; false (message shown)
    // when the engine refused.
    bool storeWithEffects(Cursor& record, const RegistrationRules::SavedRecord& saved);
    void fieldChanged(Cursor& record, RecordView& view, const QString& field, bool picked);
    void computeAmounts(Cursor& record, RecordView& view);
    void editMemo(Cursor& record, const QString& field, bool formatted);
    void sortEntryChosen(int entry);
    void dateChosen();
    void codeSearched(const QString& text);
    void refreshAfterRules();

    Cursor& m_upgradeCursor;
    std::unique_ptr<RegistrationPickLists> m_registrationLists;
    std::unique_ptr<RegistrationPickLists> m_upgradeLists;
    UpgradesGrid* m_upgrades = nullptr;
    QAction* m_mail = nullptr;
    QAction* m_reply = nullptr;
    QDateEdit* m_datePicker = nullptr;
    QLineEdit* m_codeSearch = nullptr;
    std::unique_ptr<Cursor> m_codeTexts; // codes by text, only while sorted by code
    bool m_upgradesOpen = false;
    bool m_upgradeViewOpen = false;
    QVariant m_codeAtEditStart;
    QVariant m_priceAtFocus;
    QString m_refusal;
};

} // namespace tv
