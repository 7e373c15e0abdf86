/*
 * Describes every key of the settings "Customize" section once, in the TV_CUSTOMIZE_SETTINGS list,
 * and expands that list twice: into the SettingKey enumerators and into the SettingDefs table,
 * both in the same order. settingDef() relies on that order to find a key's definition by indexing
 * the table with the enumerator's value. Each definition carries the key's text name, its type and
 * how its default is found: either a fixed value or a rule that the settings code applies.
 */
#pragma once

#include "core/base/StringRes.h"

#include <QLatin1String>

namespace tv {

// Colour is kept apart from Integer although both hold an int, so a colour can be told apart by
// its type alone.
enum class SettingType { Bool, Integer, Colour, Text };

// Defaults that are not fixed values but follow the installation.
enum class DefaultRule {
    // The default is the number or text stored in the SettingKind itself.
    Fixed,
    DataFolder,       // the home folder's Data/ with a trailing separator
    PriceWithDecimal, // "19", the default currency's decimal separator, "99"
};

// One key's type and default. Which field holds the default depends on the type, and when rule is
// not Fixed neither field is used.
struct SettingKind {
    SettingType type;
    int number = 0;     // Bool, Integer, Colour
    // QLatin1String does not own its characters, so this must refer to text that outlives the
    // table, such as a string literal.
    QLatin1String text; // Text
    // Stays Fixed unless a shorthand such as textBy sets a rule.
    DefaultRule rule = DefaultRule::Fixed;
};

// Shorthands for the table below.
namespace settingkind {

// Each shorthand fills all four fields, so the table can be built as a constexpr array. A flag
// stores true as 1 and false as 0.
constexpr SettingKind flag(bool value) {
    return {SettingType::Bool, value ? 1 : 0, {}, DefaultRule::Fixed};
}
constexpr SettingKind integer(int value) {
    return {SettingType::Integer, value, {}, DefaultRule::Fixed};
}
constexpr SettingKind colour(int value) {
    return {SettingType::Colour, value, {}, DefaultRule::Fixed};
}
constexpr SettingKind text(QLatin1String value) {
    return {SettingType::Text, 0, value, DefaultRule::Fixed};
}
// Lets the table pass plain string literals such as text("[") without wrapping them.
constexpr SettingKind text(const char* value) {
    return text(QLatin1String(value));
}
// The text stays empty, because the default comes only from the rule.
constexpr SettingKind textBy(DefaultRule rule) {
    return {SettingType::Text, 0, {}, rule};
}

} // namespace settingkind

// Colours are 0x00BBGGRR; a system colour is 0x80000000 plus its index.
inline constexpr int clInfoBk = -2147483624; // 0x80000018, tool-tip background

// Every key of the "Customize" section with its type and default: the one place
// they are defined. DefaultCurrency 0 means "not chosen yet"; loading the settings
// replaces it by the currency of the system language.
#define TV_CUSTOMIZE_SETTINGS(X)                                                                             \
    X(WizardRan, flag(false))                                                                                \
    X(ShowTips, flag(true))                                                                                  \
    X(Company, text(""))                                                                                     \
    X(ShowMainToolBar, flag(true))                                                                           \
    X(ShowBtnCaptions, flag(true))                                                                           \
    X(ShowDeskTopList, flag(true))                                                                           \
    X(AutoZipOnClose, flag(false))                                                                           \
    X(AutoOpenDataInsp, flag(false))                                                                         \
    X(NewUpgradeRegIDBlank, flag(true))                                                                      \
    X(BackUpDir, textBy(DefaultRule::DataFolder))                                                            \
    X(DefaultCountry, text("U.S.A."))                                                                        \
    X(GridTitleColor, colour(12639424))                                                                      \
    X(GridColor, colour(clInfoBk))                                                                           \
    X(GridAlternateRowColor, colour(10930928))                                                               \
    X(GridActiveRowColor, colour(16711680))                                                                  \
    X(GridMultiSelectColor, colour(65280))                                                                   \
    X(GridActiveSelectColor, colour(42495))                                                                  \
    X(InspTitleColor, colour(10930928))                                                                      \
    X(InspDataColor, colour(12639424))                                                                       \
    X(ReplyStartDelimiter, text("["))                                                                        \
    X(ReplyEndDelimiter, text("]"))                                                                          \
    X(ReplyDelimiterColor, colour(255))                                                                      \
    X(SMTPDescription, text(""))                                                                             \
    X(Pop3Description, text(""))                                                                             \
    X(BugStatus, integer(1))                                                                                 \
    X(BugType, integer(5))                                                                                   \
    X(BugOS, integer(9))                                                                                     \
    X(RequestStatus, integer(1))                                                                             \
    X(RequestType, integer(5))                                                                               \
    X(DefaultDeskTop, text(StringRes::NoDesktop))                                                            \
    X(SendPlainText, flag(false))                                                                            \
    X(SaveToOutMailBox, flag(false))                                                                         \
    X(SaveAttachments, flag(false))                                                                          \
    X(ConnectionTimeOut, integer(2))                                                                         \
    X(AutoGetEmailTime, integer(0))                                                                          \
    X(AutoShowAlert, flag(false))                                                                            \
    X(AutoRestoreMin, flag(false))                                                                           \
    X(AutoPlaySound, flag(false))                                                                            \
    X(AutoAltPlaySound, text(""))                                                                            \
    X(DefaultCurrency, integer(0))                                                                           \
    X(FeesTestQuantity, integer(1))                                                                          \
    X(FeesTestPrice, textBy(DefaultRule::PriceWithDecimal))                                                  \
    X(BackupIncludesKey, flag(true))                                                                         \
    X(WarnUnmergedFields, flag(true))                                                                        \
    X(StoreOrdersWithoutReview, flag(false))                                                                 \
    X(ChargebackMarksFraud, flag(false))

// Enumerator values follow the order of the list, starting at 0.
enum class SettingKey {
// Each entry becomes one enumerator named after the key, so WizardRan is 0 and ShowTips is 1.
#define TV_SETTING_ENUM(name, kind) name,
    TV_CUSTOMIZE_SETTINGS(TV_SETTING_ENUM)
#undef TV_SETTING_ENUM
};

// One row of the table: the enumerator, the key's text in the section, and its kind.
struct SettingDef {
    SettingKey key;
    QLatin1String name;
    SettingKind kind;
};

// Each entry becomes a row whose name is the enumerator's own spelling, stringized. Its kind calls
// the shorthand written in the list inside settingkind, so flag(false) becomes
// settingkind::flag(false). The section is keyed by these names rather than by enumerator values,
// so reordering the list changes the values but not the key names.
inline constexpr SettingDef SettingDefs[] = {
#define TV_SETTING_DEF(name, kind) {SettingKey::name, QLatin1String(#name), settingkind::kind},
    TV_CUSTOMIZE_SETTINGS(TV_SETTING_DEF)
#undef TV_SETTING_DEF
};

// Precondition: key is one of the enumerators. The table has one row per enumerator in the same
// order, so the row at the key's value is its own; ShowTips, for example, reads row 1.
constexpr const SettingDef& settingDef(SettingKey key) {
    return SettingDefs[static_cast<int>(key)];
}

} // namespace tv
