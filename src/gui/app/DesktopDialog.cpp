/*
 * One dialog serves both saving and deleting desktops: the mode decides which of the name field,
 * default box and list are shown and which buttons are enabled. In save mode it accepts only a
 * non-empty name that is new or confirmed for overwriting. In delete mode it stays open, calls the
 * caller's delete action for each confirmed entry and removes that entry from its own list;
 * deletedAny tells the caller afterwards whether anything went.
 */
#include "gui/app/DesktopDialog.h"

#include "core/base/StringRes.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/HelpTopics.h"
#include "gui/framework/MainServices.h"
#include "gui/framework/PromptService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tv {

DesktopDialog::DesktopDialog(Mode mode, const QStringList& names, const QString& selected, MainServices& main,
                             QWidget* parent)
    : QDialog(parent), m_names(names), m_name(new QLineEdit(this)),
      m_makeDefault(new QCheckBox(WindowTexts::MakeDefaultCaption, this)), m_list(new QComboBox(this)) {
    setObjectName(QStringLiteral("DesktopDialog"));
    setWindowTitle(WindowTexts::DesktopCaption);
    const bool saving = mode == Mode::Save;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(saving ? WindowTexts::DesktopSavePrompt : WindowTexts::DesktopDeletePrompt, this));
    layout->addWidget(m_name);
    layout->addWidget(m_makeDefault);
    layout->addWidget(m_list);
    m_name->setVisible(saving);
    m_makeDefault->setVisible(saving);
    m_list->setVisible(!saving);
    m_list->addItems(names);
    m_list->setCurrentText(selected);

    auto* buttons = new QDialogButtonBox(this);
    // Every button has the action role and no auto-default, so Enter reaches only the one made
    // default below: Save when saving, Delete when deleting.
    const auto addButton = [&](const QString& text, bool enabled, auto handler) {
        QPushButton* button = buttons->addButton(text, QDialogButtonBox::ActionRole);
        button->setEnabled(enabled);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, handler);
        return button;
    };
    addButton(WindowTexts::SaveCaption, saving, [this] { saveClicked(); })->setDefault(saving);
    // Cancel works only in save mode, while Close and Help work in both.
    addButton(WindowTexts::CancelCaption, saving, [this] { reject(); });
    addButton(WindowTexts::DeleteCaption, !saving, [this] { deleteClicked(); })->setDefault(!saving);
    addButton(WindowTexts::CloseCaption, true, [this] { reject(); });
    // main is captured by reference and must outlive the dialog.
    addButton(WindowTexts::HelpCaption, true, [&main] { main.showHelpTopic(HelpTopic::Desktops); });
    layout->addWidget(buttons);
}

QString DesktopDialog::name() const {
    return m_name->text().trimmed();
}

bool DesktopDialog::makeDefault() const {
    return m_makeDefault->isChecked();
}

void DesktopDialog::saveClicked() {
    const QString chosen = name();
    if (chosen.isEmpty()) {
        prompt().warn(this, StringRes::FieldRequired);
        m_name->setFocus();
        return;
    }
    // Existing names are compared without case, and overwriting one needs a yes.
    if (m_names.contains(chosen, Qt::CaseInsensitive) &&
        !prompt().askYesNo(this, QString(WindowTexts::DesktopExists).arg(chosen)))
        return;
    accept();
}

void DesktopDialog::deleteClicked() {
    const QString chosen = m_list->currentText();
    // Nothing is deleted without a selection or for the NoDesktop entry.
    if (m_list->currentIndex() < 0 || chosen == StringRes::NoDesktop)
        return;
    // The question defaults to No; without a delete action, or when it fails, the entry stays in
    // the list.
    if (!prompt().askYesNo(this, QString(StringRes::DeleteNamedQuestion).arg(chosen),
                           PromptService::Answer::No) ||
        !m_delete || !m_delete(chosen))
        return;
    m_deletedAny = true;
    const int index = m_list->currentIndex();
    m_list->removeItem(index); // the previous entry follows when the last one went
    // Removing index 2 of 3 entries leaves 2, and min(2, 1) selects index 1; an emptied list gets
    // -1, showing nothing.
    m_list->setCurrentIndex(std::min(index, m_list->count() - 1));
}

} // namespace tv
