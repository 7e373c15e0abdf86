#pragma once

#include "core/base/InputMask.h"

#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace tv {

// One row of a record inspector: the field it edits and how it is edited. Its caption and
// whether it may be left empty come from the table's schema when the inspector shows it.
struct RecordViewField {
    enum class Editor { Text, Check, Choice, Date, Money, Percent };

    RecordViewField(const QString& field, Editor editor = Editor::Text) : field(field), editor(editor) {}

    // A choice of coded values 0, 1, ... shown with their captions.
    static RecordViewField coded(const QString& field, const QStringList& captions) {
        RecordViewField row(field, Editor::Choice);
        row.shownText = [captions](const QVariant& value) {
            return value.isNull() || value.toInt() < 0 ? QString() : captions.value(value.toInt());
        };
        row.pickedValue = [](int entry) { return QVariant(entry); };
        return row;
    }

    QString field;
    Editor editor = Editor::Text;
    QString caption;                // from the schema
    bool required = false;          // from the schema
    InputMask mask;                 // the text must fit it when not empty
    bool maskBlocksTyping = false;  // refuse keystrokes that cannot fit, instead of only marking red
    std::function<void()> ellipsis; // a "..." button beside the editor runs this
    // A pick-list over another table's rows: the text shown for the stored value, the value an
    // entry stands for (typed text is never stored, an emptied text stores null), and a check
    // before the list opens that may refill it or keep it closed.
    std::function<QString(const QVariant&)> shownText;
    std::function<QVariant(int entry)> pickedValue;
    std::function<bool()> beforePopup;
    // A list that also takes typed text: the value the text names, nullopt when it names none.
    // Text that names nothing turns the editor red and is refused on save with `refusal`
    // (%1: the text); it is never stored and never replaced by a guess.
    std::function<std::optional<QVariant>(const QString& text)> typedValue;
    QString refusal;
};

} // namespace tv
