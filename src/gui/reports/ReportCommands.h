#pragma once

#include "core/reports/ReportKind.h"

#include <QObject>

class QMenu;
class QWidget;

namespace tv {

class MainServices;

// The commands of the "&Reports" menu: each refuses while a sale is being edited, asks for
// the period, builds the report with a busy cursor and shows it in the preview.
class ReportCommands : public QObject {
    Q_OBJECT
  public:
    ReportCommands(MainServices& services, QWidget* window);

    void addTo(QMenu* menu);
    void run(ReportKind kind);

  private:
    MainServices& m_services;
    QWidget* m_window;
};

} // namespace tv
