#include "core/maintenance/MaintenanceTables.h"

#include "core/data/FieldNames.h"

namespace tv {

const std::vector<MaintenanceTable>& maintenanceTables() {
    static const std::vector<MaintenanceTable> tables = [] {
        const std::pair<const QString&, const char*> pairs[] = {
            {tables::Users, "Users"},
            {tables::Products, "Products"},
            {tables::ProductIDs, "Product IDs"},
            {tables::Registrations, "Registrations"},
            {tables::Upgrades, "Upgrades"},
            {tables::Fees, "Fees"},
            {tables::RegistrationReplys, "Registration Replys"},
            {tables::EMails, "Emails"},
            {tables::EMailParserItems, "Email Parser Items"},
            {tables::EMailParsers, "Email Parsers"},
            {tables::EMailNotes, "Email Notes"},
            {tables::EmailsToSend, "Emails to Send"},
            {tables::SMTP, "SMTP"},
            {tables::Pop3, "POP3"},
            {tables::Signatures, "Signatures"},
            {tables::MailBoxes, "Mailboxes"},
            {tables::Bugs, "Bug Tracking"},
            {tables::BugTrackCustom, "Bug Categories"},
            {tables::Requests, "Request Tracking"},
            {tables::RequestTrackCustom, "Request Categories"},
            {tables::Currency, "Currencies"},
            {tables::Versions, "Versions"},
        };
        std::vector<MaintenanceTable> list;
        for (const auto& pair : pairs)
            list.push_back({pair.first, QString::fromLatin1(pair.second)});
        return list;
    }();
    return tables;
}

} // namespace tv
