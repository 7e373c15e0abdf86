/*
 * Drives the fees and price-adjustments window through the window fixture. It covers the order of
 * save checks, the amount masks, the built-in fee calculator and the settings it keeps, how
 * deleting a schedule rewrites the registrations that use it, a change of default currency, and
 * the record view's height. Each test reaches the window through fees(), changes editors by
 * clearing and retyping them, and then checks three things: the cursor or stored rows, the
 * messages recorded by the scripted prompt service, and the three result labels.
 */
#include "gui/catalog/TFeesForm.h"

#include "core/base/SettingKey.h"
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"
#include "gui/framework/RecordView.h"
#include "gui/widgets/TableGrid.h"
#include "support_gui/WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>

namespace {

using tv::Filter;
using tv::TFeesForm;
using Answer = tv::PromptService::Answer;

using tv::test::s;

class TFeesFormTest : public tv::test::WindowFixture {
  protected:
    // Tests call this again and again and rely on getting back the same open window, so state set
    // by one call is seen by the next.
    TFeesForm& fees() { return open<TFeesForm>("TFeesForm"); }
    QWidget* editor(const char* field) { return fees().inspector().editor(s(field)); }
    tv::Cursor& cursor() { return fees().cursor(); }
    // The box is cleared first so the mask sees only the new text and never appends to what was
    // there.
    void retype(QWidget* box, const char* text) {
        clearText(box);
        type(box, s(text));
    }
    void retype(const char* field, const char* text) { retype(editor(field), text); }
    // These values give the calculator results worked below: a basic fee of 0.30 plus 4 percent of
    // the sale.
    tv::Record addCardService() {
        return addRow(s("Fees"),
                      {{s("Description"), s("Card")}, {s("BasicFee"), 0.30}, {s("PercentFee"), 4}});
    }
    // Expected strings are formatted with the data module's current default money format, so they
    // follow a currency change.
    QString money(double amount) { return m_home.data().defaultMoneyFormat().text(amount, true); }
    // The order is fee, net, tax; expected() builds the same three strings with the "=>" prefix so
    // whole lists compare.
    QStringList results() { return {fees().feeResult(), fees().netResult(), fees().taxResult()}; }
    QStringList expected(double fee, double net, double tax) {
        return {s("Fee => ") + money(fee), s("Net => ") + money(net), s("Tax => ") + money(tax)};
    }
};

// Each failing save shows exactly one message. The checks run in this order: required description,
// then at least one money field, then the percent/flat discount conflict, then the net
// percent/flat fee conflict.
TEST_F(TFeesFormTest, SaveChecksTheScheduleInOrder) {
    fees().addRecord();
    EXPECT_TRUE(fees().inspector().isMarked(s("Description")));
    EXPECT_FALSE(fees().saveChanges());
    EXPECT_EQ(m_prompt.lastShown(), s("This field is required"));

    retype("Description", "Card");
    EXPECT_FALSE(fees().saveChanges());
    EXPECT_EQ(m_prompt.lastShown(), s("At least 1 of these Money Fields must be entered"));

    retype("PercentDiscount", "10");
    retype("Discount", "1.00");
    EXPECT_FALSE(fees().saveChanges());
    EXPECT_EQ(m_prompt.lastShown(), s("Both Percent and Flat Discount can not be entered"));
    // The discount conflict leaves focus on the flat Discount field, while the net fee conflict
    // below leaves it on NetPercentFee.
    EXPECT_EQ(fees().inspector().currentField(), s("Discount"));

    retype("PercentDiscount", "0");
    retype("NetPercentFee", "2.5");
    retype("NetFlatFee", "0.5");
    EXPECT_FALSE(fees().saveChanges());
    EXPECT_EQ(m_prompt.lastShown(), s("Both Net Percent and Net Flat Fee can not be entered"));
    EXPECT_EQ(fees().inspector().currentField(), s("NetPercentFee"));

    // An emptied editor is stored as null rather than zero, as the check on the saved row
    // confirms.
    clearText(editor("NetFlatFee"));
    ASSERT_TRUE(fees().saveChanges()) << m_prompt.lastShown().toStdString();
    EXPECT_EQ(fees().windowTitle(), s("1 Fees and Other Price Adjustments"));
    const tv::Record saved = rows("Fees").front();
    EXPECT_DOUBLE_EQ(saved.number(s("NetPercentFee")), 2.5);
    EXPECT_TRUE(saved.isNull(s("NetFlatFee")));
    // After saving, the percent editor shows the stored value with a percent suffix.
    EXPECT_EQ(fees().inspector().editorText(s("NetPercentFee")), s("2.5%"));

    // The engine refuses a second schedule of the same name, letter case aside; the edit stays.
    fees().addRecord();
    retype("Description", "CARD");
    retype("BasicFee", "1");
    // Clearing first means shown() counts only what this save produced: the engine's single
    // refusal. The window then stays in edit mode.
    m_prompt.clear();
    EXPECT_FALSE(fees().saveChanges());
    EXPECT_EQ(m_prompt.shown().size(), 1);
    EXPECT_FALSE(fees().isBrowsing());
    fees().cancelChanges();
}

TEST_F(TFeesFormTest, AmountsTakeTheirMasks) {
    addCardService();
    fees().editRecord();
    retype("BasicFee", "123");
    EXPECT_DOUBLE_EQ(cursor().value(s("BasicFee")).toDouble(), 12.0);
    retype("Charges", "1234.567");
    EXPECT_DOUBLE_EQ(cursor().value(s("Charges")).toDouble(), 123.56);
    retype("PercentTax", "7.255");
    EXPECT_DOUBLE_EQ(cursor().value(s("PercentTax")).toDouble(), 7.25);
    fees().cancelChanges();
}

TEST_F(TFeesFormTest, CalculatorFollowsScheduleQuantityAndPriceAndIsRemembered) {
    addCardService();
    // Opening calculates with the stored test sale: 19.99 once.
    EXPECT_EQ(results(), expected(1.0996, 18.8904, 0));

    // With quantity 2 the basic fee still counts once: 0.30 + 4% of 39.98 = 1.8992, and the net is
    // 39.98 - 1.8992 = 38.0808.
    fees().quantityBox().stepUp();
    EXPECT_EQ(results(), expected(1.8992, 38.0808, 0));

    retype(&fees().priceBox(), "10");
    // The price is taken on editingFinished and reformatted to two decimals. For 2 × 10: fee 0.30
    // + 0.80 = 1.10, net 18.90.
    emit fees().priceBox().editingFinished();
    EXPECT_EQ(fees().priceBox().text(), s("10.00"));
    EXPECT_EQ(results(), expected(1.10, 18.90, 0));

    // While editing, the calculator uses the unsaved schedule: 1 + 0.80 = 1.80. Cancelling returns
    // to the saved one.
    fees().editRecord();
    retype("BasicFee", "1");
    EXPECT_EQ(results(), expected(1.80, 18.20, 0)); // the unsaved schedule
    fees().cancelChanges();
    EXPECT_EQ(results(), expected(1.10, 18.90, 0));

    // A price that is not a number leaves the last results.
    fees().priceBox().setText(s("."));
    fees().testPriceAction()->trigger();
    EXPECT_EQ(results(), expected(1.10, 18.90, 0));

    fees().priceBox().setText(s("10.00"));
    // Closing the window writes the price text and the quantity into the settings, and later
    // openings read them back.
    fees().action(TFeesForm::Command::Close)->trigger();
    EXPECT_EQ(m_home.settings().textValue(tv::SettingKey::FeesTestPrice), s("10.00"));
    EXPECT_EQ(m_home.settings().intValue(tv::SettingKey::FeesTestQuantity), 2);
}

TEST_F(TFeesFormTest, DeleteRewritesNetIncomeOfRegistrationsUsingTheSchedule) {
    const tv::Record card = addCardService();
    // Each registration holds price 10 and quantity 3 with a net of 28.5 after fees, so the
    // rewrite below is visible.
    for (int i = 0; i < 2; ++i)
        addRow(s("Registrations"), {{s("FeeNum"), card.value(s("FeeIDNum"))},
                                    {s("Price"), 10.0},
                                    {s("Quantity"), 3},
                                    {s("NetIncome"), 28.5},
                                    {s("FeeAmount"), 1.5},
                                    {s("TaxAmount"), 0.25}});
    tv::Cursor& registrations = m_home.data().mainCursor(tv::tables::Registrations);
    registrations.refresh();
    // An open edit on the registrations main cursor makes the delete refuse with a prompt instead
    // of asking.
    registrations.edit();
    fees().deleteRecord();
    EXPECT_EQ(m_prompt.lastShown(), s("Please Save or Cancel your changes first"));
    registrations.cancel();

    // Answering No keeps the schedule. The question counts the two registrations whose net price
    // would change.
    m_prompt.setNextAnswer(Answer::No);
    fees().deleteRecord();
    EXPECT_EQ(m_prompt.lastShown(), s("Delete Card?\nThis will alter 2 Registration Record Net Price(s)!"));
    EXPECT_EQ(rows("Fees").size(), 1u);

    m_prompt.setNextAnswer(Answer::Yes);
    fees().deleteRecord();
    EXPECT_TRUE(rows("Fees").empty());
    EXPECT_EQ(fees().windowTitle(), s("0 Fees and Other Price Adjustments"));
    // Once the schedule is deleted, each registration loses its FeeNum, and NetIncome becomes
    // price × quantity = 10 × 3 = 30.0. FeeAmount and TaxAmount keep their stored values.
    for (const tv::Record& registration : rows("Registrations")) {
        EXPECT_TRUE(registration.isNull(s("FeeNum")));
        EXPECT_DOUBLE_EQ(registration.number(s("NetIncome")), 30.0);
        EXPECT_DOUBLE_EQ(registration.number(s("FeeAmount")), 1.5);
        EXPECT_DOUBLE_EQ(registration.number(s("TaxAmount")), 0.25);
    }
    // Confirms that both scripted answers were consumed, so neither delete skipped its question.
    EXPECT_TRUE(m_prompt.allAnswersUsed());
}

TEST_F(TFeesFormTest, DeletingTheLastScheduleClosesItsViewAndItsResults) {
    addCardService();
    fees().openInspector();
    // The results must be filled before the delete so that the reset to bare labels can be
    // observed.
    ASSERT_NE(fees().feeResult(), s("Fee ="));
    m_prompt.setNextAnswer(Answer::Yes);
    fees().deleteRecord();
    EXPECT_FALSE(fees().isInspectorOpen()); // nothing left to show in it
    // With no schedule left, the labels lose their amounts and their "=>".
    EXPECT_EQ(results(), (QStringList{s("Fee ="), s("Net ="), s("Tax =")}));
}

TEST_F(TFeesFormTest, NewDefaultCurrencyRewritesTheTestPriceAndMasks) {
    addCardService();
    const auto euro = rows("Currency", Filter::equals(s("Name"), s("Euro")));
    ASSERT_EQ(euro.size(), 1u);
    fees();
    // Switching currency takes three steps here: store the setting, apply it in the data module,
    // then reapply user settings to the open windows.
    m_home.settings().setInt(tv::SettingKey::DefaultCurrency, euro.front().integer(s("CurrencyNum")));
    m_home.data().applyDefaultCurrency();
    m_main->reapplyUserSettings();

    // The test price is rewritten with the comma decimal. The amount itself is unchanged, so the
    // results match the dollar ones.
    EXPECT_EQ(fees().priceBox().text(), s("19,99"));
    EXPECT_EQ(results(), expected(1.0996, 18.8904, 0));
    fees().editRecord();
    EXPECT_EQ(fees().inspector().editorText(s("PercentFee")), s("4%"));
    // Under the euro mask the percent editor accepts a comma, and cancelling restores the stored
    // 4%.
    retype("PercentFee", "2,5");
    EXPECT_DOUBLE_EQ(cursor().value(s("PercentFee")).toDouble(), 2.5);
    fees().cancelChanges();
    EXPECT_EQ(fees().inspector().editorText(s("PercentFee")), s("4%"));
}

TEST_F(TFeesFormTest, CalculatorReadsThePriceAsShownAndRefusesAnythingElse) {
    addCardService();
    m_home.settings().setInt(
        tv::SettingKey::DefaultCurrency,
        rows("Currency", Filter::equals(s("Name"), s("Euro"))).front().integer(s("CurrencyNum")));
    m_home.data().applyDefaultCurrency();
    QLineEdit& price = fees().priceBox();
    // Clears recorded prompts, retypes the price, then moves focus away and processes events so
    // the price box's leave handling runs before the checks.
    const auto enter = [&](const char* text) {
        m_prompt.clear();
        retype(&price, text);
        fees().quantityBox().setFocus(); // leaving the box takes the price
        QApplication::processEvents();
    };

    enter("10,5");
    // "10,5" is read as 10.5 and shown as 10,50. Quantity is 1, so fee = 0.30 + 0.42 = 0.72 and
    // net = 9.78, with no prompt.
    EXPECT_EQ(price.text(), s("10,50"));
    EXPECT_EQ(results(), expected(0.72, 9.78, 0));
    EXPECT_TRUE(m_prompt.shown().isEmpty());

    struct Case {
        const char* typed;
        const char* refusal;
    };
    // For each refused entry there is one prompt, the typed text stays, focus returns to the price
    // box, and the results still show the last accepted price.
    for (const Case& c :
         {Case{"19.99",
               "\"19.99\" is not an amount. Type it the way amounts are shown here, for example 1.234,50"},
          Case{"1234567", "\"1234567\" is larger than the largest test price, 999.999,99"}}) {
        enter(c.typed);
        EXPECT_EQ(m_prompt.shown(), QStringList{s(c.refusal)});
        EXPECT_EQ(price.text(), s(c.typed)); // kept for correcting, never rewritten
        EXPECT_EQ(QApplication::focusWidget(), &price);
        EXPECT_EQ(results(), expected(0.72, 9.78, 0));
    }
}

TEST_F(TFeesFormTest, RecordViewGrowsWithTheGridUpToSevenRows) {
    addCardService();
    // Both the window and the form's parent are enlarged so the grid, and with it the record view,
    // can grow.
    fees().window()->resize(800, 1000);
    fees().parentWidget()->resize(700, 1000);
    QApplication::processEvents();
    // The grid must exceed 121 + 17 × 10 = 291 before the view opens, so the expected height below
    // is the seven-row one.
    ASSERT_GT(fees().grid().height(), 121 + 17 * 10);
    fees().openInspector();
    // Seven designed rows, drawn at the record view's real row height.
    EXPECT_EQ(fees().inspectorHeight(), fees().inspector().heightForDesigned(68 + 16 * 7));
}

} // namespace
