#pragma once

#include <QString>

namespace tv {

// The folder that holds everything the program keeps: tables, settings,
// desktops, logs, attachments and parser files.
class HomeDirectory {
  public:
    explicit HomeDirectory(const QString& path);

    // In this order: the --home argument (empty when not given), the TALLYVANE_HOME
    // environment variable, the executable's folder when it already holds Data/ or
    // the settings file (a portable install), else the per-user data folder.
    static HomeDirectory resolve(const QString& homeArgument, const QString& executableDir);

    // Absolute paths; folders are given without a trailing separator.
    const QString& path() const { return m_path; }
    QString dataDir() const;
    QString attachmentsDir() const;
    QString logsDir() const;
    QString parsersDir() const;
    QString settingsFile() const;
    QString colorsFile() const;
    QString keyFile() const; // the owner-only key of the stored mail passwords
    QString lockFile() const; // see HomeLock
    // The file of a saved desktop. The name is the user's own text, so it is kept
    // to a plain file name inside the home folder and never names the settings file.
    QString desktopFile(const QString& desktopName) const;

    // Creates Data/, Attachments/ and Logs/ with any missing parents. Throws FileError
    // naming the folder that could not be made.
    void ensureFolders() const;

  private:
    QString file(const QString& name) const;

    QString m_path;
};

} // namespace tv
