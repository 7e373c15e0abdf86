#pragma once

#include "core/mail/MailEndpoint.h"

#include <QString>

namespace tv {

class HomeDirectory;
class Settings;

// Where a sending run reads and writes, and the settings it follows, taken once at its start.
struct SendSetup {
    QString databaseFile;
    QString transcriptFile; // the SMTP protocol log, rewritten after every run that went online
    bool plainText = false;        // SendPlainText
    bool keepSentCopy = false;     // SaveToOutMailBox
    int onlineCheckSeconds = 2;    // ConnectionTimeOut
    int timeoutSeconds = MailEndpoint().timeoutSeconds; // for each wait for the server

    static SendSetup forHome(const HomeDirectory& home, const Settings& settings);
};

} // namespace tv
