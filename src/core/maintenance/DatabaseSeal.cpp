/*
 * Computes HMAC-SHA-256 through OpenSSL's EVP_MAC, keyed with the home's 32-byte key file. The
 * constructor sets up the context and feeds the purpose line. addData() or ofFile() add bytes, and
 * result() finishes once, returning hex. Any failure leaves m_mac null, which turns addData() into
 * a no-op and makes result() empty.
 */
#include "core/maintenance/DatabaseSeal.h"

#include "core/base/StringRes.h"

#include <QDir>
#include <QFile>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <stdexcept>

namespace tv {

namespace {
constexpr qint64 kKeySize = 32;
// Keeps these seals apart from anything else the key might ever be used for.
const QByteArray kPurpose = QByteArrayLiteral("Tallyvane checked database\n");

QByteArray keyOf(const HomeDirectory& home) {
    QFile file(home.keyFile());
    // A key file of any other size counts as missing, and the constructor then gives up.
    if (!file.open(QIODevice::ReadOnly) || file.size() != kKeySize)
        return {};
    return file.readAll();
}
} // namespace

DatabaseSeal::DatabaseSeal(const HomeDirectory& home) {
    const QByteArray key = keyOf(home);
    if (key.size() != kKeySize)
        return;
    EVP_MAC* hmac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    if (!hmac)
        return;
    m_mac = EVP_MAC_CTX_new(hmac);
    // The context holds its own reference to the algorithm, so the fetched handle is freed at
    // once.
    EVP_MAC_free(hmac);
    // A writable array, because the parameter constructor takes a char pointer; a length of 0
    // means the string's own length is used.
    char digest[] = "SHA256";
    const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                                 OSSL_PARAM_construct_end()};
    if (!m_mac || EVP_MAC_init(m_mac, reinterpret_cast<const unsigned char*>(key.constData()), std::size_t(key.size()),
                               params) != 1) {
        // Freeing a null context does nothing, so this also covers a failed EVP_MAC_CTX_new.
        EVP_MAC_CTX_free(m_mac);
        m_mac = nullptr;
        return;
    }
    // Fed first, so the same file sealed with this key for any other purpose gives a different
    // value.
    addData(kPurpose);
}

DatabaseSeal::~DatabaseSeal() {
    EVP_MAC_CTX_free(m_mac);
}

void DatabaseSeal::addData(QByteArrayView data) {
    if (m_mac)
        EVP_MAC_update(m_mac, reinterpret_cast<const unsigned char*>(data.data()), std::size_t(data.size()));
}

QByteArray DatabaseSeal::result() {
    if (!m_mac)
        return {};
    // SHA-256 gives 32 bytes, which become 64 hex characters.
    unsigned char out[EVP_MAX_MD_SIZE];
    std::size_t length = 0;
    if (EVP_MAC_final(m_mac, out, &length, sizeof out) != 1)
        return {};
    // Freed after the final step, so a second call returns empty and later addData() calls do
    // nothing.
    EVP_MAC_CTX_free(m_mac);
    m_mac = nullptr; // a seal is taken once
    return QByteArray(reinterpret_cast<const char*>(out), qsizetype(length)).toHex();
}

QByteArray DatabaseSeal::ofFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QString(StringRes::CannotReadFile).arg(QDir::toNativeSeparators(path), file.errorString()).toStdString());
    // A 1 MiB buffer is reused for each read. The loop ends at end of file (0) or on a read error
    // (-1).
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (qint64 got; (got = file.read(block.data(), block.size())) > 0;)
        addData(QByteArrayView(block.constData(), got));
    return result();
}

} // namespace tv
