#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;

namespace tv {

class ListEditor;
class MainServices;
class SettingBindings;

// "&Email": the mailboxes, the connection time-out, sending and storing options and the
// automatic mail check.
class EmailOptionsPage : public QWidget {
    Q_OBJECT
  public:
    EmailOptionsPage(SettingBindings& bindings, MainServices& main, QWidget* parent = nullptr);

    ListEditor& mailboxes() { return *m_mailboxes; }

    // "..." and "use Default" act only while "Play Sound" is ticked.
    void pickSound();
    void useDefaultSound();
    QCheckBox& playSound() { return *m_playSound; }
    QLineEdit& soundFile() { return *m_sound; }

  private:
    void setUpMailboxes(MainServices& main);

    ListEditor* m_mailboxes;
    QCheckBox* m_playSound;
    QLineEdit* m_sound;
};

} // namespace tv
