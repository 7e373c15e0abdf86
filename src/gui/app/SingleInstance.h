#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

namespace tv {

class HomeLock;

// One running program per home folder. The first instance holds the home's lock and listens
// on a local socket of the same name; a later one finds the lock taken,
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

  signals:
    // A later instance asked this one to come to the front.
    void activationRequested();

  private:
    void acceptConnection();

    std::unique_ptr<HomeLock> m_lock;
    QString m_key;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace tv
