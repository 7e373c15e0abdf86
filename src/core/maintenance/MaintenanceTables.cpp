#include "core/maintenance/MaintenanceTables.h"

namespace tv {

const std::vector<MaintenanceTable>& maintenanceTables() {
    static const std::vector<MaintenanceTable> tables = [] {
        const char* const pairs[][2] = {
            {"Users", "Users"},
            {"Products", "Products"},
            {"ProductIDs", "Product IDs"},
            {"Registrations", "Registrations"},
            {"Upgrades", "Upgrades"},
            {"Fees", "Fees"},
            {"RegistrationReplys", "Registration Replys"},
            {"EMails", "Emails"},
            {"EMailParserItems", "Email Parser Items"},
            {"EMailParsers", "Email Parsers"},
            {"EMailNotes", "Email Notes"},
            {"EmailsToSend", "Emails to Send"},
            {"SMTP", "SMTP"},
            {"Pop3", "POP3"},
            {"Signatures", "Signatures"},
            {"MailBoxes", "Mailboxes"},
            {"Bugs", "Bug Tracking"},
            {"BugTrackCustom", "Bug Categories"},
            {"Requests", "Request Tracking"},
            {"RequestTrackCustom", "Request Categories"},
            {"Currency", "Currencies"},
            {"Versions", "Versions"},
        };
        std::vector<MaintenanceTable> list;
        for (const auto& pair : pairs)
            list.push_back({QString::fromLatin1(pair[0]), QString::fromLatin1(pair[1])});
        return list;
    }();
    return tables;
}

} // namespace tv
