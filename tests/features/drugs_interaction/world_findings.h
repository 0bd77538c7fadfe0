#pragma once

// The interaction findings of the sample world, in the records that the interaction checks
// answer, for the REST client's and the state holders' tests.
#include "features/drugs_interaction/data/models/drugs_interaction/drugs_interaction.h"
#include "features/watchlists/world_watchlist_records.h"

#include <QList>
#include <QString>

namespace zqv::test {

inline QString worldDrugName(const sample::SampleWorld& world, qint64 drugId)
{
    const sample::json::object* drug = world.find("drugs", drugId);
    return drug ? sample::textOf(*drug, "name") : QString();
}

/// The world's finding for a pair of its drugs, the asked drug first: the interaction it holds
/// for the two in either order, or none found (severity -1).
inline DrugsInteraction worldFinding(const sample::SampleWorld& world, qint64 first, qint64 second)
{
    const QString one = worldDrugName(world, first), other = worldDrugName(world, second);
    DrugsInteraction finding { first, second, one, other,
        QStringLiteral("No interaction found between %1 and %2.").arg(one, other), -1 };
    for (const sample::json::value& value : world.list("interactions")) {
        const sample::json::array& pair = value.at("drugs").as_array();
        const qint64 a = pair.at(0).to_number<qint64>(), b = pair.at(1).to_number<qint64>();
        if ((a == first && b == second) || (a == second && b == first)) {
            finding.interactionText = sample::textOf(value.as_object(), "text");
            finding.severity = value.at("severity").to_number<qint64>();
        }
    }
    return finding;
}

/// The world's findings for `drugId` against the products of one of the patient's
/// watchlists whose name or drug's name holds `term` (any case), in the watchlist's order:
/// one for each product of a catalogue drug other than `drugId`.
inline QList<DrugsInteraction> worldWatchlistFindings(sample::SampleWorld& world, qint64 patientId,
    qint64 drugId, qint64 watchlistId, const QString& term)
{
    QList<DrugsInteraction> findings;
    for (const WatchlistItem& item : itemRecordsOf(world, patientId, watchlistId)) {
        if (!item.drugId || *item.drugId == drugId)
            continue;
        if (item.name.contains(term.trimmed(), Qt::CaseInsensitive)
            || worldDrugName(world, *item.drugId).contains(term.trimmed(), Qt::CaseInsensitive))
            findings.append(worldFinding(world, drugId, *item.drugId));
    }
    return findings;
}

} // namespace zqv::test
