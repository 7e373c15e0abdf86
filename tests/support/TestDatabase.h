#pragma once

#include "core/data/Database.h"
#include "core/data/TableStore.h"

#include <QTemporaryDir>
#include <QVariantMap>

namespace tv::test {

// Stores a row made of the given values in any database; returns the stored record.
Record addRecord(const Database& db, const QString& table, const QVariantMap& values);

// A database with every table in a temporary folder, and short ways to add and count rows.
class TestDatabase {
  public:
    TestDatabase();

    Database& db() { return m_db; }
    const QString& folder() const { return m_folder; }

    TableStore store(const QString& table) const;
    Record add(const QString& table, const QVariantMap& values) const; // returns the stored record
    qint64 count(const QString& table, const Filter& filter = {}) const;

  private:
    QTemporaryDir m_dir;
    QString m_folder;
    Database m_db;
};

} // namespace tv::test
