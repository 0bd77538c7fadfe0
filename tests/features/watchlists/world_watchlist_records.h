#pragma once

// A patient's watchlists and their products as the sample world holds them, in the records
// that the watchlist endpoints answer, for the REST client's and the state holders' tests.
#include "features/watchlists/data/models/watchlist/watchlist.h"
#include "features/watchlists/data/models/watchlist_item/watchlist_item.h"
#include "features/watchlists/presentation/world_watchlists.h"

#include <QList>
#include <QString>

namespace zqv::test {

/// The patient's watchlists in their order, each at its place (from 1).
inline QList<Watchlist> watchlistRecordsOf(sample::SampleWorld& world, qint64 patientId)
{
    QList<Watchlist> records;
    for (const WorldWatchlist& list : watchlistsOf(world, patientId))
        records.append({ list.id, list.name, records.size() + 1 });
    return records;
}

/// The products of one of the patient's watchlists in their order, each at its place, with
/// its catalogue drug (none for a product of no drug).
inline QList<WatchlistItem> itemRecordsOf(
    sample::SampleWorld& world, qint64 patientId, qint64 watchlistId)
{
    QList<WatchlistItem> records;
    for (const WorldWatchlistItem& item : itemsOf(world, patientId, watchlistId)) {
        const sample::json::object* product = world.find("products", item.productId);
        records.append({ item.id, records.size() + 1, item.upc,
            product ? sample::optionalIdOf(*product, "drug") : std::nullopt, item.name });
    }
    return records;
}

/// The patient record of the account with this e-mail address; 0 when it has none.
inline qint64 patientIdOf(sample::SampleWorld& world, const QString& email)
{
    const sample::json::object* account = world.accountByEmail(email);
    const sample::json::object* patient
        = account ? world.patientOfAccount(sample::idOf(*account)) : nullptr;
    return patient ? sample::idOf(*patient) : 0;
}

/// The first patient of the doctor with this e-mail address who keeps no watchlist; 0 when
/// there is none.
inline qint64 patientWithoutWatchlistsOf(sample::SampleWorld& world, const QString& doctorEmail)
{
    const sample::json::object* doctor = world.accountByEmail(doctorEmail);
    if (!doctor)
        return 0;
    for (const sample::json::value& value : world.list("patients")) {
        const sample::json::object& patient = value.as_object();
        if (sample::optionalIdOf(patient, "doctor") == sample::idOf(*doctor)
            && patient.at("watchlists").as_array().empty())
            return sample::idOf(patient);
    }
    return 0;
}

/// The barcode of the world's first product that none of the patient's watchlists holds.
inline QString productOutsideWatchlistsOf(sample::SampleWorld& world, qint64 patientId)
{
    const QList<WorldWatchlist> lists = watchlistsOf(world, patientId);
    for (const sample::json::value& value : world.list("products")) {
        const QString upc = sample::textOf(value.as_object(), "upc");
        if (std::ranges::none_of(
                lists, [&](const WorldWatchlist& list) { return list.holds(upc); }))
            return upc;
    }
    return {};
}

} // namespace zqv::test
