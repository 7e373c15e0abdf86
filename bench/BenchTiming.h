#pragma once

// Timing shared by the benchmark programs: medians of repeated runs, and the baseline of
// plain SQLite running given queries through its C API.
#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <sqlite3.h>
#include <vector>

namespace tv::bench {

template <typename F> double medianMs(int repeats, F&& work) {
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Median time of running every query and reading every column of every row as text.
inline double rawQueriesMs(const QString& databaseFile, const QStringList& queries, int repeats) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(databaseFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const double ms = medianMs(repeats, [&] {
        for (const QString& sql : queries) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr);
            while (sqlite3_step(st) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(st); ++c)
                    sqlite3_column_text(st, c);
            }
            sqlite3_finalize(st);
        }
    });
    sqlite3_close(db);
    return ms;
}

} // namespace tv::bench
