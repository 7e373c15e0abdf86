#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;

namespace tv {

class Settings;

// The tips: one at a time with "Tip #n", next and previous, and the "Show Tips on
// Startup" check box, which is stored in the settings the moment the dialog closes.
class TipsDialog : public QDialog {
    Q_OBJECT
  public:
    TipsDialog(Settings& settings, int firstTip, QWidget* parent = nullptr);

    static int tipCount();
    int currentTip() const { return m_tip; } // 1-based
    void showTip(int number);                // wraps around at both ends

  private:
    void storeShowTips();

    Settings& m_settings;
    int m_tip = 1;
    QLabel* m_number;
    QLabel* m_text;
    QCheckBox* m_showOnStartup;
};

} // namespace tv
