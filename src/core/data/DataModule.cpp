#include "core/data/DataModule.h"

#include "core/base/DbError.h"
#include "core/base/StringRes.h"
#include "core/data/CodeTexts.h"
#include "core/data/FieldNames.h"
#include "core/data/HomeCipher.h"
#include "core/data/MailSecurity.h"
#include "core/data/NewRecord.h"
#include "core/data/Schema.h"
#include "core/data/SeedData.h"
#include "core/data/TableSetup.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <sqlite3.h>
#include <utility>

namespace tv {

namespace {

// Names the table and index of one lookup cursor; table refers to one of the tables:: name
// constants.
struct LookupCursor {
    Lookup which;
    const QString& table;
    const char* index;
};

// Each entry becomes one extra cursor in openCursors, next to the main cursor of the same table.
const LookupCursor kLookupCursors[] = {
    {Lookup::Users, tables::Users, "UserTableIndex1"},
    {Lookup::Products, tables::Products, "ProductTableIndex1"},
    {Lookup::FreeCodes, tables::ProductIDs, "ProductNum"},
    {Lookup::EMailParsers, tables::EMailParsers, "FromEmail"},
};

// "##.##%" with the default currency's decimal separator.
QString percentText(double value, QChar decimal) {
    // Trailing zeros, then a trailing point, are removed only while a point remains. For example,
    // 12.50 becomes "12.5" and 3.00 becomes "3", while 100 keeps its zeros. With ',' as the
    // decimal, 12.5 shows as "12,5%".
    QString text = QString::number(value, 'f', 2);
    while (text.contains(QLatin1Char('.')) &&
           (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
        text.chop(1);
    return text.replace(QLatin1Char('.'), decimal) + QLatin1Char('%');
}

} // namespace

// Each non-blank, trimmed line of the colors file becomes an entry in m_colors; a missing or
// unreadable file leaves the list empty.
DataModule::DataModule(const HomeDirectory& home, Settings& settings, QObject* parent)
    : QObject(parent), m_home(home), m_settings(settings), m_dates(QLocale()) {
    m_home.ensureFolders();
    QFile colors(m_home.colorsFile());
    if (colors.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&colors);
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            if (!line.isEmpty())
                m_colors << line;
        }
    }
    openAll();
}

DataModule::~DataModule() {
    closeAll();
}

void DataModule::openAll() {
    closeAll();
    // Read at every open: a restore may have brought back another key. The object stays while
    // the key does, since mail jobs hold it.
    auto key = std::make_unique<PasswordCipher>(m_home.keyFile());
    if (!m_passwords || !m_passwords->sameKey(*key))
        m_passwords = std::move(key);
    m_db = std::make_unique<Database>(databaseFile(m_home.dataDir()));
    // The hook is installed before preparing and seeding, so those writes are collected as well.
    // Their queued announcement runs after the cursors below exist.
    HomeCipher::attach(m_db->filePath(), *m_passwords);
    sqlite3_update_hook(m_db->handle(), &DataModule::rowChanged, this);
    prepareTables(*m_db);
    tv::seedEmptyTables(*m_db);
    openCursors();
    rebuildCurrencyList();
    // The SMTP and POP3 cursors are placed on the records named in the settings; a name that is
    // not found leaves them on their first record.
    const QString smtp = m_settings.textValue(SettingKey::SMTPDescription);
    if (!smtp.isEmpty())
        mainCursor(tables::SMTP).findKey({smtp});
    const QString pop3 = m_settings.textValue(SettingKey::Pop3Description);
    if (!pop3.isEmpty())
        mainCursor(tables::Pop3).findKey({pop3});
    // applyDefaultCurrency ends with readLookups, whose currency formats start from the default
    // money format set there.
    applyDefaultCurrency();
    countParsersWithoutSender();
    readLookups();
    // The version is recorded now so that noticeOutsideChanges reacts only to later commits.
    m_dataVersion = dataVersion();
    emit opened();
}

// Static callback with sqlite3_update_hook's signature; module is the DataModule passed when the
// hook was registered. An empty list means no announcement is pending, so only the first changed
// row of a batch queues one. Repeated table names are kept once.
void DataModule::rowChanged(void* module, int, const char*, const char* table, sqlite3_int64) {
    auto* self = static_cast<DataModule*>(module);
    // Announced once the change is complete, when the event loop runs again.
    if (self->m_changedTables.isEmpty())
        QMetaObject::invokeMethod(self, &DataModule::announceChanges, Qt::QueuedConnection);
    const QString name = QString::fromUtf8(table);
    if (!self->m_changedTables.contains(name))
        self->m_changedTables << name;
}

void DataModule::announceChanges() {
    // The list is taken and cleared before any refresh, so rows changed during the refreshes start
    // a new batch.
    const QStringList changed = std::exchange(m_changedTables, {});
    if (changed.isEmpty() || !m_db)
        return;
    for (const auto& c : m_cursors) {
        // Editing cursors are skipped because refresh requires Browse state and would throw.
        if (changed.contains(c->def().name) && !c->isEditing())
            c->refresh();
    }
    // Value lists and versions stored by rules (not through their cursors) show at once too.
    for (const QString& lookup :
         {tables::BugTrackCustom, tables::RequestTrackCustom, tables::Versions, tables::Currency}) {
        if (changed.contains(lookup)) {
            readLookups();
            break;
        }
    }
    emit tablesChanged(changed);
}

qint64 DataModule::dataVersion() const {
    // data_version changes when another connection commits; an empty result gives 0.
    Statement version = m_db->prepare(QStringLiteral("PRAGMA data_version"));
    return version.step() ? version.columnInt(0) : 0;
}

void DataModule::noticeOutsideChanges() {
    if (!m_db)
        return;
    const qint64 version = dataVersion();
    if (version == std::exchange(m_dataVersion, version))
        return;
    // Which tables changed is unknown, so every table is marked and the announcement runs at once
    // instead of being queued.
    for (const TableDef& def : schema::allTables()) {
        if (!m_changedTables.contains(def.name))
            m_changedTables << def.name;
    }
    announceChanges();
}

bool DataModule::anyEditing(const QStringList& tables) const {
    for (const auto& c : m_cursors) {
        if (c->isEditing() && tables.contains(c->def().name))
            return true;
    }
    return false;
}

void DataModule::closeAll() {
    if (!m_db)
        return;
    // The hook is removed first so no callback reaches cursors that are being destroyed. closing
    // is emitted while the cursors still exist. The maps hold raw pointers into m_cursors and are
    // cleared before it, and the database goes last because the cursors' stores refer to it.
    sqlite3_update_hook(m_db->handle(), nullptr, nullptr);
    emit closing();
    m_mainCursors.clear();
    m_lookupCursors.clear();
    m_cursors.clear();
    m_db.reset();
}

void DataModule::openCursors() {
    for (const TableDef& def : schema::allTables()) {
        m_cursors.push_back(std::make_unique<Cursor>(*m_db, def));
        m_mainCursors[def.name] = m_cursors.back().get();
    }
    for (const LookupCursor& entry : kLookupCursors) {
        m_cursors.push_back(
            std::make_unique<Cursor>(*m_db, schema::table(entry.table), QString::fromLatin1(entry.index)));
        m_lookupCursors[entry.which] = m_cursors.back().get();
    }
    // The main ProductIDs cursor shows only codes whose UserNum is null, the same unused-code test
    // the free-codes filter uses below.
    mainCursor(tables::ProductIDs).setFilter(Filter::equals(fields::ProductIDs::UserNum, {}));
    attachBehaviour();
}

Cursor& DataModule::mainCursor(const QString& tableName) {
    auto it = m_mainCursors.find(tableName);
    // Thrown for a table name that has no main cursor, and for every name while the module is
    // closed.
    if (it == m_mainCursors.end())
        throw std::out_of_range(QStringLiteral("No cursor on %1 is open").arg(tableName).toStdString());
    return *it->second;
}

Cursor& DataModule::lookupCursor(Lookup which) {
    auto it = m_lookupCursors.find(which);
    if (it == m_lookupCursors.end())
        throw std::out_of_range("The lookup cursors are not open");
    return *it->second;
}

bool DataModule::anyTableEditing() const {
    return std::any_of(m_cursors.begin(), m_cursors.end(), [](const auto& c) { return c->isEditing(); });
}

void DataModule::attachBehaviour() {
    for (const auto& cursor : m_cursors) {
        Cursor* c = cursor.get();
        // Every cursor, main or lookup, fills in new records through setDefaults.
        c->afterInsert = [this](Cursor& inserted) { setDefaults(inserted); };
        // Value lists and versions are shown by text in many grids: keep the texts current.
        const QString table = c->def().name;
        if (table == tables::BugTrackCustom || table == tables::RequestTrackCustom ||
            table == tables::Versions || table == tables::Currency)
            connect(c, &Cursor::dataChanged, this, &DataModule::readLookups);
    }
    // The upgrades cursor shows the current registration's upgrades only.
    Cursor& registrations = mainCursor(tables::Registrations);
    Cursor& upgrades = mainCursor(tables::Upgrades);
    auto followRegistration = [&registrations, &upgrades] {
        // Skipped while upgrades is editing, because setRange requires Browse state. With no
        // registration, the range is set on -1 instead of being dropped, so the upgrades cursor
        // does not fall back to the whole table.
        if (!upgrades.isEditing())
            upgrades.setRange(
                {registrations.isEmpty() ? QVariant(-1) : registrations.value(fields::Upgrades::RegNum)});
    };
    connect(&registrations, &Cursor::moved, this, followRegistration);
    // Each follower is called once after connecting, so the detail cursors start in step with the
    // current master record.
    followRegistration();
    // Codes offered for a registration: unused codes of its product.
    Cursor& choosable = lookupCursor(Lookup::FreeCodes);
    auto followProduct = [&registrations, &choosable] {
        if (choosable.isEditing())
            return;
        // While the registration is being edited, record() returns its buffer. A product chosen
        // before saving therefore already narrows the offered codes, and valueChanged on ProductID
        // below refilters them as the product is changed.
        const QVariant product = registrations.isEditing() || !registrations.isEmpty()
                                     ? registrations.record().value(fields::Upgrades::ProductID)
                                     : QVariant();
        choosable.setFilter(Filter::equals(fields::Upgrades::UserNum, {}) &&
                            Filter::equals(fields::ProductIDs::ProductNum, product));
    };
    connect(&registrations, &Cursor::moved, this, followProduct);
    connect(&registrations, &Cursor::valueChanged, this, [followProduct](const QString& field) {
        if (field == fields::Upgrades::ProductID)
            followProduct();
    });
    followProduct();
    // The rules cursor shows the rules of the parser the parser cursors stand on.
    Cursor& items = mainCursor(tables::EMailParserItems);
    for (Cursor* parsers : {&mainCursor(tables::EMailParsers), &lookupCursor(Lookup::EMailParsers)}) {
        // The rules cursor follows whichever of the two parser cursors moved last; the initial
        // range below comes from the main parser cursor.
        auto followParser = [parsers, &items] {
            if (!items.isEditing())
                items.setRange(
                    {parsers->isEmpty() ? QVariant(-1) : parsers->value(fields::EMailParsers::ParserNum)});
        };
        connect(parsers, &Cursor::moved, this, followParser);
    }
    items.setRange({mainCursor(tables::EMailParsers).isEmpty()
                        ? QVariant(-1)
                        : mainCursor(tables::EMailParsers).value(fields::EMailParsers::ParserNum)});
}

void DataModule::setDefaults(Cursor& c) {
    // General new-record values come first, and the context values set below override them.
    for (const auto& [field, value] : newRecordValues(c.def(), m_settings, QDate::currentDate()))
        c.setValue(field, value);
    // What follows the record the other cursors stand on.
    const QString table = c.def().name;
    auto set = [&c](const QString& field, const QVariant& value) { c.setValue(field, value); };
    if (table == tables::Upgrades) {
        Cursor& registration = mainCursor(tables::Registrations);
        if (!registration.isEmpty()) {
            set(fields::Upgrades::UserNum, registration.value(fields::Registrations::UserNum));
            set(fields::Upgrades::ProductID, registration.value(fields::Registrations::ProductID));
            set(fields::Upgrades::RegNum, registration.value(fields::Registrations::RegNum));
            // Its product's versions are the ones to choose from before the first save.
            set(fields::Upgrades::ProductIndex, registration.value(fields::Registrations::ProductIndex));
        }
        // The code carried by carryCode is used unless the setting asks for a blank code.
        if (!m_settings.boolValue(SettingKey::NewUpgradeRegIDBlank))
            set(fields::Upgrades::ProductIDNum, m_carriedCode);
        // findKey moves the shared Products lookup cursor; its version and upgrade price are
        // copied only when the registration's product is found.
        Cursor& products = lookupCursor(Lookup::Products);
        if (!registration.isEmpty() &&
            products.findKey({registration.value(fields::Registrations::ProductID)})) {
            set(fields::Upgrades::CurrVersionNum, products.value(fields::Products::VersionNum));
            set(fields::Upgrades::VersionBoughtNum, products.value(fields::Products::VersionNum));
            set(fields::Upgrades::Price, products.value(fields::Products::UpgradePrice));
        }
    } else if (table == tables::EMailParserItems) {
        Cursor& parsers = mainCursor(tables::EMailParsers);
        if (!parsers.isEmpty())
            set(fields::EMailParsers::ParserNum, parsers.value(fields::EMailParsers::ParserNum));
    } else if (table == tables::Bugs || table == tables::Requests) {
        set(fields::Bugs::ProductIndex, issueProduct);
        // issueProduct and issueVersion are set before the insert; a version of 0 or less leaves
        // AffectedVersion null.
        if (table == tables::Bugs)
            set(fields::Bugs::AffectedVersion, issueVersion > 0 ? QVariant(issueVersion) : QVariant());
    }
}

// All four caches are cleared and rebuilt from full table reads. Value-list texts are keyed by
// (Type, IndexNum). Each currency starts from the default money format and keeps the default
// separators where its own are empty.
void DataModule::readLookups() {
    m_bugValues.clear();
    m_requestValues.clear();
    m_versions.clear();
    m_currencies.clear();
    for (auto [table, target] :
         {std::pair{tables::BugTrackCustom, &m_bugValues}, {tables::RequestTrackCustom, &m_requestValues}}) {
        for (const Record& r : TableStore(*m_db, schema::table(table)).select())
            (*target)[{r.integer(fields::TrackCustom::Type), r.integer(fields::TrackCustom::IndexNum)}] =
                r.text(fields::TrackCustom::Description);
    }
    for (const Record& r : TableStore(*m_db, schema::table(tables::Versions)).select())
        m_versions[r.integer(fields::Versions::VersionNum)] = r.text(fields::Versions::Version);
    for (const Record& r : TableStore(*m_db, schema::table(tables::Currency)).select()) {
        MoneyFormat format = m_defaultMoney;
        format.symbol = r.text(fields::Currency::Symbol);
        format.decimal = r.text(fields::Currency::DecimalSymbol).isEmpty()
                             ? m_defaultMoney.decimal
                             : r.text(fields::Currency::DecimalSymbol).at(0);
        format.grouping = r.text(fields::Currency::GroupingSymbol).isEmpty()
                              ? m_defaultMoney.grouping
                              : r.text(fields::Currency::GroupingSymbol).at(0);
        m_currencies[r.integer(fields::Currency::CurrencyNum)] = format;
    }
}

QString DataModule::moneyText(const Record& record, const QString& field) const {
    return displayText(record, *record.def().field(field));
}

// Sales carry their own currency; catalogue and fee amounts are in the default one, and so is
// an amount in a currency that is not listed.
const MoneyFormat& DataModule::moneyFormat(const Record& record, const QString& field) const {
    const FieldDef* def = record.def().field(field);
    // The currency number is read through the Registrations Currency field of whatever record is
    // passed.
    if (def && def->shown == Shown::MoneyInRecordCurrency) {
        auto it = m_currencies.find(record.integer(fields::Registrations::Currency));
        if (it != m_currencies.end())
            return it->second;
    }
    return m_defaultMoney;
}

QString DataModule::displayText(const Record& record, const FieldDef& field) const {
    const Shown kind = field.shown;
    // The position is found by pointer arithmetic, so field must be an element of
    // record.def().fields.
    const int position = int(&field - record.def().fields.data());
    const QVariant& value = record.at(position);
    // Money and memo marks are handled before the null check: a null amount shows as empty text,
    // and an empty or null memo shows nothing.
    if (field.type == FieldType::Money) {
        if (value.isNull())
            return {};
        return moneyFormat(record, field.name).text(value.toDouble(), false);
    }
    if (kind == Shown::MemoMark)
        return value.toString().isEmpty() ? QString() : codes::hasText;
    if (value.isNull())
        return {};
    // Value-list codes 0 and below, and codes missing from the list, show as empty text.
    auto listText = [&](const std::map<std::pair<int, int>, QString>& list, int type) {
        const int number = value.toInt();
        auto it = list.find({type, number});
        return number > 0 && it != list.end() ? it->second : QString();
    };
    switch (kind) {
    case Shown::Priority:
        // Priority captions start at 1, so 2 shows "Medium" and 0 shows nothing.
        return codes::caption(codes::priorities, value.toInt(), 1);
    case Shown::BugStatus:
        return listText(m_bugValues, 1);
    case Shown::BugProblemType:
        return listText(m_bugValues, 2);
    case Shown::BugOS:
        return listText(m_bugValues, 3);
    case Shown::RequestStatus:
        return listText(m_requestValues, 1);
    case Shown::RequestType:
        return listText(m_requestValues, 2);
    case Shown::Version: {
        auto it = m_versions.find(value.toInt());
        return value.toInt() > 0 && it != m_versions.end() ? it->second : QString();
    }
    case Shown::YesNoUpgrades:
        return value.toInt() <= 0 ? codes::no : codes::yes;
    case Shown::ParserRules:
        return value.toInt() <= 0 ? codes::emptyRules : codes::hasText;
    case Shown::ParserText: {
        // The end marker that preserves trailing blanks is stripped from the displayed text.
        QString text = value.toString();
        if (text.endsWith(QChar(codes::endMarker)))
            text.chop(1);
        return text;
    }
    case Shown::CopyDirection:
        return value.toBool() ? codes::forward : codes::back;
    case Shown::ServerPolicy:
        return codes::caption(codes::deleteFromServer, value.toInt());
    case Shown::AttachmentKind:
        return codes::caption(codes::attachmentKinds, value.toInt());
    case Shown::NewMark:
        return value.toBool() ? codes::yes : QString();
    case Shown::Percent:
        return percentText(value.toDouble(), m_defaultMoney.decimal);
    default:
        break;
    }
    // Kinds without a caption rule fall through to formatting by field type in the current locale.
    switch (field.type) {
    case FieldType::Date:
        return m_dates.shortDate(value.toDate());
    case FieldType::DateTime:
        return m_dates.shortDate(value.toDateTime().date()) + QLatin1Char(' ') +
               QLocale().toString(value.toDateTime().time(), QLocale::ShortFormat);
    case FieldType::Boolean:
        return value.toBool() ? codes::yes : codes::no;
    case FieldType::Float:
        return QLocale().toString(value.toDouble());
    default:
        return value.toString();
    }
}

void DataModule::rebuildCurrencyList() {
    m_currencyList.clear();
    for (const Record& r : TableStore(*m_db, schema::table(tables::Currency)).select()) {
        const QString decimal = r.text(fields::Currency::DecimalSymbol),
                      grouping = r.text(fields::Currency::GroupingSymbol);
        // Unlike readLookups, an empty separator here becomes a null QChar instead of the default
        // one.
        m_currencyList.add({r.text(fields::Currency::Symbol), decimal.isEmpty() ? QChar() : decimal.at(0),
                            grouping.isEmpty() ? QChar() : grouping.at(0)});
    }
}

void DataModule::applyDefaultCurrency() {
    // The locale's format is the base. A nonzero DefaultCurrency that is found replaces the
    // symbol, and replaces each separator only when that separator is non-empty.
    m_defaultMoney = MoneyFormat::fromLocale(QLocale());
    const int number = m_settings.intValue(SettingKey::DefaultCurrency);
    if (number != 0) {
        if (auto record = TableStore(*m_db, schema::table(tables::Currency))
                              .select(Filter::equals(fields::Currency::CurrencyNum, number));
            !record.empty()) {
            const Record& r = record.front();
            m_defaultMoney.symbol = r.text(fields::Currency::Symbol);
            if (!r.text(fields::Currency::DecimalSymbol).isEmpty())
                m_defaultMoney.decimal = r.text(fields::Currency::DecimalSymbol).at(0);
            if (!r.text(fields::Currency::GroupingSymbol).isEmpty())
                m_defaultMoney.grouping = r.text(fields::Currency::GroupingSymbol).at(0);
        }
    }
    // The settings, the decimal and grouping mask pieces, and the currency lookups all copy the
    // default format, so they are refreshed whenever it changes.
    m_settings.setDefaultDecimalSeparator(m_defaultMoney.decimal);
    m_decimalPiece = m_defaultMoney.decimalMaskPiece();
    m_groupingPiece = m_defaultMoney.groupingMaskPiece();
    readLookups();
}

void DataModule::countParsersWithoutSender() {
    // Counts the parsers whose FromEmail is null.
    m_parsersWithoutSender = int(TableStore(*m_db, schema::table(tables::EMailParsers))
                                     .count(Filter::equals(fields::EMailParsers::FromEmail, {})));
}

// The carried code is the code of the last upgrade in the upgrades cursor's order, or the
// registration's own code when it has no upgrades. The bookmark puts the upgrades cursor back
// afterwards. last() requires the upgrades cursor to be in Browse state.
void DataModule::carryCode() {
    Cursor& registration = mainCursor(tables::Registrations);
    Cursor& upgrades = mainCursor(tables::Upgrades);
    m_carriedCode = QVariant();
    if (registration.isEmpty())
        return;
    if (upgrades.recordCount() > 0) {
        const QByteArray mark = upgrades.bookmark();
        upgrades.last();
        m_carriedCode = upgrades.value(fields::Upgrades::ProductIDNum);
        upgrades.gotoBookmark(mark);
    } else {
        m_carriedCode = registration.value(fields::Upgrades::ProductIDNum);
    }
}

std::optional<Refusal> DataModule::addCode(const QString& codeText, const QString& productNum,
                                           bool forUpgrade) {
    TableStore codes(*m_db, schema::table(tables::ProductIDs));
    Record code = codes.newRecord();
    code.setValue(fields::ProductIDs::ProductNum, productNum);
    code.setValue(fields::ProductIDs::RegistrationID, codeText);
    try {
        codes.insert(code);
    } catch (const DbError& e) {
        // Only a key violation is turned into a duplicate-code refusal; any other database error
        // propagates.
        if (!e.isKeyViolation())
            throw;
        return Refusal{fields::ProductIDs::ProductIDNum, StringRes::DuplicateCode};
    }
    Cursor& target = mainCursor(forUpgrade ? tables::Upgrades : tables::Registrations);
    // After the insert, the record holds the new ProductIDNum, which is written into the
    // registration or upgrade being edited.
    if (target.isEditing())
        target.setValue(fields::ProductIDs::ProductIDNum, code.value(fields::ProductIDs::ProductIDNum));
    // Announced at once instead of waiting for the queued call, so the code lists show the new
    // code right away.
    announceChanges();
    return std::nullopt;
}

bool DataModule::startOverOffered() const {
    return m_db && m_db->tableDescription(tables::Registrations) == StringRes::SampleDataMark;
}

void DataModule::startOver() {
    {
        // All tables are emptied in one transaction, in schema::openOrder. The block closes the
        // transaction before openAll closes and reopens the database, and openAll then runs its
        // seeding on the emptied tables.
        Transaction tx(*m_db);
        for (const QString& table : schema::openOrder())
            m_db->emptyTable(table);
        // The data kept from now on is real: never offer to wipe it at the next start.
        m_db->setTableInfo(tables::Registrations, schema::table(tables::Registrations).version, {});
        tx.commit();
    }
    openAll();
}

} // namespace tv
