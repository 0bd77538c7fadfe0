#pragma once

#include "features/drugs_interaction/data/models/drugs_interaction/drugs_interaction.h"
#include "support/fixture_server.h"
#include "support/sample_data.h"

#include <QList>
#include <QString>

namespace zqv::test {

class AuthBackend;
class WatchlistsBackend;

/// The drug–drug interaction checks of the fixture back end: explicit pairs of catalogue
/// drugs, and one drug against the products of a watchlist. The findings come from a fixed
/// table over the sample catalogue's drugs: every severity (-1 none found, 1 minor,
/// 2 moderate, 3 major) occurs, and some findings name no second drug id (the second drug
/// was matched through an ingredient). With an AuthBackend every endpoint wants a valid
/// bearer token.
class DrugInteractionsBackend {
public:
    /// Drugs 1 to catalogueDrugCount can be checked against a watchlist.
    static constexpr qint64 catalogueDrugCount = 500;

    DrugInteractionsBackend(FixtureServer& server, const WatchlistsBackend& watchlists,
        SampleData data = SampleData(), const AuthBackend* auth = nullptr);

    void install();

    /// The finding for one pair, the asked drug first.
    DrugsInteraction interaction(qint64 first, qint64 second) const;
    /// The findings for `drugId` against each product of the watchlist whose name holds
    /// `search` (any case), in the watchlist's order; a product without a catalogue drug
    /// gets a finding without a second drug id and severity -1.
    QList<DrugsInteraction> withWatchlist(
        qint64 drugId, qint64 watchlistId, const QString& search) const;

private:
    FixtureResponse checkPairs(const RecordedRequest& request) const;
    FixtureResponse checkWatchlist(const RecordedRequest& request) const;

    FixtureServer& m_server;
    const WatchlistsBackend& m_watchlists;
    SampleData m_data;
    const AuthBackend* m_auth;
};

} // namespace zqv::test
