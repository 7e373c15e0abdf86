#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace tv {

// One step of the setup wizard: its text, and the window its "&Do It" opens.
struct WizardPage {
    QString title;
    QStringList paragraphs;
    QString tableWindow;   // class name of a File menu window, or empty
    int settingsPage = -1; // the settings window's page, or -1
};

namespace WizardPages {
inline constexpr int CompanyPage = 1;
inline constexpr int CurrencyPage = 2;
inline constexpr int FirstTablePage = 3; // the table steps, passed over on a first run
inline constexpr int LastTablePage = 15;
inline constexpr int FirstRunResumePage = 16;
inline constexpr int LastPage = 18;

const std::vector<WizardPage>& all();
} // namespace WizardPages

} // namespace tv
