#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;

namespace tv {

// One running program per home folder. The first instance holds a lock and listens on a
// local socket named after a hash of the home folder; a later one finds the lock taken,
// asks the first to come to the front, and ends.
class SingleInstance : public QObject {
    Q_OBJECT
  public:
    explicit SingleInstance(const QString& homePath, QObject* parent = nullptr);
    ~SingleInstance() override;

    bool isPrimary() const { return m_server != nullptr; }
    // From a later instance: asks the running one to show itself. False when it could not
    // be reached.
    bool activatePrimary() const;

    // The socket path for a home folder (the lock file adds ".lock").
    static QString keyFor(const QString& homePath);

  signals:
    // A later instance asked this one to come to the front.
    void activationRequested();

  private:
    void acceptConnection();

    QString m_key;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace tv
