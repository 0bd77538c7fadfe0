/*
 * Builds the two interaction requests and lets the shared HTTP client send them and decode the
 * answers into lists of findings. Nothing is caught here, so a failure reaches the awaiting caller
 * as an exception.
 */
#include "features/drugs_interaction/data/api/drugs_interaction_client.h"

#include "core/network/http_client.h"
#include "core/network/url_forming.h"

namespace zqv {

namespace json = boost::json;

// The pointer is kept but not owned: the HTTP client must outlive this object and its running
// calls.
DrugsInteractionClientImpl::DrugsInteractionClientImpl(HttpClient* http)
    : m_http(http)
{
}

QCoro::Task<QList<DrugsInteraction>> DrugsInteractionClientImpl::getInteratcions(
    QList<DrugPair> pairs)
{
    json::array list;
    list.reserve(std::size_t(pairs.size()));
    // Pairs {7, 9} and {7, 12} become [[7, 9], [7, 12]] in the given order; no pairs still send an
    // empty array.
    for (const auto& [first, second] : pairs)
        list.push_back(json::array { first, second });
    json::object body;
    body["drugPairs"] = std::move(list);
    auto request = m_http->compose(HttpMethod::Post,
        QStringLiteral("/api/v1/mobile/drugs/interactions/"), {}, json::value(std::move(body)));
    co_return co_await m_http->fetch<QList<DrugsInteraction>>(std::move(request));
}

QCoro::Task<QList<DrugsInteraction>> DrugsInteractionClientImpl::getInteratcionsWithWatchlist(
    qint64 drugId, qint64 watchlistId, QString search)
{
    // The doubled slash is the endpoint's own; the client sends it as one.
    auto request = m_http->compose(HttpMethod::Get,
        QStringLiteral("/api/v1/mobile/drugs/") + pathSegment(drugId)
            + QStringLiteral("/interaction//watchlist/") + pathSegment(watchlistId) + u'/',
        { { QStringLiteral("search"), search } });
    co_return co_await m_http->fetch<QList<DrugsInteraction>>(std::move(request));
}

} // namespace zqv
