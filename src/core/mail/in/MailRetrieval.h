#pragma once

#include "core/base/PasswordCipher.h"
#include "core/mail/MailEndpoint.h"
#include "core/parsing/EmailParser.h"

#include <QDate>
#include <QObject>
#include <QStringList>
#include <atomic>
#include <memory>
#include <set>

namespace tv {

class Database;
class HomeDirectory;
class Settings;
class MailMessage;
class Pop3Client;
class Record;
class TableStore;

// Where a retrieval run reads and writes, taken from the home folder and the settings.
struct RetrievalSetup {
    QString databaseFile;
    QString attachmentsDir;
    QString transcriptFile; // the POP3 protocol log, rewritten at the end of the run
    bool saveAttachments = false;
    int timeoutSeconds = MailEndpoint().timeoutSeconds; // for each wait for the server

    static RetrievalSetup forHome(const HomeDirectory& home, const Settings& settings);
};

struct AccountTally {
    QString description;
    int newMessages = 0; // listed as new on the server
    int stored = 0;      // downloaded and stored
};

struct RetrievalOutcome {
    bool noAccounts = false;
    bool aborted = false;
    bool connectionFailed = false; // a login could not reach its server; the run ended there
    std::vector<AccountTally> accounts;
    QStringList errors; // the error log, line by line
};

// One retrieval run over every POP3 account: new messages are downloaded into mailbox "In",
// deletion markers decide what is known and what the server should delete, and markers of
// messages gone from the server are pruned after a complete run. Deletions reach the server
// only after the stores are committed, and only through a clean sign-off. A headless job: it
// opens its own connection to the database, so it may run on a worker thread; it reports
// through signals and honours abort() before each account, each message listed and each
// download, and within a wait for the server, which it ends by dropping the connection.
class MailRetrieval : public QObject {
    Q_OBJECT
  public:
    MailRetrieval(RetrievalSetup setup, PasswordCipher passwords, QObject* parent = nullptr);
    ~MailRetrieval() override;

    RetrievalOutcome run();
    void abort() { m_abort = true; } // from any thread

  signals:
    void accountChanged(const QString& activeText); // "Active = ..."
    void statusChanged(const QString& text);
    void progressRange(qint64 maximum);
    void progressValue(qint64 value);
    void errorAdded(const QString& line);

  private:
    struct Account;
    struct Listed;
    struct Deletions;

    void runAccount(const Record& record);
    bool logIn(const Record& record, const Account& account);
    std::vector<Listed> listMessages(const Account& account, AccountTally& tally, Deletions& deletions);
    void download(const Account& account, const std::vector<Listed>& fresh, AccountTally& tally,
                  Deletions& deletions);
    void signOff(const Account& account, const Deletions& deletions);
    void dropMarkers(const std::vector<qint64>& rows);
    void pruneMarkers();
    void addError(const QString& line);
    bool aborted() const { return m_abort; }

    RetrievalSetup m_setup;
    PasswordCipher m_passwords;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<TableStore> m_emails;
    std::vector<EmailParser> m_parsers; // read once per run
    std::unique_ptr<MailMessage> m_message;
    std::unique_ptr<Pop3Client> m_client;
    RetrievalOutcome m_outcome;
    QDate m_today;
    std::set<int> m_visited; // accounts listed whole and committed
    std::atomic<bool> m_abort = false;
};

} // namespace tv
