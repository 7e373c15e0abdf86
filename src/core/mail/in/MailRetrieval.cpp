#include "mail/in/MailRetrieval.h"

#include "base/DbError.h"
#include "base/HomeDirectory.h"
#include "base/Settings.h"
#include "base/StringRes.h"
#include "data/Database.h"
#include "data/FieldCodec.h"
#include "data/Schema.h"
#include "data/TableSetup.h"
#include "data/TableStore.h"
#include "mail/MailError.h"
#include "mail/MailLogFiles.h"
#include "mail/in/AttachmentFolder.h"
#include "mail/in/HeaderDate.h"
#include "mail/in/MailMessage.h"
#include "mail/in/ParserMatch.h"
#include "mail/in/Pop3Client.h"
#include "mail/in/StoredBody.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace tv {

namespace {

enum Policy { Never = 0, AfterRetrieved = 1, AfterDeleted = 2 };
constexpr int InMailBox = 2;

const TableDef& emailsTable() {
    return schema::table(QStringLiteral("EMails"));
}
QString str(QLatin1String text) {
    return QString(text);
}

// Unique ids compare as the primary key does: ASCII letters without regard to case.
QString foldCase(const QString& id) {
    QString folded = id;
    for (QChar& c : folded) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    }
    return folded;
}

// A stored id is cut to its field's size; compare and store the id the same way.
QString storableId(const QString& id) {
    return id.left(emailsTable().field(QStringLiteral("UniqueID"))->size);
}

QString errorText(const std::exception& e) {
    if (const auto* mail = dynamic_cast<const MailError*>(&e))
        return mail->text();
    if (const auto* db = dynamic_cast<const DbError*>(&e))
        return db->message();
    return QString::fromUtf8(e.what());
}

} // namespace

RetrievalSetup RetrievalSetup::forHome(const HomeDirectory& home, const Settings& settings) {
    return {tv::databaseFile(home.dataDir()), home.attachmentsDir(), pop3LogFile(home),
            settings.boolValue(SettingKey::SaveAttachments)};
}

struct MailRetrieval::Account {
    QString description;
    int popNum = 0;
    int policy = Never;
    bool parsersOnly = false;
};

struct MailRetrieval::Listed {
    int index = 0;
    QString id;
};

MailRetrieval::MailRetrieval(RetrievalSetup setup, PasswordCipher passwords, QObject* parent)
    : QObject(parent), m_setup(std::move(setup)), m_passwords(std::move(passwords)),
      m_message(std::make_unique<MailMessage>()), m_client(std::make_unique<Pop3Client>(*m_message)) {}

MailRetrieval::~MailRetrieval() = default;

RetrievalOutcome MailRetrieval::run() {
    m_outcome = {};
    m_visited.clear();
    m_today = QDate::currentDate();
    m_db = std::make_unique<Database>(m_setup.databaseFile);
    // A run stores thousands of mails in one transaction per account; a larger page cache keeps
    // SQLite from spilling pages into the journal halfway through.
    m_db->exec(QStringLiteral("PRAGMA cache_size = -32768"));
    m_emails = std::make_unique<TableStore>(*m_db, emailsTable());
    const std::vector<Record> accounts = TableStore(*m_db, schema::table(QStringLiteral("Pop3")))
                                             .select({}, QStringLiteral("Pop3TableIndex1"));
    if (accounts.empty()) {
        m_outcome.noAccounts = true;
        m_outcome.errors << str(StringRes::NoPop3Accounts);
    } else {
        emit accountChanged(str(StringRes::ActiveNone));
        emit statusChanged(str(StringRes::Initializing));
        emit progressValue(0);
        m_parsers = std::make_unique<ParserMatch>(*m_db);
        for (const Record& account : accounts) {
            if (aborted())
                break;
            if (account.flag(QStringLiteral("CheckEmail")))
                runAccount(account);
            if (m_outcome.connectionFailed)
                break;
        }
        m_outcome.aborted = aborted();
        if (!m_outcome.aborted && !m_outcome.connectionFailed)
            pruneMarkers();
        m_client->transcript().save(m_setup.transcriptFile);
    }
    m_parsers.reset();
    m_emails.reset();
    m_db.reset();
    return m_outcome;
}

void MailRetrieval::runAccount(const Record& record) {
    const Account account{record.text(QStringLiteral("Description")),
                          record.integer(QStringLiteral("PopNum")),
                          record.integer(QStringLiteral("DeleteFromServer")),
                          record.flag(QStringLiteral("RetrieveMatchParserOnly"))};
    AccountTally& tally = m_outcome.accounts.emplace_back(AccountTally{account.description});
    emit accountChanged(QString(StringRes::ActiveAccount).arg(account.description));
    emit statusChanged(str(StringRes::LoggingIntoServer));
    if (account.parsersOnly && m_parsers->isEmpty()) {
        addError(QString(StringRes::NoParsersForAccount).arg(account.description));
        return;
    }

    try {
        MailEndpoint endpoint;
        const int port = record.integer(QStringLiteral("Port"));
        endpoint.port = port > 0 ? port : Pop3Client::DefaultPort;
        endpoint.setHostText(record.text(QStringLiteral("Server")));
        endpoint.user = record.text(QStringLiteral("UserID"));
        endpoint.password = m_passwords.decrypt(record.text(QStringLiteral("Password")));
        endpoint.security = securityFromCode(record.integer(QStringLiteral("Security")));
        endpoint.caFile = record.text(QStringLiteral("CAFile"));
        m_client->setEndpoint(endpoint);
        m_client->login();
    } catch (const MailError& e) {
        if (e.isConnection()) {
            addError(QString(StringRes::AccountError).arg(account.description, e.text()));
            m_outcome.connectionFailed = true;
        } else {
            addError(e.text());
        }
        m_client->disconnect();
        return;
    } catch (const std::exception& e) {
        addError(errorText(e));
        return;
    }

    // What is stored is committed before the session signs off: only then may the server
    // carry out the deletions asked for, whatever went wrong in between.
    m_markersToDrop.clear();
    m_db->begin();
    try {
        const std::vector<Listed> fresh = listMessages(account, tally);
        if (!aborted())
            m_visited.insert(account.popNum);
        download(account, fresh, tally);
    } catch (const std::exception& e) {
        addError(errorText(e));
    }
    try {
        m_db->commit();
    } catch (const DbError& e) {
        addError(e.message());
        m_db->rollback();
        m_client->disconnect();
        return;
    }
    if (m_client->disconnect())
        dropDeletedMarkers();
}

std::vector<MailRetrieval::Listed> MailRetrieval::listMessages(const Account& account, AccountTally& tally) {
    const int count = m_client->messageCount();
    emit progressRange(count);
    emit progressValue(0);
    emit statusChanged(QString(StringRes::FoundNewEmails).arg(0));
    const QStringList ids = m_client->uniqueIds();

    // Every id this database knows, in one query: markers by row, live mails as a set.
    QHash<QString, qint64> markers;
    QSet<QString> live;
    Statement known = m_db->prepare(QStringLiteral("SELECT rowid, Deleted, UniqueID FROM EMails"));
    while (known.step()) {
        const QString id = foldCase(known.columnText(2));
        if (known.columnInt(1) != 0)
            markers.insert(id, known.columnInt(0));
        else
            live.insert(id);
    }
    const FieldDef& seenField = *emailsTable().field(QStringLiteral("OnServerAsOf"));
    Statement seen = m_db->prepare(QStringLiteral("UPDATE EMails SET OnServerAsOf = ?1 WHERE rowid = ?2"));

    std::vector<Listed> fresh;
    for (int i = 0; i < count && !aborted(); ++i) {
        bool headersRead = false;
        QString id = storableId(ids.value(i));
        if (id.isEmpty()) {
            m_client->select(i);
            m_client->retrieveHeaders();
            headersRead = true;
            id = storableId(substituteId());
        }
        const QString key = foldCase(id);
        if (const auto marker = markers.constFind(key); marker != markers.constEnd()) {
            // Seen today: should the sign-off fail, pruning must not forget the message.
            seen.reset();
            seen.bind(1, codec::toSql(seenField, m_today)).bind(2, marker.value()).run();
            if (account.policy == AfterDeleted) {
                m_client->select(i);
                m_client->remove();
                m_markersToDrop.push_back(marker.value());
            }
        } else if (live.contains(key)) {
            // already stored
        } else {
            if (account.parsersOnly) {
                if (!headersRead) {
                    m_client->select(i);
                    m_client->retrieveHeaders();
                }
                if (!m_parsers->recognises(m_message->senderAddress(), m_message->subject())) {
                    emit progressValue(i + 1);
                    continue;
                }
            }
            fresh.push_back({i, id});
            ++tally.newMessages;
            emit statusChanged(QString(StringRes::FoundNewEmails).arg(tally.newMessages));
        }
        emit progressValue(i + 1);
    }
    return fresh;
}

void MailRetrieval::download(const Account& account, const std::vector<Listed>& fresh, AccountTally& tally) {
    if (fresh.empty() || aborted())
        return;
    const QList<qint64> sizes = m_client->sizes();
    for (size_t n = 0; n < fresh.size() && !aborted(); ++n) {
        const Listed& message = fresh[n];
        m_client->select(message.index);
        const qint64 size = sizes.value(message.index);
        emit progressRange(size);
        emit progressValue(0);
        emit statusChanged(QString(StringRes::DownloadingEmail).arg(n + 1).arg(fresh.size()));
        m_client->retrieve([this](qint64 bytes) { emit progressValue(bytes); });
        if (store(account, message, size)) {
            ++tally.stored;
            if (account.policy == AfterRetrieved)
                m_client->remove();
        }
    }
}

QString MailRetrieval::dateText() const {
    QString text = m_message->header(QStringLiteral("Date")).trimmed();
    if (text.isEmpty()) // the date of a Received header follows its last semicolon
        text = m_message->header(QStringLiteral("Received")).section(QLatin1Char(';'), -1).trimmed();
    if (text.isEmpty())
        text = QDateTime::currentDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss"));
    return text;
}

QString MailRetrieval::senderText() const {
    const QString name = m_message->senderName().trimmed();
    return name.isEmpty() ? m_message->senderAddress() : name;
}

QString MailRetrieval::substituteId() const {
    return dateText() + senderText() + m_message->subject();
}

bool MailRetrieval::store(const Account& account, const Listed& message, qint64 size) {
    const QString rawDate = dateText();
    std::optional<QDateTime> date = readHeaderDate(rawDate);
    if (!date) {
        addError(QString(StringRes::UnsupportedEmailDate).arg(rawDate));
        date = QDateTime::currentDateTime();
    }

    const QString contentType = m_message->contentType();
    StoredBody body;
    if (contentType.contains(QLatin1String("html"), Qt::CaseInsensitive) ||
        (m_message->bodyLines().isEmpty() && !m_message->htmlBody().isEmpty()))
        body.setHtml(m_message->htmlBody());
    else
        body.setLines(m_message->bodyLines());

    AttachmentFolder folder(m_setup.attachmentsDir);
    QStringList saved;
    auto removeSaved = [&] {
        for (const QString& name : saved)
            folder.remove(name);
    };
    try {
        for (const MailAttachment& part : m_message->attachments()) {
            const QString extension = QFileInfo(AttachmentFolder::safeName(part.fileName)).suffix().toUpper();
            if (extension == QLatin1String("HTM") || extension == QLatin1String("HTML"))
                body.appendHtml(QString::fromUtf8(part.content));
            else if (m_setup.saveAttachments)
                saved << folder.save(part.fileName, part.content);
        }

        Record record = m_emails->newRecord();
        record.setValue(QStringLiteral("Deleted"), false);
        record.setValue(QStringLiteral("UniqueID"), message.id);
        record.setValue(QStringLiteral("Size"), size);
        record.setValue(QStringLiteral("Date"), *date);
        record.setValue(QStringLiteral("DateString"), rawDate);
        record.setValue(QStringLiteral("Sender"), senderText());
        record.setValue(QStringLiteral("SenderAddress"), m_message->senderAddress());
        record.setValue(QStringLiteral("Subject"), m_message->subject());
        record.setValue(QStringLiteral("Body"), body.text());
        record.setValue(QStringLiteral("New"), true);
        record.setValue(QStringLiteral("OnServerAsOf"), m_today);
        record.setValue(QStringLiteral("PopNum"), account.popNum);
        record.setValue(QStringLiteral("MailBox"), InMailBox);
        record.setValue(QStringLiteral("ContentType"), contentType);
        record.setValue(QStringLiteral("Attachments"), saved.join(QLatin1Char('\n')));
        m_emails->insert(record);
    } catch (const DbError& e) {
        removeSaved();
        if (!e.isKeyViolation())
            throw;
        addError(QString(StringRes::DuplicateEmail).arg(message.id));
        return false;
    } catch (...) {
        removeSaved();
        throw;
    }
    return true;
}

void MailRetrieval::dropDeletedMarkers() {
    for (qint64 rowId : m_markersToDrop)
        m_emails->remove(rowId);
    m_markersToDrop.clear();
}

// A marker of a visited account that was not seen on the server today stands for a message
// that is gone from the server, so there is nothing left to remember.
void MailRetrieval::pruneMarkers() {
    if (m_visited.empty())
        return;
    Filter accounts;
    for (int popNum : m_visited)
        accounts = accounts.isEmpty() ? Filter::equals(QStringLiteral("PopNum"), popNum)
                                      : accounts || Filter::equals(QStringLiteral("PopNum"), popNum);
    const Filter stale = Filter::equals(QStringLiteral("Deleted"), true) && accounts &&
                         (Filter::notEquals(QStringLiteral("OnServerAsOf"), m_today) ||
                          Filter::equals(QStringLiteral("OnServerAsOf"), QVariant()));
    QVariantList params;
    const QString where = stale.sql(emailsTable(), params);
    try {
        m_db->exec(QStringLiteral("DELETE FROM EMails WHERE ") + where, params);
    } catch (const DbError& e) {
        addError(e.message());
    }
}

void MailRetrieval::addError(const QString& line) {
    m_outcome.errors << line;
    emit errorAdded(line);
}

} // namespace tv
