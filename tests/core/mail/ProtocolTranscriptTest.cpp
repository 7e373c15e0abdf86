/*
 * Checks ProtocolTranscript, which records a mail session as lines prefixed "C: " for commands and
 * "S: " for replies. It must mask every credential, including base64 answers to prompts. It must
 * reduce message data to a byte count, save by replacing the file, and stay within a size limit by
 * dropping the oldest lines.
 */
#include "core/mail/ProtocolTranscript.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tv;

namespace {

TEST(ProtocolTranscriptTest, MasksEverySecretTheProtocolsCarry) {
    ProtocolTranscript t;
    t.addReply("+OK ready");
    t.addCommand("USER ann");
    t.addCommand("PASS secret");
    t.addCommand("AUTH PLAIN AGFubgBzZWNyZXQ="); // initial response on the same line
    t.addCommand("AUTH LOGIN");
    t.addReply("334 VXNlcm5hbWU6");
    // This line has no keyword of its own; it must be masked because it answers the 334 prompt
    // that follows AUTH LOGIN.
    t.addCommand("YW5u");
    t.addReply("334 UGFzc3dvcmQ6");
    t.addCommand("c2VjcmV0");
    t.addReply("235 ok");
    t.addCommand("AUTH PLAIN");
    t.addReply("+ ");
    // The continuation "+ " after a bare AUTH PLAIN makes this next command a credential as well.
    t.addCommand("AGFubgBzZWNyZXQ=");
    t.addReply("+OK Logged in.");
    t.addCommand("RETR 1");
    t.addReply("+OK");
    // 86000000 bytes of data become a single summary line holding only the count.
    t.addData(86000000, true);
    t.addCommand("QUIT");
    EXPECT_EQ(
        t.lines(),
        QStringList({"S: +OK ready", "C: USER ann", "C: PASS ********", "C: AUTH PLAIN ********",
                     "C: AUTH LOGIN", "S: 334 VXNlcm5hbWU6", "C: ********", "S: 334 UGFzc3dvcmQ6",
                     "C: ********", "S: 235 ok", "C: AUTH PLAIN", "S: + ", "C: ********", "S: +OK Logged in.",
                     "C: RETR 1", "S: +OK", "S: (message data, 86000000 bytes)", "C: QUIT"}));

    QTemporaryDir dir;
    // The Logs folder does not exist in a fresh temporary directory, so save must create it.
    const QString file = dir.filePath("Logs/POP3EmailLog.txt");
    ASSERT_TRUE(t.save(file));
    t.clear();
    t.addCommand("NOOP");
    // After clear, only NOOP is left, so the file holding just that line shows the earlier content
    // was replaced, not appended to.
    ASSERT_TRUE(t.save(file)); // replaces the file
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "C: NOOP\n");
}

// A long run keeps only its last lines, cut at a line end, and never more than the limit.
TEST(ProtocolTranscriptTest, KeepsOnlyTheLatestLinesWithinItsLimit) {
    // The limit is 1000. The 500 lines of "C: NOOP n" come to about 6000 characters, so trimming
    // must happen.
    ProtocolTranscript t(1000);
    for (int i = 0; i < 500; ++i)
        t.addCommand("NOOP " + QByteArray::number(i));
    const QStringList lines = t.lines();
    EXPECT_EQ(lines.last(), "C: NOOP 499");
    EXPECT_TRUE(lines.first().startsWith("C: NOOP "));
    // The +1 counts the final newline that a saved file ends with, as "C: NOOP\n" shows above.
    EXPECT_LE(lines.join('\n').size() + 1, 1000);
    // Trimming may drop old lines, but must still leave at least half the limit.
    EXPECT_GE(lines.join('\n').size() + 1, 1000 / 2);
    for (qsizetype i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].mid(8).toInt(), lines[i - 1].mid(8).toInt() + 1);
}

} // namespace
