#pragma once

#include "core/base/SettingKey.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QSpinBox;

namespace tv {

class ColorButton;
class Settings;

// The controls of the settings window that each show one setting: filled from the settings
// when the window opens, compared with them for the change test, and written back by Save.
class SettingBindings {
  public:
    void add(SettingKey key, QCheckBox* box);
    void add(SettingKey key, QSpinBox* spin);
    void add(SettingKey key, QLineEdit* field);
    void add(SettingKey key, ColorButton* colour);

    void load(const Settings& settings);
    // Whether any control shows another value than the settings hold; keys listed in
    // ignored are left out (the change test passes over a few).
    bool differs(const Settings& settings, const std::vector<SettingKey>& ignored = {}) const;
    void store(Settings& settings) const;

  private:
    struct Binding {
        SettingKey key;
        std::function<QVariant()> shown;
        std::function<void(const QVariant&)> show;
    };
    static QVariant stored(const Settings& settings, SettingKey key);

    std::vector<Binding> m_bindings;
};

} // namespace tv
