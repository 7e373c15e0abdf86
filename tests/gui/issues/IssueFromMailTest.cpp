/*
 * Tests turning a stored incoming mail into a bug or an enhancement request through MergeFlow.
 * MergeFlow shows TGetBugOrRequestForm as a modal dialog. storeMail writes an EMails row. merge
 * queues a zero-delay timer that runs inside the dialog's own event loop, finds the active modal
 * form, and either fills and saves it or rejects it. The tests then read the Bugs, Requests and
 * EMails rows back to see what was filed and whether the mail was kept.
 */
#include "gui/issues/TGetBugOrRequestForm.h"

#include "IssueFixture.h"
#include "core/data/DataModule.h"
#include "gui/mail/in/MergeFlow.h"
#include "gui/widgets/GuardedComboBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace tv::test {
namespace {

using Answer = PromptService::Answer;

class IssueFromMailTest : public IssueFixture {
  protected:
    Record storeMail(const QString& sender, const QString& address, const QString& subject) {
        // Each mail gets a UniqueID from a counter. All mails share mailbox 2, a two-line body and
        // two newline-separated attachment names that the filed issue is expected to copy.
        return addRow("EMails", {{"Deleted", false},
                                 {"UniqueID", QString("uid-%1").arg(++m_mails)},
                                 {"MailBox", 2},
                                 {"New", true},
                                 {"Sender", sender},
                                 {"SenderAddress", address},
                                 {"Subject", subject},
                                 {"Body", "It crashes.\nEvery time."},
                                 {"ContentType", "text/plain"},
                                 {"Attachments", "trace.txt\nscreen.png"}});
    }
    // Merges the mail through the mail window's merge; the merge window is filled in by `fill`
    // and saved (or, without fill, cancelled).
    void merge(const Record& mail, std::function<void(TGetBugOrRequestForm&)> fill) {
        bool shown = false;
        // run() blocks inside the modal dialog, so the form can only be handled from an event
        // queued before the call. The timer fires once the dialog's event loop is running.
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<TGetBugOrRequestForm*>(QApplication::activeModalWidget());
            // A failed ASSERT here returns only from the lambda. shown stays false, and the check
            // after run() reports the failure.
            ASSERT_NE(form, nullptr);
            shown = true;
            // An empty fill means the form is cancelled.
            if (!fill) {
                form->reject();
                return;
            }
            fill(*form);
            // The Save button is found by its caption, including the mnemonic ampersand.
            for (QPushButton* button : form->findChildren<QPushButton*>())
                if (button->text() == "&Save")
                    button->click();
            if (form->isVisible()) // refused: leave the test, not the event loop, hanging
                form->reject();
        });
        // The merge is given the row ids of the mails to merge, here one.
        MergeFlow(m_home.data(), *m_main, m_main.get()).run({mail.rowId()});
        EXPECT_TRUE(shown);
    }
    std::optional<Record> mailRow(const Record& mail) {
        // Returns an empty optional when the mail row no longer exists.
        return TableStore(m_home.data().database(), "EMails").read(mail.rowId());
    }

    int m_mails = 0;
};

TEST_F(IssueFromMailTest, ACustomersMailBecomesTheirBugAndTheMailGoes) {
    // The subject is more than 200 characters long. The bug's Description keeps only its first
    // 150.
    const QString subject = QString("Crash when saving ") + QString(200, 'x');
    // The sender address differs in letter case from the customer's stored address, yet it still
    // finds that customer.
    const Record mail = storeMail("Ann", "ANN@Example.org", subject);
    merge(mail, [&](TGetBugOrRequestForm& form) {
        form.chooseProduct(m_pad);
        EXPECT_EQ(form.versionPicker().currentText(), "1.1") << "the product's current version";
        EXPECT_TRUE(form.deleteBox().isChecked());
    });
    const auto bugs = rows("Bugs");
    ASSERT_EQ(bugs.size(), 1u);
    const Record& bug = bugs.front();
    // The issue is linked to the customer by UserNum, so the free-text name and address fields
    // stay null.
    EXPECT_EQ(bug.integer("UserNum"), m_customer);
    EXPECT_TRUE(bug.isNull("UserName"));
    EXPECT_TRUE(bug.isNull("Email"));
    EXPECT_EQ(bug.integer("ProductIndex"), m_pad);
    EXPECT_EQ(bug.integer("AffectedVersion"), m_pad11);
    EXPECT_EQ(bug.text("Description"), subject.left(150));
    EXPECT_EQ(bug.text("Text"), "It crashes.\nEvery time.");
    EXPECT_EQ(bug.text("Attachments"), "trace.txt\nscreen.png");
    EXPECT_EQ(bug.integer("Status"), 1);
    EXPECT_EQ(bug.integer("Priority"), 1);
    const auto after = mailRow(mail);
    // Either way of removing the mail is accepted: the row is gone, or it is flagged Deleted.
    EXPECT_TRUE(!after || after->flag("Deleted")) << "the mail was deleted";
}

// No customer has this address, so the request keeps the sender's name and address as text and has
// no UserNum.
TEST_F(IssueFromMailTest, AStrangersMailBecomesARequestAndTheMailCanStay) {
    const Record mail = storeMail("Bob Stone", "bob@elsewhere.net", "Please add dark mode");
    merge(mail, [&](TGetBugOrRequestForm& form) {
        form.chooseProduct(m_tiles);
        form.requestChoice().click();
        // Versions apply only to bugs, so choosing a request turns the version picker off.
        EXPECT_FALSE(form.versionPicker().isEnabled());
        // The delete box starts ticked, so this click unticks it and the mail stays in its
        // mailbox.
        form.deleteBox().click();
    });
    ASSERT_TRUE(rows("Bugs").empty());
    const auto requests = rows("Requests");
    ASSERT_EQ(requests.size(), 1u);
    const Record& request = requests.front();
    EXPECT_TRUE(request.isNull("UserNum"));
    EXPECT_EQ(request.text("UserName"), "Bob Stone");
    EXPECT_EQ(request.text("Email"), "bob@elsewhere.net");
    EXPECT_EQ(request.integer("ProductIndex"), m_tiles);
    // 5 is the first request type in the seeded value lists.
    EXPECT_EQ(request.integer("RequestType"), 5);
    const auto after = mailRow(mail);
    ASSERT_TRUE(after);
    EXPECT_FALSE(after->flag("Deleted"));
    EXPECT_EQ(after->integer("MailBox"), 2);
}

TEST_F(IssueFromMailTest, CancelFilesNothingAndAProductIsRequired) {
    const Record mail = storeMail("Bob", "", "Hello");
    // With no fill, the form is rejected: nothing is filed and the mail is not flagged.
    merge(mail, {});
    EXPECT_TRUE(rows("Bugs").empty());
    EXPECT_FALSE(mailRow(mail)->flag("Deleted"));

    // Built directly, without MergeFlow, so that save() can be called and its result checked.
    TGetBugOrRequestForm form(m_home.data(), *m_main, mail, m_main.get());
    // Index -1 leaves no product chosen. save() then refuses with a required-field prompt and
    // stores nothing.
    form.productPicker().setCurrentIndex(-1);
    EXPECT_FALSE(form.save());
    EXPECT_EQ(m_prompt.lastShown(), "This field is required");
    EXPECT_TRUE(rows("Bugs").empty());
    // An empty sender address names no customer.
    form.chooseProduct(m_pad);
    // An empty sender address matches no customer, so the bug gets the sender's name as UserName
    // and no UserNum.
    ASSERT_TRUE(form.save());
    EXPECT_EQ(rows("Bugs").front().text("UserName"), "Bob");
    EXPECT_TRUE(rows("Bugs").front().isNull("UserNum"));
}

} // namespace
} // namespace tv::test
