#pragma once

#include "core/base/SettingKey.h"

#include <QWidget>
#include <vector>

class QComboBox;

namespace tv {

class ColorButton;
class SettingBindings;
class Settings;

// "Colo&rs": the merge-field delimiters and colour, the grid and record-view colours.
class ColorsPage : public QWidget {
    Q_OBJECT
  public:
    ColorsPage(SettingBindings& bindings, const Settings& settings, const QStringList& customColours,
               QWidget* parent = nullptr);

    // The eight grid and record-view colours (the change test and the colours-changed flag).
    static const std::vector<SettingKey>& windowColourKeys();

    void storeDelimiters(Settings& settings) const;
    QComboBox& delimiters() { return *m_delimiters; }
    ColorButton& button(SettingKey key);
    void resetToProgramDefaults();
    void resetToSystemDefaults();

  private:
    const Settings& m_settings;
    QComboBox* m_delimiters;
    struct Control {
        SettingKey key;
        ColorButton* button;
        int systemDefault; // 0: kept by "Reset Colors (Windows Default)"
    };
    std::vector<Control> m_buttons;
};

} // namespace tv
