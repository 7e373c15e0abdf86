/*
 * Turns attachment names taken from mail into base names that fit the folder's file system and
 * writes each attachment under a name nobody has taken yet. safeName strips a name to its last
 * path element, drops unwanted characters and cuts it to a byte limit, keeping a short extension.
 * save asks nameLimit for that limit, then tries the plain name and then numbered variants, each
 * opened as a new file only. The hash m_nextNumber remembers, per safe name, the first number
 * still worth trying. The hash m_issued remembers which number each saved file used, so that
 * remove can hand the number back.
 */
#include "core/mail/AttachmentFolder.h"

#include "core/base/StringRes.h"
#include "core/mail/MailMessage.h"

#include <QDir>
#include <QFile>
#include <QTextBoundaryFinder>
#include <stdexcept>
#include <unistd.h>

namespace tv {

namespace {

const QString FallbackName = QStringLiteral("attachment");
constexpr int MaxExtensionLength = 10; // longer "extensions" are part of the name

// The longest start of text, ending between two characters, whose UTF-8 form plus
// reservedBytes fits into maxBytes.
QString cutToBytes(const QString& text, int maxBytes, int reservedBytes = 0) {
    // The budget can be zero or negative when reservedBytes uses up maxBytes; the loop then keeps
    // nothing. Example: "ééééé" (10 bytes) with maxBytes 10 and reservedBytes 4 gives a budget of
    // 6 and keeps "ééé".
    const qsizetype budget = maxBytes - reservedBytes;
    if (text.toUtf8().size() <= budget)
        return text;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype kept = 0, bytes = 0;
    // Cuts only at grapheme boundaries, so a base letter and its combining marks are kept or
    // dropped together. toNextBoundary returns -1 past the end, which ends the loop.
    for (qsizetype at = characters.toNextBoundary(); at > 0; at = characters.toNextBoundary()) {
        bytes += QStringView(text).mid(kept, at - kept).toUtf8().size();
        if (bytes > budget)
            break;
        kept = at;
    }
    return text.left(kept);
}

qsizetype extensionStart(const QString& name) {
    // The index is -1 when there is no dot.
    return name.lastIndexOf(QLatin1Char('.'));
}

} // namespace

QString AttachmentFolder::safeName(const QString& nameFromMail, int maxBytes) {
    // Only the last path element counts, whichever separator the sender used.
    QString name = nameFromMail.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    QString kept;
    // Control and format characters are dropped, and so are the characters :*?"<>|.
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
            QStringLiteral(":*?\"<>|").contains(c))
            continue;
        kept += c;
    }
    kept = kept.trimmed();
    // Leading dots are stripped, so "." and ".." become empty and no result is a hidden file.
    while (kept.startsWith(QLatin1Char('.')))
        kept.remove(0, 1);
    if (kept.toUtf8().size() > maxBytes) {
        const qsizetype dot = extensionStart(kept);
        // The extension length counts the dot, so ".pdf" is 4. Example: 300 'a' plus ".pdf" is 304
        // bytes; the base is cut to 251 bytes and ".pdf" is added back, which gives 255.
        const QString ext = dot > 0 && kept.size() - dot <= MaxExtensionLength ? kept.mid(dot) : QString();
        kept = cutToBytes(kept.left(kept.size() - ext.size()), maxBytes, int(ext.toUtf8().size())) + ext;
    }
    // A name left with no visible character becomes FallbackName.
    return kept.trimmed().isEmpty() ? FallbackName : kept;
}

QString AttachmentFolder::save(const MailAttachment& part) const {
    QDir dir(m_path);
    // mkpath also creates any missing parent folders.
    if (!dir.mkpath(QStringLiteral(".")))
        throw std::runtime_error(QString(StringRes::CannotCreateFolder).arg(m_path).toStdString());
    const int limit = nameLimit();
    const QString name = safeName(part.fileName, limit);
    const qsizetype dot = extensionStart(name);
    const QString base = dot > 0 ? name.left(dot) : name;
    // Unlike safeName, this split at the last dot has no length cap. A name without a dot past its
    // first character gets numbers with no extension, for example "notes1".
    const QString ext = dot > 0 ? name.mid(dot) : QString();
    // The first save of a name adds an entry with 0, so the plain name is tried first.
    int& next = m_nextNumber[name];
    for (int n = next;; ++n) {
        const QString suffix = n == 0 ? QString() : QString::number(n) + ext;
        const QString candidate =
            n == 0 ? name : cutToBytes(base, limit, int(suffix.toUtf8().size())) + suffix;
        QFile file(dir.filePath(candidate));
        // NewOnly: an existing file is never overwritten, even by a race with another writer.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // A taken name moves on to the next number; any other failure to open stops the save.
            if (file.exists())
                continue;
            throw std::runtime_error(file.errorString().toStdString());
        }
        if (!part.writeTo(file) || !file.flush()) {
            const QString reason = file.errorString();
            // A partly written file is deleted before the error is raised.
            file.remove();
            throw std::runtime_error(reason.toStdString());
        }
        // Example: "report.pdf" and "report1.pdf" exist, so "report2.pdf" is written and the next
        // try for "report.pdf" starts at 3.
        next = n + 1;
        m_issued.insert(candidate, {name, n});
        return candidate;
    }
}

void AttachmentFolder::remove(const QString& savedName) const {
    QDir(m_path).remove(savedName);
    const auto issued = m_issued.constFind(savedName);
    if (issued == m_issued.cend())
        return;
    int& next = m_nextNumber[issued->name];
    // Only lowers the counter. Removing the file that used 0, while next is 2, makes the next save
    // try the plain name again; the numbers after it that are taken are skipped by the open check.
    next = std::min(next, issued->number);
    m_issued.erase(issued);
}

int AttachmentFolder::nameLimit() const {
    const long limit = ::pathconf(QFile::encodeName(m_path).constData(), _PC_NAME_MAX);
    // pathconf gives -1 when it fails or knows no limit; that case, and any limit above
    // MaxNameBytes, uses MaxNameBytes.
    return limit > 0 && limit < MaxNameBytes ? int(limit) : MaxNameBytes;
}

} // namespace tv
