#pragma once

#include "core/base/HomeDirectory.h"
#include "core/base/IniFile.h"

#include <QStringList>
#include <optional>

namespace tv {

class Settings;

// The saved desktops: their names in the settings ("DeskTops"), the default one
// (DefaultDeskTop), the one now current, and one file per desktop in the home folder
// with a section per window, named by its class, holding that window's placement.
class DesktopStore {
  public:
    DesktopStore(const HomeDirectory& home, Settings& settings);

    // The whole list, "No Desktop" included where it stands.
    const QStringList& names() const;
    // The names that stand for a saved file ("No Desktop" left out).
    QStringList savedNames() const;
    bool contains(const QString& name) const;

    const QString& current() const { return m_current; }
    void setCurrent(const QString& name) { m_current = name; }
    QString defaultName() const;

    // Saving: the name becomes current and joins the list; with makeDefault it becomes the
    // default. Returns whether the name was new; when the list or the default changed,
    // writeList() is to follow.
    struct Recorded {
        bool isNew = false;
        bool listChanged = false;
    };
    Recorded recordSave(const QString& name, bool makeDefault);
    // An empty desktop file at the name's path; a save into it discards the old content.
    IniFile emptyFile(const QString& name) const;

    // The file of a listed desktop other than "No Desktop"; nullopt otherwise, also when
    // the file cannot be read. A listed desktop whose file is missing reads as an empty one.
    std::optional<IniFile> load(const QString& name) const;
    // The window class names of the order (the windows a desktop may hold, in the order a
    // desktop opens them) that have a section in the file.
    static QStringList windowsIn(const IniFile& file, const QStringList& order);

    // Deletes the desktop's file and takes it off the list; when it was current or the
    // default, "No Desktop" takes its place. Nothing is written to the settings file
    // until writeList(). False (and nothing changed) when the file cannot be deleted.
    bool remove(const QString& name);
    // Writes DefaultDeskTop and the "DeskTops" section, and the settings file to disk;
    // throws FileError.
    void writeList();

  private:
    HomeDirectory m_home;
    Settings& m_settings;
    QString m_current;
};

} // namespace tv
