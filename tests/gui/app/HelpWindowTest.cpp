/*
 * Tests the help window against the help pages in the build's help folder. One test reads every
 * shipped HTML page and checks that each relative link names a file in that folder. Others open
 * topics by number, the contents page and help on help, and search the topics with the search box.
 * The last test checks where the help folder is found: a "help" folder beside the program, then
 * share/tallyvane/help, then the build's folder.
 */
#include "gui/app/HelpWindow.h"

#include "gui/framework/HelpTopics.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <gtest/gtest.h>

using tv::HelpWindow;

namespace {

const QString HelpDir = QStringLiteral(TALLYVANE_HELP_DIR);

TEST(HelpWindowTest, EveryLinkBetweenPagesLeadsToAShippedPage) {
    const QDir dir(HelpDir);
    const QStringList pages = dir.entryList({QStringLiteral("*.html")}, QDir::Files);
    ASSERT_FALSE(pages.isEmpty());
    const QRegularExpression link(QStringLiteral("href=\"([^\":#]+)\""));
    for (const QString& page : pages) {
        QFile file(dir.filePath(page));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        for (const auto& match : link.globalMatch(html))
            EXPECT_TRUE(dir.exists(match.captured(1)))
                << page.toStdString() << " -> " << match.captured(1).toStdString();
    }
}

TEST(HelpWindowTest, TopicsOpenTheirPagesAndAMissingTopicSaysSo) {
    HelpWindow help(HelpDir);
    for (const int topic : {tv::HelpTopic::Products, tv::HelpTopic::Versions, tv::HelpTopic::Users,
                            tv::HelpTopic::Registrations, tv::HelpTopic::Faq}) {
        help.showTopic(topic);
        // The page for a topic is named after the topic's number, so topic N must show "N.html".
        EXPECT_EQ(help.currentPage().fileName(), QStringLiteral("%1.html").arg(topic));
        EXPECT_FALSE(help.currentTitle().isEmpty()) << topic;
    }
    help.showContents();
    EXPECT_EQ(help.currentPage().fileName(), QStringLiteral("index.html"));
    help.showHelpOnHelp();
    EXPECT_EQ(help.currentPage().fileName(), QStringLiteral("helponhelp.html"));

    // No page exists for this topic, so the browser's text must name the file it could not find.
    help.showTopic(9999);
    EXPECT_TRUE(help.findChild<QTextBrowser*>()->toPlainText().contains(QStringLiteral("9999.html")));
}

TEST(HelpWindowTest, TopicSearchListsThePagesHoldingEveryWord) {
    HelpWindow help(HelpDir);
    help.showSearch();
    auto* box = help.findChild<QLineEdit*>();
    auto* results = help.findChild<QListWidget*>();
    // The result list is read at once with no event processing, so setting the text must run the
    // search right away. A page is listed only if it holds both words: the FAQ holds them,
    // Versions does not.
    box->setText(QStringLiteral("start over"));
    QStringList titles;
    for (int row = 0; row < results->count(); ++row)
        titles << results->item(row)->text();
    EXPECT_TRUE(titles.contains(QStringLiteral("Frequently asked questions")))
        << titles.join(", ").toStdString();
    EXPECT_FALSE(titles.contains(QStringLiteral("Versions")));

    box->setText(QStringLiteral("zzzz-nowhere"));
    EXPECT_EQ(results->count(), 0);
}

// An empty index.html is enough for the lookup to accept the folder; the folder is created first
// if needed.
void writeContentsPage(const QString& folder) {
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile page(QDir(folder).filePath(QStringLiteral("index.html")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
}

// A program in root/bin, as installed: "help" beside it is a portable folder,
// root/share/tallyvane/help the installed pages; the source tree comes last.
TEST(HelpWindowTest, HelpIsFoundBesideTheProgramThenInstalledThenInTheSourceTree) {
    // Unset so that a value in the test environment cannot decide the lookup.
    qunsetenv("TALLYVANE_HELP_DIR");
    QTemporaryDir root;
    const QString bin = root.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    // With neither folder present under root, the lookup falls back to the build's help folder.
    EXPECT_EQ(HelpWindow::findHelpDirectory(bin), HelpDir);

    const QString installed = root.filePath(QStringLiteral("share/tallyvane/help"));
    writeContentsPage(installed);
    EXPECT_EQ(HelpWindow::findHelpDirectory(bin), installed);

    // A help folder without its contents page is passed over.
    const QString portable = root.filePath(QStringLiteral("bin/help"));
    ASSERT_TRUE(QDir().mkpath(portable));
    EXPECT_EQ(HelpWindow::findHelpDirectory(bin), installed);
    writeContentsPage(portable);
    EXPECT_EQ(HelpWindow::findHelpDirectory(bin), portable);
}

} // namespace
