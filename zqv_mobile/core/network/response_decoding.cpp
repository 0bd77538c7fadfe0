/*
 * Turns a received body into a JSON value, falling back from parsing it as it came, to parsing
 * repaired text, to a plain string, so a malformed body ends as text and not as an error.
 */
#include "core/network/response_decoding.h"
#include "core/models/json_text.h"

namespace zqv {

bool isJsonContentType(QByteArrayView contentType)
{
    QByteArrayView type = contentType;
    // Cuts the parameters off, so "application/problem+json; charset=utf-8" is judged without its
    // charset and passes by its suffix.
    if (const qsizetype semicolon = type.indexOf(';'); semicolon >= 0)
        type = type.first(semicolon);
    const QByteArray mime = type.trimmed().toByteArray().toLower();
    return mime == "application/json" || mime == "text/json" || mime.endsWith("+json");
}

namespace {

boost::json::value textValue(const QByteArray& utf8)
{
    return boost::json::string(
        boost::json::string_view(utf8.constData(), std::size_t(utf8.size())));
}

std::optional<boost::json::value> parseJson(const QByteArray& text)
{
    boost::system::error_code ec;
    boost::json::value v
        = parseJsonText(std::string_view(text.constData(), std::size_t(text.size())), ec);
    // Failure is nullopt, which keeps it apart from a body that is a valid JSON null.
    if (ec)
        return std::nullopt;
    return v;
}

} // namespace

boost::json::value decodeBody(const QByteArray& body, QByteArrayView contentType, ResponseType type)
{
    if (type == ResponseType::Json && !body.isEmpty() && isJsonContentType(contentType)) {
        // The parser rejects malformed UTF-8, so a body that parses needs no repair.
        if (auto parsed = parseJson(body))
            return std::move(*parsed);
        const QByteArray repaired = QString::fromUtf8(body).toUtf8();
        // When the repair changed nothing, the first parse already failed on the same bytes and a
        // second would too.
        if (repaired != body) {
            if (auto parsed = parseJson(repaired))
                return std::move(*parsed);
        }
        return textValue(repaired);
    }
    return textValue(QString::fromUtf8(body).toUtf8());
}

} // namespace zqv
