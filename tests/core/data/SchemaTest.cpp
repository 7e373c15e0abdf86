/*
 * Checks the schema definitions that the data layer opens and upgrades. Whole-schema tests fix the
 * table count at 23, make names and handles unique, and require openOrder to name each table once.
 * They pin each table's version and match every upgrade step's older field list to exactly the
 * fields that step adds or widens. The EveryTable suite runs once per table and checks fields,
 * indexes, lookups, merge order and older field lists against the current definition. All lookups
 * go through schema::table, which throws out_of_range for an unknown name.
 */
#include "core/data/Schema.h"

#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace tv {
namespace {

// Memo, FormattedMemo and Blob fields may not be part of an index; every other type may.
bool indexable(FieldType type) {
    return type != FieldType::Memo && type != FieldType::FormattedMemo && type != FieldType::Blob;
}

TEST(Schema, ListsEveryTableOnceAndOpensEachOnce) {
    const auto& tables = schema::allTables();
    // This is an ASSERT, so the set sizes below are always compared against a known count of 23.
    ASSERT_EQ(tables.size(), 23u);

    QSet<QString> names, handles;
    for (const TableDef& def : tables) {
        names.insert(def.name);
        handles.insert(def.handle);
        // Comparing addresses proves that table(name) returns the very element held in allTables,
        // not a copy or a similar entry.
        EXPECT_EQ(&schema::table(def.name), &def);
    }
    EXPECT_EQ(names.size(), 23);
    EXPECT_EQ(handles.size(), 23);

    const QStringList& order = schema::openOrder();
    EXPECT_EQ(order.size(), 23);
    // Equal size and equal set together make openOrder a permutation of the table names: no table
    // is missing and none is opened twice.
    EXPECT_EQ(QSet<QString>(order.begin(), order.end()), names);

    EXPECT_THROW(schema::table("Customers"), std::out_of_range);
}

// New files must carry the version that the upgrade step compares against.
TEST(Schema, VersionsMatchTheFilesUpgradesExpect) {
    // The map names 17 tables; the other 6 of the 23 must be at version 0.
    const std::map<QString, int> nonZero{{"Users", 2},
                                         {"Products", 6},
                                         {"Registrations", 5},
                                         {"ProductIDs", 3},
                                         {"Upgrades", 3},
                                         {"Fees", 2},
                                         {"Versions", 3},
                                         {"EMails", 6},
                                         {"EMailParsers", 4},
                                         {"SMTP", 3},
                                         {"MailBoxes", 1},
                                         {"Currency", 2},
                                         {"Pop3", 1},
                                         {"Bugs", 1},
                                         {"Requests", 1},
                                         {"EmailsToSend", 1},
                                         {"EMailParserSamples", 1}};
    for (const TableDef& def : schema::allTables()) {
        const auto it = nonZero.find(def.name);
        EXPECT_EQ(def.version, it == nonZero.end() ? 0 : it->second) << def.name.toStdString();
    }
}

// Each step of the upgrade needs the field list of the version it starts from, and that list
// must differ from the current one in exactly the fields the step changes.
TEST(Schema, OlderFieldListsCoverEveryUpgradeStep) {
    // from is the version a step starts at; changed lists the current fields that are missing from
    // that version's list or sized differently, in current field order.
    struct Step {
        QString table;
        int from;
        QStringList changed;
    };
    const std::vector<Step> steps{
        {"Fees", 1, {"NetPercentFee", "NetFlatFee"}},
        {"Registrations", 2, {"UserNotes", "MessageID", "OrderNumber", "RefundDate", "RefundKind"}},
        {"Registrations", 3, {"MessageID", "OrderNumber", "RefundDate", "RefundKind"}},
        {"Registrations", 4, {"RefundDate", "RefundKind"}},
        {"Upgrades", 2, {"UserNotes"}},
        {"SMTP", 0, {"Address", "MaxEmailsPerLogin", "Security", "CAFile"}},
        {"SMTP", 1, {"Address", "Security", "CAFile"}},
        {"SMTP", 2, {"Address"}},
        {"Users", 1, {"Phone", "EMail"}},
        {"EMailParsers", 2, {"FromEmail", "RefundKind"}},
        {"Bugs", 0, {"Email"}},
        {"Requests", 0, {"Email"}},
        {"EmailsToSend", 0, {"SenderAddress", "Subject", "ToAddress"}},
        {"EMailParserSamples", 0, {"Description", "ContentType"}},
        {"Pop3", 0, {"Security", "CAFile"}},
        {"Products", 2, {"VersionNum", "Version", "ReleaseDate", "LowCodeThreshold", "CodeSource", "KeyEdition",
                         "PublicKey", "PrivateKey"}},
        {"Products", 3, {"ReleaseDate", "LowCodeThreshold", "CodeSource", "KeyEdition", "PublicKey", "PrivateKey"}},
        {"Products", 4, {"LowCodeThreshold", "CodeSource", "KeyEdition", "PublicKey", "PrivateKey"}},
        {"Products", 5, {"CodeSource", "KeyEdition", "PublicKey", "PrivateKey"}},
        {"ProductIDs", 1, {"RegistrationID", "InstallPassword", "Revoked"}},
        {"ProductIDs", 2, {"Revoked"}},
        {"EMailParsers", 3, {"RefundKind"}},
        {"Versions", 1, {"Price", "UpgradePrice"}},
        {"Versions", 2, {"UpgradePrice"}},
        {"EMails",
         2,
         {"Sender", "Subject", "DateString", "SenderAddress", "SendToAddress", "ContentType", "RawMail"}},
        {"EMails",
         3,
         {"Sender", "Subject", "DateString", "SenderAddress", "SendToAddress", "ContentType", "RawMail"}},
        {"EMails", 4, {"Sender", "Subject", "DateString", "SenderAddress", "SendToAddress", "ContentType"}},
        {"EMails", 5, {"Sender", "Subject", "DateString", "SenderAddress", "SendToAddress", "ContentType"}},
        {"EMailParsers", 1, {"FromEmail", "DateOrder", "RefundKind"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.table.toStdString() + " " + std::to_string(step.from));
        const TableDef& def = schema::table(step.table);
        const std::vector<FieldDef>& older = def.fieldsAt(step.from);
        QStringList changed;
        // Walking the current fields keeps changed in def.fields order. Fields that were dropped
        // since the older version would not show up here.
        for (const FieldDef& field : def.fields) {
            const auto it = std::find_if(older.begin(), older.end(),
                                         [&](const FieldDef& old) { return old.name == field.name; });
            // A field counts as changed when the older list lacks it or gives it another size. For
            // example, Registrations from 4 lists only RefundDate and RefundKind.
            if (it == older.end() || it->size != field.size)
                changed << field.name;
        }
        // The whole list is compared, so order matters as well as the names.
        EXPECT_EQ(changed, step.changed);
    }

    const TableDef& fees = schema::table("Fees");
    // At the current version, fieldsAt returns the fields vector itself, as the address comparison
    // shows.
    EXPECT_EQ(&fees.fieldsAt(fees.version), &fees.fields);
    // Fees has no field list for version 0, so asking for one throws. The upgrade test below
    // expects prepareTables to leave such a Fees table as it is.
    EXPECT_THROW(fees.fieldsAt(0), std::out_of_range);
}

// The parameter is a std::string so that gtest can print it and name each instance; def() looks
// the table up again on every call.
class EveryTable : public testing::TestWithParam<std::string> {
  protected:
    const TableDef& def() const { return schema::table(QString::fromStdString(GetParam())); }
};

TEST_P(EveryTable, FieldsAreWellFormed) {
    QSet<QString> names;
    int autoIncs = 0;
    for (const FieldDef& field : def().fields) {
        SCOPED_TRACE(field.name.toStdString());
        EXPECT_FALSE(field.name.isEmpty());
        EXPECT_FALSE(names.contains(field.name)) << "defined twice";
        names.insert(field.name);
        // Text fields and only text fields carry a positive size; every other type must have size
        // 0 or less.
        EXPECT_EQ(field.size > 0, field.type == FieldType::String) << "size only on text, and always there";
        autoIncs += field.type == FieldType::AutoInc;
    }
    EXPECT_LE(autoIncs, 1);
    const FieldDef* autoInc = def().autoIncField();
    // autoIncField must return non-null exactly when the table has one AutoInc field, and it must
    // return that field.
    EXPECT_EQ(autoInc != nullptr, autoIncs == 1);
    EXPECT_TRUE(!autoInc || autoInc->type == FieldType::AutoInc);
    // An unknown name yields null from field() and -1 from fieldIndex(), not an exception.
    EXPECT_EQ(def().field("NoSuchField"), nullptr);
    EXPECT_EQ(def().fieldIndex("NoSuchField"), -1);
}

TEST_P(EveryTable, IndexesAreBuiltOnExistingFields) {
    QSet<QString> names;
    int primaries = 0;
    for (const IndexDef& index : def().indexes) {
        SCOPED_TRACE(index.name.toStdString());
        EXPECT_FALSE(names.contains(index.name)) << "defined twice";
        names.insert(index.name);
        // ASSERT ends this table's check on an empty index, since the checks below assume the
        // index has fields.
        ASSERT_FALSE(index.fields.isEmpty());
        bool hasText = false;
        for (const QString& name : index.fields) {
            const FieldDef* field = def().field(name);
            ASSERT_NE(field, nullptr) << name.toStdString();
            EXPECT_TRUE(indexable(field->type)) << name.toStdString();
            hasText = hasText || field->type == FieldType::String;
        }
        // A case-insensitive index needs at least one String field for the flag to affect.
        EXPECT_TRUE(hasText || !index.caseInsensitive) << "case-insensitive without a text field";
        if (index.primary) {
            ++primaries;
            EXPECT_TRUE(index.unique);
        }
    }
    // Each table has exactly one primary index, and a primary index must also be unique.
    EXPECT_EQ(primaries, 1);
    // activeIndex may be empty; otherwise it must name an index of the same table.
    EXPECT_TRUE(def().activeIndex.isEmpty() || def().index(def().activeIndex))
        << def().activeIndex.toStdString();
    EXPECT_NO_THROW(def().defaultIndex());
}

TEST_P(EveryTable, MergeFieldsAndLookupsResolve) {
    for (const LookupFieldDef& lookup : def().lookupFields) {
        SCOPED_TRACE(lookup.name.toStdString());
        // A lookup field's name must not shadow a stored field; its key must be a stored field,
        // and its target table must hold both tableKey and resultField.
        EXPECT_EQ(def().field(lookup.name), nullptr) << "clashes with a stored field";
        EXPECT_NE(def().field(lookup.keyField), nullptr);
        // schema::table throws when the target table is unknown, which fails the test.
        const TableDef& target = schema::table(lookup.table);
        EXPECT_NE(target.field(lookup.tableKey), nullptr);
        EXPECT_NE(target.field(lookup.resultField), nullptr);
    }
    // Equal sizes of set and list mean mergeOrder names no field twice.
    EXPECT_EQ(QSet<QString>(def().mergeOrder.begin(), def().mergeOrder.end()).size(),
              def().mergeOrder.size());
    for (const QString& name : def().mergeOrder) {
        const FieldDef* field = def().field(name);
        // Each merge name must resolve to a stored field or a lookup field, and a stored field
        // offered for merging must not be marked noMerge.
        EXPECT_TRUE(field || def().lookupField(name)) << name.toStdString();
        EXPECT_FALSE(field && field->noMerge) << name.toStdString() << " is offered but marked no merge";
    }
}

TEST_P(EveryTable, OlderFieldListsAreEarlierShapesOfTheCurrentOne) {
    // olderFields maps a version to that version's field list; every such version must be below
    // the current one.
    for (const auto& [version, older] : def().olderFields) {
        SCOPED_TRACE("version " + std::to_string(version));
        EXPECT_LT(version, def().version);
        int lastPosition = -1;
        for (const FieldDef& old : older) {
            // Each older field must still exist, in the same relative order as today, with the
            // same type and a size no larger, so an upgrade only adds or widens fields.
            const int position = def().fieldIndex(old.name);
            ASSERT_GE(position, 0) << old.name.toStdString() << " unknown today";
            EXPECT_GT(position, lastPosition) << old.name.toStdString() << " out of order";
            lastPosition = position;
            const FieldDef& now = def().fields[position];
            EXPECT_EQ(old.type, now.type) << old.name.toStdString();
            EXPECT_LE(old.size, now.size) << old.name.toStdString();
        }
        // Every field of the primary index must be present in each older version, so old rows can
        // be matched by their key.
        for (const QString& key : def().primaryIndex().fields) {
            const bool kept =
                std::any_of(older.begin(), older.end(), [&](const FieldDef& f) { return f.name == key; });
            EXPECT_TRUE(kept) << key.toStdString() << " is part of the key";
        }
    }
}

// Builds the parameter list when the suite is instantiated, one entry per table in allTables
// order.
std::vector<std::string> tableNames() {
    std::vector<std::string> names;
    for (const TableDef& def : schema::allTables())
        names.push_back(def.name.toStdString());
    return names;
}

// Each instance is named after its table, for example EveryTable.FieldsAreWellFormed/Fees.
INSTANTIATE_TEST_SUITE_P(Schema, EveryTable, testing::ValuesIn(tableNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
} // namespace tv
