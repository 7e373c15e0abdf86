#include "core/mail/in/MailRetrieval.h"

#include "core/base/DbError.h"
#include "core/base/HomeDirectory.h"
#include "core/base/Settings.h"
#include "core/base/StringRes.h"
#include "core/data/Database.h"
#include "core/data/FieldCodec.h"
#include "core/data/FieldNames.h"
#include "core/data/Schema.h"
#include "core/data/TableSetup.h"
#include "core/data/TableStore.h"
#include "core/mail/MailError.h"
#include "core/mail/MailLogFiles.h"
#include "core/mail/MailMessage.h"
#include "core/mail/in/DownloadQueue.h"
#include "core/mail/in/MailStorer.h"
#include "core/mail/in/Pop3Client.h"
#include "core/mail/in/RetrievedMail.h"
#include "core/parsing/ParserLoader.h"
#include "core/parsing/ParserSelection.h"

#include <QElapsedTimer>
#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <thread>

namespace tv {

namespace {

enum Policy { Never = 0, AfterRetrieved = 1, AfterDeleted = 2 };
constexpr size_t QueueDepth = 16;
constexpr qint64 QueueBytes = 64 * 1024 * 1024;
// Stored mails are committed in batches while the download goes on, so that writing them out
// overlaps the download instead of following it. Batches are cut by time, which bounds the
// share of the run spent committing however small the mails are. A commit that waits for the
// disk comes seldom; one that only writes its pages comes often, so that the last commit,
// which the run waits for, stays small.
constexpr qint64 SyncedCommitEveryMs = 500;
constexpr qint64 CommitEveryMs = 50;
constexpr qint64 CommitEveryBytes = 16 * 1024 * 1024;
// With a server that takes pipelined commands, RETRs run this far ahead of the mail being
// read, so that the server sends the next mails meanwhile; bounded by their listed sizes,
// so memory does not grow with it.
constexpr size_t AheadMails = 16;
constexpr qint64 AheadBytes = 1024 * 1024;

const TableDef& emailsTable() {
    return schema::table(tables::EMails);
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
    return id.left(emailsTable().field(fields::EMails::UniqueID)->size);
}

QString errorText(const std::exception& e) {
    if (const auto* mail = dynamic_cast<const MailError*>(&e))
        return mail->text();
    if (const auto* db = dynamic_cast<const DbError*>(&e))
        return db->message();
    return QString::fromUtf8(e.what());
}

bool isConnectionError(const std::exception& e) {
    const auto* mail = dynamic_cast<const MailError*>(&e);
    return mail && mail->isConnection();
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

// What the server is asked to delete once the account's stores are committed.
struct MailRetrieval::Deletions {
    std::vector<int> messages;   // 0-based, in server order
    std::vector<qint64> markers; // rows to drop once the server has signed off
};

MailRetrieval::MailRetrieval(RetrievalSetup setup, PasswordCipher passwords, QObject* parent)
    : QObject(parent), m_setup(std::move(setup)), m_passwords(std::move(passwords)),
      m_message(std::make_unique<MailMessage>()), m_client(std::make_unique<Pop3Client>(*m_message)) {
    // A wait for the server notices an abort at once, also in the middle of a mail.
    m_client->setAbortCheck([this] { return aborted(); });
}

MailRetrieval::~MailRetrieval() = default;

RetrievalOutcome MailRetrieval::run() {
    m_outcome = {};
    m_visited.clear();
    m_today = QDate::currentDate();
    bool hasAccounts = false;
    // Whatever ends the run, the connection goes without QUIT and the transcript is written.
    const auto finish = qScopeGuard([&] {
        m_client->disconnect();
        if (hasAccounts)
            m_client->transcript().save(m_setup.transcriptFile);
        m_parsers.clear();
        m_emails.reset();
        m_db.reset();
    });
    m_db = std::make_unique<Database>(m_setup.databaseFile);
    // Stored mails only pass through the page cache: a small one is reused from batch to batch,
    // where a large one kept taking fresh memory for every new page (reads go through the map).
    // The log goes back into the database file once it has grown past 16 MB, not at every
    // 4 MB, so a run of a few thousand mails does not stop for it at its last commit.
    m_db->exec(QStringLiteral("PRAGMA cache_size = -2048; PRAGMA wal_autocheckpoint = 4096"));
    m_emails = std::make_unique<TableStore>(*m_db, emailsTable());
    const std::vector<Record> accounts =
        TableStore(*m_db, schema::table(tables::Pop3)).select({}, QStringLiteral("Pop3TableIndex1"));
    hasAccounts = !accounts.empty();
    if (!hasAccounts) {
        m_outcome.noAccounts = true;
        m_outcome.errors << QString(StringRes::NoPop3Accounts);
        return m_outcome;
    }
    emit accountChanged(QString(StringRes::ActiveNone));
    emit statusChanged(QString(StringRes::Initializing));
    emit progressValue(0);
    m_parsers = loadParsers(*m_db);
    for (const Record& account : accounts) {
        if (aborted())
            break;
        if (account.flag(fields::Pop3::CheckEmail))
            runAccount(account);
        if (m_outcome.connectionFailed)
            break;
    }
    m_outcome.aborted = aborted();
    if (!m_outcome.aborted && !m_outcome.connectionFailed)
        pruneMarkers();
    return m_outcome;
}

bool MailRetrieval::logIn(const Record& record, const Account& account) {
    try {
        MailEndpoint endpoint;
        const int port = record.integer(fields::Pop3::Port);
        endpoint.port = port > 0 ? port : Pop3Client::DefaultPort;
        endpoint.setHostText(record.text(fields::Pop3::Server));
        endpoint.user = record.text(fields::Pop3::UserID);
        endpoint.password = m_passwords.decrypt(record.text(fields::Pop3::Password));
        endpoint.security = securityFromCode(record.integer(fields::Pop3::Security));
        endpoint.caFile = record.text(fields::Pop3::CAFile);
        endpoint.timeoutSeconds = m_setup.timeoutSeconds;
        m_client->setEndpoint(endpoint);
        m_client->login();
        return true;
    } catch (const MailError& e) {
        if (aborted()) {
            // asked for: nothing to report
        } else if (e.isConnection()) {
            addError(QString(StringRes::AccountError).arg(account.description, e.text()));
            m_outcome.connectionFailed = true;
        } else {
            addError(e.text());
        }
    } catch (const std::exception& e) {
        addError(errorText(e));
    }
    m_client->disconnect();
    return false;
}

// The order of the steps is what keeps the mailbox safe: every store of the account is
// committed first; only then is the server asked to delete, and a server carries deletions
// out only when the session signs off with QUIT. Any failure before the sign-off (network,
// server refusal, database, disk) drops the connection without QUIT, so the server deletes
// nothing, and the next run finds every message it did not store still there.
void MailRetrieval::runAccount(const Record& record) {
    const Account account{record.text(fields::Pop3::Description), record.integer(fields::Pop3::PopNum),
                          record.integer(fields::Pop3::DeleteFromServer),
                          record.flag(fields::Pop3::RetrieveMatchParserOnly)};
    AccountTally& tally = m_outcome.accounts.emplace_back(AccountTally{account.description});
    emit accountChanged(QString(StringRes::ActiveAccount).arg(account.description));
    emit statusChanged(QString(StringRes::LoggingIntoServer));
    if (account.parsersOnly && m_parsers.empty()) {
        addError(QString(StringRes::NoParsersForAccount).arg(account.description));
        return;
    }
    if (!logIn(record, account))
        return;

    // An account that deletes what it stores has the server delete what this run committed,
    // so each of its commits must survive a power cut and waits for the disk. For the others
    // a commit lost that way loses nothing: the mail is still on the server for the next run.
    m_db->exec(account.policy == AfterRetrieved ? QStringLiteral("PRAGMA synchronous = FULL")
                                                : QStringLiteral("PRAGMA synchronous = NORMAL"));
    Deletions deletions;
    bool listed = false;
    bool failed = false;
    m_db->begin();
    try {
        const std::vector<Listed> fresh = listMessages(account, tally, deletions);
        listed = !aborted();
        download(account, fresh, tally, deletions);
    } catch (const std::exception& e) {
        failed = true;
        if (!aborted())
            addError(isConnectionError(e)
                         ? QString(StringRes::AccountError).arg(account.description, errorText(e))
                         : errorText(e));
    }
    // What was stored is whole and stays, whatever failed after it.
    try {
        m_db->commit();
    } catch (const DbError& e) {
        addError(e.message());
        try {
            m_db->rollback();
        } catch (const DbError&) {
            // The engine gave up the transaction itself.
        }
        m_client->disconnect();
        return;
    }
    if (listed)
        m_visited.insert(account.popNum);
    if (failed || aborted()) {
        m_client->disconnect();
        return;
    }
    signOff(account, deletions);
}

void MailRetrieval::signOff(const Account& account, const Deletions& deletions) {
    try {
        for (int index : deletions.messages) {
            m_client->select(index);
            m_client->remove();
        }
    } catch (const MailError& e) {
        addError(e.isConnection() ? QString(StringRes::AccountError).arg(account.description, e.text())
                                  : e.text());
        m_client->disconnect();
        return;
    }
    if (m_client->logout())
        dropMarkers(deletions.markers);
}

std::vector<MailRetrieval::Listed> MailRetrieval::listMessages(const Account& account, AccountTally& tally,
                                                               Deletions& deletions) {
    const int count = m_client->messageCount();
    emit progressRange(count);
    emit progressValue(0);
    emit statusChanged(QString(StringRes::FoundNewEmails).arg(0));
    const QStringList ids = m_client->uniqueIds();

    // Every id this account's mails hold, in one query: another account's server may hand out
    // the same ids for other messages.
    QHash<QString, qint64> markers;
    QSet<QString> live;
    Statement known = m_db->prepare(QStringLiteral("SELECT rowid, Deleted, UniqueID FROM EMails WHERE PopNum = ?1"));
    known.bind(1, account.popNum);
    while (known.step()) {
        const QString id = foldCase(known.columnText(2));
        if (known.columnInt(1) != 0)
            markers.insert(id, known.columnInt(0));
        else
            live.insert(id);
    }
    const FieldDef& seenField = *emailsTable().field(fields::EMails::OnServerAsOf);
    Statement seen = m_db->prepare(QStringLiteral("UPDATE EMails SET OnServerAsOf = ?1 WHERE rowid = ?2"));

    std::vector<Listed> fresh;
    for (int i = 0; i < count && !aborted(); ++i) {
        bool headersRead = false;
        QString id = storableId(ids.value(i));
        const bool serverId = !id.isEmpty();
        if (!serverId) {
            m_client->select(i);
            m_client->retrieveHeaders();
            headersRead = true;
            id = storableId(substituteUniqueId(*m_message));
        }
        const QString key = foldCase(id);
        if (const auto marker = markers.constFind(key); marker != markers.constEnd()) {
            // Seen today: should the sign-off fail, pruning must not forget the message.
            seen.reset();
            seen.bind(1, codec::toSql(seenField, m_today)).bind(2, marker.value()).run();
            if (account.policy == AfterDeleted) {
                deletions.messages.push_back(i);
                deletions.markers.push_back(marker.value());
            }
        } else if (live.contains(key)) {
            // Already stored. When this account deletes what it stored, an earlier run stored
            // this one but could not sign off: the deletion is still due. A substitute id
            // never counts here, two messages may share one.
            if (account.policy == AfterRetrieved && serverId)
                deletions.messages.push_back(i);
        } else {
            if (account.parsersOnly) {
                if (!headersRead) {
                    m_client->select(i);
                    m_client->retrieveHeaders();
                }
                if (!selectParser(m_parsers, m_message->senderAddress(), m_message->subject())) {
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

// Waiting for the server and storing overlap: this thread downloads while another parses
// and stores, a few mails behind. A mail is stored only when its data ended with the
// terminating line (else the connection failed). Some servers list sizes a few bytes off, so a
// mail that arrived whole is stored whatever size was listed, and the difference is logged.
void MailRetrieval::download(const Account& account, const std::vector<Listed>& fresh, AccountTally& tally,
                             Deletions& deletions) {
    if (fresh.empty() || aborted())
        return;
    const QList<qint64> sizes = m_client->sizes();
    const MailStorer storer(*m_emails, m_setup.attachmentsDir, m_setup.saveAttachments, m_today,
                            [this](const QString& line) { addError(line); });
    const qint64 commitEveryMs = account.policy == AfterRetrieved ? SyncedCommitEveryMs : CommitEveryMs;
    DownloadQueue queue(QueueDepth, QueueBytes);
    std::exception_ptr storeFailure;
    std::thread storing([&] {
        MailMessage message;
        try {
            QElapsedTimer batchTime;
            batchTime.start();
            qint64 batchBytes = 0;
            while (std::optional<DownloadedMail> mail = queue.pop()) {
                if (batchTime.hasExpired(commitEveryMs) || batchBytes >= CommitEveryBytes) {
                    m_db->commit();
                    m_db->begin();
                    batchTime.restart();
                    batchBytes = 0;
                }
                batchBytes += mail->size;
                message.parse(mail->raw);
                if (storer.store(message, mail->raw, mail->uniqueId, mail->size, account.popNum))
                    queue.markStored(mail->index);
                message.reset(); // its attachments hold on to the mail's bytes
            }
        } catch (...) {
            storeFailure = std::current_exception();
            queue.stop();
        }
    });
    // Whatever was downloaded gets stored, also when the server fails halfway.
    const auto finishStoring = [&] {
        queue.finish();
        if (storing.joinable())
            storing.join();
        tally.stored = queue.storedCount();
    };
    const auto finishOnFailure = qScopeGuard(finishStoring);

    const bool ahead = m_client->pipelines() && !sizes.isEmpty();
    size_t asked = 0;
    qint64 askedBytes = 0; // listed sizes of the mails asked for and not yet read
    const auto ask = [&](size_t reading) {
        while (asked < fresh.size() &&
               (asked == reading || (ahead && asked - reading < AheadMails && askedBytes < AheadBytes))) {
            m_client->select(fresh[asked].index);
            m_client->requestRaw();
            askedBytes += sizes.value(fresh[asked].index);
            ++asked;
        }
    };
    for (size_t n = 0; n < fresh.size() && !aborted(); ++n) {
        const Listed& message = fresh[n];
        ask(n);
        const qint64 listedSize = sizes.value(message.index, -1);
        emit progressRange(listedSize);
        emit progressValue(0);
        emit statusChanged(QString(StringRes::DownloadingEmail).arg(n + 1).arg(fresh.size()));
        QByteArray raw =
            m_client->receiveRaw([this](qint64 bytes) { emit progressValue(bytes); }, listedSize);
        askedBytes -= sizes.value(message.index);
        if (!sizes.isEmpty() && raw.size() != listedSize)
            addError(QString(StringRes::AccountError)
                         .arg(account.description, QString(StringRes::MailSizeMismatch)
                                                       .arg(message.index + 1)
                                                       .arg(raw.size())
                                                       .arg(listedSize)));
        const qint64 size = raw.size();
        if (!queue.push({message.index, message.id, size, std::move(raw)}))
            break;
    }
    finishStoring();
    if (storeFailure)
        std::rethrow_exception(storeFailure);
    if (account.policy == AfterRetrieved) {
        for (int index : queue.stored())
            deletions.messages.push_back(index);
    }
}

// Their messages are gone from the server; should this fail, pruning drops them another day.
void MailRetrieval::dropMarkers(const std::vector<qint64>& rows) {
    try {
        for (qint64 rowId : rows)
            m_emails->remove(rowId);
    } catch (const DbError& e) {
        addError(e.message());
    }
}

// A marker of a visited account that was not seen on the server today stands for a message
// that is gone from the server, so there is nothing left to remember.
void MailRetrieval::pruneMarkers() {
    if (m_visited.empty())
        return;
    Filter accounts;
    for (int popNum : m_visited)
        accounts = accounts.isEmpty() ? Filter::equals(fields::EMails::PopNum, popNum)
                                      : accounts || Filter::equals(fields::EMails::PopNum, popNum);
    const Filter stale = Filter::equals(fields::EMails::Deleted, true) && accounts &&
                         (Filter::notEquals(fields::EMails::OnServerAsOf, m_today) ||
                          Filter::equals(fields::EMails::OnServerAsOf, QVariant()));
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
