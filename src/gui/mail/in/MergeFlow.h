#pragma once

#include <QObject>
#include <QString>
#include <vector>

class QWidget;

namespace tv {

class DataModule;
class Record;
struct MailOrder;
struct OrderSetup;
class MainServices;

// "&Merge" of the mail window: each mail in turn (in the order given), its parser chosen by
// sender and subject, the order review opened with what the rules extracted. With "Store
// recognised orders without review" on, an order that passes every check is stored at once
// with its reply queued, the replies are sent when the run ends, and only the others are
// reviewed. A stored order's mail is turned into a deletion marker
// by the store itself when the review says so.
class MergeFlow : public QObject {
    Q_OBJECT
  public:
    MergeFlow(DataModule& data, MainServices& main, QWidget* window);

    void run(const std::vector<qint64>& mailRowIds);

  signals:
    // A stored order whose reply is wanted: the registration, and the new upgrade (0 for none).
    // The reply window opens for it.
    void replyWanted(int regNum, int upgradeNum);

  private:
    void sendReplies(const std::vector<int>& nums);
    void applyRefund(const Record& mail, const MailOrder& order, const OrderSetup& setup);

    DataModule& m_data;
    MainServices& m_main;
    QWidget* m_window;
};

} // namespace tv
