/*
 * Imports parsers and their rules from exchange file pairs, and replaces a parser's rules from a
 * rule file. importParserFiles() reads each parser file and the rule file that ruleFileFor() finds
 * beside it. Then, in one transaction, storeParsers() inserts the parser records with a rule count
 * of 0, and storeRules() inserts the rules under the last of them and sets that count. Numeric
 * values pass through ruleNumber(), which refuses out-of-range values, so a bad file throws before
 * commit. Failures are collected per file instead of stopping the loop.
 */
#include "core/parsing/ParserImport.h"

#include "core/base/DbError.h"
#include "core/base/StringRes.h"
#include "core/data/CodeTexts.h"
#include "core/data/Database.h"
#include "core/data/FieldNames.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"
#include "core/parsing/EmailParser.h"
#include "core/parsing/ExchangeFile.h"

#include <QDir>
#include <QFileInfo>

namespace tv {

namespace {

const QStringList kRuleTexts{fields::EMailParserItems::Token, fields::EMailParserItems::UntilFound,
                             fields::EMailParserItems::DataItem};
const QStringList kRuleFlags{
    fields::EMailParserItems::ForwardCopy, fields::EMailParserItems::MatchCaseSensitive,
    fields::EMailParserItems::MatchWholeWords, fields::EMailParserItems::UntilFoundCaseSensitive,
    fields::EMailParserItems::UntilFoundWholeWords};

QVariant nullable(const auto& optional) {
    // An empty optional becomes a null QVariant, so the column is stored as null rather than 0 or
    // false.
    return optional ? QVariant(*optional) : QVariant();
}

// The rule file beside a parser file: same name, extension ".PIT" in any case.
QString ruleFileFor(const QString& parserFile) {
    // Scans the folder instead of building the path, so "x.pit" or "x.Pit" is still found where
    // names are case-sensitive. Returns empty when there is none; with several case variants, the
    // first in listing order wins.
    const QFileInfo info(parserFile);
    const QString wanted = info.completeBaseName() + QStringLiteral(".PIT");
    for (const QFileInfo& candidate : info.dir().entryInfoList(QDir::Files)) {
        if (candidate.fileName().compare(wanted, Qt::CaseInsensitive) == 0)
            return candidate.filePath();
    }
    return {};
}

// A number outside what the rule editor allows would only come from a damaged or hostile
// file: the whole file is refused, naming the line.
std::optional<int> ruleNumber(const ExchangeFile& file, int row, const RuleNumberRange& range) {
    // An empty field passes as nothing; only a present value is checked, with both bounds
    // inclusive.
    const auto value = file.integer(row, range.field);
    if (value && (*value < range.min || *value > range.max)) {
        throw ExchangeFile::Error(QString(StringRes::RuleNumberOutOfRange)
                                      .arg(file.lineNumber(row))
                                      .arg(range.field)
                                      .arg(*value)
                                      .arg(range.min)
                                      .arg(range.max)
                                      .toStdString());
    }
    return value;
}

const RuleNumberRange kDateOrderRange{fields::EMailParsers::DateOrder, int(DateOrder::ShortFormat),
                                      kLastDateOrder};
const RuleNumberRange kRefundKindRange{fields::EMailParsers::RefundKind, codes::noRefund, codes::chargeback};

// Stores the file's parsers with no rules yet; the number of the last one.
int storeParsers(Database& db, const ExchangeFile& file) {
    const TableStore parsers(db, schema::table(tables::EMailParsers));
    // A header with no records, or with no Description column, is refused before anything is
    // inserted.
    if (file.rowCount() == 0 || !file.hasColumn(fields::EMailParsers::Description))
        throw ExchangeFile::Error(QString(StringRes::ExchangeNoParser).toStdString());
    // Every row becomes a parser, but only the last one's number is returned, so with several rows
    // the rules go to the last.
    int newest = 0;
    for (int row = 0; row < file.rowCount(); ++row) {
        const QString description = file.text(row, fields::EMailParsers::Description);
        if (description.trimmed().isEmpty())
            throw ExchangeFile::Error(
                QString(StringRes::ExchangeNoDescription).arg(file.lineNumber(row)).toStdString());
        Record parser = parsers.newRecord();
        parser.setValue(fields::EMailParsers::Description, description);
        parser.setValue(fields::EMailParsers::Subject, file.text(row, fields::EMailParsers::Subject));
        parser.setValue(fields::EMailParsers::PartialMatch,
                        file.boolean(row, fields::EMailParsers::PartialMatch).value_or(false));
        // The rule count starts at 0 and storeRules() sets it later, so a parser imported without
        // a rule file keeps 0.
        parser.setValue(fields::EMailParsers::HasItems, 0);
        parser.setValue(fields::EMailParsers::FromEmail, file.text(row, fields::EMailParsers::FromEmail));
        // Files written before the date order have none: the short date format's order.
        parser.setValue(fields::EMailParsers::DateOrder, ruleNumber(file, row, kDateOrderRange).value_or(0));
        // Files written before refund parsers existed hold order parsers.
        parser.setValue(fields::EMailParsers::RefundKind,
                        ruleNumber(file, row, kRefundKindRange).value_or(codes::noRefund));
        parsers.insert(parser);
        // ParserNum is read back from the record after insert() and becomes the number the rules
        // are stored under.
        newest = parser.integer(fields::EMailParsers::ParserNum);
    }
    return newest;
}

// Appends the file's rules to the parser; its rule count becomes the number of rules in the file.
void storeRules(Database& db, const ExchangeFile& file, int parserNum) {
    const TableStore rules(db, schema::table(tables::EMailParserItems));
    const TableStore parsers(db, schema::table(tables::EMailParsers));
    // No header check here: a missing column just gives null values and empty texts.
    for (int row = 0; row < file.rowCount(); ++row) {
        Record rule = rules.newRecord();
        rule.setValue(fields::EMailParsers::ParserNum, parserNum);
        // Each numeric column is range-checked, and an empty field is stored as null.
        for (const RuleNumberRange& range : kRuleNumberRanges)
            rule.setValue(range.field, nullable(ruleNumber(file, row, range)));
        for (const QString& name : kRuleTexts)
            rule.setValue(name, file.text(row, name));
        for (const QString& name : kRuleFlags)
            rule.setValue(name, nullable(file.boolean(row, name)));
        rules.insert(rule);
    }
    auto parser = parsers.select(Filter::equals(fields::EMailParsers::ParserNum, parserNum), {}, 1);
    // The count is set to the file's row count, not added to any earlier rules;
    // replaceParserRules() deletes the old rules first, so the two agree.
    parser.front().setValue(fields::EMailParsers::HasItems, file.rowCount());
    parsers.update(parser.front());
}

} // namespace

ParserImportResult importParserFiles(Database& db, const QStringList& parserFiles) {
    ParserImportResult result;
    for (const QString& path : parserFiles) {
        try {
            // Both files are read before anything is stored, and stored in one transaction:
            // a file that fails leaves no parser behind that would block a corrected import.
            const ExchangeFile parserFile = ExchangeFile::read(path);
            const QString ruleFile = ruleFileFor(path);
            // The rule file is read before the transaction opens, so a damaged rule file stops
            // this import with nothing stored.
            const std::optional<ExchangeFile> rules =
                ruleFile.isEmpty() ? std::nullopt : std::optional(ExchangeFile::read(ruleFile));
            Transaction transaction(db);
            const int parserNum = storeParsers(db, parserFile);
            if (rules)
                storeRules(db, *rules, parserNum);
            transaction.commit();
            // A parser stored without a rule file is committed, but it is not counted as imported.
            if (rules)
                ++result.imported;
        } catch (const DbError& e) {
            // A key violation is reported as a duplicate parser and counted apart from other
            // failures.
            if (e.isKeyViolation()) {
                ++result.duplicates;
                result.messages << QString(StringRes::DuplicateParser).arg(path);
            } else {
                result.passedOver << QStringLiteral("%1: %2").arg(path, e.message());
            }
        } catch (const ExchangeFile::Error& e) {
            result.passedOver << QStringLiteral("%1: %2").arg(path, QString::fromStdString(e.what()));
        }
    }
    // The summary comes after every per-file duplicate message.
    if (result.imported > 0)
        result.messages << QString(StringRes::EmailParsersImported).arg(result.imported);
    return result;
}

RulesReplaced replaceParserRules(Database& db, int parserNum, const QString& ruleFile) {
    // Read first, so a file that cannot be parsed throws before the parser check or any delete.
    const ExchangeFile file = ExchangeFile::read(ruleFile);
    const TableStore rules(db, schema::table(tables::EMailParserItems));
    const Filter ofParser = Filter::equals(fields::EMailParserItems::ParserNum, parserNum);
    // storeRules() updates the parser's rule count, so a missing parser is refused up front.
    if (TableStore(db, schema::table(tables::EMailParsers)).count(ofParser) == 0)
        throw std::out_of_range(QString(StringRes::NoSuchParser).arg(parserNum).toStdString());
    Transaction transaction(db);
    // The old rules are deleted one by one, by row id, in the same transaction as the new inserts.
    const std::vector<Record> old = rules.select(ofParser);
    for (const Record& rule : old)
        rules.remove(rule.rowId());
    storeRules(db, file, parserNum);
    transaction.commit();
    // For example, 4 old rules replaced by a file of 6 give {4, 6}.
    return {int(old.size()), file.rowCount()};
}

} // namespace tv
