#include "gui/customize/BugsPage.h"

#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "gui/customize/ValueListGroup.h"

#include <QVBoxLayout>

namespace tv {

BugsPage::BugsPage(DataModule& data, QWidget* parent)
    : QWidget(parent), m_bugs(new ValueListGroup(data.mainCursor(tables::BugTrackCustom),
                                                 QStringLiteral("Bug Tracking Customize"),
                                                 QStringLiteral("Add New Bug Default"),
                                                 {{QStringLiteral("Bug Status"), SettingKey::BugStatus},
                                                  {QStringLiteral("Problem Type"), SettingKey::BugType},
                                                  {QStringLiteral("Operating System"), SettingKey::BugOS}},
                                                 data.settings(), this)),
      m_requests(new ValueListGroup(data.mainCursor(tables::RequestTrackCustom),
                                    QStringLiteral("Request Tracking Customize"),
                                    QStringLiteral("Add New Request Default"),
                                    {{QStringLiteral("Request Status"), SettingKey::RequestStatus},
                                     {QStringLiteral("Request Type"), SettingKey::RequestType}},
                                    data.settings(), this)) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_bugs);
    layout->addWidget(m_requests);
    layout->addStretch(1);
}

bool BugsPage::defaultsDiffer(const Settings& settings) const {
    return m_bugs->defaultsDiffer(settings) || m_requests->defaultsDiffer(settings);
}

void BugsPage::storeDefaults(Settings& settings) const {
    m_bugs->storeDefaults(settings);
    m_requests->storeDefaults(settings);
}

} // namespace tv
