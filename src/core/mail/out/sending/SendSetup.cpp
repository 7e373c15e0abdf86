#include "mail/out/sending/SendSetup.h"

#include "base/HomeDirectory.h"
#include "base/Settings.h"
#include "data/TableSetup.h"
#include "mail/MailLogFiles.h"

#include <algorithm>

namespace tv {

SendSetup SendSetup::forHome(const HomeDirectory& home, const Settings& settings) {
    SendSetup setup;
    setup.databaseFile = tv::databaseFile(home.dataDir());
    setup.transcriptFile = smtpLogFile(home);
    setup.plainText = settings.boolValue(SettingKey::SendPlainText);
    setup.keepSentCopy = settings.boolValue(SettingKey::SaveToOutMailBox);
    setup.onlineCheckSeconds = std::max(1, settings.intValue(SettingKey::ConnectionTimeOut));
    return setup;
}

} // namespace tv
