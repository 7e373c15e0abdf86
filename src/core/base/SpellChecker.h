#pragma once

#include <QSet>
#include <QStringList>
#include <memory>

class Hunspell;

namespace tv {

// Spelling through a Hunspell dictionary (LANGUAGE.aff and LANGUAGE.dic). Words the user chose
// to ignore count as correct for as long as the checker lives.
class SpellChecker {
  public:
    ~SpellChecker();

    // The first folder that holds both dictionary files wins; nullptr when none does.
    static std::unique_ptr<SpellChecker> open(const QStringList& folders,
                                              const QString& language = QStringLiteral("en_US"));
    // The program's own folder first, then the system's hunspell folders.
    static QStringList defaultFolders(const QString& programFolder);

    bool isCorrect(const QString& word) const;
    QStringList suggestions(const QString& word) const;
    void ignore(const QString& word);
    const QString& dictionaryPath() const { return m_path; }

  private:
    SpellChecker(std::unique_ptr<Hunspell> hunspell, const QString& path);
    std::string encoded(const QString& word) const;
    QString decoded(const std::string& word) const;

    std::unique_ptr<Hunspell> m_hunspell;
    QString m_path;
    bool m_utf8 = true;
    QSet<QString> m_ignored;
};

} // namespace tv
