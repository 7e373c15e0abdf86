#pragma once

#include "core/salesimport/SalesImport.h"
#include "core/salesimport/SavedMappings.h"

#include <QDialog>
#include <atomic>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QThread;

namespace tv {

class ColumnMappingTable;
class MainServices;

// "Import Sales": a payment service's export file, the mapping of its columns (built-in, saved,
// or guessed from its header and corrected here), a preview of its first sales as they would be
// stored, and the import itself on a worker thread that can be stopped with nothing stored.
class SalesImportDialog : public QDialog {
    Q_OBJECT
  public:
    SalesImportDialog(MainServices& main, QWidget* parent = nullptr);
    ~SalesImportDialog() override;

    static void open(MainServices& main, QWidget* parent);

    void loadFile(const QString& path);
    SalesMapping mapping() const; // as the window now shows it
    void preview();
    void startImport();
    bool importing() const { return m_thread != nullptr; }
    QString status() const;
    QTableWidget& previewTable() const { return *m_preview; }
    ColumnMappingTable& columnTable() const { return *m_columns; }
    QComboBox& mappingChoice() const { return *m_mappingChoice; }

  signals:
    void importFinished();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void chooseFile();
    void listMappings(const QString& select);
    void showMapping(int index);
    void saveMapping();
    void deleteMapping();
    SalesImport::Options options() const;
    void showRefusal(const QString& message);
    void showStatus(const QString& message);
    void finishImport();
    void setWorking(bool working);

    MainServices& m_main;
    SavedMappings m_saved;
    std::optional<SalesImport::SalesTable> m_table;
    SalesMapping m_guess;
    QLineEdit* m_file;
    QComboBox* m_mappingChoice;
    QPushButton* m_deleteMapping;
    QComboBox* m_product;
    QComboBox* m_fee;
    ColumnMappingTable* m_columns;
    QLineEdit* m_dateFormats;
    QComboBox* m_decimal;
    QComboBox* m_onlyWhere;
    QLineEdit* m_onlyWhereValues;
    QTableWidget* m_preview;
    QLabel* m_status;
    QProgressBar* m_progress;
    QPushButton* m_previewButton;
    QPushButton* m_importButton;
    QPushButton* m_stopButton;
    QThread* m_thread = nullptr;
    std::atomic<bool> m_stop = false;
    std::variant<SalesImport::Outcome, Refusal> m_result;
};

} // namespace tv
