#pragma once

#include "features/watchlists/data/models/watchlist/watchlist.h"
#include "features/watchlists/data/models/watchlist_item/watchlist_item.h"
#include "support/fixture_server.h"
#include "support/sample_data.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

namespace zqv::test {

class AuthBackend;

/// The watchlists of the fixture back end, kept in memory per patient with every operation
/// of the watchlist endpoints (create, rename, order, delete; list, add by UPC, remove and
/// order the products; the watchlists of one product). Products are the sample data's
/// vendor products 1 to productCount, known by their UPC. Watchlist ids are unique across
/// patients (the interaction check names a watchlist by its id alone). With an AuthBackend
/// every endpoint wants a valid bearer token.
class WatchlistsBackend {
public:
    static constexpr qint64 productCount = SampleData::catalogueProductCount;

    explicit WatchlistsBackend(
        FixtureServer& server, SampleData data = SampleData(), const AuthBackend* auth = nullptr);

    /// Serves the watchlists of this patient from install() on, starting with a few sample
    /// watchlists or with none.
    void addPatient(qint64 patientId, bool withSamples = true);
    void install();

    /// The patient's watchlists in display order.
    QList<Watchlist> watchlists(qint64 patientId) const;
    /// The patient a watchlist belongs to; none for an unknown watchlist.
    std::optional<qint64> ownerOf(qint64 watchlistId) const;
    /// The watchlist's products in display order.
    QList<WatchlistItem> items(qint64 watchlistId) const;
    /// The item a product becomes in a watchlist (id and position 0); none for an unknown UPC.
    std::optional<WatchlistItem> productItem(const QString& upc) const;
    /// What the watchlist endpoints answer to `request` (a test that holds a request back
    /// answers it with this).
    FixtureResponse answer(const RecordedRequest& request);

private:
    struct Entry {
        qint64 patientId = 0;
        Watchlist watchlist;
        QList<WatchlistItem> items;
    };

    FixtureResponse listEndpoint(const RecordedRequest& request, qint64 patientId);
    FixtureResponse reorder(const RecordedRequest& request, qint64 patientId);
    FixtureResponse watchlistEndpoint(
        const RecordedRequest& request, Entry& entry, const QStringList& rest);
    FixtureResponse productEndpoint(
        const RecordedRequest& request, qint64 patientId, const QString& upc);
    Entry* entry(qint64 patientId, qint64 watchlistId);
    Watchlist& create(qint64 patientId, const QString& name);
    void append(Entry& entry, const WatchlistItem& product);
    /// Positions 1, 2, … in the present order.
    void renumber(qint64 patientId);
    static void renumber(Entry& entry);

    FixtureServer& m_server;
    SampleData m_data;
    const AuthBackend* m_auth;
    QList<qint64> m_patients;
    QMap<qint64, Entry> m_entries; ///< by watchlist id
    QHash<QString, qint64> m_products; ///< UPC → vendor product id
    qint64 m_nextWatchlistId = 1;
    qint64 m_nextItemId = 1;
};

} // namespace zqv::test
