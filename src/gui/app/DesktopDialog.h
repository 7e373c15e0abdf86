#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tv {

class MainServices;

// The "Desktop" dialog: names a desktop to save, or picks desktops to delete one by one.
class DesktopDialog : public QDialog {
    Q_OBJECT
  public:
    enum class Mode { Save, Delete };
    // Deletes a desktop; false when it could not be deleted (the caller said why).
    using DeleteDesktop = std::function<bool(const QString& name)>;

    // names: the desktop list; selected: the entry first shown in delete mode.
    DesktopDialog(Mode mode, const QStringList& names, const QString& selected, MainServices& main,
                  QWidget* parent = nullptr);

    void setDeleteAction(DeleteDesktop action) { m_delete = std::move(action); }

    QString name() const;
    bool makeDefault() const;
    bool deletedAny() const { return m_deletedAny; }

    QLineEdit& nameField() { return *m_name; }
    QCheckBox& makeDefaultBox() { return *m_makeDefault; }
    QComboBox& desktopList() { return *m_list; }
    void saveClicked();
    void deleteClicked();

  private:
    QStringList m_names;
    QLineEdit* m_name;
    QCheckBox* m_makeDefault;
    QComboBox* m_list;
    DeleteDesktop m_delete;
    bool m_deletedAny = false;
};

} // namespace tv
