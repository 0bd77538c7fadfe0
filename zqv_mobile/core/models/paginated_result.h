#pragma once

#include "core/models/value_record.h"

#include <functional>

namespace zqv {

/// One page of a listing as the back end sends it: the page's items and the total of the
/// whole listing. "previous" and "next" must be text or null when present, and are dropped.
template <class T> struct PaginatedResult {
    QList<T> results;
    qint64 count = 0;

    bool operator==(const PaginatedResult&) const = default;
    static constexpr const char* typeName = "PaginatedResult";
    static const auto& fields()
    {
        static const auto table
            = std::tuple { field("results", "results", &PaginatedResult::results),
                  field("count", "count", &PaginatedResult::count) };
        return table;
    }

    /// Turns one element of "results" into a T; throws DecodingError when it does not fit.
    using ItemReader = std::function<T(const json::value&)>;

    /// The page from a decoded answer, its items read by `reader` (by default the item
    /// type's own strict decoding). Throws DecodingError when anything does not fit.
    static PaginatedResult fromJson(const json::value& v, const ItemReader& reader = {})
    {
        return decode(v, typeName, JsonPath {}, reader);
    }

    static PaginatedResult decodeJson(const json::value& v, const char* owner, const JsonPath& path)
    {
        return decode(v, owner, path, {});
    }

private:
    static PaginatedResult decode(
        const json::value& v, const char*, const JsonPath& path, const ItemReader& reader)
    {
        if (!v.is_object())
            failDecoding(typeName, path, "expected an object");
        const json::object& object = v.as_object();
        for (const char* link : { "previous", "next" }) {
            const json::value* value = object.if_contains(link);
            if (value && !value->is_null() && !value->is_string())
                failDecoding(typeName, path.child(link), "expected a text or null");
        }
        const JsonPath resultsPath = path.child("results");
        const json::value* results = object.if_contains("results");
        if (!results || results->is_null())
            failDecoding(typeName, resultsPath, "required value missing");
        if (!results->is_array())
            failDecoding(typeName, resultsPath, "expected a list");
        const JsonPath countPath = path.child("count");
        const json::value* count = object.if_contains("count");
        if (!count || count->is_null())
            failDecoding(typeName, countPath, "required value missing");

        PaginatedResult page;
        page.count = decodeInteger(*count, typeName, countPath);
        const json::array& items = results->as_array();
        page.results.reserve(qsizetype(items.size()));
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (reader)
                page.results.append(reader(items[i]));
            else
                page.results.append(
                    decodeValue<T>(items[i], typeName, resultsPath.at(qsizetype(i))));
        }
        return page;
    }
};

} // namespace zqv
