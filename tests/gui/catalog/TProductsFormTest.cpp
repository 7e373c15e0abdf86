/*
 * Drives the products window through the window fixture. It covers how saves keep the Versions
 * table in step with a product's version and price, the price masks and currency symbol, the order
 * of required fields and duplicate numbers, a rename copied into registrations, deletes that take
 * dependent rows, the versions dialog, and the signed key pair with its export. Each test enters
 * products through products(), fills editors by retyping, and checks stored rows with rows() and
 * messages through the scripted prompt service.
 */
#include "gui/catalog/TProductsForm.h"

#include "core/base/SettingKey.h"
#include "core/data/DataModule.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"
#include "gui/catalog/TVersionsForm.h"
#include "gui/catalog/VersionsView.h"
#include "gui/framework/RecordView.h"
#include "support_gui/WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

namespace {

using tv::Filter;
using tv::TProductsForm;
using Answer = tv::PromptService::Answer;

using tv::test::s;

class TProductsFormTest : public tv::test::WindowFixture {
  protected:
    // Tests call this repeatedly and rely on getting back the same open window.
    TProductsForm& products() { return open<TProductsForm>("TProductsForm"); }
    QWidget* editor(const char* field) { return products().inspector().editor(s(field)); }
    tv::Cursor& cursor() { return products().cursor(); }
    void retype(const char* field, const char* text) {
        clearText(editor(field));
        type(editor(field), s(text));
    }
    // Fills the four editors in this order and asserts the save; a failed save reports the last
    // prompt text.
    void addProduct(const char* num, const char* name, const char* version, const char* price) {
        products().addRecord();
        retype("ProductNum", num);
        retype("ProductName", name);
        retype("Version", version);
        retype("Price", price);
        ASSERT_TRUE(products().saveChanges()) << m_prompt.lastShown().toStdString();
    }
};

// The first save creates one Versions row. The product's VersionNum points at it, and the row
// copies the product's price.
TEST_F(TProductsFormTest, SavingKeepsTheCurrentVersionRow) {
    addProduct("SP", "Sketch Pad", "1.0", "19.99");
    EXPECT_EQ(products().windowTitle(), s("1 Products"));
    auto versions = rows("Versions");
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(rows("Products").front().value(s("VersionNum")), versions.front().value(s("VersionNum")));
    EXPECT_EQ(versions.front().number(s("Price")), 19.99);

    // Same version, new price: the row follows.
    products().editRecord();
    // Changing only the price updates the current Versions row in place; no new row is added.
    retype("Price", "24.5");
    ASSERT_TRUE(products().saveChanges());
    ASSERT_EQ(rows("Versions").size(), 1u);
    EXPECT_EQ(rows("Versions").front().number(s("Price")), 24.5);

    // A new version text: a new row becomes current, the old one keeps its price.
    products().editRecord();
    retype("Version", "1.1");
    retype("Price", "29");
    ASSERT_TRUE(products().saveChanges());
    versions = rows("Versions");
    // The test expects the older row first with its kept price, and the product pointing at the
    // newer one.
    ASSERT_EQ(versions.size(), 2u);
    EXPECT_EQ(versions[0].number(s("Price")), 24.5);
    EXPECT_EQ(versions[1].number(s("Price")), 29.0);
    EXPECT_EQ(rows("Products").front().value(s("VersionNum")), versions[1].value(s("VersionNum")));
}

TEST_F(TProductsFormTest, PricesTakeFourDigitsAndTwoDecimals) {
    products().addRecord();
    // The price mask takes four integer digits and two decimals, so the fifth digit of "12345" and
    // the third decimal of "9999.999" are dropped.
    retype("Price", "12345");
    EXPECT_EQ(cursor().value(s("Price")).toDouble(), 1234.0);
    retype("Price", "9999.999");
    EXPECT_EQ(cursor().value(s("Price")).toDouble(), 9999.99);
    products().cancelChanges();
}

TEST_F(TProductsFormTest, NewDefaultCurrencyReappliesThePriceMasksAndSymbol) {
    products().addRecord();
    const int euro = rows("Currency", Filter::equals(s("Name"), s("Euro"))).front().integer(s("CurrencyNum"));
    m_home.settings().setInt(tv::SettingKey::DefaultCurrency, euro);
    m_home.data().applyDefaultCurrency();
    // The currency change goes through the same three steps as in the fees tests: setting, data
    // module, open windows.
    m_main->reapplyUserSettings();

    retype("Price", "12,5"); // the old mask refused the comma
    EXPECT_DOUBLE_EQ(cursor().value(s("Price")).toDouble(), 12.5);
    // Index of the Price row in the inspector; its caption now carries the euro sign.
    const int priceRow = 4;
    EXPECT_EQ(products().inspector().item(priceRow, 0)->text(), s("Price \u20ac"));
    products().cancelChanges();
}

TEST_F(TProductsFormTest, RequiredFieldsInOrderAndDuplicateNumbers) {
    addProduct("SP", "Sketch Pad", "1.0", "10");
    products().addRecord();
    EXPECT_TRUE(products().inspector().isMarked(s("ProductNum")));
    EXPECT_TRUE(products().inspector().isMarked(s("ProductName")));
    // "sp" differs from the saved "SP" only in letter case. The first save stops on the missing
    // name and moves focus to ProductName.
    retype("ProductNum", "sp");
    EXPECT_FALSE(products().saveChanges());
    EXPECT_EQ(m_prompt.lastShown(), s("This field is required"));
    EXPECT_EQ(products().inspector().currentField(), s("ProductName"));
    retype("ProductName", "Other");
    retype("Version", "1.0");
    m_prompt.clear();
    // The second save is refused by the engine with a single message of its own, the window stays
    // in edit mode, and cancelling leaves one product.
    EXPECT_FALSE(products().saveChanges());
    ASSERT_EQ(m_prompt.shown().size(), 1);
    EXPECT_NE(m_prompt.lastShown(), s("This field is required")); // the engine's own words
    EXPECT_FALSE(products().isBrowsing());
    products().cancelChanges();
    EXPECT_EQ(rows("Products").size(), 1u);
}

TEST_F(TProductsFormTest, RenameIsCopiedIntoRegistrations) {
    addProduct("SP", "Sketch Pad", "1.0", "10");
    addRow(s("Registrations"), {{s("ProductID"), s("SP")}, {s("ProductName"), s("Sketch Pad")}});
    // The second name differs from the first only in letter case and is still copied into the
    // registration.
    for (const char* name : {"SketchPad Pro", "SKETCHPAD PRO"}) {
        products().editRecord();
        retype("ProductName", name);
        ASSERT_TRUE(products().saveChanges());
        EXPECT_EQ(rows("Registrations").front().text(s("ProductName")), s(name));
    }
}

TEST_F(TProductsFormTest, DeleteAsksWithCountsAndTakesTheDependents) {
    addProduct("SP", "Sketch Pad", "1.0", "10");
    // Builds one of each dependent row: a registration, its upgrade, a code for the product, and a
    // bug tied to the product's ProductIndex.
    const int reg = addRow(s("Registrations"), {{s("ProductID"), s("SP")}}).integer(s("RegNum"));
    addRow(s("Upgrades"), {{s("RegNum"), reg}});
    addRow(s("ProductIDs"), {{s("ProductNum"), s("SP")}, {s("RegistrationID"), s("A")}});
    addRow(s("Bugs"), {{s("ProductIndex"), cursor().value(s("ProductIndex"))}});

    m_prompt.setNextAnswer(Answer::Yes);
    products().deleteRecord();
    // The question counts only registrations and codes. The delete empties every listed table,
    // including the upgrade, but leaves the Bugs row.
    EXPECT_EQ(m_prompt.lastShown(), s("Delete Sketch Pad?\nThis will Delete 1 Registration Record(s)!"
                                      "\nThis will Delete 1 Product Registration ID Record(s)!"));
    for (const char* table : {"Products", "Versions", "Registrations", "Upgrades", "ProductIDs"})
        EXPECT_TRUE(rows(table).empty()) << table;
    EXPECT_EQ(rows("Bugs").size(), 1u);
    EXPECT_EQ(products().windowTitle(), s("0 Products"));
}

TEST_F(TProductsFormTest, VersionsDialogAddsAndRefusesADoubleVersion) {
    addProduct("SP", "Sketch Pad", "1.0", "10");
    products().addRecord();
    // The tool button beside the Version editor opens the versions dialog, which is refused while
    // an added product is unsaved.
    editor("Version")->parentWidget()->findChild<QToolButton*>()->click();
    EXPECT_EQ(m_prompt.lastShown(), s("Save a New Record before doing this"));
    products().cancelChanges();

    QStringList captions;
    // openVersions blocks in the dialog's event loop, so this zero-delay timer runs inside that
    // loop and drives the open modal dialog.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<tv::TVersionsForm*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        tv::VersionsView& view = dialog->view();
        captions << dialog->windowTitle();
        // The first save of "2.0" is added and the second is refused, so the caption goes from 1
        // to 2 versions.
        for (int attempt = 0; attempt < 2; ++attempt) {
            view.addRecord();
            type(view.inspector().editor(s("Version")), s("2.0"));
            view.saveChanges();
        }
        captions << dialog->windowTitle();
        dialog->reject();
    });
    products().openVersions();
    EXPECT_EQ(captions, (QStringList{s("1 Versions"), s("2 Versions")}));
    // Only the last two messages are compared; earlier prompts from this test stay in the list.
    EXPECT_EQ(m_prompt.shown().mid(m_prompt.shown().size() - 2),
              (QStringList{s("2.0 was added"), s("2.0 was already present for Sketch Pad")}));
    EXPECT_EQ(rows("Versions").size(), 2u);
    EXPECT_EQ(rows("Products").front().text(s("Version")), s("1.0")); // the product is left alone
}

} // namespace

namespace {

// The choice of codes makes the key pair with the save; the export writes the public key as
// text and, beside it, as a C array.
TEST_F(TProductsFormTest, SignedKeysMakeTheirPairOnSaveAndExportThePublicKey) {
    addProduct("SP", "Sketch Pad", "1.0", "19.99");
    // By default codes come from the pool, and exporting a key is then refused with a message.
    EXPECT_EQ(products().inspector().editorText("CodeSource"), s("from the pool"));
    products().exportKeyAction()->trigger();
    EXPECT_EQ(m_prompt.lastShown(), s("The product SP has no key pair: it takes its codes from the pool"));

    products().editRecord();
    auto* codes = qobject_cast<QComboBox*>(editor("CodeSource"));
    ASSERT_NE(codes, nullptr);
    // Setting the index and emitting activated imitates a user's choice, so the window reacts to
    // the new code source.
    codes->setCurrentIndex(1);
    emit codes->activated(1);
    retype("KeyEdition", "2");
    ASSERT_TRUE(products().saveChanges()) << m_prompt.lastShown().toStdString();
    const tv::Record stored = rows("Products").front();
    EXPECT_EQ(stored.integer(s("CodeSource")), 1);
    EXPECT_EQ(stored.integer(s("KeyEdition")), 2);
    const QString publicKey = stored.text(s("PublicKey"));
    // The public key is stored as 64 hex characters, which the header writes as 32 bytes.
    ASSERT_EQ(publicKey.size(), 64);

    QTemporaryDir folder;
    // The scripted file answer supplies the save path. The export writes the text file there and a
    // header of the same base name beside it.
    m_prompt.setNextFile(folder.filePath("sketch.txt"));
    products().exportKeyAction()->trigger();
    EXPECT_TRUE(m_prompt.allAnswersUsed());
    QFile text(folder.filePath("sketch.txt")), header(folder.filePath("sketch.h"));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    ASSERT_TRUE(header.open(QIODevice::ReadOnly));
    EXPECT_EQ(text.readAll(), publicKey.toLatin1() + '\n');
    const QByteArray array = header.readAll();
    EXPECT_TRUE(array.contains("static const unsigned char tallyvane_public_key[32] = {")) << array.constData();
    // The header's first two bytes are the key's first four hex characters, each written as 0x
    // followed by two of them.
    EXPECT_TRUE(array.contains("0x" + publicKey.left(2).toLatin1() + ", 0x" + publicKey.mid(2, 2).toLatin1()));

    // Saving again keeps the pair.
    products().editRecord();
    // Saving again with another KeyEdition keeps the existing public key.
    retype("KeyEdition", "3");
    ASSERT_TRUE(products().saveChanges());
    EXPECT_EQ(rows("Products").front().text(s("PublicKey")), publicKey);
}

} // namespace
