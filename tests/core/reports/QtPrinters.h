#pragma once

#include <QDate>
#include <QStringList>
#include <ostream>

// Lets failing expectations show texts and dates rather than bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '[' << list.join(QStringLiteral("|")).toStdString() << ']';
}
inline void PrintTo(QDate date, std::ostream* os) {
    *os << date.toString(Qt::ISODate).toStdString();
}
QT_END_NAMESPACE
