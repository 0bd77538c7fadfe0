/*
 * Flattens the sample world's JSON into plain values. Each call of watchlistsOf walks the
 * patient's nested lists afresh and joins their items to the product records. The two lookups
 * after it search that result, so a list kept by a test does not follow later changes to the
 * world.
 */
#pragma once

// A patient's watchlists as the sample world holds them, for the watchlist click-throughs.
#include "sample_backend/sample_world.h"

#include <QList>
#include <QString>
#include <optional>

namespace zqv::test {

struct WorldWatchlistItem {
    qint64 id = 0;
    qint64 productId = 0;
    QString upc;
    QString name;
};

struct WorldWatchlist {
    qint64 id = 0;
    QString name;
    QList<WorldWatchlistItem> items;

    // Compares the barcode exactly; an empty one matches an item whose product was not found.
    bool holds(const QString& upc) const
    {
        return std::ranges::any_of(
            items, [&](const WorldWatchlistItem& item) { return item.upc == upc; });
    }
};

/// The patient's watchlists in their order, with their items in theirs.
inline QList<WorldWatchlist> watchlistsOf(sample::SampleWorld& world, qint64 patientId)
{
    QList<WorldWatchlist> lists;
    const sample::json::object* patient = world.find("patients", patientId);
    // An unknown patient looks the same as one without watchlists.
    if (!patient)
        return lists;
    for (const sample::json::value& value : patient->at("watchlists").as_array()) {
        const sample::json::object& list = value.as_object();
        WorldWatchlist watchlist {
            .id = sample::idOf(list), .name = sample::textOf(list, "name"), .items = {}
        };
        for (const sample::json::value& entry : list.at("items").as_array()) {
            const qint64 productId = sample::idOf(entry.as_object(), "product");
            const sample::json::object* product = world.find("products", productId);
            // An item without a product record stays, with empty texts, so places hold: if the
            // second of three lacks one, the third is still third.
            watchlist.items.append({ .id = sample::idOf(entry.as_object()),
                .productId = productId,
                .upc = product ? sample::textOf(*product, "upc") : QString(),
                .name = product ? sample::textOf(*product, "name") : QString() });
        }
        lists.append(watchlist);
    }
    return lists;
}

// The first match in order wins when names repeat.
inline std::optional<WorldWatchlist> watchlistNamed(
    sample::SampleWorld& world, qint64 patientId, const QString& name)
{
    for (const WorldWatchlist& list : watchlistsOf(world, patientId))
        if (list.name == name)
            return list;
    return std::nullopt;
}

// Searches this patient's lists only; an unknown id and an empty watchlist both give an empty
// list.
inline QList<WorldWatchlistItem> itemsOf(
    sample::SampleWorld& world, qint64 patientId, qint64 watchlistId)
{
    for (const WorldWatchlist& list : watchlistsOf(world, patientId))
        if (list.id == watchlistId)
            return list.items;
    return {};
}

} // namespace zqv::test
