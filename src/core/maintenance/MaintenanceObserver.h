#pragma once

#include <QStringList>
#include <functional>

namespace tv {

// What a repair, backup or restore tells whoever watches it. The calls come from the thread
// the job runs on; any member may be left empty.
struct MaintenanceObserver {
    std::function<void(int percent)> progress;
    std::function<void(const QString& text)> status;
    std::function<void(int table)> tableDone; // index into maintenanceTables()
    std::function<void(const QString& line)> errorLine;
    std::function<bool()> cancelRequested;

    void setProgress(int percent) const {
        if (progress)
            progress(percent);
    }
    void setStatus(const QString& text) const {
        if (status)
            status(text);
    }
    void markTable(int table) const {
        if (tableDone)
            tableDone(table);
    }
    void addError(const QString& line) const {
        if (errorLine)
            errorLine(line);
    }
    bool cancelled() const { return cancelRequested && cancelRequested(); }
};

// How a job ended. A job that did not complete changed nothing.
struct MaintenanceResult {
    bool completed = false;
    bool cancelled = false;
    QStringList errors; // the error page's lines, also those that stopped the job
    QStringList notes;  // what the user should know besides (passwords to enter again, repairs)
};

} // namespace tv

namespace tv {

// Thrown inside a job when the observer asked it to stop; the job catches it and undoes.
struct MaintenanceCancelled {};

} // namespace tv
