#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace tv {

// The fields of an order review that parser rules can fill, in the order the review shows them.
enum class OrderField {
    LastName,
    FirstName,
    MI,
    Address1,
    Address2,
    City,
    State,
    Zip,
    Country,
    Phone,
    EMail,
    DateBought,
    ProductID,
    Quantity,
    Price,
    RegistrationID,
    OrderNumber, // the shop's number of the order: the same order is never stored twice
};
inline constexpr int kOrderFieldCount = int(OrderField::OrderNumber) + 1;

// The data item name of a field ("LastName", "DateBought" ...).
QString orderFieldName(OrderField field);

// The field a rule's data item fills; nothing for items the review has no field for.
std::optional<OrderField> orderFieldFor(int dataItemTable, QStringView dataItem);

// What the engine extracted from one mail: a text per filled field, never trimmed,
// plus what the defaults after the rules worked out.
class OrderValues {
  public:
    // The e-mail is cut at its first line break: it becomes an address that mail goes to.
    void set(OrderField field, const QString& text);
    bool isFilled(OrderField field) const { return m_texts[size_t(field)].has_value(); }
    // Empty when the field is not filled.
    QString text(OrderField field) const { return m_texts[size_t(field)].value_or(QString()); }

    // The quantity as a whole number; 0 when the text is not one.
    int quantity() const;

    // Set by the defaults: the date bought read from its text, else the mail's date; null when
    // the rules gave a text that is no date in the parser's order.
    QDate dateBought;
    // After the defaults: the rules gave a date text that could not be read.
    bool dateUnreadable() const {
        return !text(OrderField::DateBought).trimmed().isEmpty() && !dateBought.isValid();
    }
    // Set by the defaults: the code pool record of the product and registration code, when there is one.
    std::optional<int> productIdNum;

  private:
    std::array<std::optional<QString>, kOrderFieldCount> m_texts;
};

} // namespace tv
