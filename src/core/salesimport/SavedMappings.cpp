/*
 * Combines the built-in sales mappings with the user's own, which are kept as sections of one INI
 * file in the home's data folder. Every operation reads that file afresh through load, so nothing
 * is cached between calls. save and remove each load the file, change one section and write the
 * whole file back. Built-in names are reserved: they are skipped when reading and refused when
 * saving.
 */
#include "core/salesimport/SavedMappings.h"

#include "core/base/StringRes.h"
#include "core/salesimport/BuiltInMappings.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace tv {

SavedMappings::SavedMappings(const HomeDirectory& home)
    : m_path(QDir(home.dataDir()).filePath(QStringLiteral("SalesMappings.ini"))) {}

IniFile SavedMappings::load() const {
    IniFile file;
    file.load(m_path);
    return file;
}

std::vector<SalesMapping> SavedMappings::all() const {
    std::vector<SalesMapping> mappings = builtInMappings();
    const IniFile file = load();
    QStringList names = file.sections();
    names.sort(Qt::CaseInsensitive);
    // Sections whose name matches a built-in are skipped, so a stray section in the file can never
    // add a second mapping under a built-in's name.
    for (const QString& name : names)
        if (!isBuiltIn(name))
            mappings.push_back(MappingFile::read(file, name));
    return mappings;
}

std::optional<SalesMapping> SavedMappings::named(const QString& name) const {
    // The query is trimmed and compared without case, so " retail " finds a mapping stored as
    // "Retail"; stored names are compared as they are.
    for (const SalesMapping& mapping : all())
        if (mapping.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return mapping;
    return std::nullopt;
}

bool SavedMappings::isBuiltIn(const QString& name) const {
    const auto& builtIn = builtInMappings();
    return std::any_of(builtIn.begin(), builtIn.end(), [&](const SalesMapping& m) {
        return m.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0;
    });
}

std::optional<Refusal> SavedMappings::save(const SalesMapping& mapping) {
    if (mapping.name.trimmed().isEmpty())
        return Refusal{{}, StringRes::FieldRequired};
    if (isBuiltIn(mapping.name))
        return Refusal{{}, QString(StringRes::SalesBuiltInMappingName).arg(mapping.name)};
    // The data folder is made first, since the file may be written here before anything else has
    // created it.
    QDir().mkpath(QFileInfo(m_path).path());
    IniFile file = load();
    MappingFile::write(file, mapping);
    file.save();
    return std::nullopt;
}

void SavedMappings::remove(const QString& name) {
    IniFile file = load();
    file.eraseSection(name);
    file.save();
}

} // namespace tv
