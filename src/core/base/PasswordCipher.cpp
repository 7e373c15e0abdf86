/*
 * Enciphers mail passwords with AES-256-GCM through OpenSSL's EVP interface. The constructor
 * settles the key once, either from the key file or by writing a new random one, and records a
 * problem text instead of throwing. encrypt and decrypt then check that text through requireKey
 * before they use the key. Stored text is "v1:" followed by the Base64 of nonce, ciphertext and
 * tag, which decrypt splits apart again by the fixed sizes.
 */
#include "core/base/PasswordCipher.h"

#include "core/base/StringRes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>

namespace tv {

namespace {

// Sizes in bytes: a 256-bit key, the 96-bit nonce GCM expects, and a full 128-bit tag.
constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;
const QByteArray kPrefix = QByteArrayLiteral("v1:");
constexpr QLatin1String kReentry{"reenter:"};

[[noreturn]] void fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext newContext() {
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx)
        fail(StringRes::CipherUnavailable);
    return ctx;
}

QByteArray randomBytes(int count) {
    QByteArray bytes(count, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), count) != 1)
        fail(StringRes::NoRandomNumbers);
    return bytes;
}

} // namespace

PasswordCipher::PasswordCipher(const QString& keyFile) {
    QFile file(keyFile);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) {
            m_problem = QString(StringRes::KeyFileUnreadable).arg(keyFile);
            return;
        }
        const QByteArray key = file.readAll();
        // An existing file is only read, never rewritten. Any size other than 32 bytes leaves
        // m_key empty and records a problem.
        if (key.size() != kKeySize)
            m_problem = QString(StringRes::KeyFileDamaged).arg(keyFile);
        else
            m_key = key;
        return;
    }
    QDir().mkpath(QFileInfo(keyFile).absolutePath());
    QByteArray key;
    try {
        key = randomBytes(kKeySize);
    } catch (const std::runtime_error& e) {
        m_problem = QString::fromUtf8(e.what());
        return;
    }
    // Owner-only from the moment it exists.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        m_problem = QString(StringRes::KeyFileUnwritable).arg(keyFile);
        return;
    }
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(key) != kKeySize || !file.flush()) {
        file.remove(); // only our own half-written file: the next start makes a whole one
        m_problem = QString(StringRes::KeyFileUnwritable).arg(keyFile);
        return;
    }
    m_key = key;
}

void PasswordCipher::requireKey() const {
    // Whether a key is present is decided by the problem text, not by the key's size.
    if (!m_problem.isEmpty())
        fail(QString(StringRes::PasswordsUnavailable).arg(m_problem));
}

QString PasswordCipher::encrypt(const QString& plain) const {
    // An empty password comes back as empty text without needing a key.
    if (plain.isEmpty())
        return {};
    requireKey();
    const QByteArray text = plain.toUtf8();
    // Each call takes a fresh nonce, so the same password enciphers to different text each time.
    // GCM must never reuse a nonce under one key.
    const QByteArray nonce = randomBytes(kNonceSize);
    // GCM is a stream mode, so the ciphertext is exactly as long as the UTF-8 text and the Final
    // step writes no further bytes.
    QByteArray sealed(text.size(), Qt::Uninitialized);
    QByteArray tag(kTagSize, Qt::Uninitialized);
    auto ctx = newContext();
    int length = 0;
    const auto* key = reinterpret_cast<const unsigned char*>(m_key.constData());
    const auto* iv = reinterpret_cast<const unsigned char*>(nonce.constData());
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key, iv) != 1 ||
        EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(sealed.data()), &length,
                          reinterpret_cast<const unsigned char*>(text.constData()), int(text.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), nullptr, &length) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag.data()) != 1)
        fail(StringRes::CannotEncipher);
    // The layout is 12 nonce bytes, then the ciphertext, then 16 tag bytes, Base64-encoded behind
    // the prefix, so the result is pure Latin-1.
    return QString::fromLatin1(kPrefix + (nonce + sealed + tag).toBase64());
}

QString PasswordCipher::decrypt(const QString& stored) const {
    if (stored.isEmpty())
        return {};
    // This is checked before requireKey so that the marker gets its own message even when there is
    // no key.
    if (stored == kReentry)
        fail(StringRes::PasswordMustBeReentered);
    requireKey();
    const QByteArray raw = stored.toLatin1();
    if (!raw.startsWith(kPrefix))
        fail(StringRes::PasswordNotEnciphered);
    const QByteArray bytes = QByteArray::fromBase64(raw.mid(kPrefix.size()));
    // 28 bytes is the least a valid text can hold: the nonce and the tag around an empty
    // ciphertext.
    if (bytes.size() < kNonceSize + kTagSize)
        fail(StringRes::PasswordDamaged);
    const QByteArray nonce = bytes.left(kNonceSize);
    const QByteArray sealed = bytes.mid(kNonceSize, bytes.size() - kNonceSize - kTagSize);
    QByteArray tag = bytes.right(kTagSize);
    QByteArray text(sealed.size(), Qt::Uninitialized);
    auto ctx = newContext();
    int length = 0;
    const auto* key = reinterpret_cast<const unsigned char*>(m_key.constData());
    const auto* iv = reinterpret_cast<const unsigned char*>(nonce.constData());
    // The expected tag must be set before DecryptFinal, which checks it. A wrong key and altered
    // text both fail there with the same message, and the deciphered bytes are then not returned.
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key, iv) != 1 ||
        EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(text.data()), &length,
                          reinterpret_cast<const unsigned char*>(sealed.constData()),
                          int(sealed.size())) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), nullptr, &length) != 1)
        fail(StringRes::PasswordWrongKey);
    return QString::fromUtf8(text);
}

bool PasswordCipher::canDecrypt(const QString& stored) const {
    try {
        // An empty stored text counts as decipherable, since decrypt returns empty for it. The
        // re-entry marker and any failure give false.
        decrypt(stored);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

QString PasswordCipher::reentryMarker() {
    return kReentry;
}

} // namespace tv
