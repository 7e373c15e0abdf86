/*
 * Checks AttachmentFolder, which turns file names taken from mail into names that stay inside one
 * folder and saves attachments there. safeName drops path parts, control and reserved characters
 * and leading dots, and falls back to "attachment" when nothing is left. It also cuts a name to
 * MaxNameBytes UTF-8 bytes, keeping the extension and whole characters. save never overwrites a
 * file: a taken name gets the smallest free number before its extension, and that numbered name is
 * cut again to fit. A new AttachmentFolder over the same path finds the numbers already taken.
 */
#include "core/mail/AttachmentFolder.h"
#include "core/mail/MailMessage.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tv;

namespace {

TEST(AttachmentFolderTest, NamesFromMailCannotLeaveTheFolder) {
    // Both slash and backslash directory parts are dropped, a leading dot is removed, and names
    // that end up blank or are ".." become "attachment".
    const std::vector<std::pair<QString, QString>> cases{
        {"invoice.pdf", "invoice.pdf"},
        {"../../etc/passwd", "passwd"},
        {"C:\\Windows\\evil.exe", "evil.exe"},
        {"..", "attachment"},
        {".hidden", "hidden"},
        {"  ", "attachment"},
        {"a\tb\nc:d?.txt", "abcd.txt"},
        {"", "attachment"},
    };
    for (const auto& [given, expected] : cases)
        EXPECT_EQ(AttachmentFolder::safeName(given), expected) << given.toStdString();
}

QString repeated(const QString& piece, int times) {
    QString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// File systems count a name's bytes in UTF-8, usually 255 at most.
TEST(AttachmentFolderTest, LongNamesAreCutToTheByteLimitKeepingTheExtensionAndWholeCharacters) {
    const QString cjk = QString::fromUtf8("\u6F22");       // 3 bytes
    const QString accented = QString::fromUtf8("e\u0301"); // 3 bytes, one character
    const QString emoji = QString::fromUtf8("\U0001F600"); // 4 bytes, two UTF-16 units
    const std::vector<std::pair<QString, QString>> cases{
        {QString(300, 'x') + ".pdf", QString(251, 'x') + ".pdf"},
        {repeated(cjk, 86), repeated(cjk, 85)},
        {repeated(cjk, 86) + ".pdf", repeated(cjk, 83) + ".pdf"},
        {repeated(accented, 90), repeated(accented, 85)},
        {repeated(emoji, 64) + ".txt", repeated(emoji, 62) + ".txt"},
        {QString(300, 'x') + "." + QString(20, 'y'), QString(255, 'x')}, // no real extension
    };
    for (const auto& [given, expected] : cases) {
        const QString cut = AttachmentFolder::safeName(given);
        EXPECT_EQ(cut, expected) << given.toStdString();
        EXPECT_LE(cut.toUtf8().size(), AttachmentFolder::MaxNameBytes);
    }

    // Saved twice, the numbered name still fits, and the file system takes both.
    QTemporaryDir dir;
    const AttachmentFolder folder(dir.path());
    const QString name = repeated(cjk, 86) + ".pdf";
    EXPECT_EQ(folder.save({name, "a"}), repeated(cjk, 83) + ".pdf");
    // The second save fits "1" in before ".pdf": 249 + 5 = 254 bytes.
    EXPECT_EQ(folder.save({name, "b"}), repeated(cjk, 83) + "1.pdf");
    EXPECT_EQ(folder.save({repeated(cjk, 86), "c"}), repeated(cjk, 85));
    // 85 characters plus "1" would be 256 bytes, so one character gives way: 252 + 1 = 253.
    EXPECT_EQ(folder.save({repeated(cjk, 86), "d"}), repeated(cjk, 84) + "1");
}

TEST(AttachmentFolderTest, ATakenNameGetsTheSmallestFreeNumber) {
    QTemporaryDir dir;
    const AttachmentFolder folder(dir.filePath("Attachments"));
    EXPECT_EQ(folder.save({"report.txt", "a"}), "report.txt");
    EXPECT_EQ(folder.save({"report.txt", "b"}), "report1.txt");
    // The path is stripped first, so "../report.txt" competes for report.txt in this folder and
    // gets the next number.
    EXPECT_EQ(folder.save({"../report.txt", "c"}), "report2.txt");
    folder.remove("report1.txt");
    // After report1.txt is removed, its number is the smallest free one again, so the next save
    // takes it back.
    EXPECT_EQ(folder.save({"report.txt", "d"}), "report1.txt");
    EXPECT_EQ(folder.save({"README", "e"}), "README");
    EXPECT_EQ(folder.save({"README", "f"}), "README1");
    QFile first(dir.filePath("Attachments/report.txt"));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), "a"); // never overwritten
    // Nothing lands in the parent folder; every save went into Attachments.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 0);
}

TEST(AttachmentFolderTest, ThousandsOfEqualNamesEachGetTheirOwnNumber) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Attachments");
    {
        const AttachmentFolder folder(path);
        for (int i = 0; i < 3000; ++i)
            EXPECT_EQ(folder.save({"scan.png", QByteArray::number(i)}),
                      i == 0 ? QString("scan.png") : QString("scan%1.png").arg(i));
    }
    // A later run finds the taken names and goes on after them.
    const AttachmentFolder later(path);
    // The second instance starts after the 3000 names already on disk (scan.png and scan1 to
    // scan2999), so the new file is scan3000.png.
    EXPECT_EQ(later.save({"scan.png", "new"}), "scan3000.png");
    EXPECT_EQ(QDir(path).entryList(QDir::Files).size(), 3001);
    QFile last(QDir(path).filePath("scan2999.png"));
    ASSERT_TRUE(last.open(QIODevice::ReadOnly));
    EXPECT_EQ(last.readAll(), "2999");
}

} // namespace
