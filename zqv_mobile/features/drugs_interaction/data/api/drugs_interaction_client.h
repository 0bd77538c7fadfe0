#pragma once

#include "features/drugs_interaction/data/models/drugs_interaction/drugs_interaction.h"

#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>

namespace zqv {

class HttpClient;

/// Two catalogue drug ids, the drug whose interactions are asked for first.
using DrugPair = QPair<qint64, qint64>;

/// The back end's drug–drug interaction checks; both answer one finding per pair, in the
/// back end's order. The operation names are the endpoints' own.
///
/// Every operation throws HttpError (status outside 2xx, no connection) or DecodingError (an
/// answer that does not fit: no partial list).
class DrugsInteractionClient {
public:
    virtual ~DrugsInteractionClient() = default;

    /// Sends {"drugPairs": [[first, second], ...]}.
    virtual QCoro::Task<QList<DrugsInteraction>> getInteratcions(QList<DrugPair> pairs) = 0;
    /// One drug against every product of a watchlist; `search` is sent even when empty.
    virtual QCoro::Task<QList<DrugsInteraction>> getInteratcionsWithWatchlist(
        qint64 drugId, qint64 watchlistId, QString search)
        = 0;
};

/// DrugsInteractionClient over the shared HTTP client; holds nothing else.
class DrugsInteractionClientImpl final : public DrugsInteractionClient {
public:
    explicit DrugsInteractionClientImpl(HttpClient* http);

    QCoro::Task<QList<DrugsInteraction>> getInteratcions(QList<DrugPair> pairs) override;
    QCoro::Task<QList<DrugsInteraction>> getInteratcionsWithWatchlist(
        qint64 drugId, qint64 watchlistId, QString search) override;

private:
    HttpClient* m_http;
};

} // namespace zqv
