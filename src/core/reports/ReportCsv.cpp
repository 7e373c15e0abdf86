/*
 * Turns a report into UTF-8 CSV: the csvHeader row first, then the csv row of each line that has
 * one. Each field is first guarded against being read as a formula, then quoted if needed.
 */
#include "core/reports/ReportCsv.h"

#include "core/base/DecimalRounding.h"
#include "core/base/WholeFile.h"

#include <QRegularExpression>

namespace tv::ReportCsv {

namespace {

bool isPlainNumber(const QString& value) {
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    return number.match(value).hasMatch();
}

// A spreadsheet reads a cell starting with one of these as a formula; an apostrophe makes
// it text. A number, negative ones included, is left as a number.
QString guarded(const QString& value) {
    // For example, "-12.5" is left as a number, while "-x" becomes "'-x" and "=SUM(A1)" becomes
    // "'=SUM(A1)".
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    if (value.isEmpty() || !formulaStarts.contains(value.front()) || isPlainNumber(value))
        return value;
    return QLatin1Char('\'') + value;
}

QString field(const QString& raw) {
    const QString value = guarded(raw);
    if (!value.contains(QLatin1Char(',')) && !value.contains(QLatin1Char('"')) &&
        !value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r')))
        return value;
    // A field holding a comma, quote or line break is enclosed in quotes with inner quotes
    // doubled, so a"b becomes "a""b".
    QString quoted = value;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void appendRow(QString& out, const QStringList& values) {
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            out += QLatin1Char(',');
        out += field(values[i]);
    }
    out += QLatin1Char('\n');
}

} // namespace

QByteArray text(const Report& report) {
    QString out;
    // The header row is written even when it is empty, giving a blank first line.
    appendRow(out, report.csvHeader);
    for (const ReportLine& line : report.lines) {
        if (!line.csv.isEmpty())
            appendRow(out, line.csv);
    }
    return out.toUtf8();
}

void save(const Report& report, const QString& path) {
    writeWholeFile(path, text(report));
}

QString amount(double value) {
    // Two decimals with ties away from zero, so 0.125 gives "0.13" and -0.125 gives "-0.13".
    return roundedDecimal(value, 2, Tie::AwayFromZero);
}

QString count(qint64 value) {
    return QString::number(value);
}

} // namespace tv::ReportCsv
