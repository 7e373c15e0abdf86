/*
 * Runs the setup wizard as a non-modal dialog that deletes itself on close. m_page indexes
 * WizardPages::all(); turnPage moves it and showPage redraws text, fields and buttons from it.
 * Moving on first closes the step's table window, whose refusal keeps the wizard in place. The
 * company name moves between the field and the settings on focus changes. finish and cancel save
 * as needed, then end shows the test-data notice if due, emits closedOnFirstRun on a first run and
 * closes.
 */
#include "gui/app/TSetupWizardForm.h"

#include "core/base/Settings.h"
#include "core/customers/RegistrationChoices.h"
#include "core/data/DataModule.h"
#include "gui/app/WizardPages.h"
#include "gui/framework/CommandGuard.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/MainServices.h"
#include "gui/framework/PromptService.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace tv {

// The window flags give a title bar without a close button; m_sampleData is fixed here from
// whether the data offers a start over.
TSetupWizardForm::TSetupWizardForm(MainServices& main, bool wizardRanAtStart, SettingsPages settingsPages,
                                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_main(main),
      m_wizardRanAtStart(wizardRanAtStart), m_sampleData(main.data().startOverOffered()),
      m_settingsPages(std::move(settingsPages)), m_text(new QTextBrowser(this)),
      m_company(new QLineEdit(this)), m_currency(new QComboBox(this)),
      m_back(new QPushButton(WindowTexts::WizardBack, this)),
      m_next(new QPushButton(WindowTexts::WizardNext, this)),
      m_cancel(new QPushButton(WindowTexts::CancelCaption, this)),
      m_finishedButton(new QPushButton(WindowTexts::WizardFinished, this)),
      m_doIt(new QPushButton(WindowTexts::WizardDoIt, this)) {
    setObjectName(QStringLiteral("TSetupWizardForm"));
    setWindowTitle(WindowTexts::SetupWizardCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    m_text->setOpenLinks(false);
    m_company->setObjectName(QStringLiteral("CompanyEdit"));
    m_company->setText(main.settings().textValue(SettingKey::Company));
    m_company->installEventFilter(this);
    m_currency->setObjectName(QStringLiteral("BaseCurrency"));
    fillCurrencies();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_company);
    layout->addWidget(m_currency);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_doIt);
    buttons->addStretch(1);
    // No button is auto-default, so Enter does not press whichever button has the focus.
    for (QPushButton* button : {m_back, m_next, m_cancel, m_finishedButton}) {
        buttons->addWidget(button);
        button->setAutoDefault(false);
    }
    layout->addLayout(buttons);
    m_doIt->setAutoDefault(false);

    connect(m_back, &QPushButton::clicked, this, &TSetupWizardForm::back);
    connect(m_next, &QPushButton::clicked, this, &TSetupWizardForm::next);
    connect(m_cancel, &QPushButton::clicked, this, &TSetupWizardForm::cancel);
    connect(m_finishedButton, &QPushButton::clicked, this, &TSetupWizardForm::finish);
    connect(m_doIt, &QPushButton::clicked, this, &TSetupWizardForm::doIt);

    resize(560, 420);
    // Centring after resize uses the final size; without a primary screen the position is left to
    // the system.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    showPage();
}

void TSetupWizardForm::fillCurrencies() {
    const int defaultCurrency = m_main.settings().intValue(SettingKey::DefaultCurrency);
    for (const Choice& currency : RegistrationChoices::currencyNames(m_main.data().database())) {
        m_currency->addItem(currency.text, currency.value);
        // The stored default currency is selected when listed; otherwise the combo box stays on
        // the first item added, and an empty list leaves the index at -1.
        if (currency.value.toInt() == defaultCurrency)
            m_currency->setCurrentIndex(m_currency->count() - 1);
    }
}

void TSetupWizardForm::next() {
    turnPage(+1);
}

void TSetupWizardForm::back() {
    turnPage(-1);
}

void TSetupWizardForm::turnPage(int step) {
    const int target = m_page + step;
    // Steps past either end are ignored before any window is closed.
    if (target < 0 || target > WizardPages::LastPage)
        return;
    if (!closeStepWindow())
        return;
    // On a first run, a step into the table range lands on FirstRunResumePage going forward and on
    // CurrencyPage going back.
    m_page = target;
    // A first run passes over the table steps, in both directions.
    if (!m_wizardRanAtStart && m_page >= WizardPages::FirstTablePage && m_page <= WizardPages::LastTablePage)
        m_page = step > 0 ? WizardPages::FirstRunResumePage : WizardPages::CurrencyPage;
    // m_finished is never cleared, so going Back from the last page still counts as finished in
    // end.
    if (m_page == WizardPages::LastPage)
        m_finished = true;
    showPage();
}

// The window of the step shown must close before the wizard moves on; its close query may
// keep it (and the wizard) where it is.
bool TSetupWizardForm::closeStepWindow() {
    // turnPage keeps m_page within 0 to LastPage, so the index is in range.
    const QString& className = WizardPages::all()[size_t(m_page)].tableWindow;
    return className.isEmpty() || m_main.closeTableWindow(className);
}

void TSetupWizardForm::showPage() {
    const WizardPage& page = WizardPages::all()[size_t(m_page)];
    m_text->setHtml(pageHtml());
    m_company->setVisible(m_page == WizardPages::CompanyPage);
    m_currency->setVisible(m_page == WizardPages::CurrencyPage);
    m_back->setVisible(m_page > 0);
    m_next->setVisible(m_page < WizardPages::LastPage);
    m_cancel->setVisible(m_page < WizardPages::LastPage);
    m_finishedButton->setVisible(m_page == WizardPages::LastPage);
    // Do It shows for a table step or a settings step (settingsPage not negative), but a settings
    // step is enabled only when its page is available.
    m_doIt->setVisible(!page.tableWindow.isEmpty() || page.settingsPage >= 0);
    m_doIt->setEnabled(!page.tableWindow.isEmpty() || m_settingsPages.available(page.settingsPage));
    // Focus goes to the page's field, otherwise to Next, or to Finished on the last page where
    // Next is hidden.
    if (m_page == WizardPages::CompanyPage)
        m_company->setFocus();
    else if (m_page == WizardPages::CurrencyPage)
        m_currency->setFocus();
    else
        (m_next->isVisible() ? m_next : m_finishedButton)->setFocus();
}

QString TSetupWizardForm::pageHtml() const {
    const WizardPage& page = WizardPages::all()[size_t(m_page)];
    // Titles and paragraphs are HTML-escaped, so page texts show literally.
    QString html = QStringLiteral("<p><b>%1</b></p>").arg(page.title.toHtmlEscaped());
    for (const QString& paragraph : page.paragraphs)
        html += QStringLiteral("<p>%1</p>").arg(paragraph.toHtmlEscaped());
    // Only the last page carries the red test-data notice, and only with sample data.
    if (m_page == WizardPages::LastPage && m_sampleData) {
        html +=
            QStringLiteral("<p>&nbsp;</p><p><b><span style=\"color:#ff0000\">%1</span></b></p><p>&nbsp;</p>"
                           "<p>%2</p><p>%3</p>")
                .arg(QString(WindowTexts::TestDataTitle).toHtmlEscaped(),
                     QString(WindowTexts::TestDataExplained).toHtmlEscaped(),
                     QString(WindowTexts::TestDataStartOver).toHtmlEscaped());
    }
    return html;
}

void TSetupWizardForm::doIt() {
    const WizardPage& page = WizardPages::all()[size_t(m_page)];
    if (!page.tableWindow.isEmpty())
        m_main.openTableWindow(page.tableWindow);
    else if (m_settingsPages.available(page.settingsPage))
        m_settingsPages.open(page.settingsPage);
}

void TSetupWizardForm::finish() {
    // The result is ignored: finish goes on even if the step window stays open.
    closeStepWindow();
    Settings& settings = m_main.settings();
    settings.setBool(SettingKey::WizardRan, true);
    settings.setText(SettingKey::Company, m_company->text());
    // With an empty currency list the stored default currency is kept.
    if (m_currency->currentIndex() >= 0)
        settings.setInt(SettingKey::DefaultCurrency, m_currency->currentData().toInt());
    runGuarded(this, [&settings] { settings.save(); });
    end();
}

void TSetupWizardForm::cancel() {
    closeStepWindow();
    // Only a first run records WizardRan on cancel; a later cancel saves nothing, including a
    // company name already put into the settings on focus out.
    if (!m_wizardRanAtStart) {
        m_main.settings().setBool(SettingKey::WizardRan, true);
        runGuarded(this, [this] { m_main.settings().save(); });
    }
    end();
}

void TSetupWizardForm::end() {
    // A wizard ended before the last page gives the test-data notice as a message instead.
    if (m_sampleData && !m_finished)
        prompt().inform(this, QString(WindowTexts::TestDataTitle) + QLatin1String("\n\n") +
                                  WindowTexts::TestDataExplained + WindowTexts::TestDataStartOver);
    if (!m_wizardRanAtStart)
        emit closedOnFirstRun();
    close();
}

bool TSetupWizardForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_company) {
        // The field follows the company name kept in memory, and gives it back on leaving.
        if (event->type() == QEvent::FocusIn)
            m_company->setText(m_main.settings().textValue(SettingKey::Company));
        else if (event->type() == QEvent::FocusOut)
            m_main.settings().setText(SettingKey::Company, m_company->text());
    }
    // Events are passed on, never consumed here.
    return QDialog::eventFilter(watched, event);
}

// No close box and no Escape: the wizard ends only through "&Finished" or "&Cancel".
void TSetupWizardForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

} // namespace tv
