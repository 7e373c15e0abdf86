#include "core/data/DataModule.h"

#include "core/base/DbError.h"
#include "core/base/StringRes.h"
#include "core/data/CodeTexts.h"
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

// Every table has a main cursor under its schema handle; these are the extra cursors in
// another order, for pick-lists and lookups.
struct LookupCursor {
    const char* handle;
    const char* table;
    const char* index;
};

const std::vector<LookupCursor> kLookupCursors = {
    {"UserLookupTable", "Users", "UserTableIndex1"},
    {"ProductLookupTable", "Products", "ProductTableIndex1"},
    {"ProductIDSLookupTable", "ProductIDs", "ProductNum"},
    {"ProdIDSLookupTable", "ProductIDs", "ProductNum"},
    {"FeesLookupTable", "Fees", "FeesTableIndex1"},
    {"RegReplysLookupTable", "RegistrationReplys", "ByProdNum"},
    {"VersionLookupTable", "Versions", "VersionNum"},
    {"EMailParserLookupTable", "EMailParsers", "FromEmail"},
};

// "##.##%" with the default currency's decimal separator.
QString percentText(double value, QChar decimal) {
    QString text = QString::number(value, 'f', 2);
    while (text.contains(QLatin1Char('.')) &&
           (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
        text.chop(1);
    return text.replace(QLatin1Char('.'), decimal) + QLatin1Char('%');
}

} // namespace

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
    sqlite3_update_hook(m_db->handle(), &DataModule::rowChanged, this);
    prepareTables(*m_db);
    tv::seedEmptyTables(*m_db);
    openCursors();
    rebuildCurrencyList();
    const QString smtp = m_settings.textValue(SettingKey::SMTPDescription);
    if (!smtp.isEmpty())
        cursor("SMTPTable").findKey({smtp});
    const QString pop3 = m_settings.textValue(SettingKey::Pop3Description);
    if (!pop3.isEmpty())
        cursor("Pop3Table").findKey({pop3});
    applyDefaultCurrency();
    countParsersWithoutSender();
    readLookups();
    m_dataVersion = dataVersion();
    emit opened();
}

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
    const QStringList tables = std::exchange(m_changedTables, {});
    if (tables.isEmpty() || !m_db)
        return;
    for (auto& [handle, c] : m_cursors) {
        if (tables.contains(c->def().name) && !c->isEditing())
            c->refresh();
    }
    // Value lists and versions stored by rules (not through their cursors) show at once too.
    for (const char* lookup : {"BugTrackCustom", "RequestTrackCustom", "Versions", "Currency"}) {
        if (tables.contains(QLatin1String(lookup))) {
            readLookups();
            break;
        }
    }
    emit tablesChanged(tables);
}

qint64 DataModule::dataVersion() const {
    Statement version = m_db->prepare(QStringLiteral("PRAGMA data_version"));
    return version.step() ? version.columnInt(0) : 0;
}

void DataModule::noticeOutsideChanges() {
    if (!m_db)
        return;
    const qint64 version = dataVersion();
    if (version == std::exchange(m_dataVersion, version))
        return;
    for (const TableDef& def : schema::allTables()) {
        if (!m_changedTables.contains(def.name))
            m_changedTables << def.name;
    }
    announceChanges();
}

bool DataModule::anyEditing(const QStringList& tables) const {
    for (const auto& [handle, c] : m_cursors) {
        if (c->isEditing() && tables.contains(c->def().name))
            return true;
    }
    return false;
}

void DataModule::closeAll() {
    if (!m_db)
        return;
    sqlite3_update_hook(m_db->handle(), nullptr, nullptr);
    emit closing();
    m_cursors.clear();
    m_db.reset();
}

void DataModule::openCursors() {
    for (const TableDef& def : schema::allTables())
        m_cursors[def.handle] = std::make_unique<Cursor>(*m_db, def);
    for (const LookupCursor& entry : kLookupCursors) {
        m_cursors[QString::fromLatin1(entry.handle)] = std::make_unique<Cursor>(
            *m_db, schema::table(QString::fromLatin1(entry.table)), QString::fromLatin1(entry.index));
    }
    cursor("ProductIDsTable").setFilter(Filter::equals("UserNum", {}));
    attachBehaviour();
}

Cursor& DataModule::cursor(const QString& handle) {
    auto it = m_cursors.find(handle);
    if (it == m_cursors.end())
        throw std::out_of_range(QStringLiteral("No cursor %1 is open").arg(handle).toStdString());
    return *it->second;
}

Cursor& DataModule::mainCursor(const QString& tableName) {
    return cursor(schema::table(tableName).handle);
}

bool DataModule::anyTableEditing() const {
    return std::any_of(m_cursors.begin(), m_cursors.end(),
                       [](const auto& entry) { return entry.second->isEditing(); });
}

void DataModule::attachBehaviour() {
    for (auto& [handle, cursor] : m_cursors) {
        Cursor* c = cursor.get();
        c->afterInsert = [this](Cursor& inserted) { setDefaults(inserted); };
        // Value lists and versions are shown by text in many grids: keep the texts current.
        const QString table = c->def().name;
        if (table == "BugTrackCustom" || table == "RequestTrackCustom" || table == "Versions" ||
            table == "Currency")
            connect(c, &Cursor::dataChanged, this, &DataModule::readLookups);
    }
    // The upgrades cursor shows the current registration's upgrades only.
    Cursor& registrations = cursor("RegistrationTable");
    Cursor& upgrades = cursor("UpgradeTable");
    auto followRegistration = [&registrations, &upgrades] {
        if (!upgrades.isEditing())
            upgrades.setRange({registrations.isEmpty() ? QVariant(-1) : registrations.value("RegNum")});
    };
    connect(&registrations, &Cursor::moved, this, followRegistration);
    followRegistration();
    // Codes offered for a registration: unused codes of its product.
    Cursor& choosable = cursor("ProdIDSLookupTable");
    auto followProduct = [&registrations, &choosable] {
        if (choosable.isEditing())
            return;
        const QVariant product = registrations.isEditing() || !registrations.isEmpty()
                                     ? registrations.record().value("ProductID")
                                     : QVariant();
        choosable.setFilter(Filter::equals("UserNum", {}) && Filter::equals("ProductNum", product));
    };
    connect(&registrations, &Cursor::moved, this, followProduct);
    connect(&registrations, &Cursor::valueChanged, this, [followProduct](const QString& field) {
        if (field == "ProductID")
            followProduct();
    });
    followProduct();
    // The rules cursor shows the rules of the parser the parser cursors stand on.
    Cursor& items = cursor("EMailParserItemsTable");
    for (Cursor* parsers : {&cursor("EMailParserTable"), &cursor("EMailParserLookupTable")}) {
        auto followParser = [parsers, &items] {
            if (!items.isEditing())
                items.setRange({parsers->isEmpty() ? QVariant(-1) : parsers->value("ParserNum")});
        };
        connect(parsers, &Cursor::moved, this, followParser);
    }
    items.setRange({cursor("EMailParserTable").isEmpty() ? QVariant(-1)
                                                         : cursor("EMailParserTable").value("ParserNum")});
}

void DataModule::setDefaults(Cursor& c) {
    for (const auto& [field, value] : newRecordValues(c.def(), m_settings, QDate::currentDate()))
        c.setValue(field, value);
    // What follows the record the other cursors stand on.
    const QString table = c.def().name;
    auto set = [&c](const char* field, const QVariant& value) {
        c.setValue(QString::fromLatin1(field), value);
    };
    if (table == "Upgrades") {
        Cursor& registration = cursor("RegistrationTable");
        if (!registration.isEmpty()) {
            set("UserNum", registration.value("UserNum"));
            set("ProductID", registration.value("ProductID"));
            set("RegNum", registration.value("RegNum"));
            // Its product's versions are the ones to choose from before the first save.
            set("ProductIndex", registration.value("ProductIndex"));
        }
        if (!m_settings.boolValue(SettingKey::NewUpgradeRegIDBlank))
            set("ProductIDNum", m_carriedCode);
        Cursor& products = cursor("ProductLookupTable");
        if (!registration.isEmpty() && products.findKey({registration.value("ProductID")})) {
            set("CurrVersionNum", products.value("VersionNum"));
            set("VersionBoughtNum", products.value("VersionNum"));
            set("Price", products.value("UpgradePrice"));
        }
    } else if (table == "EMailParserItems") {
        Cursor& parsers = cursor("EMailParserTable");
        if (!parsers.isEmpty())
            set("ParserNum", parsers.value("ParserNum"));
    } else if (table == "Bugs" || table == "Requests") {
        set("ProductIndex", issueProduct);
        if (table == "Bugs")
            set("AffectedVersion", issueVersion > 0 ? QVariant(issueVersion) : QVariant());
    }
}

void DataModule::readLookups() {
    m_bugValues.clear();
    m_requestValues.clear();
    m_versions.clear();
    m_currencies.clear();
    for (auto [table, target] :
         {std::pair{"BugTrackCustom", &m_bugValues}, {"RequestTrackCustom", &m_requestValues}}) {
        for (const Record& r : TableStore(*m_db, schema::table(table)).select())
            (*target)[{r.integer("Type"), r.integer("IndexNum")}] = r.text("Description");
    }
    for (const Record& r : TableStore(*m_db, schema::table("Versions")).select())
        m_versions[r.integer("VersionNum")] = r.text("Version");
    for (const Record& r : TableStore(*m_db, schema::table("Currency")).select()) {
        MoneyFormat format = m_defaultMoney;
        format.symbol = r.text("Symbol");
        format.decimal =
            r.text("DecimalSymbol").isEmpty() ? m_defaultMoney.decimal : r.text("DecimalSymbol").at(0);
        format.grouping =
            r.text("GroupingSymbol").isEmpty() ? m_defaultMoney.grouping : r.text("GroupingSymbol").at(0);
        m_currencies[r.integer("CurrencyNum")] = format;
    }
}

QString DataModule::moneyText(const Record& record, const QString& field) const {
    return displayText(record, *record.def().field(field));
}

// Sales carry their own currency; catalogue and fee amounts are in the default one, and so is
// an amount in a currency that is not listed.
const MoneyFormat& DataModule::moneyFormat(const Record& record, const QString& field) const {
    const FieldDef* def = record.def().field(field);
    if (def && def->shown == Shown::MoneyInRecordCurrency) {
        auto it = m_currencies.find(record.integer(QStringLiteral("Currency")));
        if (it != m_currencies.end())
            return it->second;
    }
    return m_defaultMoney;
}

QString DataModule::displayText(const Record& record, const FieldDef& field) const {
    const Shown kind = field.shown;
    const int position = int(&field - record.def().fields.data());
    const QVariant& value = record.at(position);
    if (field.type == FieldType::Money) {
        if (value.isNull())
            return {};
        return moneyFormat(record, field.name).text(value.toDouble(), false);
    }
    if (kind == Shown::MemoMark)
        return value.toString().isEmpty() ? QString() : codes::hasText;
    if (value.isNull())
        return {};
    auto listText = [&](const std::map<std::pair<int, int>, QString>& list, int type) {
        const int number = value.toInt();
        auto it = list.find({type, number});
        return number > 0 && it != list.end() ? it->second : QString();
    };
    switch (kind) {
    case Shown::Priority:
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
    for (const Record& r : TableStore(*m_db, schema::table("Currency")).select()) {
        const QString decimal = r.text("DecimalSymbol"), grouping = r.text("GroupingSymbol");
        m_currencyList.add({r.text("Symbol"), decimal.isEmpty() ? QChar() : decimal.at(0),
                            grouping.isEmpty() ? QChar() : grouping.at(0)});
    }
}

void DataModule::applyDefaultCurrency() {
    m_defaultMoney = MoneyFormat::fromLocale(QLocale());
    const int number = m_settings.intValue(SettingKey::DefaultCurrency);
    if (number != 0) {
        if (auto record =
                TableStore(*m_db, schema::table("Currency")).select(Filter::equals("CurrencyNum", number));
            !record.empty()) {
            const Record& r = record.front();
            m_defaultMoney.symbol = r.text("Symbol");
            if (!r.text("DecimalSymbol").isEmpty())
                m_defaultMoney.decimal = r.text("DecimalSymbol").at(0);
            if (!r.text("GroupingSymbol").isEmpty())
                m_defaultMoney.grouping = r.text("GroupingSymbol").at(0);
        }
    }
    m_settings.setDefaultDecimalSeparator(m_defaultMoney.decimal);
    m_decimalPiece = m_defaultMoney.decimalMaskPiece();
    m_groupingPiece = m_defaultMoney.groupingMaskPiece();
    readLookups();
}

void DataModule::countParsersWithoutSender() {
    m_parsersWithoutSender =
        int(TableStore(*m_db, schema::table("EMailParsers")).count(Filter::equals("FromEmail", {})));
}

void DataModule::carryCode() {
    Cursor& registration = cursor("RegistrationTable");
    Cursor& upgrades = cursor("UpgradeTable");
    m_carriedCode = QVariant();
    if (registration.isEmpty())
        return;
    if (upgrades.recordCount() > 0) {
        const QByteArray mark = upgrades.bookmark();
        upgrades.last();
        m_carriedCode = upgrades.value("ProductIDNum");
        upgrades.gotoBookmark(mark);
    } else {
        m_carriedCode = registration.value("ProductIDNum");
    }
}

std::optional<Refusal> DataModule::addCode(const QString& codeText, const QString& productNum,
                                           bool forUpgrade) {
    TableStore codes(*m_db, schema::table("ProductIDs"));
    Record code = codes.newRecord();
    code.setValue("ProductNum", productNum);
    code.setValue("RegistrationID", codeText);
    try {
        codes.insert(code);
    } catch (const DbError& e) {
        if (!e.isKeyViolation())
            throw;
        return Refusal{QStringLiteral("ProductIDNum"), StringRes::DuplicateCode};
    }
    Cursor& target = cursor(forUpgrade ? "UpgradeTable" : "RegistrationTable");
    if (target.isEditing())
        target.setValue("ProductIDNum", code.value("ProductIDNum"));
    announceChanges();
    return std::nullopt;
}

bool DataModule::startOverOffered() const {
    return m_db && m_db->tableDescription(QStringLiteral("Registrations")) == StringRes::SampleDataMark;
}

void DataModule::startOver() {
    {
        Transaction tx(*m_db);
        for (const QString& table : schema::openOrder())
            m_db->emptyTable(table);
        // The data kept from now on is real: never offer to wipe it at the next start.
        m_db->setTableInfo(QStringLiteral("Registrations"),
                           schema::table(QStringLiteral("Registrations")).version, {});
        tx.commit();
    }
    openAll();
}

} // namespace tv
