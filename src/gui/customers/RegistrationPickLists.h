#pragma once

#include "core/base/Choice.h"
#include "gui/framework/RecordViewField.h"

#include <QVariant>
#include <map>
#include <vector>

class QWidget;

namespace tv {

class Cursor;
class DataModule;
class MainServices;
class RecordView;

// The pick-lists of a registration or upgrade inspector: each shows the looked-up text of the
// stored number, fills its entries when it drops down, and keeps closed (asking to add one, or
// asking for a product first) when there is nothing to pick from.
class RegistrationPickLists {
  public:
    RegistrationPickLists(DataModule& data, MainServices& main, Cursor& record, QWidget* window);

    void setView(RecordView* view) { m_view = view; }

    RecordViewField user() const;
    RecordViewField product() const;
    RecordViewField currency() const;
    RecordViewField fees() const;
    RecordViewField code() const;
    RecordViewField version(const QString& field) const;

    // The code text of a code number ("" for none).
    QString codeText(const QVariant& number) const;

  private:
    RecordViewField list(const QString& field,
                         std::function<QString(const QVariant&)> shown, std::function<Choices()> entries,
                         std::function<bool()> guard) const;
    // Asks to add a first row when the table is empty and nothing is shown; false keeps the list shut.
    bool offerFirst(const QString& field, const QString& table, const QString& question,
                    const char* windowClass) const;
    bool productChosen() const;
    QString lookup(const QString& table, const QString& key, const QVariant& value,
                   const QString& shown) const;

    DataModule& m_data;
    MainServices& m_main;
    Cursor& m_record;
    QWidget* m_window;
    RecordView* m_view = nullptr;
    mutable std::map<QString, std::vector<QVariant>> m_values; // per field: what each entry stands for
};

} // namespace tv
