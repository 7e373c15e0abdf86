#pragma once

#include "gui/framework/TableWindowInterface.h"
#include "gui/framework/TableWindowRegistry.h"

#include <QCloseEvent>
#include <QWidget>

// A table window of the smallest kind, registered as "TTestForm", that counts what the
// main window asks of it and can refuse to close as a window with an invalid record does.
class TestTableWindow : public QWidget, public tv::TableWindowInterface {
  public:
    static constexpr const char* ClassName = "TTestForm";
    static inline int created = 0;

    explicit TestTableWindow(const tv::TableWindowContext&) { ++created; }

    QString windowClassName() const override { return QLatin1String(ClassName); }
    void restorePlacement() override { ++placementsRestored; }
    void saveIntoDesktop(tv::IniFile&) override { ++desktopSaves; }
    void setCaptionToRecordCount() override { setWindowTitle(QStringLiteral("%1 Tests").arg(++captionsSet)); }
    void setCaptionToShownRows() override { setCaptionToRecordCount(); }
    void reapplyUserSettings() override { ++settingsApplied; }
    void openInspectorOnOpen() override { ++inspectorOpened; }
    bool isBrowsing() const override { return !editing; }
    void startAdding() override {
        ++addsStarted;
        editing = true;
    }

    bool editing = false;
    bool refuseClose = false;
    int placementsRestored = 0;
    int captionsSet = 0;
    int settingsApplied = 0;
    int inspectorOpened = 0;
    int addsStarted = 0;
    int desktopSaves = 0;

  protected:
    void closeEvent(QCloseEvent* event) override {
        if (refuseClose)
            event->ignore();
        else
            event->accept();
    }
};
