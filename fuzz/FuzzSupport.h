#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace tv {
class Database;
}

// What the fuzz targets share: one temporary folder and one database for the whole run.
namespace tv::fuzz {

QByteArray bytes(const uint8_t* data, size_t size);

// The application object that formatted text needs, on the offscreen platform.
void startApplication(int* argc, char*** argv);

// Removed when the run ends.
const QString& workFolder();
// Writes content to a file of that name in the work folder; its path.
QString writeWorkFile(const QString& name, const QByteArray& content);

// Every table created, in the work folder.
Database& database();
// Between inputs, so that the database stays small and unique keys stay free.
void emptyTables(std::initializer_list<const char*> tables);

// Stops the run with a finding; libFuzzer saves the input.
[[noreturn]] void finding(const char* what);

} // namespace tv::fuzz
