/*
 * Turns a home folder path into the absolute paths of everything kept there, each built by file()
 * as the cleaned home path, a '/', and a fixed name. resolve() settles which folder is home,
 * desktopFile() makes a user's desktop name into a file name inside it, and ensureFolders()
 * creates the folders the program needs before use.
 */
#include "core/base/HomeDirectory.h"

#include "core/base/FileError.h"
#include "core/base/StringRes.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tv {

namespace {

constexpr QLatin1String DataFolder{"Data"};
constexpr QLatin1String AttachmentsFolder{"Attachments"};
constexpr QLatin1String LogsFolder{"Logs"};
constexpr QLatin1String ParsersFolder{"Parsers"};
constexpr QLatin1String ProgramName{"Tallyvane"};
constexpr QLatin1String SettingsExtension{".INI"};
constexpr QLatin1String ColorsFileName{"Colors.txt"};
constexpr QLatin1String KeyExtension{".key"};
constexpr QLatin1String LockExtension{".lock"};
constexpr QLatin1String HomeVariable{"TALLYVANE_HOME"};

} // namespace

// The path is made absolute against the current working directory and cleaned once here, so every
// path file() builds is absolute with no "." or ".." parts and no doubled or trailing separator.
HomeDirectory::HomeDirectory(const QString& path) : m_path(QDir::cleanPath(QDir(path).absolutePath())) {}

HomeDirectory HomeDirectory::resolve(const QString& homeArgument, const QString& executableDir) {
    if (!homeArgument.isEmpty())
        return HomeDirectory(homeArgument);
    const QString fromEnvironment = qEnvironmentVariable(HomeVariable.data());
    if (!fromEnvironment.isEmpty())
        return HomeDirectory(fromEnvironment);
    const HomeDirectory beside(executableDir);
    // The executable's folder counts as home only when it already holds the Data folder or the
    // settings file; an empty folder beside the program falls through to the per-user location.
    if (QFileInfo(beside.dataDir()).isDir() || QFileInfo::exists(beside.settingsFile()))
        return beside;
    // The same folder AppDataLocation gives an application named Tallyvane, without
    // depending on the name the running QCoreApplication happens to carry.
    const QString userData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return HomeDirectory(userData + QLatin1Char('/') + ProgramName);
}

QString HomeDirectory::file(const QString& name) const {
    return m_path + QLatin1Char('/') + name;
}

QString HomeDirectory::dataDir() const {
    return file(DataFolder);
}

QString HomeDirectory::attachmentsDir() const {
    return file(AttachmentsFolder);
}

QString HomeDirectory::logsDir() const {
    return file(LogsFolder);
}

QString HomeDirectory::parsersDir() const {
    return file(ParsersFolder);
}

QString HomeDirectory::settingsFile() const {
    return file(QString(ProgramName) + SettingsExtension);
}

QString HomeDirectory::colorsFile() const {
    return file(ColorsFileName);
}

QString HomeDirectory::keyFile() const {
    return file(QString(ProgramName) + KeyExtension);
}

QString HomeDirectory::lockFile() const {
    return file(QString(ProgramName) + LockExtension);
}

QString HomeDirectory::desktopFile(const QString& desktopName) const {
    QString name = desktopName;
    // Control characters and the characters that separate paths or are barred from Windows file
    // names become '_', so "a/b:c" gives "a_b_c.INI" and the file cannot leave the home folder.
    for (QChar& c : name) {
        if (c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    // An empty name, "." or ".." would name no file or a folder reference, so '_' is put in front:
    // "" gives "_.INI".
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name.prepend(QLatin1Char('_'));
    // A desktop called like the program would overwrite the settings file.
    if (name.compare(ProgramName, Qt::CaseInsensitive) == 0)
        name.append(QLatin1Char('_'));
    // The name is matched case-insensitively, so "tallyvane" becomes "tallyvane_.INI".
    return file(name + SettingsExtension);
}

void HomeDirectory::ensureFolders() const {
    // The folders are made in this order and the first failure throws, leaving any made before it
    // in place; the Parsers folder is not created here.
    for (const QString& folder : {dataDir(), attachmentsDir(), logsDir()}) {
        if (!QDir().mkpath(folder))
            throw FileError(QString(StringRes::CannotCreateFolder).arg(QDir::toNativeSeparators(folder)));
    }
}

} // namespace tv
