/*
 * Starts the desktop program in a fixed order: application identity and style, command line, home
 * folder, single-instance check, home claim, splash, settings, data module, then the main window
 * and the event loop. A second instance asks the first to come forward and exits. Any failure
 * before the main window closes the splash, shows the error and returns 1. The splash is handed to
 * the main window, which owns it from then on.
 */
#include "gui/app/DesktopProgram.h"

#include "core/base/FileError.h"
#include "core/base/HomeDirectory.h"
#include "core/base/Settings.h"
#include "core/base/StringRes.h"
#include "core/data/DataModule.h"
#include "core/maintenance/HomeClaim.h"
#include "gui/app/AboutBox.h"
#include "gui/app/GuardedApplication.h"
#include "gui/app/MainWindow.h"
#include "gui/app/ProgramIcon.h"
#include "gui/app/ScreenshotTour.h"
#include "gui/app/SingleInstance.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/PromptService.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QProxyStyle>

namespace tv {

namespace {

// Tool-tip hints appear at once.
class ImmediateHintStyle : public QProxyStyle {
  public:
    // Returning 0 for the tool-tip wake-up delay shows tips without waiting; all other hints go to
    // the wrapped style.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == QStyle::SH_ToolTip_WakeUpDelay)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

struct Arguments {
    QString home;
    QString screenshots;
};

Arguments readArguments(const QApplication& app) {
    QCommandLineParser parser;
    parser.setApplicationDescription(WindowTexts::ProgramDescription);
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption home(QStringLiteral("home"), WindowTexts::HomeOptionHelp, QStringLiteral("DIR"));
    const QCommandLineOption screenshots(QStringLiteral("screenshots"), WindowTexts::ScreenshotsOptionHelp,
                                         QStringLiteral("DIR"));
    parser.addOption(home);
    parser.addOption(screenshots);
    parser.process(app);
    // An option not given yields an empty string: an empty home is left to HomeDirectory::resolve,
    // and an empty screenshots folder means no tour.
    return {parser.value(home), parser.value(screenshots)};
}

} // namespace

int runDesktopProgram(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tallyvane"));
    QApplication::setApplicationVersion(QStringLiteral(TALLYVANE_VERSION));
    // The installed desktop entry's name: the desktop shows the windows under its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(TALLYVANE_APP_ID));
    QApplication::setStyle(new ImmediateHintStyle);
    QApplication::setWindowIcon(programIcon());

    const Arguments arguments = readArguments(app);
    const HomeDirectory home = HomeDirectory::resolve(arguments.home, QApplication::applicationDirPath());
    SingleInstance instance(home.path());
    // When another instance is primary, this one exits with 0 if the primary was activated and 1
    // if not.
    if (!instance.isPrimary())
        return instance.activatePrimary() ? 0 : 1;

    std::unique_ptr<HomeClaim> claim;
    try {
        claim = std::make_unique<HomeClaim>(home, HomeClaim::Use::Work);
    } catch (const HomeClaim::Refused& e) {
        prompt().error(nullptr, QString::fromUtf8(e.what()));
        return 1;
    }

    // The splash shows before settings and data load, and processEvents paints it before that work
    // blocks the loop.
    auto splash = std::make_unique<AboutBox>(AboutBox::Form::Splash);
    splash->show();
    QApplication::processEvents();

    Settings settings(home);
    try {
        settings.load(QLocale::system());
    } catch (const FileError& e) {
        // Going on would write the defaults over the unreadable file at exit.
        splash.reset();
        prompt().error(nullptr, e.message());
        return 1;
    }
    std::unique_ptr<DataModule> data;
    try {
        data = std::make_unique<DataModule>(home, settings);
    } catch (const std::runtime_error& e) { // DbError, or FileError for a home folder that cannot be made
        splash.reset();
        prompt().error(nullptr, QString::fromUtf8(e.what()));
        return 1;
    }

    MainWindow window(*data, settings);
    window.setSplash(std::move(splash));
    // A later start's activation request raises this window.
    QObject::connect(&instance, &SingleInstance::activationRequested, &window, &MainWindow::bringToFront);
    if (!arguments.screenshots.isEmpty())
        new ScreenshotTour(window, arguments.screenshots); // owned by the window
    window.show();
    return QApplication::exec();
}

} // namespace tv
