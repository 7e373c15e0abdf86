/*
 * Keeps a list of bindings, each a setting key with a getter and a setter closure on one control.
 * load pushes each stored value into its control, differs compares what the controls show with the
 * stored values, and store writes them back. The setting's declared type, from settingDef, picks
 * the Settings accessor both ways, so a control's QVariant must convert to that type.
 */
#include "gui/customize/SettingBindings.h"

#include "core/base/Settings.h"
#include "gui/customize/ColorButton.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <algorithm>

namespace tv {

void SettingBindings::add(SettingKey key, QCheckBox* box) {
    // The closures keep the raw control pointer, so each control must outlive this object.
    m_bindings.push_back({key, [box] { return QVariant(box->isChecked()); },
                          [box](const QVariant& value) { box->setChecked(value.toBool()); }});
}

void SettingBindings::add(SettingKey key, QSpinBox* spin) {
    m_bindings.push_back({key, [spin] { return QVariant(spin->value()); },
                          [spin](const QVariant& value) { spin->setValue(value.toInt()); }});
}

void SettingBindings::add(SettingKey key, QLineEdit* field) {
    m_bindings.push_back({key, [field] { return QVariant(field->text()); },
                          [field](const QVariant& value) { field->setText(value.toString()); }});
}

void SettingBindings::add(SettingKey key, ColorButton* colour) {
    m_bindings.push_back({key, [colour] { return QVariant(colour->stored()); },
                          [colour](const QVariant& value) { colour->setStored(value.toInt()); }});
}

// Reads a setting through the accessor of its declared type, so the QVariant holds a bool, an int
// or a string; Colour settings are read as int, matching ColorButton::stored.
QVariant SettingBindings::stored(const Settings& settings, SettingKey key) {
    switch (settingDef(key).kind.type) {
    case SettingType::Bool:
        return settings.boolValue(key);
    case SettingType::Integer:
    case SettingType::Colour:
        return settings.intValue(key);
    case SettingType::Text:
        break;
    }
    return settings.textValue(key);
}

void SettingBindings::load(const Settings& settings) {
    for (const Binding& binding : m_bindings)
        binding.show(stored(settings, binding.key));
}

bool SettingBindings::differs(const Settings& settings, const std::vector<SettingKey>& ignored) const {
    // Stops at the first binding not in ignored whose shown value differs from the stored one; a
    // spin box showing 5 against a stored int 5 counts as equal.
    return std::any_of(m_bindings.begin(), m_bindings.end(), [&](const Binding& binding) {
        return std::find(ignored.begin(), ignored.end(), binding.key) == ignored.end() &&
               binding.shown() != stored(settings, binding.key);
    });
}

void SettingBindings::store(Settings& settings) const {
    for (const Binding& binding : m_bindings) {
        const QVariant value = binding.shown();
        switch (settingDef(binding.key).kind.type) {
        case SettingType::Bool:
            settings.setBool(binding.key, value.toBool());
            break;
        case SettingType::Integer:
        case SettingType::Colour:
            settings.setInt(binding.key, value.toInt());
            break;
        case SettingType::Text:
            settings.setText(binding.key, value.toString());
            break;
        }
    }
}

} // namespace tv
