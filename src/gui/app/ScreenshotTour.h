#pragma once

#include <QObject>
#include <QStringList>
#include <deque>
#include <functional>

class QWidget;

namespace tv {

class MainWindow;

// Pictures for the documentation: once the program has started, saves the main window, then
// the main window with each available table window open at work (its record view open; the
// registrations also with an upgrade), as PNG files, and ends the program.
class ScreenshotTour : public QObject {
    Q_OBJECT
  public:
    ScreenshotTour(MainWindow& window, const QString& directory);

  private:
    struct Shot {
        QString className;
        QString fileName;
        std::function<void(QWidget*)> pose; // puts the opened window into the state shown
    };

    void start();
    void next();
    void save(const QString& name);

    MainWindow& m_window;
    QString m_directory;
    std::deque<Shot> m_shots; // still to take
    QString m_shown;          // the table window open now
    QString m_shownFile;
};

} // namespace tv
