/*
 * Tests SpellChecker against the dictionary installed in the system folder: checking words,
 * suggestions, and a per-checker ignore list. It also tests the folder search, where the program's
 * own folder is searched first, and checks that open returns null when no dictionary for the
 * language is found.
 */
#include "core/base/SpellChecker.h"
#include "support/Utf8Text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using tv::test::s;

// The system dictionary folder; both tests depend on the en_US files there.
const QString kSystem = s("/usr/share/hunspell");

// Words passed to ignore then count as correct for that checker.
TEST(SpellChecker, ChecksSuggestsAndIgnoresWithTheSystemDictionary) {
    auto checker = tv::SpellChecker::open({kSystem});
    ASSERT_NE(checker, nullptr) << "hunspell-en-us is installed by scripts/setup";
    EXPECT_TRUE(checker->isCorrect(s("registration")));
    EXPECT_TRUE(checker->isCorrect(s("don't")));
    EXPECT_FALSE(checker->isCorrect(s("registraton")));
    EXPECT_TRUE(checker->suggestions(s("registraton")).contains(s("registration")));
    checker->ignore(s("Tallyvane"));
    EXPECT_TRUE(checker->isCorrect(s("Tallyvane")));
}

// A copy of the system dictionary in the program folder must be chosen over the system one. A
// folder without dictionaries, or an unknown language name, gives null rather than an empty
// checker.
TEST(SpellChecker, TheProgramFolderComesFirstAndNoDictionaryMeansNone) {
    QTemporaryDir program, empty;
    for (const char* ext : {".aff", ".dic"})
        ASSERT_TRUE(QFile::copy(kSystem + s("/en_US") + s(ext), program.filePath(s("en_US") + s(ext))));
    const auto checker = tv::SpellChecker::open(tv::SpellChecker::defaultFolders(program.path()));
    ASSERT_NE(checker, nullptr);
    EXPECT_EQ(checker->dictionaryPath(), program.filePath(s("en_US.dic")));

    EXPECT_EQ(tv::SpellChecker::open({empty.path()}), nullptr);
    EXPECT_EQ(tv::SpellChecker::open({kSystem}, s("xx_XX")), nullptr);
}

} // namespace
