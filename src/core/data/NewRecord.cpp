/*
 * Builds a new record's starting values by walking the table's fields in order. Fields without a
 * default are left out. Fixed values are copied, settings are read by field type, and the date
 * comes from the caller.
 */
#include "core/data/NewRecord.h"

#include "core/base/Settings.h"

namespace tv {

std::vector<std::pair<QString, QVariant>> newRecordValues(const TableDef& def, const Settings& settings,
                                                          const QDate& today) {
    std::vector<std::pair<QString, QVariant>> values;
    for (const FieldDef& field : def.fields) {
        switch (field.initial.kind) {
        case FieldDefault::Kind::None:
            break;
        case FieldDefault::Kind::Value:
            values.emplace_back(field.name, field.initial.value);
            break;
        // Only String fields read the setting as text. Every other type, dates included, reads it
        // as an integer.
        case FieldDefault::Kind::Setting:
            values.emplace_back(field.name, field.type == FieldType::String
                                                ? QVariant(settings.textValue(field.initial.setting))
                                                : QVariant(settings.intValue(field.initial.setting)));
            break;
        case FieldDefault::Kind::Today:
            values.emplace_back(field.name, today);
            break;
        }
    }
    return values;
}

} // namespace tv
