/*
 * Exports one stored parser and its rules as a pair of exchange files. exportParser() reads the
 * parser record and its rules in index order. rowOf() turns each record into values typed by the
 * schema, so ExchangeFile::write() puts booleans and integers unquoted and everything else as
 * quoted text. The rule file is written before the parser file.
 */
#include "core/parsing/ParserExport.h"

#include "core/base/StringRes.h"
#include "core/data/FieldNames.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"
#include "core/parsing/ExchangeFile.h"

#include <QDir>
#include <QFileInfo>

namespace tv {

namespace {

// The header order of the parser file; import looks columns up by name, not by position.
const QStringList kParserColumns{fields::EMailParsers::Description,  fields::EMailParsers::Subject,
                                 fields::EMailParsers::PartialMatch, fields::EMailParsers::HasItems,
                                 fields::EMailParsers::FromEmail,    fields::EMailParsers::DateOrder,
                                 fields::EMailParsers::RefundKind};
// The header of the rule file; rowOf() looks up each name's field definition in the rules table
// for every non-null value.
const QStringList kRuleColumns{fields::EMailParserItems::Positioning,
                               fields::EMailParserItems::DataRules,
                               fields::EMailParserItems::Row,
                               fields::EMailParserItems::Col,
                               fields::EMailParserItems::Match,
                               fields::EMailParserItems::Token,
                               fields::EMailParserItems::UntilFound,
                               fields::EMailParserItems::CopyChars,
                               fields::EMailParserItems::DataItem,
                               fields::EMailParserItems::DataItemTable,
                               fields::EMailParserItems::ForwardCopy,
                               fields::EMailParserItems::MatchCaseSensitive,
                               fields::EMailParserItems::MatchWholeWords,
                               fields::EMailParserItems::UntilFoundCaseSensitive,
                               fields::EMailParserItems::UntilFoundWholeWords};

// The record's values under the columns, typed as the file writes them.
QVariantList rowOf(const Record& record, const QStringList& columns) {
    QVariantList row;
    for (const QString& column : columns) {
        const QVariant value = record.value(column);
        // Null stays null, so the file gets an empty field and import reads it back as null.
        if (value.isNull()) {
            row << QVariant();
            continue;
        }
        // Typing by the schema rather than by the variant the record returned makes a boolean
        // column always write True/False and an integer column plain digits.
        switch (record.def().field(column)->type) {
        case FieldType::Boolean:
            row << value.toBool();
            break;
        case FieldType::Integer:
            row << value.toInt();
            break;
        default:
            row << value.toString();
        }
    }
    return row;
}

} // namespace

QString exportParser(const Database& db, int parserNum, const QString& parserFile) {
    const TableStore parsers(db, schema::table(tables::EMailParsers));
    const TableStore rules(db, schema::table(tables::EMailParserItems));
    // Limit 1: only the first matching record is exported.
    const auto parser = parsers.select(Filter::equals(fields::EMailParserItems::ParserNum, parserNum), {}, 1);
    if (parser.empty())
        throw std::out_of_range(QString(StringRes::NoSuchParser).arg(parserNum).toStdString());

    std::vector<QVariantList> ruleRows;
    // The index name sets the rules' order, and the file keeps that order.
    for (const Record& rule : rules.select(Filter::equals(fields::EMailParserItems::ParserNum, parserNum),
                                           QStringLiteral("EMailParserItemsTableIndex1")))
        ruleRows.push_back(rowOf(rule, kRuleColumns));

    const QFileInfo info(parserFile);
    // completeBaseName keeps all but the last suffix, so "shop.v2.EMP" gives "shop.v2.PIT" in the
    // same folder, whatever the parser file's extension.
    const QString ruleFile = info.dir().filePath(info.completeBaseName() + QStringLiteral(".PIT"));
    // Rules first: a parser file never stands without the rules it names.
    ExchangeFile::write(ruleFile, kRuleColumns, ruleRows);
    // The parser file holds exactly one row.
    ExchangeFile::write(parserFile, kParserColumns, {rowOf(parser.front(), kParserColumns)});
    return ruleFile;
}

} // namespace tv
