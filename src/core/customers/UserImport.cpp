#include "core/customers/UserImport.h"

#include "core/base/DbError.h"
#include "core/base/StringRes.h"
#include "core/data/FieldCodec.h"
#include "core/data/FieldNames.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"

#include <QFileInfo>
#include <QStringDecoder>

namespace tv {

namespace {

// A fault in the file, with the 1-based line it was found on.
struct LineError {
    int line;
    QString message;
};

QString decode(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes); // older files come in the system's 8-bit code page
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// Lines end with CR LF or LF; a CR elsewhere and a NUL byte are faults of the file.
std::vector<QString> splitLines(const QString& text) {
    std::vector<QString> lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\0')
            throw LineError{int(lines.size()) + 1, StringRes::ImportNulCharacter};
        if (c == u'\r') {
            if (i + 1 >= text.size() || text[i + 1] != u'\n')
                throw LineError{int(lines.size()) + 1, StringRes::ImportLoneCarriageReturn};
            continue;
        }
        if (c == u'\n') {
            lines.push_back(line);
            line.clear();
            continue;
        }
        line += c;
    }
    if (!line.isEmpty())
        lines.push_back(line);
    return lines;
}

QStringList splitValues(const QString& line, int lineNumber) {
    QStringList values;
    QString value;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c != u'"')
                value += c;
            else if (i + 1 < line.size() && line[i + 1] == u'"')
                value += line[++i];
            else
                quoted = false;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            values << value;
            value.clear();
        } else {
            value += c;
        }
    }
    if (quoted)
        throw LineError{lineNumber, StringRes::ImportOpenQuote};
    values << value;
    return values;
}

QVariant flagValue(const FieldDef& field, const QString& text, int lineNumber) {
    const QString t = text.trimmed().toLower();
    if (t.isEmpty())
        return {};
    if (t == u"true" || t == u"1" || t == u"t")
        return true;
    if (t == u"false" || t == u"0" || t == u"f")
        return false;
    throw LineError{lineNumber, QString(StringRes::ImportNotAFlag).arg(field.name)};
}

QVariant fieldValue(const FieldDef& field, const QString& text, int lineNumber) {
    if (field.type == FieldType::Boolean)
        return flagValue(field, text, lineNumber);
    // Blanks around a value are the file's layout ("Smith, John"), not part of it.
    const QString value = text.trimmed();
    if (codec::tooLong(field, value))
        throw LineError{lineNumber, QString(StringRes::ImportTooLong).arg(field.name).arg(field.size)};
    return value.isEmpty() ? QVariant() : QVariant(value);
}

// The header's fields; null where a column is not read (UserNum).
std::vector<const FieldDef*> headerFields(const TableDef& users, const QString& header) {
    std::vector<const FieldDef*> fields;
    QStringList seen;
    for (const QString& raw : splitValues(header, 1)) {
        const QString name = raw.trimmed();
        const FieldDef* field = nullptr;
        for (const FieldDef& f : users.fields)
            if (f.name.compare(name, Qt::CaseInsensitive) == 0)
                field = &f;
        if (!field)
            throw LineError{1, QString(StringRes::ImportUnknownField).arg(name)};
        if (seen.contains(field->name))
            throw LineError{1, QString(StringRes::ImportFieldTwice).arg(field->name)};
        seen << field->name;
        fields.push_back(field->type == FieldType::AutoInc ? nullptr : field);
    }
    return fields;
}

void clearNullFlags(const TableStore& users) {
    const QStringList flags{fields::Users::Fraud, fields::Users::NoSolicit, fields::Users::ValidEmail};
    Filter anyNull;
    for (const QString& flag : flags)
        anyNull = anyNull.isEmpty() ? Filter::equals(flag, QVariant())
                                    : anyNull || Filter::equals(flag, QVariant());
    for (Record record : users.select(anyNull)) {
        for (const QString& flag : flags)
            if (record.isNull(flag))
                record.setValue(flag, false);
        users.update(record);
    }
}

} // namespace

std::optional<Refusal> UserImport::run(const QString& filePath) {
    m_imported = 0;
    const QString fileName = QFileInfo(filePath).fileName();
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        return Refusal{{}, QString(StringRes::CannotReadFile).arg(filePath, file.errorString())};
    }
    const QString text = decode(file.readAll());
    file.close();

    const TableStore users(m_db, schema::table(tables::Users));
    int imported = 0;
    int lineNumber = 0;
    try {
        const std::vector<QString> lines = splitLines(text);
        if (lines.empty() || lines.front().trimmed().isEmpty())
            throw LineError{1, StringRes::ImportNoHeader};
        const auto fields = headerFields(users.def(), lines.front());
        Transaction transaction(m_db);
        for (size_t i = 1; i < lines.size(); ++i) {
            lineNumber = int(i) + 1;
            if (lines[i].isEmpty())
                continue;
            const QStringList values = splitValues(lines[i], lineNumber);
            if (values.size() > qsizetype(fields.size()))
                throw LineError{lineNumber, StringRes::ImportTooManyValues};
            Record record = users.newRecord();
            for (qsizetype column = 0; column < values.size(); ++column)
                if (const FieldDef* field = fields[size_t(column)])
                    record.setValue(field->name, fieldValue(*field, values[column], lineNumber));
            users.insert(record);
            ++imported;
        }
        clearNullFlags(users);
        transaction.commit();
    } catch (const LineError& e) {
        return Refusal{{}, QString(StringRes::ImportLineError).arg(e.line).arg(fileName, e.message)};
    } catch (const DbError& e) {
        return Refusal{{}, QString(StringRes::ImportLineError).arg(lineNumber).arg(fileName, e.message())};
    }
    m_imported = imported;
    return std::nullopt;
}

} // namespace tv
