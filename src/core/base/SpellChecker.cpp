/*
 * Opens a Hunspell dictionary and uses it to check words and list suggestions. open tries the
 * folders in order and builds a checker from the first one where both LANGUAGE.aff and
 * LANGUAGE.dic are readable. The constructor is private, so open is the only way to build one. The
 * constructor reads the dictionary's encoding once, and encoded and decoded convert words to and
 * from that encoding on every call. Ignored words are kept in a set that isCorrect checks before
 * asking Hunspell.
 */
#include "core/base/SpellChecker.h"

#include <QDir>
#include <QFileInfo>
#include <hunspell/hunspell.hxx>

namespace tv {

SpellChecker::SpellChecker(std::unique_ptr<Hunspell> hunspell, const QString& path)
    : m_hunspell(std::move(hunspell)), m_path(path) {
    // Any encoding other than UTF-8, in any letter case, makes encoded and decoded use Latin-1.
    m_utf8 = QString::fromStdString(m_hunspell->get_dict_encoding())
                 .compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
}

SpellChecker::~SpellChecker() = default;

QStringList SpellChecker::defaultFolders(const QString& programFolder) {
    return {programFolder, QStringLiteral("/usr/share/hunspell"), QStringLiteral("/usr/share/myspell"),
            QStringLiteral("/usr/share/myspell/dicts")};
}

std::unique_ptr<SpellChecker> SpellChecker::open(const QStringList& folders, const QString& language) {
    for (const QString& folder : folders) {
        // An empty entry would make QDir search the working directory, so it is skipped.
        if (folder.isEmpty())
            continue;
        const QDir dir(folder);
        const QString aff = dir.filePath(language + QStringLiteral(".aff"));
        const QString dic = dir.filePath(language + QStringLiteral(".dic"));
        // A folder that holds only one of the two files is passed over, and the search goes on to
        // the next folder.
        if (!QFileInfo(aff).isReadable() || !QFileInfo(dic).isReadable())
            continue;
        auto hunspell = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(),
                                                   QFile::encodeName(dic).constData());
        return std::unique_ptr<SpellChecker>(new SpellChecker(std::move(hunspell), dic));
    }
    return nullptr;
}

std::string SpellChecker::encoded(const QString& word) const {
    return m_utf8 ? word.toStdString() : word.toLatin1().toStdString();
}

QString SpellChecker::decoded(const std::string& word) const {
    return m_utf8 ? QString::fromStdString(word) : QString::fromLatin1(word);
}

bool SpellChecker::isCorrect(const QString& word) const {
    return m_ignored.contains(word) || m_hunspell->spell(encoded(word));
}

QStringList SpellChecker::suggestions(const QString& word) const {
    QStringList result;
    for (const std::string& suggestion : m_hunspell->suggest(encoded(word)))
        result << decoded(suggestion);
    return result;
}

void SpellChecker::ignore(const QString& word) {
    m_ignored.insert(word);
}

} // namespace tv
