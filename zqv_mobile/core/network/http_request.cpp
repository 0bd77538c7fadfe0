/*
 * Turns methods into their wire names and edits header lists in which a name may occur more than
 * once. Lookups scan from the front and take the first match, ignoring case. The setter and the
 * remover deal with each match, so a replaced header is not sent twice.
 */
#include "core/network/http_request.h"

namespace zqv {

QByteArray methodName(HttpMethod method)
{
    switch (method) {
    case HttpMethod::Get:
        return "GET";
    case HttpMethod::Post:
        return "POST";
    case HttpMethod::Put:
        return "PUT";
    case HttpMethod::Patch:
        return "PATCH";
    case HttpMethod::Delete:
        return "DELETE";
    }
    return "GET";
}

QByteArray headerValue(const HttpHeaders& headers, QByteArrayView name)
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool hasHeader(const HttpHeaders& headers, QByteArrayView name)
{
    for (const auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void setHeader(HttpHeaders& headers, const QByteArray& name, const QByteArray& value)
{
    for (auto it = headers.begin(); it != headers.end(); ++it) {
        if (it->first.compare(name, Qt::CaseInsensitive) == 0) {
            // The first match keeps its place and its spelling: setting "accept" to b in Accept:
            // a, X: 1, ACCEPT: c leaves Accept: b, X: 1.
            it->second = value;
            headers.erase(
                std::remove_if(std::next(it), headers.end(),
                    [&](const auto& h) { return h.first.compare(name, Qt::CaseInsensitive) == 0; }),
                headers.end());
            return;
        }
    }
    headers.append({ name, value });
}

void removeHeader(HttpHeaders& headers, QByteArrayView name)
{
    headers.removeIf(
        [&](const auto& h) { return h.first.compare(name, Qt::CaseInsensitive) == 0; });
}

// Starts from a present but empty list, so an empty argument is a list without elements and not an
// absent value.
QueryValue::QueryValue(const QList<qint64>& numbers)
    : m_texts(QStringList {})
    , m_list(true)
{
    for (qint64 n : numbers)
        m_texts->append(QString::number(n));
}

} // namespace zqv
