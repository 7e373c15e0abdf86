#pragma once

#include <QObject>
#include <QStringList>

namespace tv {

class MainWindow;

// Pictures for the documentation: once the program has started, saves the main window,
// then the main window with each available table window open, as PNG files, and ends
// the program.
class ScreenshotTour : public QObject {
    Q_OBJECT
  public:
    ScreenshotTour(MainWindow& window, const QString& directory);

  private:
    void start();
    void next();
    void save(const QString& name);

    MainWindow& m_window;
    QString m_directory;
    QStringList m_pending; // table windows still to show
    QString m_shown;       // the table window open now
};

} // namespace tv
