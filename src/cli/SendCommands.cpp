#include "cli/CliCommand.h"
#include "cli/OpenedHome.h"
#include "core/base/StringRes.h"
#include "core/mail/MailCharset.h"
#include "core/mail/out/ListMailing.h"
#include "core/mail/out/RecipientText.h"
#include "core/mail/out/RichText.h"
#include "core/mail/out/SendToList.h"
#include "core/mail/out/sending/MailSending.h"
#include "core/mail/out/sending/SendGuard.h"

#include <QFile>
#include <QTextDocument>

namespace tv::cli {
namespace {

void printOutcome(Context& context, const SendOutcome& outcome) {
    for (const QString& line : outcome.errors)
        context.out << line << '\n';
    for (const QString& text : outcome.messages)
        context.out << text << '\n';
}

// Sends every queued mail as the queued-mails window does with nothing selected: one line per
// mail sent, then the error lines. Exit 0 when every mail went or none was queued, 1 otherwise.
int sendQueue(Context& context) {
    requireNoMoreArgs(context.args);
    OpenedHome opened(context);
    MailSending job(SendSetup::forHome(opened.home(), opened.settings()), opened.data().passwords());
    QObject::connect(&job, &MailSending::queuedMailSent, [&context](int num) {
        context.out << "sent " << num << '\n';
    });
    const SendOutcome outcome = job.sendQueued();
    if (outcome.nothingQueued) {
        context.out << StringRes::NothingQueued << '\n';
        return 0;
    }
    printOutcome(context, outcome);
    return outcome.errors.isEmpty() && outcome.messages.isEmpty() ? 0 : 1;
}

// The body file as text: UTF-8 unless a charset is named. Bytes that are not UTF-8 are refused
// rather than turned into replacement characters without a word.
QString readBody(const QString& path, const QString& charset) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QString(StringRes::CannotReadFile).arg(path, file.errorString()).toStdString());
    const QByteArray bytes = file.readAll();
    if (!charset.isEmpty()) {
        const std::optional<QString> text = decodeInCharset(bytes, charset.toLatin1());
        if (!text)
            throw std::runtime_error(QString(StringRes::UnknownCharset).arg(charset).toStdString());
        return *text;
    }
    if (const qsizetype offset = invalidUtf8Offset(bytes); offset >= 0)
        throw std::runtime_error(QString(StringRes::NotUtf8).arg(path).arg(offset).toStdString());
    return QString::fromUtf8(bytes);
}

// A header value is refused here, where it is given, rather than queued to fail at sending.
void refuseLineBreak(const QString& option, const QString& value) {
    if (RecipientText::holdsLineBreak(value))
        throw std::runtime_error(QString(StringRes::LineBreakInOption).arg(option).toStdString());
}

// The send guard of the windows: merge tokens left in a mail stop it unless asked otherwise.
bool refusedForTokens(Context& context, OpenedHome& opened, const OutgoingMail& mail) {
    QTextDocument body;
    RichText::load(body, mail.text);
    const QStringList tokens = SendGuard::unmergedTokens(mail.subject + QLatin1Char('\n') + body.toPlainText(),
                                                         MergeDelimiters::fromSettings(opened.settings()));
    if (!opened.settings().boolValue(SettingKey::WarnUnmergedFields) || tokens.isEmpty())
        return false;
    context.err << QString(StringRes::UnmergedFieldsRefused).arg(tokens.join(QStringLiteral(", "))) << '\n';
    return true;
}

// Queues one mail through the named account (else the current one of the settings), with its
// signature, as a window does when offline. Exit 0 when it was queued.
int queueMail(Context& context) {
    QStringList args = context.args;
    OutgoingMail mail;
    const QString to = requireOption(args, QStringLiteral("--to"));
    mail.subject = requireOption(args, QStringLiteral("--subject"));
    const QString bodyFile = requireOption(args, QStringLiteral("--body-file"));
    const QString charset = takeOption(args, QStringLiteral("--charset"));
    QString account = takeOption(args, QStringLiteral("--account"));
    const bool sendAnyway = takeFlag(args, QStringLiteral("--send-anyway"));
    for (QString path = takeOption(args, QStringLiteral("--attach")); !path.isEmpty();
         path = takeOption(args, QStringLiteral("--attach")))
        mail.attachments << path;
    requireNoMoreArgs(args);
    refuseLineBreak(QStringLiteral("--to"), to);
    refuseLineBreak(QStringLiteral("--subject"), mail.subject);
    const std::optional<MailAddress> recipient = RecipientText::parseMailbox(to);
    if (!recipient)
        throw std::runtime_error(
            QString(StringRes::NotAMailbox).arg(QStringLiteral("--to"), to).toStdString());
    mail.toName = recipient->name;
    mail.toAddress = recipient->address;
    mail.text = readBody(bodyFile, charset);

    OpenedHome opened(context);
    if (account.isEmpty())
        account = opened.settings().textValue(SettingKey::SMTPDescription);
    if (!sendAnyway && refusedForTokens(context, opened, mail))
        return 1;
    MailSending job(SendSetup::forHome(opened.home(), opened.settings()), opened.data().passwords());
    const SendOutcome outcome = job.sendOrQueue(account, {mail}, SendMode::QueueOnly);
    for (const QString& line : outcome.errors)
        context.err << line << '\n';
    if (outcome.queued == 1) {
        context.out << "queued\n";
        return 0;
    }
    for (const QString& text : outcome.messages)
        context.err << text << '\n';
    return 1;
}

// Sends one mail to every customer the Send To window picks for a product (and, with
// --version, for those at that current version): the count and the addresses with --dry-run.
// Exit 0 when every mail was sent or queued.
int mailList(Context& context) {
    QStringList args = context.args;
    const QString productName = requireOption(args, QStringLiteral("--product"));
    const QString version = takeOption(args, QStringLiteral("--version"));
    OutgoingMail mail;
    mail.subject = requireOption(args, QStringLiteral("--subject"));
    const QString bodyFile = requireOption(args, QStringLiteral("--body-file"));
    const QString charset = takeOption(args, QStringLiteral("--charset"));
    QString account = takeOption(args, QStringLiteral("--account"));
    const bool dryRun = takeFlag(args, QStringLiteral("--dry-run"));
    const bool sendAnyway = takeFlag(args, QStringLiteral("--send-anyway"));
    requireNoMoreArgs(args);
    refuseLineBreak(QStringLiteral("--subject"), mail.subject);
    mail.text = readBody(bodyFile, charset);

    OpenedHome opened(context);
    const SendToList list(opened.data().database());
    const std::optional<SendToProduct> product = list.productNamed(productName);
    if (!product) {
        context.err << QString(StringRes::NoSuchProductNamed).arg(productName) << '\n';
        return 1;
    }
    SendToChoice choice;
    choice.mode = PickMode::Product;
    choice.products = {product->productNum};
    if (!version.isEmpty()) {
        if (!list.versions(product->productIndex).contains(version)) {
            context.err << QString(StringRes::NotAVersion).arg(version) << '\n';
            return 1;
        }
        choice.mode = PickMode::CurrentVersion;
        choice.versions = {version};
    }
    const std::vector<OutgoingMail> mails = ListMailing::mailsTo(list.recipients(choice), mail);
    if (dryRun) {
        context.out << mails.size() << '\n';
        for (const OutgoingMail& one : mails)
            context.out << one.toAddress << '\n';
        return 0;
    }
    if (!sendAnyway && refusedForTokens(context, opened, mail))
        return 1;
    if (account.isEmpty())
        account = opened.settings().textValue(SettingKey::SMTPDescription);
    MailSending job(SendSetup::forHome(opened.home(), opened.settings()), opened.data().passwords());
    const SendOutcome outcome = job.sendOrQueue(account, mails);
    context.out << "sent " << outcome.sent << '\n' << "queued " << outcome.queued << '\n';
    printOutcome(context, outcome);
    for (const QString& line : ListMailing::unsentLines(outcome, mails))
        context.out << line << '\n';
    return !outcome.stopped && outcome.sent + outcome.queued == int(mails.size()) ? 0 : 1;
}

const Registration sendQueueCommand(QStringLiteral("send-queue"), QStringLiteral("send-queue"), sendQueue, true);
const Registration
    queueCommand(QStringLiteral("queue"),
                 QStringLiteral("queue --to ADDRESS|'NAME <ADDRESS>' --subject S --body-file F "
                                "[--charset NAME] [--attach FILE]... [--account DESCRIPTION] "
                                "[--send-anyway]"),
                 queueMail, true);
const Registration
    mailListCommand(QStringLiteral("mail-list"),
                    QStringLiteral("mail-list --product NAME [--version TEXT] --subject S --body-file F "
                                   "[--charset NAME] [--account DESCRIPTION] [--dry-run] "
                                   "[--send-anyway]"),
                    mailList, true);

} // namespace
} // namespace tv::cli
