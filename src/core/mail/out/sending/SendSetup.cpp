/*
 * Reads the paths and sending settings once into a SendSetup. The online check waits at least one
 * second, so a ConnectionTimeOut of 0 or less becomes 1.
 */
#include "core/mail/out/sending/SendSetup.h"

#include "core/base/HomeDirectory.h"
#include "core/base/Settings.h"
#include "core/data/TableSetup.h"
#include "core/mail/MailLogFiles.h"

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
