#include "core/maintenance/FileIntegrity.h"

#include "core/base/DbError.h"
#include "core/data/SqlNames.h"
#include "core/maintenance/IndexProof.h"
#include "core/maintenance/MaintenanceObserver.h"
#include "core/maintenance/SqliteFile.h"

#include <QFileInfo>
#include <atomic>
#include <mutex>
#include <thread>

namespace tv {

namespace {

// The checks, largest table first so that the two connections finish close together.
QStringList tablesBySize(const SqliteFile& db) {
    QStringList tables = db.column(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
    std::vector<std::pair<qint64, QString>> sized;
    for (const QString& table : tables) {
        qint64 rows = 0; // the largest row id stands for the size; a table without one goes last
        try {
            rows = db.column(QStringLiteral("SELECT max(rowid) FROM %1").arg(sql::quoted(table))).value(0).toLongLong();
        } catch (const DbError&) {
        }
        sized.emplace_back(rows, table);
    }
    std::stable_sort(sized.begin(), sized.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    tables.clear();
    for (const auto& [size, table] : sized)
        tables << table;
    return tables;
}

} // namespace

QStringList fileIntegrityProblems(const QString& database, const std::function<bool()>& cancelled) {
    // Each check looks all over the file: reading through a map of the whole file saves a read
    // call and a copy per page. Nothing else has the file open, so nothing shrinks it meanwhile.
    const QString mapWhole = QStringLiteral("PRAGMA mmap_size=%1").arg(QFileInfo(database).size());
    std::atomic<bool> stop = false;
    bool userCancelled = false;
    std::mutex lock;
    QStringList problems;
    const auto report = [&](const QStringList& lines) {
        const std::lock_guard<std::mutex> guard(lock);
        problems << lines;
    };

    QStringList tables;
    try {
        tables = tablesBySize(SqliteFile(database, SqliteFile::Mode::ReadOnly));
    } catch (const DbError& e) {
        return {e.message()};
    }
    // The tasks: a table's indexes, or (with no table) the quick check of the whole file. The
    // biggest table's indexes are shared by both connections and go first, the rest follow.
    struct Task {
        QString table;
        int part = 0;
        int parts = 1;
    };
    std::vector<Task> order;
    if (!tables.isEmpty()) {
        const QString biggest = tables.takeFirst();
        order.push_back({biggest, 0, 2});
        order.push_back({biggest, 1, 2});
    }
    order.emplace_back();
    for (const QString& table : tables)
        order.push_back({table});
    std::atomic<std::size_t> next = 0;

    const auto work = [&](const std::function<bool()>& interrupt) {
        try {
            SqliteFile db(database, SqliteFile::Mode::ReadOnly);
            db.setInterruptCheck(interrupt);
            db.exec(mapWhole);
            for (std::size_t task; (task = next++) < order.size() && !stop;) {
                const Task& todo = order[task];
                if (todo.table.isEmpty()) {
                    report(integrityProblems(db, {}, IntegrityDepth::Quick));
                    continue;
                }
                // Whatever stops the proof short, other than a stop, leaves the verdict to the full check.
                bool proven = false;
                try {
                    proven = indexesProvenSound(db, todo.table, todo.part, todo.parts);
                } catch (const DbError&) {
                    if (stop)
                        throw;
                }
                if (!proven)
                    report(integrityProblems(db, todo.table));
            }
        } catch (const DbError& e) {
            if (!stop)
                report({e.message()});
            stop = true;
        } catch (const std::exception& e) {
            report({QString::fromUtf8(e.what())});
            stop = true;
        }
    };
    std::thread second([&] { work([&stop] { return stop.load(); }); });
    work([&] {
        if (cancelled && cancelled())
            userCancelled = stop = true;
        return stop.load();
    });
    second.join();
    if (userCancelled)
        throw MaintenanceCancelled{};
    return problems;
}

} // namespace tv
