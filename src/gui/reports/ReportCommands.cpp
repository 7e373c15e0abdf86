/*
 * Wires the "&Reports" menu to the report builders: addTo adds one action per entry of kActions in
 * table order, with a separator before the monthly report, and each action calls run with its
 * kind. run refuses while a registration or upgrade is being edited, asks for the period, builds
 * the report under a busy cursor and shows it in a modal preview. A database error ends the
 * command after its message, and a cancelled period ends it silently.
 */
#include "gui/reports/ReportCommands.h"

#include "core/base/DbError.h"
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "core/reports/ReportContext.h"
#include "gui/framework/CommandGuard.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/MainServices.h"
#include "gui/framework/PromptService.h"
#include "gui/reports/TGetDateRangeForm.h"
#include "gui/reports/TReportPreviewForm.h"
#include "gui/widgets/BusyCursor.h"

#include <QMenu>

namespace tv {

namespace {

struct ReportAction {
    ReportKind kind;
    // Object name given to the menu action.
    const char* name;
    GuiText caption;
};

// The menu's order.
constexpr ReportAction kActions[] = {
    {ReportKind::Registrations, "TotalProdRegRepAction", WindowTexts::RegistrationsReportAction},
    {ReportKind::Fraud, "RptFraudAction", WindowTexts::FraudReportAction},
    {ReportKind::TaxFees, "TotalTaxFeeRepAction", WindowTexts::TaxFeesReportAction},
    {ReportKind::Monthly, "SalesByMonthRepAction", WindowTexts::MonthlyReportAction},
};

} // namespace

ReportCommands::ReportCommands(MainServices& services, QWidget* window)
    : QObject(window), m_services(services), m_window(window) {}

void ReportCommands::addTo(QMenu* menu) {
    for (const ReportAction& entry : kActions) {
        // Only the monthly report gets a separator before it, which splits the menu into three
        // reports and one.
        if (entry.kind == ReportKind::Monthly)
            menu->addSeparator();
        QAction* action = menu->addAction(entry.caption);
        action->setObjectName(QLatin1String(entry.name));
        connectGuarded(action, &QAction::triggered, this, [this, kind = entry.kind] { run(kind); });
    }
}

void ReportCommands::run(ReportKind kind) {
    DataModule& data = m_services.data();
    if (data.mainCursor(tables::Registrations).isEditing() || data.mainCursor(tables::Upgrades).isEditing()) {
        prompt().warn(m_window, WindowTexts::SaveOrCancelFirst);
        return;
    }
    const std::optional<DateRange> period = TGetDateRangeForm::GetDateRange(m_services, m_window);
    if (!period)
        return;
    Report report;
    try {
        // The busy cursor lasts only while the report is built; it is gone before an error message
        // or the preview appears.
        BusyCursor busy;
        report = buildReport(kind, ReportContext::from(data, *period));
    } catch (const DbError& e) {
        prompt().error(m_window, e.message());
        return;
    }
    // The report is moved into the preview, which runs modally until closed.
    TReportPreviewForm preview(std::move(report), m_window);
    preview.exec();
}

} // namespace tv
