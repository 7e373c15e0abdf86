#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace tv {

// Comma-separated text as spreadsheets and payment services write it: a value in double
// quotes may hold the delimiter, line breaks and doubled quotes; lines end with CR LF or LF.
namespace CsvText {

// A fault of the text, with the 1-based line the record starts on.
class Error : public std::runtime_error {
  public:
    Error(int line, const QString& message)
        : std::runtime_error(message.toStdString()), m_line(line), m_message(message) {}
    int line() const { return m_line; }
    const QString& message() const { return m_message; }

  private:
    int m_line;
    QString m_message;
};

struct Record {
    int line = 0; // where the record starts in the file, 1-based
    QStringList values;
};

// UTF-8 when the bytes are valid UTF-8, else Latin-1 (older files in an 8-bit code page);
// a byte-order mark is dropped.
QString decode(const QByteArray& bytes);

// The delimiter of the first line: the most frequent of comma, semicolon and tab outside quotes
// (a comma when none occurs).
QChar guessDelimiter(const QString& text);

// Every record; blank lines are passed over. Throws Error for a NUL character, a carriage
// return without a line feed, or a quote left open at the end of the text.
std::vector<Record> records(const QString& text, QChar delimiter = u',');

} // namespace CsvText

} // namespace tv
