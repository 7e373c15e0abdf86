/*
 * Edits the signatures list as rich text. A QTextEdit under a formatting toolbar holds the current
 * signature, shown from its HTML and written back as HTML; the bar is visible only while the list
 * editor is editing. Toolbar actions build a QTextCharFormat and pass it to apply, which merges it
 * into the editor and then calls showFormat so the bar reflects the selection again. Deleting a
 * signature records its number before the delete and clears it from the SMTP accounts afterwards.
 */
#include "gui/customize/SignaturesPage.h"

#include "core/base/StringRes.h"
#include "core/data/Cursor.h"
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "core/mail/out/sending/SmtpAccount.h"
#include "gui/customize/ListEditor.h"
#include "gui/framework/CommandGuard.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/PromptService.h"
#include "gui/widgets/ThemeIcon.h"

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QTextEdit>
#include <QToolBar>

namespace tv {

namespace {
const QStringList FontSizes = {"8",  "9",  "10", "11", "12", "14", "16", "18",
                               "20", "22", "24", "26", "28", "36", "48", "72"};
}

SignaturesPage::SignaturesPage(DataModule& data, QWidget* parent)
    : ListPage(data, tables::Signatures, tables::Signatures, fields::Signatures::Description,
               parent),
      m_editor(new QTextEdit(&fieldsBox())), m_bar(new QToolBar(&fieldsBox())),
      m_font(new QFontComboBox(m_bar)), m_sizes(new QComboBox(m_bar)) {
    m_editor->setObjectName(QStringLiteral("Signature"));
    m_editor->setAcceptRichText(true);
    buildBar();
    fields().addRow(m_bar);
    fields().addRow(fields::Signatures::Signature, m_editor);
    m_bar->hide();
    connect(&list(), &ListEditor::editingChanged, m_bar, &QWidget::setVisible);
    connect(m_editor, &QTextEdit::cursorPositionChanged, this, &SignaturesPage::showFormat);
    connect(m_editor, &QTextEdit::currentCharFormatChanged, this, &SignaturesPage::showFormat);

    ListEditor::Hooks hooks;
    hooks.show = [this](const Record& record) {
        m_editor->setHtml(record.text(fields::Signatures::Signature));
    };
    hooks.write = [this](Cursor& cursor) {
        cursor.setValue(fields::Signatures::Signature,
                        m_editor->toPlainText().trimmed().isEmpty() ? QString() : m_editor->toHtml());
    };
    // The number is read while the record to delete is still current; afterDelete runs after the
    // delete, so m_deleting carries the number across.
    hooks.beforeDelete = [this] {
        m_deleting = list().cursor().record().integer(fields::Signatures::SigNum);
        return true;
    };
    hooks.afterDelete = [this] { releaseSignature(m_deleting); };
    list().setHooks(std::move(hooks));
    list().reload();
}

// The accounts that used a deleted signature go without one; the SMTP list stays where it was.
void SignaturesPage::releaseSignature(int sigNum) {
    SmtpAccount::releaseSignature(m_data.database(), sigNum);
    m_data.announceChanges();
}

void SignaturesPage::buildBar() {
    m_bar->setObjectName(QStringLiteral("FormattingBar"));
    const auto toggle = [this](const QString& hint, const char* icon, auto apply) {
        QAction* action = m_bar->addAction(themeIcon(icon), hint);
        action->setCheckable(true);
        // The local lambda named apply hides the member here, hence this->apply; each toggle sends
        // a format holding only its own property, so the selection's other styles stay.
        connectGuarded(action, &QAction::triggered, this, [this, apply](bool on) {
            QTextCharFormat format;
            apply(format, on);
            this->apply(format);
        });
        return action;
    };
    m_bold = toggle(WindowTexts::Bold, "format-text-bold",
                    [](QTextCharFormat& f, bool on) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
    m_italic = toggle(WindowTexts::Italic, "format-text-italic",
                      [](QTextCharFormat& f, bool on) { f.setFontItalic(on); });
    m_underline = toggle(WindowTexts::Underline, "format-text-underline",
                         [](QTextCharFormat& f, bool on) { f.setFontUnderline(on); });
    m_bar->addAction(themeIcon("format-text-color"), QStringLiteral("Font Color"), this,
                     &SignaturesPage::chooseColour);
    QAction* undo =
        m_bar->addAction(themeIcon("edit-undo"), QStringLiteral("&Undo"), m_editor, &QTextEdit::undo);
    undo->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Backspace));
    undo->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_bar->addAction(themeIcon("edit-redo"), QStringLiteral("Redo"), m_editor, &QTextEdit::redo);
    m_font->setObjectName(QStringLiteral("FontName"));
    // As wide as a usual family name, not the longest one installed: the size box must fit too.
    m_font->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_font->setMinimumContentsLength(12);
    m_bar->addWidget(m_font);
    // textActivated fires only on a user choice, so setCurrentFont in showFormat does not reapply
    // the font.
    connect(m_font, &QFontComboBox::textActivated, this, [this](const QString& family) {
        QTextCharFormat format;
        format.setFontFamilies({family});
        apply(format);
    });
    m_sizes->setObjectName(QStringLiteral("FontSize"));
    m_sizes->setEditable(true);
    m_sizes->addItems(FontSizes);
    m_sizes->setValidator(new QIntValidator(1, 1638, m_sizes));
    m_sizes->setInsertPolicy(QComboBox::NoInsert);
    m_bar->addWidget(m_sizes);
    connect(m_sizes, &QComboBox::textActivated, this, &SignaturesPage::sizeChosen);
}

// Text that is no number or not positive changes nothing; showFormat puts the box back to the
// selection's size.
void SignaturesPage::sizeChosen(const QString& text) {
    bool ok = false;
    const int size = text.toInt(&ok);
    if (!ok || size <= 0) {
        showFormat();
        return;
    }
    QTextCharFormat format;
    format.setFontPointSize(size);
    apply(format);
}

// Merges into the selection, or into the format for the next typed text; focus returns from the
// bar to the editor before the bar is refreshed.
void SignaturesPage::apply(const QTextCharFormat& format) {
    m_editor->mergeCurrentCharFormat(format);
    m_editor->setFocus();
    showFormat();
}

// The bar shows the selection's state: styles, font and the size when it is in the list.
void SignaturesPage::showFormat() {
    const QTextCharFormat format = m_editor->currentCharFormat();
    // setChecked does not emit triggered, so refreshing the toggles applies no format back.
    m_bold->setChecked(format.fontWeight() >= QFont::Bold);
    m_italic->setChecked(format.fontItalic());
    m_underline->setChecked(format.fontUnderline());
    const QFont font = format.font();
    m_font->setCurrentFont(font);
    // The point size is rounded before lookup: 10.6 looks for "11" and selects it; 13 is not in
    // the list, so findText gives -1 and the box selects no entry.
    m_sizes->setCurrentIndex(m_sizes->findText(QString::number(qRound(font.pointSizeF()))));
}

void SignaturesPage::chooseColour() {
    const QColor colour = QColorDialog::getColor(m_editor->textColor(), this, WindowTexts::FontColor);
    // An invalid colour means the dialog was cancelled; the text keeps its colour.
    if (colour.isValid()) {
        QTextCharFormat format;
        format.setForeground(colour);
        apply(format);
    }
}

} // namespace tv
