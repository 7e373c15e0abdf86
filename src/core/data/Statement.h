#pragma once

#include <QByteArray>
#include <QVariant>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tv {

class StatementCache;

// One prepared SQL statement. Values are always bound, never spliced into the text.
// Column values come back as the SQLite storage type (qint64, double, QString, QByteArray
// or a null QVariant); FieldCodec turns them into field values.
class Statement {
  public:
    // Taken from the connection's cache, and handed back to it when done.
    Statement(sqlite3* db, std::shared_ptr<StatementCache> cache, const QString& sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;

    Statement& bind(int position, const QVariant& value); // 1-based
    Statement& bindAll(const QVariantList& values);       // from position 1
    bool step();                                          // true while a row is there
    void run();                                           // steps to the end
    void reset();

    int columnCount() const;
    QVariant column(int index) const; // 0-based
    bool columnIsNull(int index) const;
    qint64 columnInt(int index) const;
    double columnDouble(int index) const;
    QString columnText(int index) const;

  private:
    // Keeps a bound text or blob alive until it is bound anew or the statement is reset, so
    // SQLite reads it in place: a mail of 100 MB is not copied once more to be stored.
    const QByteArray& keep(int position, QByteArray bytes);

    sqlite3* m_db;
    std::shared_ptr<StatementCache> m_cache;
    QByteArray m_sql;
    sqlite3_stmt* m_stmt = nullptr;
    std::vector<QByteArray> m_bound; // by position
};

} // namespace tv
