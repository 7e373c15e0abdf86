/*
 * Reduces a name taken from a mail to a single file name, and writes attachment bytes under a name
 * not yet taken in the folder. safeName keeps only the last path element, drops control, format
 * and listed characters, strips leading dots and caps the length. save tries the plain name, then
 * numbered variants, opening each only if it does not exist.
 */
#include "mail/in/AttachmentFolder.h"

#include "base/StringRes.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace tv {

namespace {

const QString FallbackName = QStringLiteral("attachment");
constexpr int MaxNameLength = 120;

} // namespace

QString AttachmentFolder::safeName(const QString& nameFromMail) {
    // Only the last path element counts, whichever separator the sender used.
    QString name = nameFromMail.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    QString kept;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
            QStringLiteral(":*?\"<>|").contains(c))
            continue;
        kept += c;
    }
    kept = kept.trimmed();
    // ".report.pdf" becomes "report.pdf"; a name made only of dots becomes empty and falls back
    // below.
    while (kept.startsWith(QLatin1Char('.')))
        kept.remove(0, 1);
    if (kept.size() > MaxNameLength) {
        const int dot = int(kept.lastIndexOf(QLatin1Char('.')));
        // An extension is kept only when it is ten characters or fewer with its dot. A
        // 130-character "….pdf" keeps ".pdf" and 116 characters before it, 120 in all.
        const QString ext = dot > 0 && kept.size() - dot <= 10 ? kept.mid(dot) : QString();
        kept = kept.left(MaxNameLength - ext.size()) + ext;
    }
    return kept.trimmed().isEmpty() ? FallbackName : kept;
}

QString AttachmentFolder::save(const QString& nameFromMail, const QByteArray& content) const {
    QDir dir(m_path);
    if (!dir.mkpath(QStringLiteral(".")))
        throw std::runtime_error(QString(StringRes::CannotCreateFolder).arg(m_path).toStdString());
    const QString name = safeName(nameFromMail);
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString ext = dot > 0 ? name.mid(dot) : QString();
    for (int n = 0;; ++n) {
        // n starts at 0 with the name itself, so "report.pdf" is followed by "report1.pdf",
        // "report2.pdf"; a name without a dot gets the number at its end.
        const QString candidate = n == 0 ? name : base + QString::number(n) + ext;
        QFile file(dir.filePath(candidate));
        // NewOnly: an existing file is never overwritten, even by a race with another writer.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // Only a name that is taken moves on to the next number; any other open failure ends
            // the save.
            if (file.exists())
                continue;
            throw std::runtime_error(file.errorString().toStdString());
        }
        if (file.write(content) != content.size()) {
            // A partly written file is removed, so a failed save leaves no file behind.
            file.remove();
            throw std::runtime_error(file.errorString().toStdString());
        }
        return candidate;
    }
}

void AttachmentFolder::remove(const QString& savedName) const {
    // The result of the removal is not checked.
    QDir(m_path).remove(savedName);
}

} // namespace tv
