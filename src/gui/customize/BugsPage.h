#pragma once

#include <QWidget>

namespace tv {

class DataModule;
class Settings;
class ValueListGroup;

// "&Bugs": the value lists of bugs and requests and the defaults of new ones.
class BugsPage : public QWidget {
    Q_OBJECT
  public:
    BugsPage(DataModule& data, QWidget* parent = nullptr);

    ValueListGroup& bugs() { return *m_bugs; }
    ValueListGroup& requests() { return *m_requests; }
    bool defaultsDiffer(const Settings& settings) const;
    void storeDefaults(Settings& settings) const;

  private:
    ValueListGroup* m_bugs;
    ValueListGroup* m_requests;
};

} // namespace tv
