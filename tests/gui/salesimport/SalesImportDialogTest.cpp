/*
 * Drives the sales import dialog as a user would: it is opened through its menu action, given a
 * file, previewed and imported into a test database seeded with two products. One test uses a file
 * whose columns fit a stored mapping. Another corrects a guessed mapping and saves it under a new
 * name, so it is chosen again the next time the dialog opens. A third picks a mapping the file
 * does not fit. Import results are read only after the dialog emits importFinished.
 */
#include "core/data/FieldNames.h"
#include "gui/salesimport/ColumnMappingTable.h"
#include "gui/salesimport/SalesImportDialog.h"
#include "support_gui/WindowFixture.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>

namespace tv::test {
namespace {

class SalesImportDialogTest : public WindowFixture {
  protected:
    // Seeds two products at version 1.0, each with five registration IDs from WS3-1 to WS3-5 or
    // PP1-1 to PP1-5, so imported rows naming WS3 or PP1 find a product. The product row is
    // updated after its Versions row is added because it stores the VersionNum that row received.
    SalesImportDialogTest() {
        for (const auto& [number, name] : {std::pair{"WS3", "WidgetSuite"}, std::pair{"PP1", "Pro Pack"}}) {
            Record product = addRow("Products", {{"ProductNum", number}, {"ProductName", name}, {"Price", 29.0}});
            const Record version = addRow("Versions", {{"ProductIndex", product.value("ProductIndex")}, {"Version", "1.0"}});
            product.setValue("VersionNum", version.value("VersionNum"));
            product.setValue("Version", "1.0");
            TableStore(m_home.data().database(), product.def()).update(product);
            for (int i = 1; i <= 5; ++i)
                addRow("ProductIDs", {{"ProductNum", number}, {"RegistrationID", QStringLiteral("%1-%2").arg(number).arg(i)}});
        }
    }
    // Opened from the Utility menu, as the user does.
    SalesImportDialog& openDialog() {
        m_main->findChild<QAction*>("ImportSalesAction")->trigger();
        // A missing dialog throws, so the test fails instead of dereferencing null.
        auto* dialog = m_main->findChild<SalesImportDialog*>();
        if (!dialog)
            throw std::runtime_error("no import window");
        return *dialog;
    }
    // Matches the exact button text, including the & shortcut marker, and throws when no button
    // matches.
    static QPushButton* button(QWidget& dialog, const QString& text) {
        for (QPushButton* b : dialog.findChildren<QPushButton*>())
            if (b->text() == text)
                return b;
        throw std::runtime_error("no button " + text.toStdString());
    }
};

TEST_F(SalesImportDialogTest, PreviewsThenImportsAFileWithTheMappingItFits) {
    SalesImportDialog& dialog = openDialog();
    // The scripted prompt answers the Browse file dialog with this path.
    m_prompt.setNextFile(TALLYVANE_TEST_DATA "/sales/shopify.csv");
    button(dialog, "&Browse...")->click();
    // Loading the file picks the stored mapping whose columns it fits, and the status stays empty.
    EXPECT_EQ(dialog.mappingChoice().currentText(), "Shopify");
    EXPECT_EQ(dialog.status(), "");

    button(dialog, "Pre&view")->click();
    ASSERT_EQ(dialog.previewTable().rowCount(), 4);
    // The preview puts the buyer's name in column 2 and the product number in column 5.
    EXPECT_EQ(dialog.previewTable().item(0, 2)->text(), "Frank Weber");
    EXPECT_EQ(dialog.previewTable().item(1, 5)->text(), "PP1");
    EXPECT_TRUE(rows("Registrations").empty()); // a preview stores nothing

    QSignalSpy finished(&dialog, &SalesImportDialog::importFinished);
    button(dialog, "&Import")->click();
    // The spy waits up to 20 seconds for importFinished, so the status and rows are read only once
    // the import is done.
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_EQ(dialog.status(), "stored 4, skipped 0 already stored");
    EXPECT_EQ(rows("Registrations").size(), 4u);
    // The main cursor over Registrations must also see the new rows.
    EXPECT_EQ(m_home.data().mainCursor(tables::Registrations).recordCount(), 4);
}

TEST_F(SalesImportDialogTest, AGuessedMappingIsCorrectedSavedAndOfferedAgain) {
    QTemporaryDir dir;
    const QString path = dir.filePath("own.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Column names that no stored mapping uses, with a single sale row.
    file.write("Buyer,Mail,Day,Amount,Article,Ref\n"
               "Ida Berg,ida@example.se,2024-05-01,19.00,WS3,A1\n");
    file.close();

    SalesImportDialog& dialog = openDialog();
    dialog.loadFile(path);
    // Index 0 is the guess built from column names: Amount and Mail are recognised, Article is
    // not.
    EXPECT_EQ(dialog.mappingChoice().currentIndex(), 0); // the guess: no mapping fits
    SalesMapping guessed = dialog.mapping();
    EXPECT_EQ(guessed.columns[SaleValue::Total], QStringList{"Amount"});
    EXPECT_EQ(guessed.columns[SaleValue::Email], QStringList{"Mail"});
    EXPECT_FALSE(guessed.columns.contains(SaleValue::Product));

    // The user says which columns are the buyer, the product and the order number.
    ColumnMappingTable& table = dialog.columnTable();
    // Selects the combo entry whose data is value, then emits activated by hand, because
    // setCurrentIndex alone does not emit that signal.
    const auto give = [&](int column, SaleValue value) {
        QComboBox* choice = table.choiceOf(column);
        choice->setCurrentIndex(choice->findData(int(value)));
        emit choice->activated(choice->currentIndex());
    };
    give(0, SaleValue::FullName);
    give(4, SaleValue::Product);
    give(5, SaleValue::OrderNumber);
    // The name prompt opened by Save Mapping is answered with "Own Shop".
    m_prompt.setNextText("Own Shop");
    button(dialog, "Save Mappin&g...")->click();
    EXPECT_EQ(dialog.mappingChoice().currentText(), "Own Shop");

    dialog.close();
    // Flushing deferred deletes removes the closed dialog, so openDialog's findChild returns the
    // newly opened one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SalesImportDialog& again = openDialog();
    again.loadFile(path);
    // The saved mapping is now chosen for this file in place of the guess.
    EXPECT_EQ(again.mappingChoice().currentText(), "Own Shop");
    button(again, "Pre&view")->click();
    ASSERT_EQ(again.previewTable().rowCount(), 1);
    EXPECT_EQ(again.previewTable().item(0, 2)->text(), "Ida Berg");
}

TEST_F(SalesImportDialogTest, AMappingTheFileDoesNotFitNamesTheMissingColumns) {
    SalesImportDialog& dialog = openDialog();
    dialog.loadFile(TALLYVANE_TEST_DATA "/sales/stripe.csv");
    EXPECT_EQ(dialog.mappingChoice().currentText(), "Stripe");
    dialog.mappingChoice().setCurrentIndex(dialog.mappingChoice().findText("PayPal"));
    // Emitting activated, as a user's pick would, makes the dialog check the file against that
    // mapping.
    emit dialog.mappingChoice().activated(dialog.mappingChoice().currentIndex());
    // The status names the first missing column; the trailing comma shows that more follow.
    EXPECT_TRUE(dialog.status().startsWith("The file does not fit the mapping PayPal: it has no column Name,"))
        << dialog.status().toStdString();
}

} // namespace
} // namespace tv::test
