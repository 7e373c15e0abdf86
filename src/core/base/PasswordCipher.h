#pragma once

#include <QByteArray>
#include <QString>

namespace tv {

// Mail passwords at rest: AES-256-GCM under a per-installation key kept in a file that only
// its owner may read. The stored text carries its own nonce and tag, so tampering is detected.
class PasswordCipher {
  public:
    // Reads the key file, creating it with a fresh random key when it is missing.
    explicit PasswordCipher(const QString& keyFile);

    QString encrypt(const QString& plain) const;  // empty stays empty
    QString decrypt(const QString& stored) const; // throws std::runtime_error when it cannot
    bool canDecrypt(const QString& stored) const;
    bool sameKey(const PasswordCipher& other) const { return m_key == other.m_key; }

    // Stored in place of a password that must be entered again: data restored without the key
    // they were enciphered with. decrypt() refuses it with a message that says so.
    static QString reentryMarker();

  private:
    QByteArray m_key;
};

} // namespace tv
