#pragma once

#include "core/base/Refusal.h"
#include "core/data/Database.h"
#include "core/data/Record.h"

#include <optional>

namespace tv {

// Rules about products and their versions that windows and other parts share.
namespace ProductRules {

// What goes when a product is deleted (besides its versions).
struct Dependents {
    qint64 registrations = 0;
    qint64 codes = 0;   // assigned and free alike
    qint64 replies = 0; // reply templates
};

Dependents dependents(const Database& db, const QString& productNum);

// "Delete Name?" followed by a line per kind of dependent record, registrations first.
QString deleteQuestion(const QString& productName, const Dependents& dependents);

// Deletes the product with its registrations (each with its upgrades), codes, reply templates
// and versions; bugs and requests stay. One transaction: all of it or nothing.
void deleteWithDependents(Database& db, const QString& productNum, const QVariant& productIndex);

// Finds or adds the Versions row (ProductIndex, Version) of the product's current version and
// copies Price, UpgradePrice and, when set, ReleaseDate into it. Its VersionNum, or nothing when
// the engine refused the row (the row is then left as it was).
std::optional<int> writeCurrentVersion(Database& db, const Record& product);

// Stores a product together with its current version's row, in one transaction: a new product
// is inserted first, as the row needs its ProductIndex, then points at the row. The record comes
// back as stored, with its ProductIndex and VersionNum. A product that takes signed keys gets its
// key pair with its first such save, and a stored pair is never replaced. Refused for a key
// edition outside 1 to 65535; throws DbError, and then nothing of it is stored.
std::optional<Refusal> save(Database& db, Record& product, bool isNew);

// Stores a version row of a product as the versions window edits it; the record comes back as
// stored. Refused when the product already has a version of that text.
std::optional<Refusal> saveVersion(Database& db, Record& version, bool isNew);

// Sets ProductName of every registration that carries the old name (letter case aside).
int renameInRegistrations(Database& db, const QString& oldName, const QString& newName);

// Up to four digits, optionally the decimal separator and up to two digits.
QString priceMask(const QString& decimalPiece);

} // namespace ProductRules

} // namespace tv
