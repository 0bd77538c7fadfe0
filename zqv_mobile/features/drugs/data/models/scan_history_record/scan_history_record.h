#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// One scan of the signed-in user's scan history. The scan time is kept as the text the back
/// end sent; a record whose time is no ISO-8601 date-time does not decode, so the times below
/// are always there for a decoded record.
struct ScanHistoryRecord {
    qint64 id = 0;
    std::optional<QString> name; // none when the code matched no product
    QString upc; // the scanned code
    std::optional<QString> imageUrl;
    QString datetimeScanned;
    std::optional<qint64> drugId;
    std::optional<qint64> drugProductId; // the catalogue product that matched

    /// The scan time as sent (UTC when the text names a zone); invalid when the text is no
    /// date-time, which only a record made in code can hold.
    QDateTime datetimeScannedUtc() const;
    /// The scan time in the device's local time.
    QDateTime datetimeScannedLocal() const;

    static ScanHistoryRecord decodeJson(
        const json::value& v, const char* owner, const JsonPath& path);

    bool operator==(const ScanHistoryRecord&) const = default;
    static constexpr const char* typeName = "ScanHistoryRecord";
    static const auto& fields()
    {
        using M = ScanHistoryRecord;
        static const auto table = std::tuple {
            field("id", "id", &M::id),
            field("name", "name", &M::name),
            field("upc", "upc", &M::upc),
            field("imageUrl", "image_url", &M::imageUrl),
            field("datetimeScanned", "datetime_scanned", &M::datetimeScanned),
            field("drugId", "drug_id", &M::drugId),
            field("drugProductId", "drug_product_id", &M::drugProductId),
        };
        return table;
    }
};

} // namespace zqv
