/*
 * A two-column form for one record of a Cursor: captions on the left, one editor per field on the
 * right. setFields builds a heap-held Row per field descriptor, and load fills the editors from
 * the cursor's record. User edits flow through userChanged or picked into store, which writes the
 * cursor. The cursor's valueChanged signal redraws every row except the one being written. Text
 * that does not read as a valid value marks its row red, and firstInvalidField and refusalFor let
 * the window refuse a save. eventFilter switches money and percent editors between shown and plain
 * text as focus comes and goes.
 */
#include "gui/framework/RecordView.h"

#include "core/base/StringRes.h"
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "gui/framework/PromptService.h"
#include "gui/widgets/GuardedComboBox.h"
#include "gui/widgets/MaskValidator.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace tv {

namespace {
// Paints both the editor background and the caption cell of a marked row.
const QColor kInvalid(Qt::red);

// The application's colours, every role set, so nothing of a parent's palette comes through.
QPalette normalPalette() {
    QPalette palette = QApplication::palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = QPalette::ColorRole(role);
        if (r == QPalette::NoRole)
            continue;
        // Setting a colour to its own value still records the role as explicitly set, which is
        // what stops inheritance from a parent's palette.
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, r, palette.color(group, r));
    }
    return palette;
}
} // namespace

// Rows are held through unique_ptr in m_rows, so the &r captured by editor lambdas keeps pointing
// at the same Row while the vector grows. editor is the widget holding the value, a check box,
// combo box or line edit; line is its text part, the combo's own line edit for a Choice row, and
// null for a Check row.
struct RecordView::Row {
    explicit Row(const RecordViewField& field) : item(field) {}
    RecordViewField item;
    int index = 0;
    QWidget* editor = nullptr;
    QLineEdit* line = nullptr;
    QCheckBox* check = nullptr;
    QComboBox* combo = nullptr;
    bool marked = false;
    // Compared with the text on leaving, to tell an untouched amount from a changed one.
    QString textAtFocus; // what a money editor showed when it was entered
};

// The table itself takes no focus and allows no selection: only the editors in column 1 are stops,
// and the current row follows them (see eventFilter).
RecordView::RecordView(Cursor& cursor, DataModule& data, QWidget* parent)
    : QTableWidget(parent), m_cursor(cursor), m_data(data) {
    setColumnCount(2);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(m_rowHeight);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFrameShape(QFrame::Box);
    // Tab goes from editor to editor; the captions are no stops of their own.
    setTabKeyNavigation(false);
    setFocusPolicy(Qt::NoFocus);
    // With no record and no edit in progress, load has cleared the editors and nothing is redrawn.
    // The row named by m_applying is skipped because the user is typing in it (see store).
    connect(&m_cursor, &Cursor::valueChanged, this, [this](const QString& field) {
        if (!m_cursor.isEditing() && m_cursor.isEmpty())
            return;
        Row* r = row(field);
        if (r && field != m_applying)
            show(*r, m_cursor.record());
        // Amounts are written with the separators of the record's currency.
        if (field == fields::Registrations::Currency)
            for (auto& money : m_rows)
                if (money->item.editor == RecordViewField::Editor::Money)
                    show(*money, m_cursor.record());
    });
}

RecordView::~RecordView() = default;

// Captions and the required flag come from the cursor's table definition. A lookup field uses its
// label or else its name, and keeps the descriptor's required flag. An unknown field shows its own
// name as caption.
void RecordView::setFields(const std::vector<RecordViewField>& fields) {
    m_fields = fields;
    for (RecordViewField& item : m_fields) {
        if (const FieldDef* def = m_cursor.def().field(item.field)) {
            item.caption = def->formCaption();
            item.required = def->required;
        } else if (const LookupFieldDef* lookup = m_cursor.def().lookupField(item.field)) {
            item.caption = lookup->label.isEmpty() ? lookup->name : lookup->label;
        } else {
            item.caption = item.field;
        }
    }
    m_rows.clear();
    // A row's table index equals its position in m_rows and m_fields, which currentField relies
    // on.
    setRowCount(int(m_fields.size()));
    int widest = 0;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        auto r = std::make_unique<Row>(m_fields[i]);
        r->index = int(i);
        auto* caption = new QTableWidgetItem(r->item.caption);
        caption->setFlags(Qt::ItemIsEnabled);
        setItem(r->index, 0, caption);
        setCellWidget(r->index, 1, makeEditor(*r));
        widest = std::max(widest, fontMetrics().horizontalAdvance(r->item.caption));
        m_rows.push_back(std::move(r));
    }
    // The caption column fits the widest caption plus 16 pixels of padding.
    setColumnWidth(0, widest + 16);
    // Tab moves through the editors in field order.
    for (size_t i = 1; i < m_rows.size(); ++i)
        QWidget::setTabOrder(m_rows[i - 1]->editor, m_rows[i]->editor);
}

// Builds the editor for one row and wires its user signals; clicked and textEdited fire only on
// user action, not on setChecked or setText.
QWidget* RecordView::makeEditor(Row& r) {
    using Editor = RecordViewField::Editor;
    const FieldDef* def = m_cursor.def().field(r.item.field);
    if (r.item.editor == Editor::Check) {
        r.check = new QCheckBox;
        r.check->installEventFilter(this);
        connect(r.check, &QCheckBox::clicked, this, [this, &r] { userChanged(r); });
        r.editor = r.check;
        return r.check;
    }
    if (r.item.editor == Editor::Choice) {
        // An editable combo: NoInsert keeps typed text out of the list.
        r.combo = new GuardedComboBox(r.item.beforePopup);
        r.combo->setEditable(true);
        r.combo->setInsertPolicy(QComboBox::NoInsert);
        r.line = r.combo->lineEdit();
        // Only a pick from the list counts as picking: typed text that happens to match an
        // item stays typed text when the editor is left or Return is pressed.
        r.combo->setCompleter(nullptr);
        // Without these, Qt's combo would act on leaving or Return by itself, matching typed text
        // to an item.
        disconnect(r.line, &QLineEdit::editingFinished, r.combo, nullptr);
        disconnect(r.line, &QLineEdit::returnPressed, r.combo, nullptr);
        // A pick writes the item's text and then either the descriptor's value for that index
        // (picked) or, with no pickedValue, goes through the typed-text path (userChanged).
        connect(r.combo, &QComboBox::activated, this, [this, &r](int index) {
            r.line->setText(r.combo->itemText(index));
            if (r.item.pickedValue)
                picked(r, r.item.pickedValue(index));
            else
                userChanged(r);
            emit choicePicked(r.item.field);
        });
        r.editor = r.combo;
    } else {
        r.line = new QLineEdit;
        r.editor = r.line;
    }
    r.line->setFrame(false);
    if (r.item.editor == Editor::Date)
        r.line->setPlaceholderText(m_data.dateFormats().placeholder());
    // A pick-list shows another table's text for the value ("Widget Wizard" for "WW"): only
    // typed values are bound by the field's size.
    if (def && def->type == FieldType::String && def->size > 0 && !r.item.shownText)
        r.line->setMaxLength(def->size);
    // Without maskBlocksTyping the mask does not block keys; it is only checked by invalid().
    if (r.item.maskBlocksTyping && !r.item.mask.isEmpty())
        r.line->setValidator(new MaskValidator(r.item.mask, r.line));
    connect(r.line, &QLineEdit::textEdited, this, [this, &r] { userChanged(r); });
    r.line->installEventFilter(this);
    if (r.combo)
        r.combo->installEventFilter(this);
    // With an ellipsis the cell holds a box with the editor and a button. r.editor stays the inner
    // editor, so tab order, focus and marks still reach it.
    if (!r.item.ellipsis)
        return r.editor;
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(r.editor, 1);
    auto* button = new QToolButton;
    button->setText(QStringLiteral("..."));
    button->setObjectName(r.item.field + QStringLiteral("Ellipsis"));
    // The tooltip shows Ctrl+Return, which eventFilter turns into the same ellipsis call.
    button->setToolTip(QKeySequence(Qt::CTRL | Qt::Key_Return).toString(QKeySequence::NativeText));
    button->setFocusPolicy(Qt::NoFocus); // Ctrl+Return in the editor presses it
    connect(button, &QToolButton::clicked, this, [&r] { r.item.ellipsis(); });
    layout->addWidget(button);
    return box;
}

// Linear search that gives the first row of that field, or nullptr for a field not shown.
RecordView::Row* RecordView::row(const QString& field) {
    for (auto& r : m_rows)
        if (r->item.field == field)
            return r.get();
    return nullptr;
}

const RecordView::Row* RecordView::row(const QString& field) const {
    return const_cast<RecordView*>(this)->row(field);
}

QWidget* RecordView::editor(const QString& field) const {
    const Row* r = row(field);
    return r ? r->editor : nullptr;
}

QString RecordView::currentField() const {
    const int at = currentRow();
    return at >= 0 && at < int(m_rows.size()) ? m_rows[size_t(at)]->item.field : QString();
}

QString RecordView::editorText(const QString& field) const {
    const Row* r = row(field);
    return r ? textOf(*r) : QString();
}

// A check box reads as the text "True" or "False", never empty.
QString RecordView::textOf(const Row& r) const {
    if (r.check)
        return r.check->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
    return r.line->text();
}

// Blocking the editor's signals keeps a combo from reporting the change. setText does not emit
// textEdited anyway, so showing a value never counts as a user edit.
void RecordView::show(Row& r, const Record& record) {
    const QVariant value = record.value(r.item.field);
    const QSignalBlocker block(r.editor);
    switch (r.item.editor) {
    case RecordViewField::Editor::Check:
        r.check->setChecked(value.toBool());
        return;
    case RecordViewField::Editor::Date:
        // A null date shows as empty text, not as a formatted invalid date.
        r.line->setText(value.isNull() ? QString() : m_data.dateFormats().shortDate(value.toDate()));
        return;
    case RecordViewField::Editor::Money:
        // Amounts use the record's own currency separators, which is why a Currency change redraws
        // every money row.
        r.line->setText(m_data.moneyText(record, r.item.field));
        return;
    case RecordViewField::Editor::Percent: {
        const FieldDef* def = m_cursor.def().field(r.item.field);
        r.line->setText(def ? m_data.displayText(record, *def) : QString());
        return;
    }
    default:
        r.line->setText(shownFor(r, value));
    }
}

QString RecordView::shownFor(const Row& r, const QVariant& value) const {
    return r.item.shownText ? r.item.shownText(value) : value.toString();
}

// Every load ends with no red marks, even where a required field is empty, until markAll or a user
// edit marks it.
void RecordView::load() {
    if (m_cursor.isEmpty() && !m_cursor.isEditing()) {
        for (auto& r : m_rows) {
            const QSignalBlocker block(r->editor);
            if (r->check)
                r->check->setChecked(false);
            else
                r->line->clear();
        }
    } else {
        const Record& record = m_cursor.record();
        for (auto& r : m_rows)
            show(*r, record);
    }
    clearMarks();
}

// Sales are typed in their own currency; catalogue and fee amounts in the default one.
MoneyFormat RecordView::moneyFormat(const Row& r) const {
    if (!m_cursor.isEditing() && m_cursor.isEmpty())
        return m_data.defaultMoneyFormat();
    return m_data.moneyFormat(m_cursor.record(), r.item.field);
}

// True when typed text names no list entry. Example: the stored "WW" shows "Widget Wizard", which
// the list no longer has: typedValue fails, yet the text equals the shown value, so the row is not
// refused. With no record, any unmatched text is refused.
bool RecordView::namesNothing(const Row& r) const {
    if (!r.item.typedValue || !r.line)
        return false;
    const QString text = r.line->text().trimmed();
    if (text.isEmpty() || r.item.typedValue(text))
        return false;
    // What the stored value shows is never refused, even when the list no longer names it.
    return (m_cursor.isEmpty() && !m_cursor.isEditing()) ||
           text != shownFor(r, m_cursor.value(r.item.field)).trimmed();
}

// Drops every percent sign, so "12.5 %" becomes "12.5 "; callers trim the rest.
QString RecordView::percentNumberText(const QString& text) {
    return QString(text).remove(QLatin1Char('%'));
}

// Empty date, money and percent text gives a null value with ok still true. Only text that fails
// to read sets ok false.
QVariant RecordView::valueOf(const Row& r, bool* ok) const {
    *ok = true;
    const QString text = textOf(r);
    switch (r.item.editor) {
    case RecordViewField::Editor::Check:
        return r.check->isChecked();
    case RecordViewField::Editor::Date: {
        if (text.trimmed().isEmpty())
            return {};
        const QDate date = m_data.dateFormats().parseShortDate(text);
        *ok = date.isValid();
        return date;
    }
    case RecordViewField::Editor::Money: {
        if (text.trimmed().isEmpty())
            return {};
        const std::optional<double> amount = moneyFormat(r).read(text);
        *ok = amount.has_value();
        return amount ? QVariant(*amount) : QVariant();
    }
    case RecordViewField::Editor::Percent: {
        QString number = percentNumberText(text).trimmed();
        if (number.isEmpty())
            return {};
        // The default money format's decimal separator stands for the point: with ',' as the
        // separator, "12,5%" becomes "12,5", then "12.5", then 12.5.
        number.replace(m_data.defaultMoneyFormat().decimal, QLatin1Char('.'));
        return number.toDouble(ok);
    }
    default:
        return text;
    }
}

// Check boxes are never invalid, and empty text is invalid only for a required field. The mask
// sees money without grouping or symbol and percent without '%', then list naming, then parsing
// decide.
bool RecordView::invalid(const Row& r) const {
    if (r.check)
        return false;
    const QString text = textOf(r);
    if (text.trimmed().isEmpty())
        return r.item.required;
    const QString checked = r.item.editor == RecordViewField::Editor::Money ? moneyFormat(r).editText(text)
                            : r.item.editor == RecordViewField::Editor::Percent ? percentNumberText(text)
                                                                                : text;
    if (!r.item.mask.matches(checked) || namesNothing(r))
        return true;
    bool ok = true;
    valueOf(r, &ok);
    return !ok;
}

// A valid row, a field not shown, an empty required field and a mask failure all give an empty
// string. A bad amount quotes 1234.5 written in the row's format as an example.
QString RecordView::refusalFor(const QString& field) const {
    const Row* r = row(field);
    if (!r || !invalid(*r))
        return {};
    const QString text = textOf(*r).trimmed();
    if (text.isEmpty())
        return {}; // a required field: the window's own message
    if (r->item.editor == RecordViewField::Editor::Money)
        return QString(StringRes::NotAnAmount).arg(text, moneyFormat(*r).text(1234.5, false));
    if (namesNothing(*r) && !r->item.refusal.isEmpty())
        return QString(r->item.refusal).arg(text);
    return {};
}

// Starts an edit through m_editStarter when none is running. If no edit starts, the editor is
// reset to the stored value, undoing the keystroke, and the change is dropped.
bool RecordView::editing(Row& r) {
    if (m_cursor.isEditing() || (m_editStarter && m_editStarter()))
        return true;
    if (!m_cursor.isEmpty())
        show(r, m_cursor.record());
    return false;
}

void RecordView::picked(Row& r, const QVariant& value) {
    if (!editing(r))
        return;
    m_cursor.setValue(r.item.field, value);
    // Showing after the write replaces the picked item's text with the display form of the stored
    // value.
    show(r, m_cursor.record());
    mark(r, invalid(r));
    emit fieldEdited(r.item.field);
}

// Stores a value the user gave without rewriting the editor they are typing in.
void RecordView::store(Row& r, const QVariant& value) {
    // The valueChanged handler skips the field named in m_applying, so the editor being typed in
    // is not rewritten.
    m_applying = r.item.field;
    m_cursor.setValue(r.item.field, value);
    m_applying.clear();
}

// For list rows, text that names nothing stores nothing: the old value stays and the row turns
// red. Only a changed value is written. Other rows store the value only when it parses.
void RecordView::userChanged(Row& r) {
    if (!editing(r))
        return;
    if (r.item.pickedValue || r.item.typedValue) {
        // Only an entry of the list, or text that names one, gives a value; emptying the
        // text clears it.
        const QString text = r.line->text().trimmed();
        if (text.isEmpty()) {
            // Skips the write when the value is already null, so clearing an empty field causes no
            // change.
            if (!m_cursor.isNull(r.item.field))
                store(r, QVariant());
        } else if (r.item.typedValue) {
            const std::optional<QVariant> named = r.item.typedValue(text);
            if (named && *named != m_cursor.value(r.item.field))
                store(r, *named);
        }
        mark(r, invalid(r));
        emit fieldEdited(r.item.field);
        return;
    }
    bool ok = true;
    const QVariant value = valueOf(r, &ok);
    if (ok)
        store(r, value);
    mark(r, invalid(r));
    emit fieldEdited(r.item.field);
}

// Leaving an amount: untouched text leaves the value exactly as it was (a shown amount is
// rounded to cents); changed text is stored when it reads as an amount, else refused.
void RecordView::moneyLeft(Row& r) {
    // Untouched and unmarked text is redrawn from the stored value, bringing back grouping and
    // symbol without rounding the value to the shown cents.
    const QString text = r.line->text();
    if (text == r.textAtFocus && !r.marked) {
        show(r, m_cursor.record());
        return;
    }
    const MoneyFormat format = moneyFormat(r);
    bool ok = true;
    const QVariant value = valueOf(r, &ok);
    if (ok) {
        if (value != m_cursor.value(r.item.field))
            store(r, value);
        show(r, m_cursor.record());
        mark(r, invalid(r));
        return;
    }
    // The warning waits for the focus to settle.
    mark(r, true);
    // After the focus has settled; by then the edit may have been cancelled or the text fixed.
    QMetaObject::invokeMethod(
        this,
        [this, field = r.item.field, text, example = format.text(1234.5, false)] {
            if (!m_cursor.isEditing() || editorText(field) != text)
                return;
            prompt().warn(window(), QString(StringRes::NotAnAmount).arg(text.trimmed(), example));
            focusField(field);
        },
        Qt::QueuedConnection);
}

// The event is always passed on after this, except for a Ctrl+Return that ran an ellipsis.
bool RecordView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // The user's row is the one whose editor has the focus, and it is kept in sight.
        for (auto& r : m_rows) {
            if (r->editor == watched || r->line == watched) {
                setCurrentCell(r->index, 1);
                scrollToItem(item(r->index, 0));
                break;
            }
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Both Return and keypad Enter count.
        const bool ctrlReturn = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                                key->modifiers().testFlag(Qt::ControlModifier);
        for (auto& r : m_rows) {
            if (ctrlReturn && r->item.ellipsis && (r->editor == watched || r->line == watched)) {
                r->item.ellipsis();
                return true;
            }
        }
    }
    for (auto& r : m_rows) {
        // Only the text part of non-Text rows gets focus handling.
        if (r->line != watched || r->item.editor == RecordViewField::Editor::Text)
            continue;
        if (event->type() == QEvent::FocusIn && m_cursor.isEditing() &&
            r->item.editor == RecordViewField::Editor::Money) {
            // Shown amounts carry grouping and maybe a symbol; editing wants the plain number.
            // Text already being typed (coming back after a refusal) stays as it is.
            if (!r->marked)
                r->line->setText(moneyFormat(*r).editText(r->line->text()));
            r->textAtFocus = r->line->text();
            r->line->selectAll();
        } else if (event->type() == QEvent::FocusIn && r->item.editor == RecordViewField::Editor::Money) {
            // With no edit yet, the shown text is recorded, so leaving after typing that starts an
            // edit compares against it.
            r->textAtFocus = r->line->text(); // typing may start the edit from here
        } else if (event->type() == QEvent::FocusIn && m_cursor.isEditing() &&
                   r->item.editor == RecordViewField::Editor::Percent) {
            // Percent text loses its signs for editing; it is not given back on leaving.
            r->line->setText(percentNumberText(r->line->text()));
            r->line->selectAll();
        } else if (event->type() == QEvent::FocusOut && m_cursor.isEditing()) {
            if (r->item.editor == RecordViewField::Editor::Money) {
                moneyLeft(*r);
            } else if (r->item.editor == RecordViewField::Editor::Date && !invalid(*r)) {
                show(*r, m_cursor.record());
            }
        }
        break;
    }
    return QTableWidget::eventFilter(watched, event);
}

// Ignored for a field not shown. An empty mask removes the typing validator, and the row is
// re-marked under the new mask.
void RecordView::setMask(const QString& field, const InputMask& mask) {
    Row* r = row(field);
    if (!r)
        return;
    r->item.mask = mask;
    if (r->item.maskBlocksTyping && r->line)
        r->line->setValidator(mask.isEmpty() ? nullptr : new MaskValidator(mask, r->line));
    mark(*r, invalid(*r));
}

void RecordView::setCaption(const QString& field, const QString& caption) {
    Row* r = row(field);
    if (!r)
        return;
    r->item.caption = caption;
    if (QTableWidgetItem* shown = item(r->index, 0))
        shown->setText(caption);
    // The caption column only widens, never shrinks, so other captions stay fully visible.
    setColumnWidth(0, std::max(columnWidth(0), fontMetrics().horizontalAdvance(caption) + 16));
}

// clear() would also empty the editable text, so the text is saved and restored. Blocked signals
// keep the rebuild from counting as a pick.
void RecordView::setChoices(const QString& field, const QStringList& choices) {
    Row* r = row(field);
    if (!r || !r->combo)
        return;
    const QSignalBlocker block(r->combo);
    const QString text = r->line->text();
    r->combo->clear();
    r->combo->addItems(choices);
    r->line->setText(text);
}

// Sets the marked state and paints it. An unset data or title colour (an invalid QColor) falls
// back to the default base or no caption background.
void RecordView::mark(Row& r, bool marked) {
    r.marked = marked;
    QPalette palette = r.editor->palette();
    palette.setColor(QPalette::Base, marked                  ? kInvalid
                                     : m_dataColor.isValid() ? m_dataColor
                                                             : QPalette().color(QPalette::Base));
    // Window follows Base so the box around a combo or ellipsis editor shows the same colour.
    palette.setColor(QPalette::Window, palette.color(QPalette::Base));
    r.editor->setPalette(palette);
    if (r.line && r.line != r.editor)
        r.line->setPalette(palette);
    // Without autofill the editor would not paint the changed background.
    r.editor->setAutoFillBackground(true);
    if (r.combo) // the red is the field's mark: its drop-down list keeps the normal colours
        r.combo->view()->window()->setPalette(normalPalette());
    if (QTableWidgetItem* caption = item(r.index, 0))
        caption->setBackground(marked ? kInvalid : m_titleColor.isValid() ? QBrush(m_titleColor) : QBrush());
}

void RecordView::markAll() {
    for (auto& r : m_rows)
        mark(*r, invalid(*r));
}

void RecordView::clearMarks() {
    for (auto& r : m_rows)
        mark(*r, false);
}

bool RecordView::isMarked(const QString& field) const {
    const Row* r = row(field);
    return r && r->marked;
}

// Checks rows in display order, so the topmost bad field is the one returned.
std::optional<QString> RecordView::firstInvalidField() const {
    for (const auto& r : m_rows)
        if (invalid(*r))
            return r->item.field;
    return std::nullopt;
}

void RecordView::focusField(const QString& field) {
    Row* r = row(field);
    if (!r)
        return;
    setCurrentCell(r->index, 1);
    scrollToItem(item(r->index, 0));
    (r->line ? static_cast<QWidget*>(r->line) : r->editor)->setFocus(Qt::OtherFocusReason);
}

// Each row is repainted in its current marked state with the new colours.
void RecordView::setColors(const QColor& title, const QColor& data) {
    m_titleColor = title;
    m_dataColor = data;
    for (auto& r : m_rows)
        mark(*r, r->marked);
}

} // namespace tv
