/*
 * Reads a comma-separated file of customers into Users. run decodes the file with CsvText, maps
 * the header's names to Users fields through headerFields, converts each value with fieldValue
 * (flags through flagValue) and inserts one record per line. The inserts and clearNullFlags share
 * one Transaction. Faults are thrown as LineError and, like CsvText and DbError errors, turned
 * into a Refusal that names the line and the file; m_imported is set only after the commit.
 */
#include "core/customers/UserImport.h"

#include "core/base/CsvText.h"
#include "core/base/DbError.h"
#include "core/base/StringRes.h"
#include "core/data/FieldCodec.h"
#include "core/data/FieldNames.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"

#include <QFileInfo>

namespace tv {

namespace {

// A fault in the file, with the 1-based line it was found on.
struct LineError {
    int line;
    QString message;
};

QVariant flagValue(const FieldDef& field, const QString& text, int lineNumber) {
    // The text is lower-cased, so "TRUE", "T" and "f" all count. An empty value gives null, which
    // clearNullFlags later turns into false.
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
    // The length limit applies to the trimmed value, and an empty value is stored as null.
    if (codec::tooLong(field, value))
        throw LineError{lineNumber, QString(StringRes::ImportTooLong).arg(field.name).arg(field.size)};
    return value.isEmpty() ? QVariant() : QVariant(value);
}

// The header's fields; null where a column is not read (UserNum).
std::vector<const FieldDef*> headerFields(const TableDef& users, const QStringList& header) {
    std::vector<const FieldDef*> fields;
    QStringList seen;
    for (const QString& raw : header) {
        const QString name = raw.trimmed();
        const FieldDef* field = nullptr;
        // Names are trimmed and matched without regard to case, so " lastname " finds LastName.
        // The duplicate check uses the field's own name, so "Email" and "EMAIL" are refused as the
        // same field twice.
        for (const FieldDef& f : users.fields)
            if (f.name.compare(name, Qt::CaseInsensitive) == 0)
                field = &f;
        if (!field)
            throw LineError{1, QString(StringRes::ImportUnknownField).arg(name)};
        if (seen.contains(field->name))
            throw LineError{1, QString(StringRes::ImportFieldTwice).arg(field->name)};
        seen << field->name;
        // An AutoInc column keeps a null slot, so the columns stay aligned and its values are
        // skipped.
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
    // This runs over every customer, not only those just imported.
    for (Record record : users.select(anyNull)) {
        for (const QString& flag : flags)
            if (record.isNull(flag))
                record.setValue(flag, false);
        users.update(record);
    }
}

} // namespace

std::optional<Refusal> UserImport::run(const QString& filePath) {
    // The count is reset first, so a failed run reports 0.
    m_imported = 0;
    const QString fileName = QFileInfo(filePath).fileName();
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        // A file that cannot be opened is reported with its full path; later faults name only the
        // file name.
        return Refusal{{}, QString(StringRes::CannotReadFile).arg(filePath, file.errorString())};
    }
    const QString text = CsvText::decode(file.readAll());
    file.close();

    const TableStore users(m_db, schema::table(tables::Users));
    int imported = 0;
    int lineNumber = 0;
    try {
        const std::vector<CsvText::Record> records = CsvText::records(text);
        if (records.empty() || records.front().line != 1 ||
            records.front().values.join(QString()).trimmed().isEmpty())
            throw LineError{1, StringRes::ImportNoHeader};
        const auto fields = headerFields(users.def(), records.front().values);
        Transaction transaction(m_db);
        for (size_t i = 1; i < records.size(); ++i) {
            // The record's own line number is taken from CsvText rather than i + 1.
            lineNumber = records[i].line;
            const QStringList& values = records[i].values;
            // Fewer values than columns are accepted, and the remaining fields keep what newRecord
            // gives them; more values are refused.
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
    } catch (const CsvText::Error& e) {
        return Refusal{{}, QString(StringRes::ImportLineError).arg(e.line()).arg(fileName, e.message())};
    } catch (const LineError& e) {
        return Refusal{{}, QString(StringRes::ImportLineError).arg(e.line).arg(fileName, e.message)};
    } catch (const DbError& e) {
        // A database fault reports the line last reached, and 0 if it fails before any data line.
        return Refusal{{}, QString(StringRes::ImportLineError).arg(lineNumber).arg(fileName, e.message())};
    }
    m_imported = imported;
    return std::nullopt;
}

} // namespace tv
