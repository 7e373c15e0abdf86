#include "gui/app/WizardPages.h"

#include "core/data/FieldNames.h"

namespace tv {

namespace {

const QString CustomizeLater = QStringLiteral("You will be able to change this Name in the future by using "
                                              "the Customize Option under the Utilities Menu "
                                              "Item.");
const QString RunAgain = QStringLiteral("You will be able to Run this Wizard again by using the Setup Wizard "
                                        "Option under the Utilities Menu Item.");

QString helpAbout(const QString& name) {
    return QStringLiteral("If you want help about %1 click the Help Button after the window is opened.")
        .arg(name);
}

WizardPage tableStep(const QString& title, const QString& first, const QString& className,
                     const QStringList& between = {}, const QString& doIt = QStringLiteral("add them")) {
    QStringList text{first};
    text << between << QStringLiteral("Click on the Do It Button to %1.").arg(doIt)
         << QStringLiteral(
                "When you go Backwards or Forwards from here the Wizard will close the %1 Window for you "
                "if you didn't close it.")
                .arg(title)
         << helpAbout(title);
    return {title, text, className, -1};
}

WizardPage settingsStep(const QString& title, const QString& first, int page, const QString& helpName,
                        const QString& doIt = QStringLiteral("add them")) {
    return {
        title,
        {first,
         QStringLiteral("Click on the Do It Button to %1.  You will be able to change these settings in the "
                        "future by using the Customize Option under the Utilities Menu Item.")
             .arg(doIt),
         helpAbout(helpName)},
        {},
        page};
}

std::vector<WizardPage> makePages() {
    const QString doThis = QStringLiteral("do this");
    return {
        {QStringLiteral("Welcome to the Setup Wizard."),
         {QStringLiteral("This will take you step by step through the options you need to setup."),
          QStringLiteral(
              "When finished with a section go forward to the next step by clicking on the Next button."),
          QStringLiteral("If you want to go back to another section simply click on the Back button."),
          QStringLiteral("You can exit the wizard at any time by clicking on the cancel button."),
          QStringLiteral(
              "To start, click on the Next button; otherwise, you will be able to Run this Wizard again "
              "by using the Setup Wizard Option under the Utilities Menu Item.")},
         {},
         -1},
        {QStringLiteral("Company Name"),
         {QStringLiteral("Enter your Company Name or If an individual the name you want to use."),
          CustomizeLater},
         {},
         -1},
        {QStringLiteral("Base Currency"),
         {QStringLiteral("Select the Currency that you want to base your System on."),
          QStringLiteral(
              "Click on the Do It Button to set the conversion rates to this base currency for any other "
              "currency you intend to sell in as well as add any currency not in the Drop-down."),
          QStringLiteral(
              "You will be able to change this Currency in the future by using the Customize Option "
              "under the Utilities Menu Item."),
          helpAbout(QStringLiteral("Currency"))},
         {},
         7},
        tableStep(tables::Products, QStringLiteral("You need to add the Products that you will be tracking."),
                  QStringLiteral("TProductsForm")),
        tableStep(tables::Fees, QStringLiteral("You need to add the Fees that you will be tracking."),
                  QStringLiteral("TFeesForm")),
        tableStep(QStringLiteral("Product Registration IDs"),
                  QStringLiteral("You need to add Product Registration IDs that you will be tracking."),
                  QStringLiteral("TRegIDForm")),
        tableStep(
            QStringLiteral("Registration Replys"),
            QStringLiteral("You need to add Registration Replys which are sent after registering a product."),
            QStringLiteral("TRegReplysForm")),
        tableStep(
            QStringLiteral("Email Parsers"),
            QStringLiteral(
                "You need to add Email Parsers to merge Registration Email data into the Database."),
            QStringLiteral("TEMailParserForm"),
            {QStringLiteral("Ready-made Email Parsers can be imported with the Import button of the Email "
                            "Parsers Window.")},
            QStringLiteral("add/import them")),
        tableStep(
            QStringLiteral("Email Notes"),
            QStringLiteral("You need to add Email Notes to easily send pre-written messages to your users."),
            QStringLiteral("TEMailNotesForm")),
        tableStep(tables::Users, QStringLiteral("If you have any Users already now is the time to add them."),
                  QStringLiteral("TUsersForm")),
        tableStep(tables::Registrations,
                  QStringLiteral("If you have any Registrations already now is the time to add them."),
                  QStringLiteral("TRegistrationForm")),
        settingsStep(
            QStringLiteral("Bug & Enhancement Requests"),
            QStringLiteral("Now is the time to add any new values you need in each catagory as well as "
                           "change the default values used when adding a new bug or enhancement request."),
            6, QStringLiteral("Bug & Enhancement Requests")),
        settingsStep(
            QStringLiteral("Email Signatures"),
            QStringLiteral("Now is the time to add the Signatures you would like to use for outgoing Email."),
            3, QStringLiteral("Outgoing Email Signatures")),
        settingsStep(QStringLiteral("Email (Out) SMTP"),
                     QStringLiteral("Now is the time to add the outgoing Email addresses you intend to use."),
                     4, QStringLiteral("Outgoing Email")),
        settingsStep(QStringLiteral("Email (In) POP3"),
                     QStringLiteral("Now is the time to add the incoming Email addresses you intend to use."),
                     5, QStringLiteral("Incoming Email")),
        settingsStep(
            QStringLiteral("Email General"),
            QStringLiteral("Now is the time to add any Mailboxes for storing Emails, Setup Auto Email Check "
                           "and a few other general Email settings."),
            2, QStringLiteral("Email General"), doThis),
        settingsStep(QStringLiteral("General Options"),
                     QStringLiteral("Now is the time to set any General settings for the program."), 0,
                     QStringLiteral("General Options"), doThis),
        settingsStep(QStringLiteral("Colors"),
                     QStringLiteral("Now is the time to set any Color settings for the program."), 1,
                     QStringLiteral("Colors"), doThis),
        {QStringLiteral("Finished!"),
         {QStringLiteral(
              "You have gone through all of the setup steps.  If you would like to go back to any of these "
              "steps click the Back Button."),
          RunAgain},
         {},
         -1},
    };
}

} // namespace

const std::vector<WizardPage>& WizardPages::all() {
    static const std::vector<WizardPage> pages = makePages();
    return pages;
}

} // namespace tv
