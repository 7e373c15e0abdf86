#pragma once

#include <QByteArray>
#include <QString>

namespace tv {

// Mail passwords at rest: AES-256-GCM under a per-installation key kept in a file that only
// its owner may read. The stored text carries its own nonce and tag, so tampering is detected.
// A key file that cannot be read or is damaged leaves the cipher without a key: the program
// still runs, only stored passwords cannot be used, and the file is never replaced (that
// would lose every password enciphered with it).
class PasswordCipher {
  public:
    // Reads the key file, creating it with a fresh random key when it is missing.
    explicit PasswordCipher(const QString& keyFile);

    // Why there is no key (which file, and what is wrong with it); empty when there is one.
    const QString& problem() const { return m_problem; }

    // Both throw std::runtime_error when they cannot, naming the key file when it is the cause.
    QString encrypt(const QString& plain) const; // empty stays empty
    QString decrypt(const QString& stored) const;
    bool canDecrypt(const QString& stored) const;
    bool sameKey(const PasswordCipher& other) const { return m_key == other.m_key; }

    // Stored in place of a password that must be entered again: data restored without the key
    // they were enciphered with. decrypt() refuses it with a message that says so.
    static QString reentryMarker();

  private:
    void requireKey() const;

    QByteArray m_key;
    QString m_problem;
};

} // namespace tv
