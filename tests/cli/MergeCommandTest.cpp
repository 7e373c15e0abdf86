/*
 * Checks the merge command, which fills a reply template's tokens from one registration and prints
 * the subject and a plain body. SetUp builds a home whose database holds one user and one
 * registration for product TV1. add writes any record through TableStore, and addReply adds
 * templates for that product. merge runs the command for that registration with extra options
 * appended.
 */
#include "core/data/Database.h"
#include "core/data/Schema.h"
#include "core/data/TableSetup.h"
#include "core/data/TableStore.h"
#include "support/CliRun.h"
#include "support/Utf8Text.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tv::test;

namespace {

class MergeCommand : public testing::Test {
  protected:
    void SetUp() override {
        const QString dataDir = QDir(m_home.path()).filePath(s("Data"));
        ASSERT_TRUE(QDir().mkpath(dataDir));
        m_db = std::make_unique<tv::Database>(tv::databaseFile(dataDir));
        tv::prepareTables(*m_db);
        const int user =
            add("Users", {{s("LastName"), s("Smith")}, {s("FirstName"), s("Zoë")}}).integer(s("UserNum"));
        m_regNum =
            add("Registrations", {{s("UserNum"), user}, {s("ProductID"), s("TV1")}, {s("Price"), 20.0}})
                .integer(s("RegNum"));
    }
    // Fields left out keep the defaults of newRecord; callers read generated numbers such as
    // UserNum from the returned record after the insert.
    tv::Record add(const char* table, const QVariantMap& values) {
        const tv::TableStore store(*m_db, tv::schema::table(s(table)));
        tv::Record record = store.newRecord();
        for (auto it = values.begin(); it != values.end(); ++it)
            record.setValue(it.key(), it.value());
        store.insert(record);
        return record;
    }
    void addReply(const char* description, const char* subject, const char* html) {
        add("RegistrationReplys", {{s("ProductNum"), s("TV1")},
                                   {s("Description"), s(description)},
                                   {s("EMailSubject"), s(subject)},
                                   {s("Text"), s(html)},
                                   {s("EMailAttachment"), 0}});
    }
    CliResult merge(const QStringList& more = {}) {
        return runCli(QStringList{s("--home"), m_home.path(), s("merge"), s("--registration"),
                                  QString::number(m_regNum)} +
                      more);
    }

    QTemporaryDir m_home;
    std::unique_ptr<tv::Database> m_db;
    int m_regNum = 0;
};

TEST_F(MergeCommand, PrintsSubjectAndMergedPlainBodyOfTheChosenTemplate) {
    CliResult none = merge();
    EXPECT_EQ(none.exitCode, 3);
    EXPECT_EQ(none.err, s("There is no reply template for Product #TV1\n"));

    // Tokens in the subject are printed as written, while the HTML body loses its tags, each
    // paragraph becomes a line and Price 20.0 prints as 20.
    addReply("Thanks", "Your [ProductID] key", "<p>Dear <b>[FirstName]</b>,</p><p>you paid [Price].</p>");
    addReply("Second", "Other", "<p>[LastName]</p>");
    // With no --template, the first template added is the one used.
    const CliResult first = merge();
    EXPECT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_EQ(first.out, s("Subject=Your [ProductID] key\nDear Zoë,\nyou paid 20.\n"));

    // Template names match the Description without regard to case: second picks Second.
    const CliResult named = merge({s("--template"), s("second")});
    EXPECT_EQ(named.out, s("Subject=Other\nSmith\n"));
    EXPECT_EQ(merge({s("--template"), s("Missing")}).exitCode, 1);
    EXPECT_EQ(merge({s("--upgrade"), s("99")}).exitCode, 1);
}

TEST_F(MergeCommand, StoppedMergeKeepsEarlierReplacementsAndFails) {
    addReply("Thanks", "Hi", "[FirstName] [Bogus] [LastName]");
    const CliResult result = merge();
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, s("Subject=Hi\nZoë [Bogus] [LastName]\n"));
    // The position counts from 0 in the text merged so far: Z, o, ë and the space take 0 to 3, so
    // [Bogus] starts at 4.
    EXPECT_EQ(result.err, s("This Token not found (at character 4)\n"));
}

} // namespace
