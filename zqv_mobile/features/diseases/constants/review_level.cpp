/*
 * Translates a ClinVar review status into its display label by exact lookup in a fixed table.
 */
#include "features/diseases/constants/review_level.h"

#include <QHash>

namespace zqv {

QString reviewLevelLabel(const QString& reviewStatus)
{
    // Built on the first call and shared by later ones. Keys are matched whole, with case, commas
    // and underscores, so a status spelled otherwise finds nothing. Two statuses share "Limited
    // Interpretation", so a label cannot be mapped back to one status.
    static const QHash<QString, QString> reviewLevelMap {
        { QStringLiteral("practice_guideline"), QStringLiteral("Practice Guideline") },
        { QStringLiteral("reviewed_by_expert_panel"), QStringLiteral("Reviewed by Expert Panel") },
        { QStringLiteral("criteria_provided,_multiple_submitters,_no_conflicts"),
            QStringLiteral("Established Interpretation") },
        { QStringLiteral("criteria_provided,_conflicting_interpretations"),
            QStringLiteral("Conflicting Interpretation") },
        { QStringLiteral("criteria_provided,_single_submitter"),
            QStringLiteral("Noted Interpretation") },
        { QStringLiteral("no_assertion_criteria_provided"),
            QStringLiteral("Limited Interpretation") },
        { QStringLiteral("no_assertion_for_the_individual_variant"),
            QStringLiteral("Limited Interpretation") },
        { QStringLiteral("no_assertion_provided"), QStringLiteral("Lacking Interpretation") },
        { QStringLiteral("na"), QStringLiteral("NA") },
    };
    // For a missing key value() returns a default-constructed, empty QString instead of failing.
    return reviewLevelMap.value(reviewStatus);
}

} // namespace zqv
