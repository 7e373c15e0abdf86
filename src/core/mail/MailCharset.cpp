/*
 * Turns the bytes of mail text and headers into Unicode. decodeMailText picks a path from the
 * declared charset, using iconv through GMime for charsets it does not handle itself. Text without
 * a usable charset is read as UTF-8 when the bytes form valid UTF-8, and as windows-1252
 * otherwise. withKnownHeaderCharsets rewrites header encoded-words whose charset iconv does not
 * know into UTF-8 encoded-words, so that GMime can decode them later. invalidUtf8Offset finds the
 * first byte that breaks UTF-8. Each entry point that uses GMime calls useGMime first.
 */
#include "core/mail/MailCharset.h"

#include "core/mail/GMimeLibrary.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>

// GLib uses Qt's "signals" keyword as a member name.
#undef signals
#include <gmime/gmime.h>

namespace tv {

namespace {

bool isSevenBit(const QByteArray& bytes) {
    // An empty array counts as seven-bit.
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return (uchar(c) & 0x80) == 0; });
}

bool isValidUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString text = decoder.decode(bytes);
    // The stateless decoder ends with an error when any sequence is invalid or cut off at the end.
    return !decoder.hasError();
}

// windows-1252 differs from Latin-1 only in 0x80..0x9F; its five unassigned bytes stay the
// control characters Latin-1 gives them, so no byte is ever lost.
QString fromWindows1252(const QByteArray& bytes) {
    static constexpr std::array<char16_t, 32> high = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    // One output character for each byte, so the text is exactly as long as the input.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const uchar byte = uchar(c);
        *out++ = byte >= 0x80 && byte < 0xA0 ? QChar(high[byte - 0x80]) : QChar(byte);
    }
    return text;
}

QString fallback(const QByteArray& bytes) {
    return isValidUtf8(bytes) ? QString::fromUtf8(bytes) : fromWindows1252(bytes);
}

// Converts through iconv; a byte the charset does not define becomes U+FFFD and the rest
// goes on. Nothing when iconv does not know the charset.
std::optional<QString> convert(const QByteArray& bytes, const char* charset) {
    // g_mime_iconv_open returns iconv_t(-1) when it knows no conversion from this charset.
    iconv_t cd = g_mime_iconv_open("UTF-8", charset);
    if (cd == iconv_t(-1))
        return std::nullopt;
    QByteArray utf8;
    utf8.reserve(bytes.size() * 2 + 16);
    char buffer[4096];
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    while (true) {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t result =
            iconv(cd, inLeft > 0 ? &in : nullptr, inLeft > 0 ? &inLeft : nullptr, &out, &outLeft);
        utf8.append(buffer, out - buffer);
        if (result != size_t(-1)) {
            if (inLeft == 0)
                break;
            continue;
        }
        // E2BIG only means the output buffer is full; its contents are already appended, so the
        // loop goes on with an empty buffer.
        if (errno == E2BIG)
            continue;
        utf8.append("\xEF\xBF\xBD"); // invalid or cut-off sequence
        // EINVAL means the input ends in the middle of a sequence, so converting stops there. A
        // bad sequence with at most one byte left also ends the loop.
        if (errno == EINVAL || inLeft <= 1)
            break;
        // Skips one byte and goes on, so a single bad byte in the middle costs one replacement
        // character and nothing after it.
        ++in;
        --inLeft;
    }
    g_mime_iconv_close(cd);
    return QString::fromUtf8(utf8);
}

bool isKnownCharset(const QByteArray& charset) {
    iconv_t cd = g_mime_iconv_open("UTF-8", charset.constData());
    if (cd == iconv_t(-1))
        return false;
    g_mime_iconv_close(cd);
    return true;
}

QByteArray encodedWordBytes(const QByteArray& encoding, const QByteArray& payload) {
    if (encoding.toUpper() == "B")
        return QByteArray::fromBase64(payload);
    QByteArray bytes = payload;
    bytes.replace('_', ' ');
    return QByteArray::fromPercentEncoding(bytes, '=');
}

} // namespace

std::optional<QString> decodeInCharset(const QByteArray& bytes, const QByteArray& charset) {
    useGMime();
    // Returns nothing when iconv does not know the trimmed charset name.
    return convert(bytes, charset.trimmed().constData());
}

// Returns the offset of the first byte that begins an invalid sequence, or -1 when all bytes are
// valid UTF-8. Example: for "ab" followed by a lone 0xC3, the result is 2.
qsizetype invalidUtf8Offset(QByteArrayView bytes) {
    const auto byte = [&](qsizetype i) { return uchar(bytes[i]); };
    for (qsizetype i = 0; i < bytes.size();) {
        const uchar lead = byte(i);
        int length = 0;
        char32_t lowest = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            lowest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            lowest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            lowest = 0x10000;
        } else {
            // A continuation byte in lead position, or a lead byte that would announce more than
            // four bytes.
            return i;
        }
        // 0x7F >> length is the mask of payload bits in the lead byte: 0x1F for two bytes, 0x0F
        // for three and 0x07 for four.
        char32_t code = lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            // A sequence cut short by the end of the input, or broken by a byte that is not a
            // continuation, is reported at its lead byte.
            if (i + k >= bytes.size() || (byte(i + k) & 0xC0) != 0x80)
                return i;
            code = (code << 6) | (byte(i + k) & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode's end are not UTF-8.
        if (code < lowest || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return i;
        i += length;
    }
    return -1;
}

QByteArray withKnownHeaderCharsets(const QByteArray& rawHeader) {
    // A header with no "=?" cannot hold an encoded-word and is returned untouched.
    if (!rawHeader.contains("=?"))
        return rawHeader;
    useGMime();
    static const QRegularExpression encodedWord(
        QStringLiteral(R"(=\?([^?\s*]+)(\*[^?\s]*)?\?([QqBb])\?([^?\s]*)\?=)"));
    const QString header = QString::fromLatin1(rawHeader); // one character per byte, and back
    QString result;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& word : encodedWord.globalMatch(header)) {
        const QByteArray charset = word.captured(1).toLatin1();
        // A word whose charset iconv knows is left for GMime and copied later with the text around
        // it.
        if (isKnownCharset(charset))
            continue;
        const QString text =
            decodeMailText(encodedWordBytes(word.captured(3).toLatin1(), word.captured(4).toLatin1()), {});
        result += QStringView(header).mid(done, word.capturedStart() - done);
        // Q, not B: GMime joins the payloads of neighbouring words, and B padding would break.
        result += QStringLiteral("=?utf-8?Q?") +
                  QString::fromLatin1(text.toUtf8().toPercentEncoding({}, "_", '=')) + QStringLiteral("?=");
        done = word.capturedEnd();
    }
    // No word was replaced, so the original bytes are returned.
    if (done == 0)
        return rawHeader;
    result += QStringView(header).mid(done);
    return result.toLatin1();
}

QString decodeMailText(const QByteArray& bytes, const QByteArray& declaredCharset) {
    useGMime();
    const QByteArray charset = declaredCharset.trimmed().toLower();
    // An empty charset declares nothing: seven-bit bytes are read as they are, anything else
    // through the UTF-8 or windows-1252 guess.
    if (charset.isEmpty())
        return isSevenBit(bytes) ? QString::fromLatin1(bytes) : fallback(bytes);
    const char* canonical = g_mime_charset_canon_name(charset.constData());
    // GMime's canonical name is used when it has one, so that different spellings of a charset
    // reach the same branch below.
    const QByteArray name = QByteArray(canonical ? canonical : charset.constData()).toLower();
    if (name == "utf-8")
        return QString::fromUtf8(bytes);
    // Senders that declare Latin-1 often write windows-1252 (quotes, dashes, euro); in Latin-1
    // those bytes are unused control characters. 8-bit text declared ASCII declares nothing.
    if (name == "iso-8859-1")
        return fromWindows1252(bytes);
    if (name == "us-ascii")
        return isSevenBit(bytes) ? QString::fromLatin1(bytes) : fallback(bytes);
    // The declared name, not the canonical one, goes to iconv.
    if (std::optional<QString> text = convert(bytes, charset.constData()))
        return *text;
    // A charset iconv does not know is treated like an empty declaration.
    return isSevenBit(bytes) ? QString::fromLatin1(bytes) : fallback(bytes);
}

} // namespace tv
