/*
 * Shared helpers for the fuzz targets: they turn input bytes into a QByteArray, start one
 * offscreen GUI application, and provide one work folder and one database, each made by a
 * function-local static on first use and kept for the whole run. The database is opened inside the
 * folder after the folder exists, so it is destroyed before the folder is removed at exit. finding
 * prints and aborts, which libFuzzer treats as a crash.
 */
#include "FuzzSupport.h"

#include "core/data/Database.h"
#include "core/data/TableSetup.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace tv::fuzz {

QByteArray bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

void startApplication(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static, so only the first call constructs it; the platform must be set before that.
    static QGuiApplication application(*argc, *argv);
}

const QString& workFolder() {
    // In memory when the system offers it: the store syncs every write.
    static QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists()
                                    ? QStringLiteral("/dev/shm/tallyvane-fuzz-XXXXXX")
                                    : QDir::tempPath() + QStringLiteral("/tallyvane-fuzz-XXXXXX"));
    static const QString path = folder.path();
    return path;
}

QString writeWorkFile(const QString& name, const QByteArray& content) {
    const QString path = workFolder() + QLatin1Char('/') + name;
    QFile file(path);
    // A failed open counts as a finding, and so does a short write.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        finding("cannot write the work file");
    return path;
}

Database& database() {
    static const std::unique_ptr<Database> db = [] {
        auto opened = std::make_unique<Database>(databaseFile(workFolder()));
        prepareTables(*opened);
        return opened;
    }();
    return *db;
}

void emptyTables(std::initializer_list<const char*> tables) {
    for (const char* table : tables)
        database().emptyTable(QString::fromLatin1(table));
}

void finding(const char* what) {
    std::fprintf(stderr, "finding: %s\n", what);
    std::abort();
}

} // namespace tv::fuzz
