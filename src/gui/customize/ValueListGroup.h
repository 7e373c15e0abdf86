#pragma once

#include "core/base/SettingKey.h"

#include <QGroupBox>
#include <vector>

class QComboBox;

namespace tv {

class Cursor;
class ListEditor;
class Settings;

// One of the tracker's value lists on "&Bugs": a category choice, the list of the category's
// values and the default a new issue gets in that category.
class ValueListGroup : public QGroupBox {
    Q_OBJECT
  public:
    struct Category {
        QString caption;
        SettingKey defaultKey;
    };

    ValueListGroup(Cursor& values, const QString& title, const QString& defaultCaption,
                   std::vector<Category> categories, const Settings& settings, QWidget* parent = nullptr);
    ~ValueListGroup() override;

    void chooseCategory(int category); // 0-based
    void chooseDefault(int index);
    bool defaultsDiffer(const Settings& settings) const;
    void storeDefaults(Settings& settings) const;

    ListEditor& list() { return *m_list; }
    QComboBox& category() { return *m_category; }
    QComboBox& defaultChoice() { return *m_default; }

  private:
    void listDefaults();
    int type() const; // of the chosen category, counted from 1

    Cursor& m_values;
    std::vector<Category> m_categories;
    std::vector<int> m_defaults; // IndexNum per category
    QComboBox* m_category;
    ListEditor* m_list;
    QComboBox* m_default;
    int m_deleting = 0;
};

} // namespace tv
