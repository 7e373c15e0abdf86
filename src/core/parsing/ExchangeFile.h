#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <stdexcept>
#include <vector>

namespace tv {

// A parser exchange file: delimited text whose first line names the columns, one record per
// line, fields separated by the character 254. UTF-8, or Latin-1 when the bytes are not UTF-8.
// A field wholly enclosed in double quotes loses them, and a doubled quote inside stands for one.
// Booleans are written True/False (also T/F, Yes/No, 1/0, any case); empty fields are null.
class ExchangeFile {
  public:
    // Throws ExchangeFile::Error when the file cannot be read.
    static ExchangeFile read(const QString& path);
    // Writes UTF-8 text that read() gives back unchanged: texts quoted, null fields empty.
    // The file is replaced only once it is whole. Throws Error when it cannot be written, or
    // for a text holding a line break or the field separator, which the form cannot carry.
    static void write(const QString& path, const QStringList& columns, const std::vector<QVariantList>& rows);

    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    int rowCount() const { return int(m_rows.size()); }
    // The line of the file a row came from, 1-based, for messages.
    int lineNumber(int row) const { return m_rows[size_t(row)].line; }
    bool hasColumn(const QString& name) const { return column(name) >= 0; }

    // Values of a row by column name (case ignored); a missing column or empty field is null.
    // Throws Error for a field that does not hold the asked kind of value.
    QString text(int row, const QString& name) const;
    std::optional<int> integer(int row, const QString& name) const;
    std::optional<bool> boolean(int row, const QString& name) const;

  private:
    int column(const QString& name) const;
    QString field(int row, const QString& name) const;

    struct Row {
        int line;
        QStringList fields;
    };

    QStringList m_columns;
    std::vector<Row> m_rows;
};

} // namespace tv
