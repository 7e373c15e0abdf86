/*
 * Builds a text editor dialog whose buttons depend on editability. Through edit it reports a new
 * text only when Ok was pressed on an editable, modified document.
 */
#include "widgets/MemoDialog.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace tv {

MemoDialog::MemoDialog(const QString& title, const QString& text, Kind kind, bool editable, QWidget* parent)
    : QDialog(parent), m_kind(kind) {
    setObjectName(QStringLiteral("MemoDialog"));
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    m_editor = new QTextEdit;
    m_editor->setAcceptRichText(kind == Kind::Formatted);
    // Formatted text that does not look like HTML is loaded as plain text so its characters show
    // literally.
    if (kind == Kind::Formatted && Qt::mightBeRichText(text))
        m_editor->setHtml(text);
    else
        m_editor->setPlainText(text);
    m_editor->setReadOnly(!editable);
    // Loading counts as a change, so the flag is cleared here; edit uses it to tell whether the
    // user changed anything.
    m_editor->document()->setModified(false);
    layout->addWidget(m_editor, 1);
    auto* buttons = new QDialogButtonBox(editable ? QDialogButtonBox::Ok | QDialogButtonBox::Cancel
                                                  : QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(560, 420);
}

QString MemoDialog::text() const {
    // A text of only whitespace is returned as empty rather than as the HTML markup that an empty
    // document still produces.
    if (m_editor->document()->isEmpty() || m_editor->toPlainText().trimmed().isEmpty())
        return {};
    return m_kind == Kind::Formatted ? m_editor->toHtml() : m_editor->toPlainText();
}

std::optional<QString> MemoDialog::edit(QWidget* parent, const QString& title, const QString& text, Kind kind,
                                        bool editable) {
    MemoDialog dialog(title, text, kind, editable, parent);
    if (dialog.exec() != QDialog::Accepted || !editable || !dialog.editor().document()->isModified())
        return std::nullopt;
    return dialog.text();
}

} // namespace tv
