#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;

namespace tv {

class SettingBindings;

// "&Email": the connection time-out, sending options and the automatic mail check.
class EmailOptionsPage : public QWidget {
    Q_OBJECT
  public:
    explicit EmailOptionsPage(SettingBindings& bindings, QWidget* parent = nullptr);

    // "..." and "use Default" act only while "Play Sound" is ticked.
    void pickSound();
    void useDefaultSound();
    QCheckBox& playSound() { return *m_playSound; }
    QLineEdit& soundFile() { return *m_sound; }

  private:
    QCheckBox* m_playSound;
    QLineEdit* m_sound;
};

} // namespace tv
