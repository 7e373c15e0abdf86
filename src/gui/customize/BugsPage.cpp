/*
 * Stacks two value list groups: one on BugTrackCustom with the bug status, problem type and
 * operating system settings, and one on RequestTrackCustom with the request status and type
 * settings. The page passes each defaults check and store on to both groups.
 */
#include "gui/customize/BugsPage.h"

#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "gui/customize/ValueListGroup.h"
#include "gui/framework/GuiTexts.h"

#include <QVBoxLayout>

namespace tv {

BugsPage::BugsPage(DataModule& data, QWidget* parent)
    : QWidget(parent),
      m_bugs(new ValueListGroup(data.mainCursor(tables::BugTrackCustom), WindowTexts::BugTrackingCustomize,
                                WindowTexts::AddNewBugDefault,
                                {{WindowTexts::BugStatus, SettingKey::BugStatus},
                                 {WindowTexts::ProblemType, SettingKey::BugType},
                                 {WindowTexts::OperatingSystem, SettingKey::BugOS}},
                                data.settings(), this)),
      m_requests(new ValueListGroup(data.mainCursor(tables::RequestTrackCustom),
                                    WindowTexts::RequestTrackingCustomize, WindowTexts::AddNewRequestDefault,
                                    {{WindowTexts::RequestStatus, SettingKey::RequestStatus},
                                     {WindowTexts::RequestType, SettingKey::RequestType}},
                                    data.settings(), this)) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_bugs);
    layout->addWidget(m_requests);
    // The stretch keeps both groups at the top of the page.
    layout->addStretch(1);
}

bool BugsPage::defaultsDiffer(const Settings& settings) const {
    // The request group is not asked when the bug group already differs.
    return m_bugs->defaultsDiffer(settings) || m_requests->defaultsDiffer(settings);
}

void BugsPage::storeDefaults(Settings& settings) const {
    // Both groups always store their defaults, whether or not they differ.
    m_bugs->storeDefaults(settings);
    m_requests->storeDefaults(settings);
}

} // namespace tv
