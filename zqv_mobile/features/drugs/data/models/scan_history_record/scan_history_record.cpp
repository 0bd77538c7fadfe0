/*
 * Decodes a scan record through its field table and then test-parses the time text; the accessors
 * parse that same text again on each call.
 */
#include "features/drugs/data/models/scan_history_record/scan_history_record.h"

namespace zqv {

QDateTime ScanHistoryRecord::datetimeScannedUtc() const
{
    return parseIsoDateTime(datetimeScanned).value_or(QDateTime());
}

QDateTime ScanHistoryRecord::datetimeScannedLocal() const
{
    return datetimeScannedUtc().toLocalTime();
}

ScanHistoryRecord ScanHistoryRecord::decodeJson(
    const json::value& v, const char*, const JsonPath& path)
{
    if (!v.is_object())
        failDecoding(typeName, path, "expected an object");
    ScanHistoryRecord record = decodeRecord<ScanHistoryRecord>(v.as_object(), path);
    // The parsed time is dropped: this only refuses bad text, naming the JSON key.
    if (!parseIsoDateTime(record.datetimeScanned))
        failDecoding(typeName, path.child("datetime_scanned"), "expected an ISO-8601 date-time");
    return record;
}

} // namespace zqv
