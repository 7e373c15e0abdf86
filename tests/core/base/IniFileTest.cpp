/*
 * Tests for the INI store: loading, typed reads and writes, and saving. The store matches section
 * and key names without regard to case. Files that are missing, broken or full of awkward names
 * must still load. Saves have to reproduce what they read, and a save that fails must throw
 * FileError and leave the earlier file in place. Most tests build an IniFile, load a path, write
 * values, save, then reload into a fresh IniFile and compare.
 */
#include "core/base/IniFile.h"

#include "core/base/FileError.h"
#include "support/SmallDisk.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tv;

namespace {

// Always writes to the same name, test.INI, in the given folder, so each call replaces the content
// written before it. The loop in the reshaping test depends on this.
QString writeFile(const QTemporaryDir& dir, const QByteArray& content) {
    const QString path = dir.filePath(QStringLiteral("test.INI"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

// Returns the raw bytes, so tests can compare the exact saved layout, including line endings and
// blank lines.
QByteArray readFile(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

// The first spelling of a name is the one saved. "Customize"/"Company" survive even though later
// writes use "customize", "CUSTOMIZE" and "COMPANY"; those later writes only replace the value.
TEST(IniFileTest, RoundTripKeepsValuesAndFirstCaseOfNames) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tallyvane.INI"));
    IniFile ini;
    // Loading a path that does not exist yet must succeed and give an empty store; the file is
    // created only by save.
    ASSERT_NO_THROW(ini.load(path));
    ini.writeString("Customize", "Company", "Brackenfold Software");
    ini.writeInt("customize", "GridColor", -2147483624);
    ini.writeBool("CUSTOMIZE", "ShowTips", false);
    ini.writeString("Customize", "COMPANY", QString::fromUtf8("Zürich & Co"));
    ini.writeInt("TUsersForm", "Left", 12);
    ini.writeInt("Gone", "Key", 1);
    // Erasing and deleting also ignore case: "gone" removes the section written as "Gone", and
    // "tusersform"/"top" removes the key written as "Top".
    ini.eraseSection("gone");
    ini.writeInt("TUsersForm", "Top", 3);
    ini.deleteKey("tusersform", "top");
    ASSERT_NO_THROW(ini.save());

    // Expected layout: keys in first-write order, false written as 0, the value stored as UTF-8,
    // "\n" line endings, and one blank line between sections. No trace of the erased section or
    // the deleted key remains.
    EXPECT_EQ(readFile(path), QByteArray("[Customize]\nCompany=Z\xc3\xbcrich & Co\nGridColor=-2147483624\n"
                                         "ShowTips=0\n\n[TUsersForm]\nLeft=12\n"));

    IniFile again;
    ASSERT_NO_THROW(again.load(path));
    EXPECT_EQ(again.readString("customize", "company"), QString::fromUtf8("Zürich & Co"));
    EXPECT_EQ(again.readInt("Customize", "GridColor", 0), -2147483624);
    EXPECT_FALSE(again.readBool("Customize", "ShowTips", true));
    // Sections come back in file order, not sorted.
    EXPECT_EQ(again.sections(), QStringList({"Customize", "TUsersForm"}));
    EXPECT_EQ(again.sectionKeys("TUSERSFORM"), QStringList({"Left"}));
}

// A line before any section header is not kept (checked at the end). Lines without '=' or without
// a key are dropped, and so is a line starting with ';'. Keys and values are trimmed, and the
// first of two equal keys wins. An unclosed '[' still opens a section, and a value is split only
// at its first '='.
TEST(IniFileTest, BrokenLinesAndValuesFallBack) {
    QTemporaryDir dir;
    const QString path = writeFile(dir, "\xef\xbb\xbforphan=1\r\n"
                                        "[Customize]\r\n"
                                        "garbage without equals\r\n"
                                        "=no key\r\n"
                                        "; a comment=1\r\n"
                                        "  BugOS = 7  \r\n"
                                        "BugOS=8\r\n"
                                        "BugType=five\r\n"
                                        "BugStatus=12abc\r\n"
                                        "ShowTips=2\r\n"
                                        "SendPlainText=\r\n"
                                        "[Unclosed\n"
                                        "Key=value=with=equals\n");
    IniFile ini;
    ASSERT_NO_THROW(ini.load(path));

    struct Case {
        const char* key;
        int expected;
    };
    // Each case reads with default -1, so -1 shows a value that did not parse as a whole integer.
    // For example, "12abc" is refused rather than read as 12, and an empty value also falls back.
    for (const Case& c : {Case{"BugOS", 7}, Case{"BugType", -1}, Case{"BugStatus", -1}, Case{"ShowTips", 2},
                          Case{"SendPlainText", -1}, Case{"Missing", -1}}) {
        EXPECT_EQ(ini.readInt("Customize", c.key, -1), c.expected) << c.key;
    }
    // "2" reads as true, so any non-zero number counts as true, not only 1.
    EXPECT_TRUE(ini.readBool("Customize", "ShowTips", false));
    EXPECT_TRUE(ini.readBool("Customize", "BugType", true));
    // The list confirms that the dropped lines did not become keys and that BugOS appears once.
    EXPECT_EQ(ini.sectionKeys("Customize"),
              QStringList({"BugOS", "BugType", "BugStatus", "ShowTips", "SendPlainText"}));
    EXPECT_EQ(ini.readString("Unclosed", "Key"), "value=with=equals");
    EXPECT_FALSE(ini.hasKey("Customize", "orphan"));
}

// A value containing CR/LF must not start a new line in the file. On reload each CR and LF has
// become a blank: "\r\n" gives two spaces and "\n" gives one, so "[Countries]" stays inside the
// value.
TEST(IniFileTest, LineBreakInValueCannotForgeASection) {
    QTemporaryDir dir;
    IniFile ini;
    ini.load(dir.filePath(QStringLiteral("test.INI")));
    ini.writeString("Customize", "Company", "Acme\r\n[Countries]\nEvil=1");
    ASSERT_NO_THROW(ini.save());

    IniFile again;
    again.load(ini.path());
    EXPECT_FALSE(again.hasSection("Countries"));
    EXPECT_EQ(again.readString("Customize", "Company"), "Acme  [Countries] Evil=1");
}

// The folder does not exist. Load still succeeds with an empty store, but save throws FileError,
// and its message must name the path.
TEST(IniFileTest, MissingFileIsEmptyAndUnwritablePathIsReported) {
    QTemporaryDir dir;
    IniFile ini;
    const QString path = dir.filePath(QStringLiteral("no/such/folder/test.INI"));
    EXPECT_NO_THROW(ini.load(path));
    EXPECT_TRUE(ini.sections().isEmpty());
    ini.writeInt("A", "B", 1);
    try {
        ini.save();
        ADD_FAILURE() << "saved into a missing folder";
    } catch (const FileError& e) {
        EXPECT_TRUE(e.message().contains(path)) << e.what();
    }
}

namespace {

// Reads back what was saved, in a fresh store.
IniFile savedAndReloaded(IniFile& ini) {
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
    // returning void.
    EXPECT_NO_THROW(ini.save());
    IniFile again;
    EXPECT_NO_THROW(again.load(ini.path()));
    return again;
}

} // namespace

// Unlike values, keys and section names must read back exactly even with brackets, '=', ';',
// quotes, backslashes, edge blanks, tabs, line breaks or empty text. Customize being last in the
// section list, and holding only PopServer, shows the "[Customize]" key never opened that section.
TEST(IniFileTest, HostileKeysValuesAndSectionNamesReadBackExactly) {
    // Typed by a user: a country or desktop name becomes a key, a company name a value.
    const QStringList keys{"[X]",
                           "A=B",
                           "; Note",
                           "[Customize]",
                           "\"Quoted\"",
                           "\"",
                           "a\"b",
                           "back\\slash\\",
                           "\\\"",
                           " padded ",
                           "\t",
                           "line\nbreak",
                           "cr\rhere\r",
                           "",
                           "=",
                           QString::fromUtf8("\xef\xbb\xbf\xef\xbb\xbf[A]"),
                           QString::fromUtf8("C\xc3\xb4te d'Ivoire")};
    const QStringList values{" lead", "trail ", "\"q\"", "\"", "\"\"", "x=y", "[S]", "; c", "", "\\n"};
    const QStringList sections{"A]B", "Line\nBreak", "Cr\rHere", " pad ", "\"q\"", "[x", ";semi", ""};

    QTemporaryDir dir;
    IniFile ini;
    ini.load(dir.filePath(QStringLiteral("test.INI")));
    // Each key gets its own index as value, so a key read back as a different key shows up as a
    // wrong number.
    for (int i = 0; i < keys.size(); ++i)
        ini.writeInt("Countries", keys[i], i);
    for (int i = 0; i < values.size(); ++i)
        ini.writeString("Values", QString::number(i), values[i]);
    for (int i = 0; i < sections.size(); ++i)
        ini.writeInt(sections[i], "Key", i);
    ini.writeString("Customize", "PopServer", "mail.example.com");

    const IniFile again = savedAndReloaded(ini);
    // Section order is first-write order; the empty name "" counts as a real section.
    EXPECT_EQ(again.sections(), QStringList({"Countries", "Values"}) + sections + QStringList{"Customize"});
    EXPECT_EQ(again.sectionKeys("Countries"), keys);
    for (int i = 0; i < keys.size(); ++i)
        EXPECT_EQ(again.readInt("Countries", keys[i], -1), i) << keys[i].toStdString();
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(again.readString("Values", QString::number(i)), values[i]) << values[i].toStdString();
    for (int i = 0; i < sections.size(); ++i)
        EXPECT_EQ(again.readInt(sections[i], "Key", -1), i) << sections[i].toStdString();
    EXPECT_EQ(again.sectionKeys("Customize"), QStringList{"PopServer"});
}

// Loads the stored settings file from the test data folder. Values keep inner " = ", literal
// backslashes and a lone "[". Country keys keep quotes and brackets and their file order.
TEST(IniFileTest, AFileWrittenByEarlierVersionsReadsAsBeforeAndIsWrittenUnchanged) {
    const QString fixture = QStringLiteral(TALLYVANE_TEST_DATA "/settings/Tallyvane.INI");
    IniFile ini;
    ASSERT_NO_THROW(ini.load(fixture));
    EXPECT_EQ(ini.readString("Customize", "Company"), "Brackenfold Software = Tools");
    EXPECT_EQ(ini.readString("Customize", "BackUpDir"), "/home/ann/Tallyvane/Data\\Backups\\");
    EXPECT_EQ(ini.readString("Customize", "ReplyStartDelimiter"), "[");
    EXPECT_EQ(ini.sectionKeys("Countries"),
              QStringList({"Canada", QString::fromUtf8("C\xc3\xb4te d'Ivoire"), "Germany", "O\"Hara Islands",
                           "Side [B]", "U.S.A."}));
    EXPECT_EQ(ini.sectionKeys("DeskTops"), QStringList({"No Desktop", "Morning mail"}));

    QTemporaryDir dir;
    // setPath only redirects where save writes; the loaded content stays. The saved copy must then
    // match the source file byte for byte.
    ini.setPath(dir.filePath(QStringLiteral("copy.INI")));
    ASSERT_NO_THROW(ini.save());
    EXPECT_EQ(readFile(ini.path()), readFile(fixture));
}

// Here the check is read equality after a round trip, not byte equality. Sections, keys in order,
// and each value must match what the first load saw.
TEST(IniFileTest, ReadingAndWritingAgainNeverReshapesTheFile) {
    // Each file once read and written must read back the same: a carriage return inside a
    // section name, a line that starts with two byte-order marks, a quote that is never closed.
    const QByteArray files[] = {
        "[A\rB]\nKey=1\n[A]\nB=2\n",
        "[S]\n\xef\xbb\xbf\xef\xbb\xbf[A]=1\nK=2\n",
        "[S]\n\"open=1\n\"closed\" = 2\n\"x\" y=3\n",
        "[\"half]\nK=\" v \"\n[\"a\" ]\nL=1\n",
    };
    QTemporaryDir dir;
    for (const QByteArray& content : files) {
        IniFile read;
        // writeFile overwrites test.INI each pass, and the saves go to written.INI, so passes do
        // not mix.
        ASSERT_NO_THROW(read.load(writeFile(dir, content)));
        read.setPath(dir.filePath(QStringLiteral("written.INI")));
        const IniFile again = savedAndReloaded(read);
        EXPECT_EQ(again.sections(), read.sections()) << content.toStdString();
        for (const QString& section : read.sections()) {
            EXPECT_EQ(again.sectionKeys(section), read.sectionKeys(section)) << content.toStdString();
            for (const QString& key : read.sectionKeys(section))
                EXPECT_EQ(again.readString(section, key), read.readString(section, key))
                    << content.toStdString();
        }
    }
}

// A save that does not fit on the disk leaves the earlier file as it was.
TEST(IniFileTest, ASaveThatDoesNotFitKeepsTheEarlierFile) {
    // The disk comes from the test support helper; where it cannot be made the test is skipped
    // rather than failed.
    test::SmallDisk disk(64);
    if (!disk.available())
        GTEST_SKIP() << "no tmpfs here";
    IniFile ini;
    ini.setPath(disk.path() + QStringLiteral("/Tallyvane.INI"));
    ini.writeString(QStringLiteral("General"), QStringLiteral("Company"), QStringLiteral("Zeta Soft"));
    ASSERT_NO_THROW(ini.save());
    // The bytes of the first good save, used as the reference after the failed save.
    const QByteArray before = readFile(ini.path());

    // Most of the disk is taken; the next file needs more than what is left but less than
    // the buffer a file writes through.
    QFile filler(disk.path() + QStringLiteral("/filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    filler.write(QByteArray(52 * 1024, 'x'));
    filler.close();
    for (int i = 0; i < 200; ++i)
        ini.writeString(QStringLiteral("Countries"), QStringLiteral("Land%1").arg(i), QString(40, QLatin1Char('c')));
    try {
        ini.save();
        ADD_FAILURE() << "saved onto a full disk";
    } catch (const FileError& e) {
        EXPECT_FALSE(e.message().isEmpty());
    }
    // After the failed save, the path must still hold exactly the bytes of the first save.
    EXPECT_EQ(readFile(ini.path()), before);
}
