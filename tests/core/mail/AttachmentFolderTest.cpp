#include "mail/in/AttachmentFolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tv;

namespace {

TEST(AttachmentFolderTest, NamesFromMailCannotLeaveTheFolder) {
    const std::vector<std::pair<QString, QString>> cases{
        {"invoice.pdf", "invoice.pdf"},
        {"../../etc/passwd", "passwd"},
        {"C:\\Windows\\evil.exe", "evil.exe"},
        {"..", "attachment"},
        {".hidden", "hidden"},
        {"  ", "attachment"},
        {"a\tb\nc:d?.txt", "abcd.txt"},
        {"", "attachment"},
        {QString(200, 'x') + ".pdf", QString(116, 'x') + ".pdf"},
    };
    for (const auto& [given, expected] : cases)
        EXPECT_EQ(AttachmentFolder::safeName(given), expected) << given.toStdString();
}

TEST(AttachmentFolderTest, ATakenNameGetsTheSmallestFreeNumber) {
    QTemporaryDir dir;
    const AttachmentFolder folder(dir.filePath("Attachments"));
    EXPECT_EQ(folder.save("report.txt", "a"), "report.txt");
    EXPECT_EQ(folder.save("report.txt", "b"), "report1.txt");
    EXPECT_EQ(folder.save("../report.txt", "c"), "report2.txt");
    folder.remove("report1.txt");
    EXPECT_EQ(folder.save("report.txt", "d"), "report1.txt");
    EXPECT_EQ(folder.save("README", "e"), "README");
    EXPECT_EQ(folder.save("README", "f"), "README1");
    QFile first(dir.filePath("Attachments/report.txt"));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), "a"); // never overwritten
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 0);
}

} // namespace
