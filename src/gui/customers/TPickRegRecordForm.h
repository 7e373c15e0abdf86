#pragma once

#include <QDialog>
#include <memory>

class QTableView;

namespace tv {

class Cursor;
class DataModule;
class GridModel;

// Which registration an upgrade from an order belongs to, when the customer holds several of
// the product: a grid over the registrations cursor as the caller restricted it.
class TPickRegRecordForm : public QDialog {
    Q_OBJECT
  public:
    explicit TPickRegRecordForm(DataModule& data, QWidget* parent = nullptr);
    // Over another cursor of the registrations (the order review restricts its own).
    TPickRegRecordForm(DataModule& data, Cursor& registrations, QWidget* parent = nullptr);
    ~TPickRegRecordForm() override;

    QTableView& grid() const { return *m_grid; }
    void accept() override; // the chosen row becomes the cursor's current registration

    // True for Ok, with the chosen registration current.
    static bool pick(DataModule& data, QWidget* parent);
    static bool pick(DataModule& data, Cursor& registrations, QWidget* parent);

  private:
    Cursor& m_registrations;
    std::unique_ptr<GridModel> m_model;
    QTableView* m_grid;
};

} // namespace tv
