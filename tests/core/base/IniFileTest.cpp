#include "base/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tv;

namespace {

QString writeFile(const QTemporaryDir& dir, const QByteArray& content) {
    const QString path = dir.filePath(QStringLiteral("test.INI"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

TEST(IniFileTest, RoundTripKeepsValuesAndFirstCaseOfNames) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tallyvane.INI"));
    IniFile ini;
    ASSERT_TRUE(ini.load(path));
    ini.writeString("Customize", "Company", "Brackenfold Software");
    ini.writeInt("customize", "GridColor", -2147483624);
    ini.writeBool("CUSTOMIZE", "ShowTips", false);
    ini.writeString("Customize", "COMPANY", QString::fromUtf8("Zürich & Co"));
    ini.writeInt("TUsersForm", "Left", 12);
    ini.writeInt("Gone", "Key", 1);
    ini.eraseSection("gone");
    ini.writeInt("TUsersForm", "Top", 3);
    ini.deleteKey("tusersform", "top");
    ASSERT_TRUE(ini.save()) << ini.errorString().toStdString();

    EXPECT_EQ(readFile(path), QByteArray("[Customize]\nCompany=Z\xc3\xbcrich & Co\nGridColor=-2147483624\n"
                                         "ShowTips=0\n\n[TUsersForm]\nLeft=12\n"));

    IniFile again;
    ASSERT_TRUE(again.load(path));
    EXPECT_EQ(again.readString("customize", "company"), QString::fromUtf8("Zürich & Co"));
    EXPECT_EQ(again.readInt("Customize", "GridColor", 0), -2147483624);
    EXPECT_FALSE(again.readBool("Customize", "ShowTips", true));
    EXPECT_EQ(again.sections(), QStringList({"Customize", "TUsersForm"}));
    EXPECT_EQ(again.sectionKeys("TUSERSFORM"), QStringList({"Left"}));
}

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
    ASSERT_TRUE(ini.load(path));

    struct Case {
        const char* key;
        int expected;
    };
    for (const Case& c : {Case{"BugOS", 7}, Case{"BugType", -1}, Case{"BugStatus", -1}, Case{"ShowTips", 2},
                          Case{"SendPlainText", -1}, Case{"Missing", -1}}) {
        EXPECT_EQ(ini.readInt("Customize", c.key, -1), c.expected) << c.key;
    }
    EXPECT_TRUE(ini.readBool("Customize", "ShowTips", false));
    EXPECT_TRUE(ini.readBool("Customize", "BugType", true));
    EXPECT_EQ(ini.sectionKeys("Customize"),
              QStringList({"BugOS", "BugType", "BugStatus", "ShowTips", "SendPlainText"}));
    EXPECT_EQ(ini.readString("Unclosed", "Key"), "value=with=equals");
    EXPECT_FALSE(ini.hasKey("Customize", "orphan"));
}

TEST(IniFileTest, LineBreakInValueCannotForgeASection) {
    QTemporaryDir dir;
    IniFile ini;
    ini.load(dir.filePath(QStringLiteral("test.INI")));
    ini.writeString("Customize", "Company", "Acme\r\n[Countries]\nEvil=1");
    ASSERT_TRUE(ini.save());

    IniFile again;
    again.load(ini.path());
    EXPECT_FALSE(again.hasSection("Countries"));
    EXPECT_EQ(again.readString("Customize", "Company"), "Acme  [Countries] Evil=1");
}

TEST(IniFileTest, MissingFileIsEmptyAndUnwritablePathIsReported) {
    QTemporaryDir dir;
    IniFile ini;
    const QString path = dir.filePath(QStringLiteral("no/such/folder/test.INI"));
    EXPECT_TRUE(ini.load(path));
    EXPECT_TRUE(ini.sections().isEmpty());
    ini.writeInt("A", "B", 1);
    EXPECT_FALSE(ini.save());
    EXPECT_TRUE(ini.errorString().contains(path)) << ini.errorString().toStdString();
}
