/*
 * Builds the program's about window in one of two forms: a frameless, always-on-top splash without
 * buttons, or a modal dialog with an OK button. The form is kept so that the mouse and key
 * handlers know whether any press should close the window.
 */
#include "gui/app/AboutBox.h"

#include "gui/framework/GuiTexts.h"
#include "gui/framework/MakerInfo.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tv {

AboutBox::AboutBox(Form form, QWidget* parent) : QDialog(parent), m_form(form) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(WindowTexts::AboutTitle.arg(QApplication::applicationName()));
    // The splash has no frame and stays above other windows while the program starts loading
    // behind it.
    if (form == Form::Splash)
        setWindowFlags(Qt::SplashScreen | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    auto* name = new QLabel(QApplication::applicationName(), this);
    QFont nameFont = name->font();
    nameFont.setPointSizeF(nameFont.pointSizeF() * 2.2);
    nameFont.setBold(true);
    name->setFont(nameFont);
    name->setAlignment(Qt::AlignCenter);
    layout->addWidget(name);

    const QString details =
        WindowTexts::AboutDetails.arg(QApplication::applicationVersion(), QString(MakerInfo::Name),
                                      QString(MakerInfo::WebPage), QString(MakerInfo::SupportAddress));
    auto* text = new QLabel(details, this);
    text->setAlignment(Qt::AlignCenter);
    text->setTextFormat(Qt::RichText);
    layout->addWidget(text);

    if (form == Form::Modal) {
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        layout->addWidget(buttons);
    }
    // The window is fixed to its content's natural size but is at least 360 pixels wide, so short
    // details do not give a narrow box.
    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));
}

// In the splash form presses go on to QDialog as usual, so a click does not accept and close the
// splash.
void AboutBox::mousePressEvent(QMouseEvent* event) {
    if (m_form == Form::Modal)
        accept();
    else
        QDialog::mousePressEvent(event);
}

void AboutBox::keyPressEvent(QKeyEvent* event) {
    if (m_form == Form::Modal)
        accept();
    else
        QDialog::keyPressEvent(event);
}

} // namespace tv
