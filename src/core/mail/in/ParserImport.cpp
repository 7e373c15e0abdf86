/*
 * Imports mail parsers from exchange files into EMailParsers, and their rules from a matching .PIT
 * file into EMailParserItems. For each path the parsers are stored in one transaction. The rules
 * follow in a second transaction, all tied to the file's last parser, whose HasItems is then set
 * to the rule count. Failures are collected per file, so one bad file does not stop the rest.
 */
#include "mail/in/ParserImport.h"

#include "base/DbError.h"
#include "base/StringRes.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "data/TableStore.h"
#include "mail/in/ExchangeFile.h"

#include <QDir>
#include <QFileInfo>

namespace tv {

namespace {

const QStringList kRuleIntegers{QStringLiteral("Positioning"),  QStringLiteral("DataRules"),
                                QStringLiteral("Row"),          QStringLiteral("Col"),
                                QStringLiteral("Match"),        QStringLiteral("CopyChars"),
                                QStringLiteral("DataItemTable")};
const QStringList kRuleTexts{QStringLiteral("Token"), QStringLiteral("UntilFound"),
                             QStringLiteral("DataItem")};
const QStringList kRuleFlags{QStringLiteral("ForwardCopy"), QStringLiteral("MatchCaseSensitive"),
                             QStringLiteral("MatchWholeWords"), QStringLiteral("UntilFoundCaseSensitive"),
                             QStringLiteral("UntilFoundWholeWords")};

// An empty optional becomes a null QVariant, so a cell the file leaves out is stored as null
// instead of 0 or false.
QVariant nullable(const auto& optional) {
    return optional ? QVariant(*optional) : QVariant();
}

// The rule file beside a parser file: same name, extension ".PIT" in any case.
QString ruleFileFor(const QString& parserFile) {
    // completeBaseName keeps all but the last suffix: "Shop.v2.txt" looks for "Shop.v2.PIT", and
    // "shop.v2.pit" matches too.
    const QFileInfo info(parserFile);
    const QString wanted = info.completeBaseName() + QStringLiteral(".PIT");
    for (const QFileInfo& candidate : info.dir().entryInfoList(QDir::Files)) {
        if (candidate.fileName().compare(wanted, Qt::CaseInsensitive) == 0)
            return candidate.filePath();
    }
    return {};
}

// Stores the file's parsers with no rules yet; the number of the last one.
int storeParsers(Database& db, const ExchangeFile& file) {
    const TableStore parsers(db, schema::table(QStringLiteral("EMailParsers")));
    // Throws before any transaction opens when the file has no rows or no Description column.
    if (file.rowCount() == 0 || !file.hasColumn(QStringLiteral("Description")))
        throw ExchangeFile::Error("no parser in the file");
    Transaction transaction(db);
    int newest = 0;
    for (int row = 0; row < file.rowCount(); ++row) {
        const QString description = file.text(row, QStringLiteral("Description"));
        // A blank description throws inside the transaction, before the commit is reached.
        if (description.trimmed().isEmpty())
            throw ExchangeFile::Error("a parser without a description");
        Record parser = parsers.newRecord();
        parser.setValue(QStringLiteral("Description"), description);
        parser.setValue(QStringLiteral("Subject"), file.text(row, QStringLiteral("Subject")));
        parser.setValue(QStringLiteral("PartialMatch"),
                        file.boolean(row, QStringLiteral("PartialMatch")).value_or(false));
        // HasItems stays 0 until storeRules counts the rules.
        parser.setValue(QStringLiteral("HasItems"), 0);
        parser.setValue(QStringLiteral("FromEmail"), file.text(row, QStringLiteral("FromEmail")));
        parsers.insert(parser);
        // ParserNum is read back from each inserted record, so with several rows the number
        // returned is the last row's.
        newest = parser.integer(QStringLiteral("ParserNum"));
    }
    transaction.commit();
    return newest;
}

void storeRules(Database& db, const ExchangeFile& file, int parserNum) {
    const TableStore rules(db, schema::table(QStringLiteral("EMailParserItems")));
    const TableStore parsers(db, schema::table(QStringLiteral("EMailParsers")));
    Transaction transaction(db);
    for (int row = 0; row < file.rowCount(); ++row) {
        Record rule = rules.newRecord();
        // Every rule row goes to the same parser, however many rows the parser file had.
        rule.setValue(QStringLiteral("ParserNum"), parserNum);
        for (const QString& name : kRuleIntegers)
            rule.setValue(name, nullable(file.integer(row, name)));
        for (const QString& name : kRuleTexts)
            rule.setValue(name, file.text(row, name));
        for (const QString& name : kRuleFlags)
            rule.setValue(name, nullable(file.boolean(row, name)));
        rules.insert(rule);
    }
    auto parser = parsers.select(Filter::equals(QStringLiteral("ParserNum"), parserNum), {}, 1);
    // HasItems takes the number of rule rows; a rule file of 12 rows sets it to 12.
    parser.front().setValue(QStringLiteral("HasItems"), file.rowCount());
    parsers.update(parser.front());
    transaction.commit();
}

} // namespace

ParserImportResult importParserFiles(Database& db, const QStringList& parserFiles) {
    ParserImportResult result;
    for (const QString& path : parserFiles) {
        try {
            const int parserNum = storeParsers(db, ExchangeFile::read(path));
            const QString ruleFile = ruleFileFor(path);
            // Without a rule file the stored parsers stay, but the file is not counted as
            // imported.
            if (ruleFile.isEmpty())
                continue;
            storeRules(db, ExchangeFile::read(ruleFile), parserNum);
            ++result.imported;
        } catch (const DbError& e) {
            // A key violation is counted as a duplicate and reported in messages; any other
            // database failure lists the path and the reason in passedOver.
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
    // The summary message is added only when at least one file was imported.
    if (result.imported > 0)
        result.messages << QString(StringRes::EmailParsersImported).arg(result.imported);
    return result;
}

} // namespace tv
