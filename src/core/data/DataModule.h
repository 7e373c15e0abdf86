#pragma once

#include "core/base/CurrencyList.h"
#include "core/base/DateFormats.h"
#include "core/base/HomeDirectory.h"
#include "core/base/MoneyFormat.h"
#include "core/base/PasswordCipher.h"
#include "core/base/Refusal.h"
#include "core/base/Settings.h"
#include "core/data/Cursor.h"
#include "core/data/Database.h"

#include <QObject>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tv {

// The extra cursors beside each table's main one, kept in another order for pick-lists and
// look-ups.
enum class Lookup {
    Users,        // by number
    Products,     // by product number
    FreeCodes,    // the unused codes of the product of the registration shown
    EMailParsers, // by sender
};

// The owner of everything the windows share: the database, every table's main cursor and the
// lookup cursors, the behaviour attached to the tables
// (defaults of new records, display texts of coded fields, money texts per record currency),
// the currency list and default currency, and a few operations the windows call.
class DataModule : public QObject {
    Q_OBJECT
  public:
    DataModule(const HomeDirectory& home, Settings& settings, QObject* parent = nullptr);
    ~DataModule() override;

    const HomeDirectory& home() const { return m_home; }
    Settings& settings() { return m_settings; }
    Database& database() { return *m_db; }
    const PasswordCipher& passwords() const { return *m_passwords; }

    const DateFormats& dateFormats() const { return m_dates; }

    // Opens (creating, upgrading and seeding as needed) every table; closes them all.
    void openAll();
    void closeAll();
    bool isOpen() const { return m_db != nullptr; }

    // The cursor behind a table window's grid for a table; throws std::out_of_range for an
    // unknown table.
    Cursor& mainCursor(const QString& tableName);
    Cursor& lookupCursor(Lookup which);

    // True while any cursor is in edit or insert state: commands that close tables refuse then.
    bool anyTableEditing() const;
    // True while a cursor on one of these tables is in edit or insert state.
    bool anyEditing(const QStringList& tables) const;

    // Announces the tables changed since the last announcement now rather than when the event
    // loop runs: every cursor on them that is not editing reads its rows anew, then
    // tablesChanged goes out. Table windows call it after each save and delete, so their
    // outcome shows at once; other commands that write call it themselves.
    void announceChanges();
    // Tables written by another connection (a mail job, another process) since the last look:
    // all of them are announced, as the database does not say which.
    void noticeOutsideChanges();

    // What a grid or inspector shows for a field of a record.
    QString displayText(const Record& record, const FieldDef& field) const;
    // A money field of a record in the record's own currency (registrations, upgrades), or
    // in the default currency; empty for null.
    QString moneyText(const Record& record, const QString& field) const;
    // The separators and symbol a money field of the record is shown and typed with.
    const MoneyFormat& moneyFormat(const Record& record, const QString& field) const;
    MoneyFormat defaultMoneyFormat() const { return m_defaultMoney; }
    // How amounts of a currency are written (the default format for an unknown one).
    MoneyFormat currencyFormat(int currencyNum) const {
        const auto it = m_currencies.find(currencyNum);
        return it != m_currencies.end() ? it->second : m_defaultMoney;
    }

    const CurrencyList& currencyList() const { return m_currencyList; }
    void rebuildCurrencyList();
    void applyDefaultCurrency();
    QString decimalMaskPiece() const { return m_decimalPiece; }
    QString groupingMaskPiece() const { return m_groupingPiece; }

    int parsersWithoutSender() const { return m_parsersWithoutSender; }
    void countParsersWithoutSender();

    // Remembers the code a new upgrade gets (the last upgrade's, else the registration's);
    // null when that record holds none.
    void carryCode();
    const QVariant& carriedCode() const { return m_carriedCode; }

    // Adds a code to the pool for a product and assigns it to the current registration (or
    // its current upgrade). A code the product already has is refused.
    std::optional<Refusal> addCode(const QString& codeText, const QString& productNum, bool forUpgrade);

    // Sample data is marked by the registrations table's description "Test".
    bool startOverOffered() const;
    // Empties every table and opens them again (which seeds the value lists anew).
    void startOver();

    int issueProduct = 0;
    int issueVersion = 0;
    int codePoolView = 0; // 0 all codes, 1 free only, 2 used only
    const QStringList& colorList() const { return m_colors; }

  signals:
    // Rows of these tables were stored or deleted, by any window or rule, and the cursors on
    // them read their rows anew: open windows that list them show them again. Sent once the
    // event loop runs (or at announceChanges), one signal per burst.
    void tablesChanged(const QStringList& tables);
    void opened();
    void closing();

  private:
    void openCursors();
    void attachBehaviour();
    void readLookups();
    void setDefaults(Cursor& cursor);
    static void rowChanged(void* module, int operation, const char* database, const char* table,
                           long long rowId);
    qint64 dataVersion() const;

    const HomeDirectory& m_home;
    Settings& m_settings;
    std::unique_ptr<PasswordCipher> m_passwords;
    std::unique_ptr<Database> m_db;
    std::vector<std::unique_ptr<Cursor>> m_cursors;
    std::map<QString, Cursor*> m_mainCursors; // by table name
    std::map<Lookup, Cursor*> m_lookupCursors;
    CurrencyList m_currencyList;
    std::map<int, MoneyFormat> m_currencies;
    std::map<std::pair<int, int>, QString> m_bugValues, m_requestValues; // (type, number) -> text
    std::map<int, QString> m_versions;
    DateFormats m_dates;
    MoneyFormat m_defaultMoney;
    QString m_decimalPiece, m_groupingPiece;
    int m_parsersWithoutSender = 0;
    QVariant m_carriedCode;
    QStringList m_colors;
    QStringList m_changedTables; // since the last announcement
    qint64 m_dataVersion = 0;    // of the database, as other connections last left it
};

} // namespace tv
