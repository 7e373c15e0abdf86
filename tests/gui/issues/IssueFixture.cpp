/*
 * Seeds the shared issue-test data: two products, two versions of the first product and one of the
 * second, and one customer. The first product's row is then rewritten to point at its 1.1 version
 * as the current one. addBug stores a Bugs row from the codes it is given, always with the same
 * opening date, so date-dependent output does not vary between runs.
 */
#include "IssueFixture.h"

#include <QApplication>
#include <QDate>

namespace tv::test {

IssueFixture::IssueFixture() {
    // addRow returns the stored record, so keys that the table assigns, such as ProductIndex, are
    // read back from it.
    m_pad = addRow("Products", {{"ProductNum", "SP"}, {"ProductName", "Sketch Pad"}}).integer("ProductIndex");
    m_tiles = addRow("Products", {{"ProductNum", "TM"}, {"ProductName", "Tile Mill"}}).integer("ProductIndex");
    m_pad10 = addRow("Versions", {{"ProductIndex", m_pad}, {"Version", "1.0"}}).integer("VersionNum");
    m_pad11 = addRow("Versions", {{"ProductIndex", m_pad}, {"Version", "1.1"}}).integer("VersionNum");
    addRow("Versions", {{"ProductIndex", m_tiles}, {"Version", "7.0"}});
    // The product row can name its current version only after that version's VersionNum exists. So
    // the row is read again by row id and updated here.
    TableStore products(m_home.data().database(), "Products");
    Record pad = *products.read(products.select(Filter::equals("ProductIndex", m_pad)).front().rowId());
    pad.setValue("VersionNum", m_pad11);
    pad.setValue("Version", "1.1");
    products.update(pad);
    m_customer = addRow("Users", {{"FirstName", "Ann"}, {"LastName", "Smith"}, {"EMail", "ann@example.org"}})
                     .integer("UserNum");
    // The products lookup is refreshed so that it sees the updated current version.
    m_home.data().lookupCursor(Lookup::Products).refresh();
    QApplication::processEvents(); // the data module hears of the new versions
}

Record IssueFixture::addBug(int product, int priority, int status, int type, int os, const QVariant& fixedVersion,
                            const QString& description) {
    // Other Bugs fields, such as AffectedVersion and UserNum, are not set here.
    return addRow("Bugs", {{"ProductIndex", product},
                           {"Priority", priority},
                           {"Status", status},
                           {"ProblemType", type},
                           {"OS", os},
                           {"FixedVersion", fixedVersion},
                           {"Description", description},
                           {"DateOpened", QDate(2026, 3, 1)}});
}

} // namespace tv::test
