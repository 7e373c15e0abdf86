/*
 * Shows the tips one at a time in a non-modal dialog that deletes itself on close. showTip wraps
 * any requested number into the 1..tipCount range and shows that entry from the fixed Tips table.
 * The start-up check box is read from the settings when the dialog is built. It is written back on
 * finished, whichever button or key ended the dialog.
 */
#include "gui/app/TipsDialog.h"

#include "core/base/Settings.h"
#include "gui/framework/GuiTexts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tv {

namespace {

// The tip number shown is the 1-based position in this array, and tipCount is its length.
constexpr GuiText Tips[] = {
    WindowTexts::Tip1, WindowTexts::Tip2, WindowTexts::Tip3, WindowTexts::Tip4, WindowTexts::Tip5,
    WindowTexts::Tip6, WindowTexts::Tip7, WindowTexts::Tip8, WindowTexts::Tip9, WindowTexts::Tip10,
};

} // namespace

int TipsDialog::tipCount() {
    return static_cast<int>(std::size(Tips));
}

TipsDialog::TipsDialog(Settings& settings, int firstTip, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_number(new QLabel(this)), m_text(new QLabel(this)),
      m_showOnStartup(new QCheckBox(WindowTexts::TipsShowOnStartup, this)) {
    setObjectName(QStringLiteral("TipsDialog"));
    setWindowTitle(WindowTexts::TipsTitle);
    // The dialog is deleted when closed, so callers must not keep the pointer past that.
    setAttribute(Qt::WA_DeleteOnClose);

    QFont numberFont = m_number->font();
    numberFont.setBold(true);
    m_number->setFont(numberFont);
    m_text->setWordWrap(true);
    m_text->setMinimumSize(380, 80);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The check box starts from the stored ShowTips setting; storeShowTips writes it back.
    m_showOnStartup->setChecked(m_settings.boolValue(SettingKey::ShowTips));

    auto* previous = new QPushButton(WindowTexts::PreviousTip, this);
    auto* next = new QPushButton(WindowTexts::NextTip, this);
    auto* close = new QPushButton(WindowTexts::CloseTips, this);
    close->setDefault(true);
    // The buttons pass out-of-range numbers on purpose; showTip wraps them.
    connect(previous, &QPushButton::clicked, this, [this] { showTip(m_tip - 1); });
    connect(next, &QPushButton::clicked, this, [this] { showTip(m_tip + 1); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // finished fires for accept and reject alike, so closing by Escape or the title bar also
    // stores the check box.
    connect(this, &QDialog::finished, this, &TipsDialog::storeShowTips);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_showOnStartup);
    buttons->addStretch();
    buttons->addWidget(previous);
    buttons->addWidget(next);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_number);
    layout->addWidget(m_text, 1);
    layout->addLayout(buttons);

    showTip(firstTip);
}

void TipsDialog::showTip(int number) {
    const int count = tipCount();
    // C++ % keeps the sign of a negative operand, hence the added count. With 10 tips, number 0
    // gives ((-1 % 10) + 10) % 10 + 1 = 10, and number 11 gives (10 % 10 + 10) % 10 + 1 = 1.
    m_tip = ((number - 1) % count + count) % count + 1;
    m_number->setText(QString(WindowTexts::TipNumber).arg(m_tip));
    m_text->setText(Tips[m_tip - 1]);
}

void TipsDialog::storeShowTips() {
    m_settings.setBool(SettingKey::ShowTips, m_showOnStartup->isChecked());
}

} // namespace tv
