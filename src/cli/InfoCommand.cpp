/*
 * For each table in schema::allTables order, prints one tab-separated line with the name, the
 * table version stored in the database and the record count.
 */
#include "cli/CliCommand.h"
#include "cli/OpenedHome.h"
#include "core/data/Schema.h"

namespace tv::cli {
namespace {

int info(Context& context) {
    requireNoMoreArgs(context.args);
    OpenedHome opened(context);
    Database& db = opened.data().database();
    for (const TableDef& def : schema::allTables())
        context.out << def.name << '\t' << db.tableVersion(def.name) << '\t' << db.count(def.name) << '\n';
    return 0;
}

const Registration registration(QStringLiteral("info"), QStringLiteral("info"), info);

} // namespace
} // namespace tv::cli
