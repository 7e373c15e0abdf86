#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <map>
#include <set>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace tv {

class IniFile;
class MainServices;
class TableWindowInterface;

// The table windows open in the main window's MDI area, at most one per class name, and
// the rule by which they open: created on first use, brought to the front afterwards.
class TableWindows : public QObject {
    Q_OBJECT
  public:
    TableWindows(QMdiArea& area, MainServices& main);

    // Opens or brings to the front; see MainServices::openTableWindow. A window opened
    // with a desktop file belongs to that desktop.
    QWidget* open(const QString& className, bool startAdding, IniFile* desktop = nullptr);
    QWidget* find(const QString& className) const;
    bool close(const QString& className);
    bool closeAll();
    QStringList openClassNames() const;
    // Every open window joins the desktop and writes its placement into its file.
    void saveIntoDesktop(IniFile& desktop);

    void resetRecordCounts();
    void reapplyUserSettings();

  private:
    QMdiSubWindow* frameOf(const QString& className) const;
    QWidget* create(const QString& className, IniFile* desktop);
    void bringToFront(QMdiSubWindow* frame);
    template <typename Action> void forEachWindow(Action action);

    QMdiArea& m_area;
    MainServices& m_main;
    std::map<QString, QPointer<QMdiSubWindow>> m_frames;
    std::set<QString> m_openedBefore; // class names opened since start-up
};

} // namespace tv
