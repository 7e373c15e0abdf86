#include "core/parsing/ParserExport.h"

#include "core/base/StringRes.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"
#include "core/parsing/ExchangeFile.h"

#include <QDir>
#include <QFileInfo>

namespace tv {

namespace {

const QStringList kParserColumns{QStringLiteral("Description"), QStringLiteral("Subject"),
                                 QStringLiteral("PartialMatch"), QStringLiteral("HasItems"),
                                 QStringLiteral("FromEmail"), QStringLiteral("DateOrder"),
                                 QStringLiteral("RefundKind")};
const QStringList kRuleColumns{QStringLiteral("Positioning"),
                               QStringLiteral("DataRules"),
                               QStringLiteral("Row"),
                               QStringLiteral("Col"),
                               QStringLiteral("Match"),
                               QStringLiteral("Token"),
                               QStringLiteral("UntilFound"),
                               QStringLiteral("CopyChars"),
                               QStringLiteral("DataItem"),
                               QStringLiteral("DataItemTable"),
                               QStringLiteral("ForwardCopy"),
                               QStringLiteral("MatchCaseSensitive"),
                               QStringLiteral("MatchWholeWords"),
                               QStringLiteral("UntilFoundCaseSensitive"),
                               QStringLiteral("UntilFoundWholeWords")};

// The record's values under the columns, typed as the file writes them.
QVariantList rowOf(const Record& record, const QStringList& columns) {
    QVariantList row;
    for (const QString& column : columns) {
        const QVariant value = record.value(column);
        if (value.isNull()) {
            row << QVariant();
            continue;
        }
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
    const TableStore parsers(db, schema::table(QStringLiteral("EMailParsers")));
    const TableStore rules(db, schema::table(QStringLiteral("EMailParserItems")));
    const auto parser = parsers.select(Filter::equals(QStringLiteral("ParserNum"), parserNum), {}, 1);
    if (parser.empty())
        throw std::out_of_range(QString(StringRes::NoSuchParser).arg(parserNum).toStdString());

    std::vector<QVariantList> ruleRows;
    for (const Record& rule : rules.select(Filter::equals(QStringLiteral("ParserNum"), parserNum),
                                           QStringLiteral("EMailParserItemsTableIndex1")))
        ruleRows.push_back(rowOf(rule, kRuleColumns));

    const QFileInfo info(parserFile);
    const QString ruleFile = info.dir().filePath(info.completeBaseName() + QStringLiteral(".PIT"));
    // Rules first: a parser file never stands without the rules it names.
    ExchangeFile::write(ruleFile, kRuleColumns, ruleRows);
    ExchangeFile::write(parserFile, kParserColumns, {rowOf(parser.front(), kParserColumns)});
    return ruleFile;
}

} // namespace tv
