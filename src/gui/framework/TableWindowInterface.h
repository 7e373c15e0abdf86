#pragma once

#include <QString>

namespace tv {

class IniFile;

// What the main window needs of every table window. The window is a QWidget that also
// derives from this; the main window puts it into an MDI sub-window (its parentWidget()),
// which is what placement applies to. Closing the sub-window closes the window first: the
// window's closeEvent runs its close query ("Save Changes?") and ignores the event while the
// table is not back in browse state; the sub-window then stays open. To close
// itself, a window closes its sub-window (closing only the window leaves an empty frame).
class TableWindowInterface {
  public:
    virtual ~TableWindowInterface() = default;

    // The stored class name ("TUsersForm"), also the settings section of its placement.
    virtual QString windowClassName() const = 0;

    // Called once, after the window sits in its sub-window and before it is shown: restores
    // size, position, state and sort (from the desktop file when it belongs to one).
    virtual void restorePlacement() = 0;
    // Saving a desktop: the window now belongs to it, writes its placement into the
    // desktop's file and from then on no longer writes it into the settings on closing.
    virtual void saveIntoDesktop(IniFile& desktop) = 0;
    // Sets the caption to the record count ("%d Users").
    virtual void setCaptionToRecordCount() = 0;
    // The same from the rows the window has just counted, for a window just built.
    virtual void setCaptionToShownRows() = 0;
    // Button captions and colours from the settings.
    virtual void reapplyUserSettings() = 0;
    // Called once per run, after the placement of the window's first opening is restored.
    virtual void openingFirstTime() {}
    // Called after the first show when "Auto Open Data Views" is on.
    virtual void openInspectorOnOpen() = 0;

    // True when the window's table is in browse state (not editing or inserting).
    virtual bool isBrowsing() const = 0;
    // Starts adding a record as the Add command does.
    virtual void startAdding() = 0;
};

} // namespace tv
