/*
 * Keeps sample mails for each parser in EMailParserSamples: listing them, adding them from a file
 * or from a stored mail, and removing them. Every add goes through store, which inserts one row
 * and hands back the sample read from that record. A .eml file is parsed as a mail to get its body
 * and content type; any other file is decoded as plain text.
 */
#include "core/parsing/ParserSamples.h"

#include "core/base/StringRes.h"
#include "core/data/FieldNames.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"
#include "core/mail/MailCharset.h"
#include "core/mail/MailMessage.h"
#include "core/mail/StoredBody.h"

#include <QFile>
#include <QFileInfo>

namespace tv {

namespace {

const QString kPlainText = QStringLiteral("text/plain");

TableStore samples(const Database& db) {
    return TableStore(db, schema::table(tables::EMailParserSamples));
}

ParserSample sampleFrom(const Record& r) {
    return {r.integer(fields::EMailParserSamples::SampleNum), r.text(fields::EMailParserSamples::Description),
            r.text(fields::EMailParserSamples::Body), r.text(fields::EMailParserSamples::ContentType)};
}

// Builds the returned sample from the record after the insert, so its sampleNum is whatever the
// insert left in the record.
ParserSample store(const Database& db, int parserNum, const QString& description, const QString& body,
                   const QString& contentType) {
    const TableStore table = samples(db);
    Record record = table.newRecord();
    record.setValue(fields::EMailParserSamples::ParserNum, parserNum);
    record.setValue(fields::EMailParserSamples::Description, description);
    record.setValue(fields::EMailParserSamples::Body, body);
    record.setValue(fields::EMailParserSamples::ContentType, contentType);
    table.insert(record);
    return sampleFrom(record);
}

} // namespace

// Rows are read in the order of EMailParserSamplesTableIndex1.
std::vector<ParserSample> loadSamples(const Database& db, int parserNum) {
    std::vector<ParserSample> result;
    for (const Record& r :
         samples(db).select(Filter::equals(fields::EMailParserSamples::ParserNum, parserNum),
                            QStringLiteral("EMailParserSamplesTableIndex1")))
        result.push_back(sampleFrom(r));
    return result;
}

ParserSample addSampleFile(const Database& db, int parserNum, const QString& path) {
    // A failed open and a read error both throw with the path and the device's error text, so
    // nothing is stored from a partial read.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QString(StringRes::CannotReadFile).arg(path, file.errorString()).toStdString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error(
            QString(StringRes::CannotReadFile).arg(path, file.errorString()).toStdString());
    const QFileInfo info(path);
    // The suffix test ignores case, so "MAIL.EML" is read as a mail, while a file with no suffix
    // is taken as plain text. The description is the file name cut to 250 characters.
    if (info.suffix().compare(QLatin1String("eml"), Qt::CaseInsensitive) != 0)
        return store(db, parserNum, info.fileName().left(250), decodeMailText(bytes, {}), kPlainText);
    // The body is the parsed message as StoredBody renders it, stored with the message's own
    // content type.
    MailMessage message;
    message.parse(bytes);
    return store(db, parserNum, info.fileName().left(250), StoredBody(message).text(), message.contentType());
}

ParserSample addMailAsSample(const Database& db, int parserNum, const Record& mail) {
    return store(db, parserNum, mail.text(fields::EMailParsers::Subject),
                 mail.text(fields::EMailParserSamples::Body),
                 mail.text(fields::EMailParserSamples::ContentType));
}

// At most one row is removed; an unknown sample number removes nothing.
void removeSample(const Database& db, int sampleNum) {
    const TableStore table = samples(db);
    for (const Record& r :
         table.select(Filter::equals(fields::EMailParserSamples::SampleNum, sampleNum), {}, 1))
        table.remove(r.rowId());
}

void removeSamplesOf(const Database& db, int parserNum) {
    const TableStore table = samples(db);
    for (const Record& r : table.select(Filter::equals(fields::EMailParserSamples::ParserNum, parserNum)))
        table.remove(r.rowId());
}

} // namespace tv
