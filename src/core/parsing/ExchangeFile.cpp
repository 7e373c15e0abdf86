/*
 * Reads and writes delimited text tables. read() decodes the bytes, turns CRLF into LF, takes the
 * first non-empty line as the column names and keeps every later non-empty line as a Row with its
 * 1-based line number. The typed accessors then find fields by column name through column() and
 * field(). write() builds the whole text in memory, with written() turning each value into its
 * field form, then hands it to writeWholeFile in one call and rethrows a FileError as Error.
 */
#include "core/parsing/ExchangeFile.h"

#include "core/base/FileError.h"
#include "core/base/StringRes.h"
#include "core/base/WholeFile.h"

#include <QFile>
#include <QStringDecoder>

namespace tv {

namespace {

constexpr QChar kFieldSeparator(0xFE);

// Tries UTF-8 first; if any byte sequence is invalid, the whole input is read as Latin-1 instead,
// so one file never mixes the two decodings.
QString decode(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

// Strips one pair of enclosing quotes and collapses each doubled quote to one, so "a""b" becomes
// a"b. A lone quote (size 1), or a field quoted at one end only, is returned as it stands.
QString unquoted(const QString& field) {
    const QLatin1Char quote('"');
    if (field.size() < 2 || !field.startsWith(quote) || !field.endsWith(quote))
        return field;
    return field.mid(1, field.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
}

// Splitting ignores quotes, so a separator inside a quoted field still splits it; write() refuses
// such texts before they reach a file.
QStringList fieldsOf(const QString& line) {
    QStringList fields = line.split(kFieldSeparator);
    for (QString& f : fields)
        f = unquoted(f);
    return fields;
}

// Null becomes an empty field, which read() gives back as null. Booleans become True/False and
// integers plain digits, both unquoted. Everything else is quoted, with inner quotes doubled.
// column is used only to name the field in the error message.
QString written(const QVariant& value, const QString& column) {
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Int:
    case QMetaType::LongLong:
        return value.toString();
    default:
        break;
    }
    const QString text = value.toString();
    // read() splits on the separator and on line breaks, so such a text could not come back
    // intact; the throw stops write() before any file is touched.
    if (text.contains(kFieldSeparator) || text.contains(QLatin1Char('\n')) ||
        text.contains(QLatin1Char('\r')))
        throw ExchangeFile::Error(QString(StringRes::ExchangeUnwritableText).arg(column).toStdString());
    const QLatin1Char quote('"');
    return quote + QString(text).replace(quote, QLatin1String("\"\"")) + quote;
}

QString joined(const QStringList& fields) {
    // Every line, the header included, ends in CRLF; read() turns CRLF back into LF before
    // splitting.
    return fields.join(kFieldSeparator) + QLatin1String("\r\n");
}

} // namespace

void ExchangeFile::write(const QString& path, const QStringList& columns,
                         const std::vector<QVariantList>& rows) {
    // The header fields are written unquoted, unlike text values.
    QString content = joined(columns);
    for (const QVariantList& row : rows) {
        QStringList fields;
        // When a row has more values than there are columns, columns.value(i) gives an empty name,
        // and the extra values are still written.
        for (int i = 0; i < row.size(); ++i)
            fields << written(row[i], columns.value(i));
        content += joined(fields);
    }
    try {
        writeWholeFile(path, content.toUtf8());
    } catch (const FileError& e) {
        throw Error(e.message().toStdString());
    }
}

ExchangeFile ExchangeFile::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(file.errorString().toStdString());
    QString content = decode(file.readAll());
    // A lone CR is not a line break here and stays inside its field.
    content.replace(QLatin1String("\r\n"), QLatin1String("\n"));

    ExchangeFile result;
    const QStringList lines = content.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        if (result.m_columns.isEmpty())
            result.m_columns = fieldsOf(lines[i]);
        else
            result.m_rows.push_back({i + 1, fieldsOf(lines[i])});
    }
    // A file with no non-empty line is refused; a header with no records passes, with rowCount()
    // 0.
    if (result.m_columns.isEmpty())
        throw Error(QString(StringRes::ExchangeNoColumns).toStdString());
    return result;
}

int ExchangeFile::column(const QString& name) const {
    for (int i = 0; i < m_columns.size(); ++i) {
        // Stored names are trimmed before the case-insensitive compare, but the asked name is not;
        // when names repeat, the first match wins.
        if (m_columns[i].trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString ExchangeFile::field(int row, const QString& name) const {
    const int at = column(name);
    // row must be below rowCount(). A record shorter than the header gives empty text for its
    // missing trailing columns, as an unknown column does.
    const QStringList& fields = m_rows[size_t(row)].fields;
    return at >= 0 && at < fields.size() ? fields[at] : QString();
}

QString ExchangeFile::text(int row, const QString& name) const {
    return field(row, name);
}

std::optional<int> ExchangeFile::integer(int row, const QString& name) const {
    // Surrounding spaces are ignored: " 12 " gives 12, an empty field gives nothing, and "12a"
    // throws, naming the line, the column and the text.
    const QString value = field(row, name).trimmed();
    if (value.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok)
        throw Error(
            QString(StringRes::ExchangeNotANumber).arg(lineNumber(row)).arg(name, value).toStdString());
    return number;
}

std::optional<bool> ExchangeFile::boolean(int row, const QString& name) const {
    // Compared after trimming and upper-casing, so "yes", " t " and "True" all give true.
    const QString value = field(row, name).trimmed().toUpper();
    if (value.isEmpty())
        return std::nullopt;
    if (value == QLatin1String("TRUE") || value == QLatin1String("T") || value == QLatin1String("YES") ||
        value == QLatin1String("1"))
        return true;
    if (value == QLatin1String("FALSE") || value == QLatin1String("F") || value == QLatin1String("NO") ||
        value == QLatin1String("0"))
        return false;
    throw Error(QString(StringRes::ExchangeNotAFlag).arg(lineNumber(row)).arg(name, value).toStdString());
}

} // namespace tv
