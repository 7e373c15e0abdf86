#include "mail/ProtocolTranscript.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tv;

namespace {

// What each conversation must look like in the log; chunks arrive as the network hands them.
TEST(ProtocolTranscriptTest, MasksEverySecretTheProtocolsCarry) {
    ProtocolTranscript t;
    t.addReplies("+OK ready\r\n");
    t.addCommands("USER ann\r\n");
    t.addCommands("PASS sec");
    t.addCommands("ret\r\n");                         // a command split over two chunks
    t.addCommands("AUTH PLAIN AGFubgBzZWNyZXQ=\r\n"); // initial response on the same line
    t.addCommands("AUTH LOGIN\r\n");
    t.addReplies("334 VXNlcm5hbWU6\r\n");
    t.addCommands("YW5u\r\n");
    t.addReplies("334 UGFzc3dvcmQ6\r\n");
    t.addCommands("c2VjcmV0\r\n");
    t.addReplies("235 ok\r\n");
    t.addCommands("AUTH PLAIN\r\n");
    t.addReplies("+ \r\n");
    t.addCommands("AGFubgBzZWNyZXQ=\r\n");
    t.addReplies("+OK Logged in.\r\n");
    t.addCommands("STAT\r\n");
    t.addData("+ not a continuation\r\nbody line\r\n", true);
    t.addCommands("QUIT\r\n");
    EXPECT_EQ(t.lines(), QStringList({"S: +OK ready", "C: USER ann", "C: PASS ********",
                                      "C: AUTH PLAIN ********", "C: AUTH LOGIN", "S: 334 VXNlcm5hbWU6",
                                      "C: ********", "S: 334 UGFzc3dvcmQ6", "C: ********", "S: 235 ok",
                                      "C: AUTH PLAIN", "S: + ", "C: ********", "S: +OK Logged in.", "C: STAT",
                                      "S: + not a continuation", "S: body line", "C: QUIT"}));

    QTemporaryDir dir;
    const QString file = dir.filePath("Logs/POP3EmailLog.txt");
    ASSERT_TRUE(t.save(file));
    t.clear();
    t.addCommands("NOOP\r\n");
    ASSERT_TRUE(t.save(file)); // replaces the file
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "C: NOOP\n");
}

} // namespace
