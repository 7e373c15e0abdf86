#pragma once

#include <QDialog>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTextBrowser;

namespace tv {

class MainServices;

// The setup wizard: one page of text per step, with "&Do It" opening the window in which the
// step is done. On a first run (the wizard had not run when the program started) the table
// steps are passed over.
class TSetupWizardForm : public QDialog {
    Q_OBJECT
  public:
    // The settings window on one page, for the steps done there.
    struct SettingsPages {
        std::function<bool(int page)> available;
        std::function<void(int page)> open;
    };

    TSetupWizardForm(MainServices& main, bool wizardRanAtStart, SettingsPages settingsPages,
                     QWidget* parent = nullptr);

    int page() const { return m_page; }
    bool isFinished() const { return m_finished; }

    void next();
    void back();
    void doIt();
    void finish();
    void cancel();

    QLineEdit& companyField() { return *m_company; }
    QComboBox& currencyList() { return *m_currency; }
    QPushButton& doItButton() { return *m_doIt; }
    QPushButton& finishedButton() { return *m_finishedButton; }
    QTextBrowser& text() { return *m_text; }

  signals:
    // The wizard closed after a first run: the main window offers the tips.
    void closedOnFirstRun();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void turnPage(int step);
    bool closeStepWindow();
    void showPage();
    void fillCurrencies();
    void end();
    QString pageHtml() const;

    MainServices& m_main;
    const bool m_wizardRanAtStart;
    const bool m_sampleData;
    SettingsPages m_settingsPages;
    int m_page = 0;
    bool m_finished = false;
    QTextBrowser* m_text;
    QLineEdit* m_company;
    QComboBox* m_currency;
    QPushButton* m_back;
    QPushButton* m_next;
    QPushButton* m_cancel;
    QPushButton* m_finishedButton;
    QPushButton* m_doIt;
};

} // namespace tv
