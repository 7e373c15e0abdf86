#pragma once

// Timing shared by the benchmark programs: medians of repeated runs, the baseline of plain
// SQLite running given queries through its C API, the process's memory, and goal lines.
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cstdio>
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

// Plain SQLite running given queries through its C API and reading every column of every row
// as text, on a connection of its own.
class RawQueries {
  public:
    RawQueries(const QString& databaseFile, QStringList queries) : m_queries(std::move(queries)) {
        sqlite3_open_v2(databaseFile.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
    }
    ~RawQueries() { sqlite3_close(m_db); }
    RawQueries(const RawQueries&) = delete;
    RawQueries& operator=(const RawQueries&) = delete;

    double runMs() {
        QElapsedTimer timer;
        timer.start();
        for (const QString& sql : m_queries) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr);
            while (sqlite3_step(st) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(st); ++c)
                    sqlite3_column_text(st, c);
            }
            sqlite3_finalize(st);
        }
        return timer.nsecsElapsed() / 1e6;
    }

  private:
    sqlite3* m_db = nullptr;
    QStringList m_queries;
};

// Median time of running the queries back to back.
inline double rawQueriesMs(const QString& databaseFile, const QStringList& queries, int repeats) {
    RawQueries raw(databaseFile, queries);
    return medianMs(repeats, [&] { raw.runMs(); });
}

// A memory figure of this process from /proc/self/status ("VmRSS", "VmHWM"), in KB.
inline qint64 processKb(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// One goal line: what is measured, the value, and whether it is within the limit.
inline void printGoal(const char* what, double value, double limit) {
    std::printf("  %-64s %6.3f  %s\n", what, value, value <= limit ? "met" : "missed");
}

} // namespace tv::bench
