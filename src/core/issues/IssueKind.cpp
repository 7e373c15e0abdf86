/*
 * Holds the two fixed table descriptions, built once on first use and returned by reference for
 * the life of the program.
 */
#include "core/issues/IssueKind.h"

#include "core/data/FieldNames.h"

namespace tv {

const IssueTable& IssueTable::of(IssueKind kind) {
    // The order of the coded fields fixes the order of IssueFilter::coded and of their filter
    // keys; bugs have three, requests two.
    static const IssueTable bugs{IssueKind::Bug,
                                 tables::Bugs,
                                 tables::BugTrackCustom,
                                 fields::Bugs::FixedVersion,
                                 QStringLiteral("Bug"),
                                 QStringLiteral("NoShowFixed"),
                                 {{fields::Bugs::Status, 1, fields::Bugs::Status},
                                  {fields::Bugs::ProblemType, 2, fields::TrackCustom::Type},
                                  {fields::Bugs::OS, 3, fields::Bugs::OS}}};
    // ProblemType for bugs and RequestType here share the filter key part TrackCustom::Type and
    // entry type 2.
    static const IssueTable requests{IssueKind::Request,
                                     tables::Requests,
                                     tables::RequestTrackCustom,
                                     fields::Requests::ImplementedVersion,
                                     QStringLiteral("Request"),
                                     QStringLiteral("NoShowImplemented"),
                                     {{fields::Bugs::Status, 1, fields::Bugs::Status},
                                      {fields::Requests::RequestType, 2, fields::TrackCustom::Type}}};
    // Any kind other than Bug yields the request table.
    return kind == IssueKind::Bug ? bugs : requests;
}

} // namespace tv
