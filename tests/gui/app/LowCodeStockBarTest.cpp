/*
 * Checks that the main window's low-code bar shows while a product has fewer free codes than its
 * LowCodeThreshold and hides once codes are added. The bar follows changes made in the database
 * rather than direct calls, so its state is polled.
 */
#include "gui/app/LowCodeStockBar.h"

#include "core/catalog/CodePool.h"
#include "core/data/DataModule.h"
#include "support_gui/WindowFixture.h"

#include <QTest>

namespace tv::test {
namespace {

class LowCodeStockBarTest : public WindowFixture {};

TEST_F(LowCodeStockBarTest, ShowsWhileAProductHasFewerFreeCodesThanItsThreshold) {
    LowCodeStockBar& bar = m_main->lowCodeStockBar();
    addRow(s("Products"), {{s("ProductNum"), s("WS")}, {s("ProductName"), s("Widget Studio")}, {s("LowCodeThreshold"), 2}});
    const int first =
        addRow(s("ProductIDs"), {{s("ProductNum"), s("WS")}, {s("RegistrationID"), s("A")}}).integer(s("ProductIDNum"));
    addRow(s("ProductIDs"), {{s("ProductNum"), s("WS")}, {s("RegistrationID"), s("B")}});
    QCoreApplication::processEvents();
    // Two free codes against a threshold of 2 is not fewer, so the bar stays hidden.
    EXPECT_TRUE(bar.isHidden());

    // A sale takes a code: one left, below the threshold.
    CodePool::assignCode(m_home.data().database(), first, 1, false);
    // QTRY_VERIFY runs the event loop until the bar reacts to the assigned code, or times out.
    QTRY_VERIFY(bar.isVisible());
    EXPECT_EQ(bar.text(), s("Only 1 free codes left for Widget Studio"));

    // Codes added: the bar goes.
    addRow(s("ProductIDs"), {{s("ProductNum"), s("WS")}, {s("RegistrationID"), s("C")}});
    QTRY_VERIFY(bar.isHidden());
}

} // namespace
} // namespace tv::test
