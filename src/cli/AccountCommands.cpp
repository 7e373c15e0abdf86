/*
 * Adds a POP3 or SMTP mail account from the command line for `account add-pop3` and `account
 * add-smtp`. Options are read into an AccountOptions by accountOptions and codeOption, and
 * requireNoMoreArgs checks the arguments before the home is opened, so a usage error stops the
 * command before any data is written. The account row is then inserted through the table's main
 * cursor. setShared fills the fields both tables have and reads the password from standard input
 * at that point. The new description becomes the chosen account only if no account of that kind is
 * chosen yet.
 */
#include "cli/CliCommand.h"
#include "cli/OpenedHome.h"
#include "core/data/FieldNames.h"
#include "core/mail/MailEndpoint.h"
#include "core/mail/in/Pop3Client.h"
#include "core/mail/out/SmtpClient.h"

#include <QFileInfo>
#include <cstdio>

namespace tv::cli {
namespace {

// The options both kinds of account share; the password comes from standard input so that
// it never shows in a process list or a shell history.
struct AccountOptions {
    QString description;
    // Host, port, user and security of the server; the port holds the kind's default until
    // --server is read.
    MailEndpoint endpoint;
    // Absolute path of the --ca-file option, or empty when the option is absent.
    QString caFile;
};

// Reads a numeric option limited to 0..highest; an absent option gives the fallback. For example,
// "--security 3" with a highest of 2 throws "--security must be a number from 0 to 2", and
// "--security x" fails toInt and throws the same error.
int codeOption(QStringList& args, const QString& name, int fallback, int highest) {
    const QString text = takeOption(args, name);
    if (text.isEmpty())
        return fallback;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 0 || value > highest)
        throw UsageError(
            QStringLiteral("%1 must be a number from 0 to %2").arg(name).arg(highest).toStdString());
    return value;
}

AccountOptions accountOptions(QStringList& args, int defaultPort) {
    AccountOptions options;
    options.description = requireOption(args, QStringLiteral("--description"));
    // The default port is set before --server is read, so the security default below is computed
    // from the port as it stands after the host text was applied.
    options.endpoint.port = defaultPort;
    options.endpoint.setHostText(requireOption(args, QStringLiteral("--server")));
    options.endpoint.user = requireOption(args, QStringLiteral("--user"));
    // Only the flag is checked here; the password itself is read later by setShared, when the
    // record is being filled.
    if (!takeFlag(args, QStringLiteral("--password-stdin")))
        throw UsageError("--password-stdin is required");
    const int security = codeOption(args, QStringLiteral("--security"),
                                    int(defaultSecurity(options.endpoint.port)), int(MailSecurity::Tls));
    options.endpoint.security = securityFromCode(security);
    const QString caFile = takeOption(args, QStringLiteral("--ca-file"));
    // Stored as an absolute path so the stored value does not depend on the folder this command
    // was started from.
    options.caFile = caFile.isEmpty() ? QString() : QFileInfo(caFile).absoluteFilePath();
    return options;
}

// One line from standard input, without its line end; the whole line is taken as the password.
QString readPassword() {
    QTextStream in(stdin);
    return in.readLine();
}

// The first account of a kind becomes the one mail runs use, as choosing it in the settings
// window would make it.
void useWhenNoneChosen(Settings& settings, SettingKey chosen, const QString& description) {
    // A chosen account already set is kept, so adding a second account of the same kind does not
    // change which one is used.
    if (settings.textValue(chosen).isEmpty())
        settings.setText(chosen, description);
}

// Fills the fields common to both kinds, using the fields::Pop3 names for the SMTP table as well.
// The password is encrypted with the home's cipher before it is stored, never in plain text.
void setShared(Cursor& accounts, const AccountOptions& options, const PasswordCipher& passwords) {
    accounts.setValue(fields::Pop3::Description, options.description);
    accounts.setValue(fields::Pop3::Server, options.endpoint.host);
    accounts.setValue(fields::Pop3::Port, options.endpoint.port);
    accounts.setValue(fields::Pop3::UserID, options.endpoint.user);
    accounts.setValue(fields::Pop3::Password, passwords.encrypt(readPassword()));
    accounts.setValue(fields::Pop3::Security, int(options.endpoint.security));
    accounts.setValue(fields::Pop3::CAFile, options.caFile);
}

int addPop3(Context& context) {
    QStringList& args = context.args;
    const AccountOptions options = accountOptions(args, Pop3Client::DefaultPort);
    // Delete policy 0..2, 0 when absent, stored as DeleteFromServer.
    const int policy = codeOption(args, QStringLiteral("--policy"), 0, 2);
    const bool parsersOnly = takeFlag(args, QStringLiteral("--parsers-only"));
    requireNoMoreArgs(args);

    OpenedHome opened(context);
    Cursor& accounts = opened.data().mainCursor(tables::Pop3);
    // insert, set, post: the row exists only after post, and CheckEmail is always set true for a
    // new POP3 account.
    accounts.insert();
    setShared(accounts, options, opened.data().passwords());
    accounts.setValue(fields::Pop3::DeleteFromServer, policy);
    accounts.setValue(fields::Pop3::RetrieveMatchParserOnly, parsersOnly);
    accounts.setValue(fields::Pop3::CheckEmail, true);
    accounts.post();
    useWhenNoneChosen(opened.settings(), SettingKey::Pop3Description, options.description);
    return 0;
}

int addSmtp(Context& context) {
    QStringList& args = context.args;
    const AccountOptions options = accountOptions(args, SmtpClient::DefaultPort);
    const QString address = requireOption(args, QStringLiteral("--address"));
    const QString name = takeOption(args, QStringLiteral("--name"));
    // Accepts 0..99999; 0, including an absent option, leaves MaxEmailsPerLogin at whatever the
    // table gives a new row.
    const int maxPerLogin = codeOption(args, QStringLiteral("--max-per-login"), 0, 99999);
    requireNoMoreArgs(args);

    OpenedHome opened(context);
    Cursor& accounts = opened.data().mainCursor(tables::SMTP);
    accounts.insert();
    setShared(accounts, options, opened.data().passwords());
    accounts.setValue(fields::SMTP::Address, address);
    accounts.setValue(fields::SMTP::Name, name);
    if (maxPerLogin > 0)
        accounts.setValue(fields::SMTP::MaxEmailsPerLogin, maxPerLogin);
    accounts.post();
    useWhenNoneChosen(opened.settings(), SettingKey::SMTPDescription, options.description);
    return 0;
}

int account(Context& context) {
    // The first argument picks the action; with no arguments the action is empty and ends in the
    // UsageError below.
    const QString action = context.args.isEmpty() ? QString() : context.args.takeFirst();
    if (action == QLatin1String("add-pop3"))
        return addPop3(context);
    if (action == QLatin1String("add-smtp"))
        return addSmtp(context);
    throw UsageError("unknown account action");
}

// Static object: constructing it adds "account" to the command map before main runs, with the
// usage text for both actions.
const Registration registration(
    QStringLiteral("account"),
    QStringLiteral(
        "account add-pop3 --description D --server HOST[:PORT] --user U --password-stdin "
        "[--security 0|1|2] [--policy 0|1|2] [--parsers-only] [--ca-file F]\n"
        "  tallyvane-cli [--home DIR] account add-smtp --description D --server HOST[:PORT] --user U "
        "--password-stdin --address A [--name N] [--max-per-login N] [--security 0|1|2] [--ca-file F]"),
    account);

} // namespace
} // namespace tv::cli
