/*
 * Builds the definition of every table in code. A small builder turns each field line into a
 * FieldDef, and idx parses an option string into an IndexDef. One function per table fills in
 * fields, indexes, merge order, looked-up fields and the field lists of older file versions.
 * allTables builds them all once, on first use, into a static vector that table searches by name;
 * openOrder is a separate fixed list of the same table names. Older lists are derived from the
 * current one by leaving fields out or narrowing them, so a field added to a table also appears in
 * every older list unless that list leaves it out.
 */
#include "core/data/Schema.h"

#include "core/data/CodeTexts.h"
#include "core/data/FieldNames.h"
#include "core/data/MailSecurity.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace tv::schema {

namespace {

// One field definition, written as a line of the data model below.
class Field {
  public:
    // Only name, type, size and label are set here; every other member keeps FieldDef's own
    // default until a chained setter changes it.
    Field(const QString& name, FieldType type, const QString& label, int size = 0)
        : m_def{.name = name, .type = type, .size = size, .label = label} {}

    // Each setter changes the one definition and returns the builder, so calls chain on one line
    // in any order.
    Field& required() {
        m_def.required = true;
        return *this;
    }
    // How a record form names the field, where that differs from its column caption.
    Field& caption(const QString& text) {
        m_def.caption = text;
        return *this;
    }
    Field& noMerge() {
        m_def.noMerge = true;
        return *this;
    }
    // What the field of a new record starts with.
    Field& startsAs(const QVariant& value) {
        // startsAs, startsAsSetting and startsToday all write the one initial member, so whichever
        // comes last on a line wins. Members not named in the designated initializer keep their
        // defaults.
        m_def.initial = {.kind = FieldDefault::Kind::Value, .value = value};
        return *this;
    }
    Field& startsAsSetting(SettingKey key) {
        m_def.initial = {.kind = FieldDefault::Kind::Setting, .setting = key};
        return *this;
    }
    Field& startsToday() {
        m_def.initial = {.kind = FieldDefault::Kind::Today};
        return *this;
    }
    Field& shown(Shown how) {
        m_def.shown = how;
        return *this;
    }
    // The implicit conversion lets a braced list of builders initialise def.fields directly, each
    // element a copy of the built definition.
    operator FieldDef() const { return m_def; }

  private:
    FieldDef m_def;
};

// Only str takes a size; every other helper leaves it 0. fillAsCopy treats that as no limit when
// it cuts a copied name.
Field str(const QString& name, int size, const QString& label = {}) {
    return Field(name, FieldType::String, label, size);
}
// AutoInc fields are the ones fillAsCopy never copies, so a copied record gets its own number.
Field autoInc(const QString& name, const QString& label = {}) {
    return Field(name, FieldType::AutoInc, label);
}
Field integer(const QString& name, const QString& label = {}) {
    return Field(name, FieldType::Integer, label);
}
Field boolean(const QString& name, const QString& label = {}) {
    return Field(name, FieldType::Boolean, label);
}
Field floating(const QString& name, const QString& label = {}) {
    return Field(name, FieldType::Float, label);
}
Field money(const QString& name, const QString& label = {}) {
    return Field(name, FieldType::Money, label);
}
Field date(const QString& name, const QString& label = {}) {
    return Field(name, FieldType::Date, label);
}
Field dateTime(const QString& name, const QString& label = {}) {
    return Field(name, FieldType::DateTime, label);
}
Field memo(const QString& name, const QString& label = {}) {
    return Field(name, FieldType::Memo, label);
}
Field formattedMemo(const QString& name, const QString& label = {}) {
    return Field(name, FieldType::FormattedMemo, label);
}
Field blob(const QString& name, const QString& label = {}) {
    return Field(name, FieldType::Blob, label);
}

// options: any of "P U CI D CI:field", separated by blanks.
IndexDef idx(const QString& name, const QStringList& fields, const QString& options = {}) {
    // Options are split on blanks and matched whole and case-sensitively, e.g. "P U CI" sets
    // primary, unique and caseInsensitive. "CI" alone marks the whole index, while "CI:ProductID"
    // adds just that field to noCaseFields. An unknown option throws logic_error when allTables
    // first builds the definitions. The listed fields are not checked against the table here.
    IndexDef def;
    def.name = name;
    def.fields = fields;
    for (const QString& option : options.split(u' ', Qt::SkipEmptyParts)) {
        if (option == u"P")
            def.primary = true;
        else if (option == u"U")
            def.unique = true;
        else if (option == u"CI")
            def.caseInsensitive = true;
        else if (option == u"D")
            def.descending = true;
        else if (option.startsWith(u"CI:"))
            def.noCaseFields << option.mid(3);
        else
            throw std::logic_error("Unknown option " + option.toStdString() + " on index " +
                                   name.toStdString());
    }
    return def;
}

// The Version text of the version whose VersionNum is in keyField.
LookupFieldDef versionText(const QString& name, const QString& keyField, const QString& label = {}) {
    // The looked-up value joins keyField to Versions.VersionNum and takes that row's Version text.
    // The named field, such as CurrVersion, is not among the table's own fields, which hold only
    // the numbers.
    return {.name = name,
            .label = label,
            .keyField = keyField,
            .table = tables::Versions,
            .tableKey = fields::Versions::VersionNum,
            .resultField = fields::Versions::Version};
}

// Older field lists describe files written by earlier releases; they are the current list
// with fields left out or narrower.
std::vector<FieldDef> without(std::vector<FieldDef> fields, const QStringList& names) {
    // Takes the list by value, so the caller's list stays as it is. A name not present removes
    // nothing and raises no error.
    std::erase_if(fields, [&](const FieldDef& field) { return names.contains(field.name); });
    return fields;
}

// Sets every named field to one size, e.g. RegistrationID and InstallPassword both to 100. Names
// not present change nothing.
std::vector<FieldDef> resized(std::vector<FieldDef> fields, const QStringList& names, int size) {
    for (FieldDef& field : fields) {
        if (names.contains(field.name))
            field.size = size;
    }
    return fields;
}

// Each named field gets its own size from the map, e.g. Phone 12 and EMail 30 for users' version
// 1.
std::vector<FieldDef> resized(std::vector<FieldDef> fields, const std::map<QString, int>& sizes) {
    for (FieldDef& field : fields) {
        if (const auto it = sizes.find(field.name); it != sizes.end())
            field.size = it->second;
    }
    return fields;
}

// The longest address SMTP carries (a forward path of 256 octets less its angle brackets).
constexpr int kAddressSize = 254;
// Text taken from a mail's headers is kept whole, however long the sender made it: refusing
// it would leave the mail on the server for good.
constexpr int kWhole = std::numeric_limits<int>::max();

// Sets only the identifying parts; each table function fills fields, indexes and older lists
// after. version is the current file version, and every olderFields key used below is smaller than
// it. activeIndex stays empty when not given.
TableDef tableDef(const QString& name, const QString& handle, int version, const QString& activeIndex = {}) {
    TableDef def;
    def.name = name;
    def.handle = handle;
    def.version = version;
    def.activeIndex = activeIndex;
    return def;
}

TableDef users() {
    using namespace fields::Users;
    // Current version 2, shown by default in NameIndex order.
    TableDef def = tableDef(tables::Users, "UserTable", 2, "NameIndex");
    def.fields = {
        autoInc(UserNum, "User #").noMerge(),
        str(LastName, 20, "Last Name").required(),
        str(FirstName, 20, "First Name"),
        str(MI, 1),
        str(Address1, 30),
        str(Address2, 30),
        str(City, 30),
        str(State, 30),
        str(Zip, 10),
        str(Country, 30).startsAsSetting(SettingKey::DefaultCountry),
        str(Phone, 30),
        str(EMail, kAddressSize),
        boolean(Fraud).noMerge().startsAs(false),
        boolean(ValidEmail, "Valid Email").noMerge().startsAs(false),
        boolean(NoSolicit, "No Solicit").noMerge().startsAs(false),
    };
    // NameIndex orders by last name, then first, then middle initial, ignoring case. UserNum is
    // the unique primary key.
    def.indexes = {
        idx("UserTableIndex1", {UserNum}, "P U"),
        idx("NameIndex", {LastName, FirstName, MI}, "CI"),
        idx("EmailIndex", {EMail}, "CI"),
    };
    // The fields left out of the merge order here are exactly this table's noMerge ones: UserNum
    // and the three flags.
    def.mergeOrder = {LastName, FirstName, MI, Address1, Address2, City, State, Zip, Country, Phone, EMail};
    // A version-1 file has every current field, but with Phone 12 wide and EMail 30.
    def.olderFields[1] = resized(def.fields, {{Phone, 12}, {EMail, 30}});
    return def;
}

TableDef products() {
    using namespace fields::Products;
    // Current version 6, shown by default in ProductName order.
    TableDef def = tableDef(tables::Products, "ProductTable", 6, "ProductName");
    def.fields = {
        str(ProductNum, 8, "Product #").required(),
        str(ProductName, 50, "Product Name").required(),
        money(Price).required().startsAs(0.0),
        money(UpgradePrice).caption("Upgrade Price").required().startsAs(0.0),
        autoInc(ProductIndex),
        integer(VersionNum),
        str(Version, 10, "Current Version").required(),
        date(ReleaseDate).caption("Release Date"),
        // Fewer free codes than this after a sale raise a warning; 0 turns it off.
        integer(LowCodeThreshold, "Low Code Stock").startsAs(codes::defaultLowCodeThreshold),
        integer(CodeSource, "Codes").startsAs(codes::poolCodes),
        // Keys carry it: a new edition tells the seller's program which keys it sold later.
        integer(KeyEdition, "Key Edition").startsAs(codes::firstKeyEdition),
        // Ed25519, hex; the private half enciphered with the home's key file.
        str(PublicKey, 64).noMerge(),
        str(PrivateKey, 250).noMerge(),
    };
    // Both indexes are unique ignoring case, so "ab12" and "AB12" cannot both be product numbers,
    // and names likewise.
    def.indexes = {
        idx("ProductTableIndex1", {ProductNum}, "P U CI"),
        idx("ProductName", {ProductName}, "U CI"),
    };
    // The four key fields arrived together, so every older layout leaves them all out.
    const QStringList keyFields = {CodeSource, KeyEdition, PublicKey, PrivateKey};
    def.olderFields[5] = without(def.fields, keyFields);
    // Each step back drops more: version 5 lacks only the key fields, 4 also LowCodeThreshold, 3
    // also ReleaseDate, and 2 also Version and VersionNum.
    def.olderFields[4] = without(def.fields, QStringList{LowCodeThreshold} + keyFields);
    def.olderFields[3] = without(def.fields, QStringList{ReleaseDate, LowCodeThreshold} + keyFields);
    def.olderFields[2] =
        without(def.fields, QStringList{ReleaseDate, Version, VersionNum, LowCodeThreshold} + keyFields);
    return def;
}

TableDef versions() {
    using namespace fields::Versions;
    // Version 3 with no active index given, so tableDef leaves it empty.
    TableDef def = tableDef(tables::Versions, "VersionsTable", 3);
    def.fields = {
        integer(ProductIndex), str(Version, 10).required(),
        autoInc(VersionNum),   date(ReleaseDate, "Release Date").caption("Released"),
        money(Price),          money(UpgradePrice, "Upgrade").caption("Upgrade Price"),
    };
    // The primary key is product plus version text, so one product cannot hold the same version
    // text twice. VersionNum is the key versionText looks up by.
    def.indexes = {
        idx("VersionsTableIndex1", {ProductIndex, Version}, "P U"),
        idx("VersionNum", {VersionNum}),
    };
    // Version 2 lacks UpgradePrice, and version 1 lacks both prices.
    def.olderFields[2] = without(def.fields, {UpgradePrice});
    def.olderFields[1] = without(def.fields, {Price, UpgradePrice});
    return def;
}

// The fields the reports read from every sale, after the one they reach the product by.
QStringList salesFields(const QString& productKey) {
    using namespace fields::Registrations;
    // Nine fields in all; the registrations append RefundKind to them for their sales index.
    return {productKey, Currency, FeeNum, Fraud, DateBought, Quantity, NetIncome, FeeAmount, TaxAmount};
}

TableDef registrations() {
    using namespace fields::Registrations;
    // Version 5 with no active index given.
    TableDef def = tableDef(tables::Registrations, "RegistrationTable", 5);
    def.fields = {
        autoInc(RegNum, "Reg #").noMerge(),
        integer(UserNum).caption("User").required().noMerge(),
        str(ProductID, 8).caption("Product").required(),
        integer(Quantity).startsAs(1),
        money(Price).shown(Shown::MoneyInRecordCurrency),
        date(DateBought, "Date").caption("Date Bought").required().startsToday(),
        integer(ProductIDNum).caption("Registration #").noMerge(),
        boolean(Fraud).noMerge().startsAs(false),
        formattedMemo(EMail).shown(Shown::MemoMark),
        integer(NumUpgrades, "Upgrade").noMerge().startsAs(0).shown(Shown::YesNoUpgrades),
        integer(FeeNum).caption("Fees").noMerge(),
        money(NetIncome).caption("Net Income").noMerge().shown(Shown::MoneyInRecordCurrency),
        str(UserName, 20, "Name").noMerge(),
        str(ProductName, 50, "Product").noMerge(),
        integer(CurrVersionNum).caption("Curr Version").noMerge(),
        integer(VersionBoughtNum).caption("Version Bought").noMerge(),
        integer(ProductIndex).noMerge(),
        integer(Currency).noMerge().startsAsSetting(SettingKey::DefaultCurrency),
        money(FeeAmount).caption("Fee Amount").shown(Shown::MoneyInRecordCurrency),
        money(TaxAmount).caption("Tax Amount").shown(Shown::MoneyInRecordCurrency),
        memo(UserNotes).caption("Notes"),
        // Where the order came from, so that the same order is never stored twice.
        str(MessageID, 250, "Message-ID").noMerge(),
        str(OrderNumber, 50, "Order #").noMerge(),
        // A refunded or charged-back sale stays, with the day and kind of its refund.
        date(RefundDate, "Refund Date").noMerge(),
        integer(RefundKind, "Refunded").noMerge(),
    };
    // DateBought has both an ascending index and a descending one, DateBoughtDesc. In the sales
    // index only ProductID ignores case; its other fields compare as stored.
    def.indexes = {
        idx("RegistrationTableIndex1", {RegNum}, "P U"),
        idx("ProductID", {ProductID}, "CI"),
        idx("UserName", {UserName}, "CI"),
        idx("DateBought", {DateBought}),
        idx("ProductName", {ProductName}, "CI"),
        idx("UserProductID", {UserNum, ProductID}, "CI"),
        idx("ProductIDNum", {ProductIDNum}),
        idx("FeeNum", {FeeNum}),
        idx("DateBoughtDesc", {DateBought}, "D"),
        // Covers what the reports add up, in the order they group by, so a report reads
        // this narrow index instead of every sale's whole row and needs no sorting.
        idx(kSalesIndex, salesFields(ProductID) << RefundKind, "CI:ProductID"),
        idx("MessageID", {MessageID}),
        idx("OrderNumber", {OrderNumber}),
    };
    // CurrVersion and VersionBought here are the looked-up names from lookupFields below, not
    // stored fields.
    def.mergeOrder = {DateBought,  EMail,         ProductID, Quantity,  Price,
                      CurrVersion, VersionBought, FeeAmount, TaxAmount, UserNotes};
    def.lookupFields = {versionText(CurrVersion, CurrVersionNum),
                        versionText(VersionBought, VersionBoughtNum)};
    // Version 4 lacks the refund fields, 3 also MessageID and OrderNumber, and 2 also UserNotes.
    def.olderFields[4] = without(def.fields, {RefundDate, RefundKind});
    def.olderFields[3] = without(def.fields, {MessageID, OrderNumber, RefundDate, RefundKind});
    def.olderFields[2] = without(def.fields, {UserNotes, MessageID, OrderNumber, RefundDate, RefundKind});
    return def;
}

TableDef upgrades() {
    using namespace fields::Upgrades;
    // Version 3, shown by default in RegNum order.
    TableDef def = tableDef(tables::Upgrades, "UpgradeTable", 3, "RegNum");
    def.fields = {
        autoInc(UpgradeNum),
        integer(UserNum),
        str(ProductID, 8),
        integer(Quantity).startsAs(1),
        money(Price).shown(Shown::MoneyInRecordCurrency),
        date(DateBought, "Date Bought").required().startsToday(),
        integer(ProductIDNum, "Registration #"),
        boolean(Fraud).startsAs(false),
        formattedMemo(EMail).shown(Shown::MemoMark),
        integer(RegNum),
        integer(FeeNum).caption("Fees"),
        money(NetIncome).caption("Net Income").shown(Shown::MoneyInRecordCurrency),
        integer(CurrVersionNum, "Curr Version"),
        integer(VersionBoughtNum).caption("Version Bought"),
        integer(ProductIndex),
        integer(Currency).startsAsSetting(SettingKey::DefaultCurrency),
        money(FeeAmount).caption("Fee Amount").shown(Shown::MoneyInRecordCurrency),
        money(TaxAmount).caption("Tax Amount").shown(Shown::MoneyInRecordCurrency),
        memo(UserNotes).caption("Notes"),
    };
    // Unlike the registrations' sales index, this one has no RefundKind and no case-insensitive
    // field.
    def.indexes = {
        idx("UpgradeTableIndex1", {UpgradeNum}, "P U"),
        idx("ProductID", {ProductID}),
        idx("RegNum", {RegNum}),
        idx("ProductIDNum", {ProductIDNum}),
        idx("FeeNum", {FeeNum}),
        // The reports find an upgrade's product through its registration: read in RegNum
        // order, those look-ups go through the registrations in order too.
        idx(kSalesIndex, salesFields(RegNum)),
    };
    // Only the current-version look-up is given a label here.
    def.lookupFields = {versionText(CurrVersion, CurrVersionNum, "Curr Version"),
                        versionText(VersionBought, VersionBoughtNum)};
    // The only older layout listed is version 2, without UserNotes.
    def.olderFields[2] = without(def.fields, {UserNotes});
    return def;
}

TableDef productIDs() {
    using namespace fields::ProductIDs;
    // Version 3 with no active index given.
    TableDef def = tableDef(tables::ProductIDs, "ProductIDsTable", 3);
    def.fields = {
        str(ProductNum, 8, "Product #").required().noMerge(),
        str(RegistrationID, 250, "Registration ID").required(),
        str(InstallPassword, 250, "Password"),
        integer(UserNum, "User #").noMerge(),
        autoInc(ProductIDNum, "Reg ID #").noMerge(),
        boolean(Fraud).noMerge(),
        // The sale was refunded: the code goes on the seller's block list, never to a buyer again.
        boolean(Revoked).noMerge(),
    };
    // The primary key is the pair of product and code, ignoring case, so the same code text may
    // appear under two products. RegistrationID's own index is not unique.
    def.indexes = {
        idx("ProductIDsTableIndex1", {ProductNum, RegistrationID}, "P U CI"),
        idx("ProductNum", {ProductNum}, "CI"),
        idx("ProdIDS", {ProductIDNum}),
        idx("RegistrationID", {RegistrationID}, "CI"),
        idx("InstallPassword", {InstallPassword}, "CI"),
        // A product's first free code is found without walking the codes already given out.
        idx("FreeCodes", {ProductNum, UserNum, RegistrationID}, "CI"),
    };
    def.mergeOrder = {InstallPassword, RegistrationID};
    // Version 2 lacks Revoked. Version 1 also lacks it and holds RegistrationID and
    // InstallPassword in 100 characters instead of 250.
    def.olderFields[2] = without(def.fields, {Revoked});
    def.olderFields[1] = resized(without(def.fields, {Revoked}), {RegistrationID, InstallPassword}, 100);
    return def;
}

TableDef fees() {
    using namespace fields::Fees;
    // Version 2, shown by default in Description order.
    TableDef def = tableDef(tables::Fees, "FeesTable", 2, "Description");
    def.fields = {
        autoInc(FeeIDNum, "Fee #"),
        str(Description, 30).required(),
        money(BasicFee, "Basic Fee"),
        floating(PercentFee, "Percent Fee").shown(Shown::Percent),
        money(MinFee, "Minimum Fee"),
        money(Discount, "Flat Discount"),
        money(Charges),
        money(PerOrderCharge, "Per Order Charge"),
        floating(PercentDiscount, "Percent Discount").shown(Shown::Percent),
        floating(PercentTax, "Tax (VAT/Sales)").shown(Shown::Percent),
        floating(NetPercentFee, "Net Percent Fee").shown(Shown::Percent),
        money(NetFlatFee, "Net Flat Fee"),
    };
    // Descriptions are unique ignoring case, so "Card" and "card" cannot both be fee names.
    def.indexes = {
        idx("FeesTableIndex1", {FeeIDNum}, "P U"),
        idx("Description", {Description}, "U CI"),
    };
    // Version 1 lacks the two net fee fields.
    def.olderFields[1] = without(def.fields, {NetPercentFee, NetFlatFee});
    return def;
}

TableDef currency() {
    using namespace fields::Currency;
    // Version 2 with no active index given.
    TableDef def = tableDef(tables::Currency, "CurrencyTable", 2);
    def.fields = {
        autoInc(CurrencyNum),
        floating(ConvertRate),
        str(Name, 20),
        str(Symbol, 5),
        integer(Permission).startsAs(codes::userPermission),
        str(DecimalSymbol, 1),
        str(GroupingSymbol, 1),
        // The three-letter code of ISO 4217 that payment services' files name the currency by.
        str(IsoCode, 3, "ISO Code"),
    };
    // Currency names are unique ignoring case.
    def.indexes = {
        idx("CurrencyTableIndex1", {CurrencyNum}, "P U"),
        idx("Name", {Name}, "U CI"),
    };
    // Version 1 lacks IsoCode.
    def.olderFields[1] = without(def.fields, {IsoCode});
    return def;
}

TableDef registrationReplys() {
    using namespace fields::RegistrationReplys;
    // Version 0 is the current one, so no older layout exists below it.
    TableDef def = tableDef(tables::RegistrationReplys, "RegReplysTable", 0, "Description");
    def.fields = {
        autoInc(ReplyNum, "Reply #"),
        str(ProductNum, 8, "Product #").required(),
        str(Description, 30).required(),
        str(EMailSubject, 250).caption("Email Subject").required(),
        formattedMemo(Text).caption("Email Text").shown(Shown::MemoMark),
        integer(EMailAttachment).caption("Email Attachment").startsAs(0).shown(Shown::AttachmentKind),
        str(EMailAttachmentFile, 100).caption("Email Attachment File"),
    };
    // ByProdNum lists a product's replies together; descriptions are unique ignoring case across
    // all products.
    def.indexes = {
        idx("RegReplysTableIndex1", {ReplyNum}, "P U"),
        idx("ByProdNum", {ProductNum}, "CI"),
        idx("Description", {Description}, "U CI"),
    };
    return def;
}

TableDef emailParsers() {
    using namespace fields::EMailParsers;
    // Version 4, shown by default in Description order.
    TableDef def = tableDef(tables::EMailParsers, "EMailParserTable", 4, "Description");
    def.fields = {
        autoInc(ParserNum, "Parser #"),
        str(Description, 30).required(),
        str(Subject, 250).required(),
        boolean(PartialMatch, "Partial Match").startsAs(false),
        integer(HasItems, "Parse Rules").startsAs(0).shown(Shown::ParserRules),
        str(FromEmail, kAddressSize, "Email Address"),
        integer(DateOrder, "Date Order").startsAs(0), // codes::dateOrders
        // Its mails undo sales: 0 none, else the kind.
        integer(RefundKind, "Refund Parser").startsAs(codes::noRefund),
    };
    def.indexes = {
        idx("EMailParserTableIndex1", {ParserNum}, "P U"),
        idx("Description", {Description}, "U CI"),
        idx("FromEmail", {FromEmail}, "CI"),
    };
    // Each older list builds on the next newer one. Version 3 lacks RefundKind, 2 also narrows
    // FromEmail to 30, and 1 also lacks DateOrder while keeping FromEmail at 30.
    def.olderFields[3] = without(def.fields, {RefundKind});
    def.olderFields[2] = resized(def.olderFields[3], {FromEmail}, 30);
    def.olderFields[1] = without(def.olderFields[2], {DateOrder});
    return def;
}

TableDef emailParserItems() {
    using namespace fields::EMailParserItems;
    // Version 0, shown by default in ParserNum order, so one parser's rules sit together.
    TableDef def = tableDef(tables::EMailParserItems, "EMailParserItemsTable", 0, "ParserNum");
    def.fields = {
        autoInc(ParserItem),
        integer(ParserNum),
        integer(Positioning).startsAs(1),
        integer(DataRules, "Data Rules").startsAs(2),
        integer(Row, "Offset Line").caption("Line").startsAs(0),
        integer(Col, "Offset Col").caption("Col").startsAs(0),
        integer(Match, "Match #").startsAs(1),
        str(Token, 250, Match).shown(Shown::ParserText),
        str(UntilFound, 250, "Until Found").shown(Shown::ParserText),
        integer(CopyChars, "# of Characters").startsAs(1),
        str(DataItem, 30, "Data Item").caption("Data Field"),
        integer(DataItemTable),
        boolean(ForwardCopy, "Copy Direction").startsAs(true).shown(Shown::CopyDirection),
        boolean(MatchCaseSensitive, "Case Sensitive").startsAs(true),
        boolean(MatchWholeWords, "Whole Words").startsAs(false),
        boolean(UntilFoundCaseSensitive, "Case Sensitive").startsAs(true),
        boolean(UntilFoundWholeWords, "Whole Words").startsAs(false),
    };
    // ParserNum is not unique, since one parser has many rule lines.
    def.indexes = {
        idx("EMailParserItemsTableIndex1", {ParserItem}, "P U"),
        idx("ParserNum", {ParserNum}),
    };
    return def;
}

// RawMail: the mail as it came from the server, compressed, so that it can be read again.
// Sample mails a parser is tried on while its rules are edited: each sample's body in the form
// the mail window stores it, so the rules see the lines they will see in a stored mail.
TableDef emailParserSamples() {
    using namespace fields::EMailParserSamples;
    // Version 1, shown by default in ParserNum order.
    TableDef def = tableDef(tables::EMailParserSamples, "EMailParserSamplesTable", 1, "ParserNum");
    def.fields = {
        autoInc(SampleNum),  integer(ParserNum),       str(Description, kWhole, "Sample"),
        formattedMemo(Body), str(ContentType, kWhole),
    };
    def.indexes = {
        idx("EMailParserSamplesTableIndex1", {SampleNum}, "P U"),
        idx("ParserNum", {ParserNum}),
    };
    // Version 0 held Description in 250 characters and ContentType in 25; both are now kWhole, so
    // no sample text is cut.
    def.olderFields[0] = resized(def.fields, {{Description, 250}, {ContentType, 25}});
    return def;
}

TableDef emails() {
    using namespace fields::EMails;
    // Version 6, shown by default in Date order.
    TableDef def = tableDef(tables::EMails, "EMailsTable", 6, "Date");
    def.fields = {
        boolean(Deleted).startsAs(false),
        str(UniqueID, 250),
        integer(Size),
        dateTime(Date),
        str(Sender, kWhole),
        str(Subject, kWhole),
        formattedMemo(Body),
        str(DateString, kWhole),
        boolean(New).startsAs(true).shown(Shown::NewMark),
        date(OnServerAsOf),
        str(SenderAddress, kWhole),
        str(SendToAddress, kWhole, "Send To"),
        integer(PopNum),
        integer(MailBox),
        memo(Attachments),
        str(ContentType, kWhole),
        blob(RawMail),
    };
    // Every index begins with Deleted, so rows group by Deleted first and then by mailbox. With
    // "D", IndexOrder runs every column of the index descending, Deleted and MailBox included.
    def.indexes = {
        // Unique ids are the server's, so one is unique only within its account.
        idx("EMailsTableIndex1", {Deleted, UniqueID, PopNum}, "P U CI"),
        idx("New", {Deleted, MailBox, New}, "D"),
        idx("Date", {Deleted, MailBox, Date}),
        // Holds what tells an order mail (sender and subject) in date order, so a mailbox is
        // sorted through without reading any mail's body.
        idx("DateSender", {Deleted, MailBox, Date, SenderAddress, Subject}),
        idx("Subject", {Deleted, MailBox, Subject}, "CI"),
        idx("DateDesc", {Deleted, MailBox, Date}, "D"),
    };
    // Version 5 held the header texts at these fixed widths; they are now kWhole.
    def.olderFields[5] = resized(def.fields, {{Sender, 30},
                                              {Subject, 250},
                                              {DateString, 40},
                                              {SenderAddress, 250},
                                              {SendToAddress, 250},
                                              {ContentType, 25}});
    // Versions 4 and 5 share one layout.
    def.olderFields[4] = def.olderFields[5];
    // Both start from version 5's narrow widths: 3 lacks RawMail, and 2 also lacks SendToAddress.
    def.olderFields[3] = without(def.olderFields[5], {RawMail});
    def.olderFields[2] = without(def.olderFields[5], {SendToAddress, RawMail});
    return def;
}

TableDef mailBoxes() {
    using namespace fields::MailBoxes;
    // Version 1 with no active index given.
    TableDef def = tableDef(tables::MailBoxes, "MailBoxTable", 1);
    def.fields = {
        str(Description, 30),
        autoInc(MailBoxNum),
        integer(Permission).startsAs(codes::userPermission),
    };
    // The primary key is the description, ignoring case, so two mailboxes cannot differ only by
    // letter case. MailBoxNum has no index of its own.
    def.indexes = {
        idx("MailBoxTableIndex1", {Description}, "P U CI"),
    };
    return def;
}

// Mail account passwords are stored enciphered, which needs more room than the typed text.
// Security: 0 plain, 1 STARTTLS required, 2 TLS from the start; CAFile: a CA to trust
// besides the system's, for servers with a private certificate authority.
TableDef pop3() {
    using namespace fields::Pop3;
    // Version 1 with no active index given.
    TableDef def = tableDef(tables::Pop3, "Pop3Table", 1);
    // A new account starts on port 110, for which defaultSecurity gives StartTls, stored as code
    // 1.
    def.fields = {
        str(Description, 30),
        str(Server, 50),
        str(UserID, 40),
        str(Password, 250),
        integer(Port).startsAs(110),
        boolean(RetrieveMatchParserOnly),
        integer(DeleteFromServer).startsAs(0).shown(Shown::ServerPolicy),
        boolean(CheckEmail),
        autoInc(PopNum),
        integer(Security).startsAs(int(defaultSecurity(110))),
        str(CAFile, 250),
    };
    // This primary key has no CI option, so descriptions differing only in case are distinct here.
    def.indexes = {
        idx("Pop3TableIndex1", {Description}, "P U"),
    };
    // Version 0 lacks Security and CAFile.
    def.olderFields[0] = without(def.fields, {Security, CAFile});
    return def;
}

TableDef smtp() {
    using namespace fields::SMTP;
    // Version 3 with no active index given.
    TableDef def = tableDef(tables::SMTP, "SMTPTable", 3);
    // A new account starts on port 25, for which defaultSecurity gives StartTls, stored as code 1.
    // ReplyDelimeter starts as ">", within its one-character size.
    def.fields = {
        str(Description, 30),
        str(Server, 50),
        str(UserID, 40),
        str(Password, 250),
        str(Address, kAddressSize),
        str(Name, 40),
        integer(Port).startsAs(25),
        autoInc(SMTPNum),
        boolean(CopyOrigOnReply).startsAs(true),
        str(ReplyDelimeter, 1).startsAs(QStringLiteral(">")),
        integer(SigNum),
        integer(MaxEmailsPerLogin),
        integer(Security).startsAs(int(defaultSecurity(25))),
        str(CAFile, 250),
    };
    def.indexes = {
        idx("SMTPTableIndex1", {Description}, "P U CI"),
    };
    // Version 2 has Address at 50. Versions 1 and 0 build on it, so they keep that width: 1 lacks
    // Security and CAFile, and 0 also lacks MaxEmailsPerLogin.
    def.olderFields[2] = resized(def.fields, {Address}, 50);
    def.olderFields[1] = without(def.olderFields[2], {Security, CAFile});
    def.olderFields[0] = without(def.olderFields[2], {MaxEmailsPerLogin, Security, CAFile});
    return def;
}

TableDef signatures() {
    using namespace fields::Signatures;
    // Version 0 with no active index given and no older layout.
    TableDef def = tableDef(tables::Signatures, "SignatureTable", 0);
    def.fields = {
        autoInc(SigNum),
        str(Description, 30),
        blob(Signature),
    };
    // Signature descriptions are unique ignoring case.
    def.indexes = {
        idx("SignatureTableIndex1", {SigNum}, "P U"),
        idx("Description", {Description}, "U CI"),
    };
    return def;
}

TableDef emailsToSend() {
    using namespace fields::EmailsToSend;
    // Version 1, shown by default in SMTPDescription order.
    TableDef def = tableDef(tables::EmailsToSend, "EmailsToSendTable", 1, "SMTPDescription");
    def.fields = {
        autoInc(Num),
        str(SMTPDescription, 30),
        str(SenderName, 250),
        str(SenderAddress, kAddressSize),
        str(Subject, kWhole),
        str(ToName, 250),
        str(ToAddress, kAddressSize),
        formattedMemo(Text),
        memo(Attached),
    };
    // SMTPDescription is not unique, so many mails can wait for one account.
    def.indexes = {
        idx("EmailsToSendTableIndex1", {Num}, "P U"),
        idx("SMTPDescription", {SMTPDescription}),
    };
    // Version 0 had SenderAddress, Subject and ToAddress all at 250.
    def.olderFields[0] = resized(def.fields, {SenderAddress, Subject, ToAddress}, 250);
    return def;
}

TableDef emailNotes() {
    using namespace fields::EMailNotes;
    // Version 0 with no active index given and no older layout.
    TableDef def = tableDef(tables::EMailNotes, "EMailNotesTable", 0);
    def.fields = {
        autoInc(NoteNum, "Note #"),
        str(Description, 30).required(),
        str(Subject, 250, "Email Subject").required(),
        formattedMemo(Text).caption("Email Text").shown(Shown::MemoMark),
    };
    def.indexes = {
        idx("EMailNotesTableIndex1", {NoteNum}, "P U"),
        idx("Description", {Description}, "U CI"),
    };
    return def;
}

// Bugs and requests are listed alike: per product, by number or by priority.
std::vector<IndexDef> issueIndexes(const QString& primaryName) {
    using namespace fields::Bugs;
    // Every index after the primary begins with ProductIndex, so one product's issues sit
    // together. The Desc twins cover the same fields with every column descending, and IssueNum
    // ends the Priority ones so equal priorities order by number.
    return {
        idx(primaryName, {IssueNum}, "P U"),
        idx("IssueNum", {ProductIndex, IssueNum}),
        idx("IssueNumDesc", {ProductIndex, IssueNum}, "D"),
        idx("Priority", {ProductIndex, Priority, IssueNum}),
        idx("PriorityDesc", {ProductIndex, Priority, IssueNum}, "D"),
    };
}

// The user-editable value lists of bugs and of requests share one layout.
TableDef trackCustom(const QString& name, const QString& handle, const QString& primaryName) {
    using namespace fields::TrackCustom;
    // Version 0, shown by default in the Index order: entries grouped by Type, then by number.
    TableDef def = tableDef(name, handle, 0, "Index");
    def.fields = {
        autoInc(IndexNum),
        integer(Type),
        str(Description, 20),
    };
    // Desc is not unique, so two entries of one Type may share a description.
    def.indexes = {
        idx(primaryName, {IndexNum}, "P U"),
        idx("Index", {Type, IndexNum}),
        idx("Desc", {Type, Description}),
    };
    return def;
}

TableDef bugs() {
    using namespace fields::Bugs;
    // Version 1, shown by default in IssueNum order, per product.
    TableDef def = tableDef(tables::Bugs, "BugTable", 1, "IssueNum");
    def.fields = {
        autoInc(IssueNum, "Bug #"),
        date(DateOpened, "Logged").caption("Date Logged").startsToday(),
        date(DateClosed, "Fix Date").caption("Date Closed"),
        integer(Priority).startsAs(1).shown(Shown::Priority),
        integer(Status).startsAsSetting(SettingKey::BugStatus).shown(Shown::BugStatus),
        integer(AffectedVersion, "Bug Version").shown(Shown::Version),
        integer(FixedVersion, "Fix Version").caption("Fixed Version").shown(Shown::Version),
        integer(OS, "Operating System").startsAsSetting(SettingKey::BugOS).shown(Shown::BugOS),
        integer(ProblemType, "Problem Type")
            .startsAsSetting(SettingKey::BugType)
            .shown(Shown::BugProblemType),
        str(Description, 150),
        formattedMemo(Text),
        integer(UserNum, "Reported by Customer"),
        str(UserName, 40, "Non-Customer Name"),
        str(Email, kAddressSize, "Non-Customer Email"),
        memo(Notes),
        integer(ProductIndex),
        memo(Attachments),
    };
    // The primary index is named for bugs; issueIndexes supplies the rest.
    def.indexes = issueIndexes("BugTableIndex1");
    // Version 0 had Email at 30.
    def.olderFields[0] = resized(def.fields, {Email}, 30);
    return def;
}

TableDef requests() {
    using namespace fields::Requests;
    // Version 1, shown by default in IssueNum order, per product.
    TableDef def = tableDef(tables::Requests, "RequestsTable", 1, "IssueNum");
    def.fields = {
        autoInc(IssueNum, "Request #"),
        date(DateOpened, "Date Logged").startsToday(),
        date(DateClosed, "Implement Date").caption("Date Closed"),
        integer(Priority).startsAs(1).shown(Shown::Priority),
        integer(Status).startsAsSetting(SettingKey::RequestStatus).shown(Shown::RequestStatus),
        integer(ImplementedVersion, "Implement Version").caption("Implemented Version").shown(Shown::Version),
        integer(RequestType, "Request Type")
            .startsAsSetting(SettingKey::RequestType)
            .shown(Shown::RequestType),
        str(Description, 150),
        formattedMemo(Text),
        integer(UserNum, "Requested by Customer"),
        str(UserName, 40, "Non-Customer Name"),
        str(Email, kAddressSize, "Non-Customer Email"),
        memo(Notes),
        integer(ProductIndex),
        memo(Attachments),
    };
    // These are the same index layout as the bugs', under the requests' own primary name.
    def.indexes = issueIndexes("RequestsTableIndex1");
    // Version 0 had Email at 30.
    def.olderFields[0] = resized(def.fields, {Email}, 30);
    return def;
}

} // namespace

const std::vector<TableDef>& allTables() {
    // Built on the first call as a function-local static, which C++ initialises once even when
    // first calls run concurrently. If an idx option throws, that call fails and nothing is
    // stored. The vector holds 23 tables, the two track-custom tables after bugs and requests
    // respectively.
    static const std::vector<TableDef> tables{
        users(),
        products(),
        versions(),
        registrations(),
        upgrades(),
        productIDs(),
        fees(),
        currency(),
        registrationReplys(),
        emailParsers(),
        emailParserItems(),
        emailParserSamples(),
        emails(),
        mailBoxes(),
        pop3(),
        smtp(),
        signatures(),
        emailsToSend(),
        emailNotes(),
        bugs(),
        trackCustom(tables::BugTrackCustom, "BugTrackCustomTable", "BugTrackCustomTableIndex1"),
        requests(),
        trackCustom(tables::RequestTrackCustom, "RequestsTrackCustomTable", "RequestsTrackCustomTableIndex1"),
    };
    return tables;
}

// Linear search by exact, case-sensitive name over the built tables; a name not among them throws
// out_of_range. The returned reference stays valid for the process, since the static vector is
// never changed after it is built.
const TableDef& table(const QString& name) {
    const auto& tables = allTables();
    const auto it =
        std::find_if(tables.begin(), tables.end(), [&](const TableDef& def) { return def.name == name; });
    if (it == tables.end())
        throw std::out_of_range("Unknown table " + name.toStdString());
    return *it;
}

// Names the same 23 tables as allTables, each once, in a different order.
const QStringList& openOrder() {
    static const QStringList order{tables::Users,          tables::Versions,
                                   tables::Products,       tables::ProductIDs,
                                   tables::Registrations,  tables::Upgrades,
                                   tables::Fees,           tables::RegistrationReplys,
                                   tables::EMails,         tables::EMailParserItems,
                                   tables::EMailParsers,   tables::EMailParserSamples,
                                   tables::EMailNotes,     tables::SMTP,
                                   tables::Pop3,           tables::Signatures,
                                   tables::EmailsToSend,   tables::MailBoxes,
                                   tables::BugTrackCustom, tables::Bugs,
                                   tables::Requests,       tables::RequestTrackCustom,
                                   tables::Currency};
    return order;
}

} // namespace tv::schema
