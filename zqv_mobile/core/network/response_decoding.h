#pragma once

#include "core/models/value_record.h"
#include "core/network/http_error.h"

#include <QByteArray>
#include <boost/json.hpp>

namespace zqv {

/// "application/json", "text/json" or any "…+json"; parameters and case ignored.
bool isJsonContentType(QByteArrayView contentType);

/// HttpResponse::data for a body: JSON when asked for JSON, the body is not empty and the
/// content type is a JSON one; otherwise the body as text (UTF-8, malformed sequences
/// replaced). A body that claims JSON but does not parse stays text, so a record result fails
/// as a decoding error and the text is still there for the caller.
boost::json::value decodeBody(
    const QByteArray& body, QByteArrayView contentType, ResponseType type);

/// A result type that decodes itself from the whole answer (the paged result does: its
/// items' reader is its template argument).
template <class T>
concept SelfDecodingResult = requires(const boost::json::value& v)
{
    {
        T::fromJson(v)
        } -> std::same_as<T>;
};

/// The response type a declared result asks for: the raw value keeps the request's choice,
/// text asks for plain text, everything else for JSON.
template <class T> ResponseType responseTypeFor(ResponseType current)
{
    if constexpr (std::is_same_v<T, boost::json::value>)
        return current;
    else if (current == ResponseType::Bytes)
        return current;
    else if constexpr (std::is_same_v<T, QString>)
        return ResponseType::Plain;
    else
        return ResponseType::Json;
}

/// The declared result of an endpoint from its answer:
/// a record or a sum type (a JSON object), a list of records or of whole numbers (a JSON array), a
/// self- decoding page, text (the body as received), the raw decoded value, or nothing (void). A
/// body of another shape throws DecodingError.
template <class T> T decodeResult(const HttpResponse& response)
{
    if constexpr (std::is_void_v<T>) {
        return;
    } else if constexpr (std::is_same_v<T, QString>) {
        return QString::fromUtf8(response.rawBody);
    } else if constexpr (std::is_same_v<T, boost::json::value>) {
        return response.data;
    } else if constexpr (SelfDecodingResult<T>) {
        return T::fromJson(response.data);
    } else if constexpr (Record<T> || CustomSum<T>) {
        return fromJson<T>(response.data);
    } else if constexpr (isList<T>) {
        using Element = typename T::value_type;
        static_assert(Record<Element> || std::is_same_v<Element, qint64>,
            "a list result holds records or whole numbers");
        return fromJson<T>(response.data);
    } else {
        static_assert(sizeof(T) == 0, "not a declared result type");
    }
}

} // namespace zqv
