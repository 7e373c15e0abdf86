#include "core/salesimport/BuiltInMappings.h"

namespace tv {

namespace {

using V = SaleValue;

SalesMapping mapping(const char* name, std::map<SaleValue, QStringList> columns) {
    SalesMapping m;
    m.name = QLatin1String(name);
    m.columns = std::move(columns);
    return m;
}

// PayPal's activity download ("Activity" > "Download", comma-delimited), its fields as listed
// under "Download History Fields" at
// https://developer.paypal.com/api/nvp-soap/paypal-payments-standard/admin/download-history/
// One file holds every kind of movement: only received payments are sales; a refunded payment
// keeps its row with the status "Refunded" (the refund itself is a row of its own, negative).
SalesMapping payPal() {
    SalesMapping m = mapping("PayPal", {{V::FullName, {"Name"}},
                                        {V::Email, {"From Email Address"}},
                                        {V::Address1, {"Address Line 1"}},
                                        {V::Address2, {"Address Line 2/District/Neighborhood"}},
                                        {V::City, {"Town/City"}},
                                        {V::State, {"State/Province/Region/County/Territory/Prefecture/Republic"}},
                                        {V::Zip, {"Zip/Postal Code"}},
                                        {V::Country, {"Country"}},
                                        {V::Date, {"Date"}},
                                        {V::Product, {"Item Title"}},
                                        {V::Total, {"Gross"}},
                                        {V::Fee, {"Fee"}},
                                        {V::Currency, {"Currency"}},
                                        {V::OrderNumber, {"Transaction ID"}},
                                        {V::Refunded, {"Status"}}});
    // The account's country decides the day order; US accounts write month first.
    m.dateFormats = {QStringLiteral("M/d/yyyy"), QStringLiteral("yyyy-MM-dd")};
    m.onlyWhereColumn = QStringLiteral("Type");
    m.onlyWhereValues = {QStringLiteral("Express Checkout Payment"),
                         QStringLiteral("Website Payment"),
                         QStringLiteral("Mobile Payment"),
                         QStringLiteral("Subscription Payment"),
                         QStringLiteral("Recurring Payment Received"),
                         QStringLiteral("Shopping Cart Payment Received"),
                         QStringLiteral("Web Accept Payment Received"),
                         QStringLiteral("Payment Received"),
                         QStringLiteral("General Payment")};
    return m;
}

// Stripe's itemized "Balance change from activity" report, its columns as listed in the
// report's schema at https://docs.stripe.com/reports/report-types/balance
// Refunds and disputes are rows of their own category; amounts are in the currency's main unit.
SalesMapping stripe() {
    SalesMapping m = mapping("Stripe", {{V::FullName, {"customer_name"}},
                                        {V::Email, {"customer_email"}},
                                        {V::Date, {"created_utc"}},
                                        {V::Total, {"gross"}},
                                        {V::Fee, {"fee"}},
                                        {V::Currency, {"currency"}},
                                        {V::OrderNumber, {"charge_id"}}});
    m.onlyWhereColumn = QStringLiteral("reporting_category");
    m.onlyWhereValues = {QStringLiteral("charge")};
    return m;
}

// Shopify's order export ("Orders" > "Export", CSV for Excel or plain CSV), its columns as
// listed at https://help.shopify.com/en/manual/fulfillment/managing-orders/exporting-orders
// One row per line item: the order's own columns are filled on its first row only, which the
// import carries over to the rows of the same order. Fees are not part of this file.
SalesMapping shopify() {
    SalesMapping m = mapping("Shopify", {{V::FullName, {"Billing Name"}},
                                         {V::Email, {"Email"}},
                                         {V::Company, {"Billing Company"}},
                                         {V::Address1, {"Billing Address1"}},
                                         {V::Address2, {"Billing Address2"}},
                                         {V::City, {"Billing City"}},
                                         {V::State, {"Billing Province"}},
                                         {V::Zip, {"Billing Zip"}},
                                         {V::Country, {"Billing Country"}},
                                         {V::Phone, {"Billing Phone"}},
                                         {V::Date, {"Paid at", "Created at"}},
                                         {V::Product, {"Lineitem name"}},
                                         {V::Quantity, {"Lineitem quantity"}},
                                         {V::Price, {"Lineitem price"}},
                                         {V::Currency, {"Currency"}},
                                         {V::OrderNumber, {"Name"}},
                                         {V::Refunded, {"Financial Status"}}});
    m.onlyWhereColumn = QStringLiteral("Financial Status");
    m.onlyWhereValues = {QStringLiteral("paid"), QStringLiteral("refunded"), QStringLiteral("partially_refunded")};
    return m;
}

} // namespace

const std::vector<SalesMapping>& builtInMappings() {
    static const std::vector<SalesMapping> mappings = {payPal(), stripe(), shopify()};
    return mappings;
}

} // namespace tv
