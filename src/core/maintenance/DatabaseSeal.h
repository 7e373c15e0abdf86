#pragma once

#include "core/base/HomeDirectory.h"

#include <QByteArray>
#include <QByteArrayView>

struct evp_mac_ctx_st;

namespace tv {

// A keyed checksum (HMAC-SHA-256) of a database file, made with a home's key file: only a holder
// of that key can make a seal that matches, so a backup made in this home can prove that its
// database passed the integrity check, and no archive from elsewhere can.
class DatabaseSeal {
  public:
    // Without a sound key file the seal is unusable: nothing is sealed and nothing matches.
    explicit DatabaseSeal(const HomeDirectory& home);
    ~DatabaseSeal();
    DatabaseSeal(const DatabaseSeal&) = delete;
    DatabaseSeal& operator=(const DatabaseSeal&) = delete;

    void addData(QByteArrayView data);
    // Hex; empty when unusable.
    QByteArray result();

    // The seal of a whole file; throws std::runtime_error naming the file when it cannot be read.
    QByteArray ofFile(const QString& path);

  private:
    evp_mac_ctx_st* m_mac = nullptr;
};

} // namespace tv
