/*
 * Manages named desktops. The list of names lives in the settings' desktop list, and each
 * desktop's content lives in an IniFile at the home's path for that name. The store also tracks
 * the current desktop, which starts as the default named in the settings. recordSave and remove
 * change the list, the default and the current name. writeList writes the list and saves the
 * settings.
 */
#include "core/base/DesktopStore.h"

#include "core/base/FileError.h"
#include "core/base/Settings.h"
#include "core/base/StringRes.h"

#include <QFile>

namespace tv {

DesktopStore::DesktopStore(const HomeDirectory& home, Settings& settings)
    : m_home(home), m_settings(settings), m_current(defaultName()) {}

const QStringList& DesktopStore::names() const {
    return m_settings.desktops().names();
}

QStringList DesktopStore::savedNames() const {
    QStringList saved = names();
    // The NoDesktop entry is among the names but has no saved file, so it is left out here.
    saved.removeAll(StringRes::NoDesktop);
    return saved;
}

bool DesktopStore::contains(const QString& name) const {
    return m_settings.desktops().contains(name);
}

QString DesktopStore::defaultName() const {
    return m_settings.textValue(SettingKey::DefaultDeskTop);
}

DesktopStore::Recorded DesktopStore::recordSave(const QString& name, bool makeDefault) {
    m_current = name;
    const bool isNew = m_settings.desktops().add(name);
    if (makeDefault)
        m_settings.setText(SettingKey::DefaultDeskTop, name);
    // The second flag reports whether the list or the default changed. Saving an existing desktop
    // again without makeDefault gives {false, false}, although it still becomes current.
    return {isNew, isNew || makeDefault};
}

IniFile DesktopStore::emptyFile(const QString& name) const {
    IniFile file;
    file.setPath(m_home.desktopFile(name));
    return file;
}

std::optional<IniFile> DesktopStore::load(const QString& name) const {
    // A missing or unreadable file gives nullopt just as an unknown name does.
    if (name == StringRes::NoDesktop || !contains(name))
        return std::nullopt;
    IniFile file;
    try {
        file.load(m_home.desktopFile(name));
    } catch (const FileError&) {
        return std::nullopt;
    }
    return file;
}

QStringList DesktopStore::windowsIn(const IniFile& file, const QStringList& order) {
    QStringList windows;
    for (const QString& className : order) {
        if (file.hasSection(className))
            windows << className;
    }
    return windows;
}

bool DesktopStore::remove(const QString& name) {
    const QString path = m_home.desktopFile(name);
    // An absent file counts as removed. Only a failed delete returns early, leaving the name, the
    // current desktop and the default untouched.
    if (QFile::exists(path) && !QFile::remove(path))
        return false;
    // Names are compared ignoring case, so "Work" and "work" are the same desktop here.
    if (m_current.compare(name, Qt::CaseInsensitive) == 0)
        m_current = StringRes::NoDesktop;
    if (defaultName().compare(name, Qt::CaseInsensitive) == 0)
        m_settings.setText(SettingKey::DefaultDeskTop, StringRes::NoDesktop);
    m_settings.desktops().remove(name);
    return true;
}

void DesktopStore::writeList() {
    m_settings.writeDesktops();
    m_settings.save();
}

} // namespace tv
