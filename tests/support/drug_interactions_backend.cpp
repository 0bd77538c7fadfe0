/*
 * Answers interaction checks with findings computed from the two drug ids, so the same question
 * gets the same answer in every run. Both routes end in interaction: checkPairs calls it for each
 * pair in the body, and checkWatchlist goes through withWatchlist, which calls it for each product
 * linked to a catalogue drug. The drug names come from the sample data and the products from the
 * WatchlistsBackend, which is read afresh for each request.
 */
#include "support/drug_interactions_backend.h"

#include "support/backend_answers.h"
#include "support/watchlists_backend.h"

#include <array>

namespace zqv::test {

namespace json = boost::json;

namespace {

/// A number of 0 to 9 for the unordered pair, the same on every platform.
int bucketOf(qint64 a, qint64 b)
{
    // Sorting the two ids first makes the result the same in either order. The arithmetic is
    // unsigned, so an overflow wraps in a defined way. For drugs 1 and 4 the sum is 2654435761 +
    // 162012 + 5 = 2654597778, which gives bucket 8 and, in severityOf, severity 3.
    const quint64 low = quint64(std::min(a, b)), high = quint64(std::max(a, b));
    return int((low * 2654435761ULL + high * 40503ULL + (low ^ high)) % 10);
}

qint64 severityOf(qint64 a, qint64 b)
{
    if (a == b)
        return -1;
    // Of the ten buckets three find nothing, two are minor, three moderate and two major. A drug
    // paired with itself does not get this far.
    constexpr std::array<qint64, 10> table { -1, -1, -1, 1, 1, 2, 2, 2, 3, 3 };
    return table[std::size_t(bucketOf(a, b))];
}

QString findingText(qint64 severity, const QString& first, const QString& second)
{
    // The two names go into one arg call, which replaces both markers at once, so a percent sign
    // in the first name cannot be taken for a marker. Severity -1 takes the default branch.
    switch (severity) {
    case 1:
        return QStringLiteral("%1 may slightly change the effect of %2; usually no change is "
                              "needed.")
            .arg(first, second);
    case 2:
        return QStringLiteral("%1 may raise the blood level of %2. Watch for side effects and "
                              "ask whether the dose should change.")
            .arg(first, second);
    case 3:
        return QStringLiteral("Taking %1 with %2 can cause serious harm, such as bleeding or an "
                              "irregular heartbeat. Avoid the combination unless a doctor says "
                              "otherwise.")
            .arg(first, second);
    default:
        return QStringLiteral("No interaction was found between %1 and %2.").arg(first, second);
    }
}

/// The pairs of {"drugPairs": [[first, second], ...]}; none when the body is not so.
std::optional<QList<QPair<qint64, qint64>>> pairsOf(const json::value& body)
{
    // The checks go from the outside in, because as_object and as_array need a value of that kind.
    // A single malformed pair rejects the whole list, while an empty list is valid and leads to an
    // empty answer. A number written as 1.0 is not an int64 and is refused.
    const json::value* list
        = body.is_object() ? body.as_object().if_contains("drugPairs") : nullptr;
    if (!list || !list->is_array())
        return std::nullopt;
    QList<QPair<qint64, qint64>> pairs;
    for (const json::value& pair : list->as_array()) {
        if (!pair.is_array() || pair.as_array().size() != 2)
            return std::nullopt;
        const json::array& ids = pair.as_array();
        if (!ids[0].is_int64() || !ids[1].is_int64() || ids[0].as_int64() < 1
            || ids[1].as_int64() < 1)
            return std::nullopt;
        pairs.append({ ids[0].as_int64(), ids[1].as_int64() });
    }
    return pairs;
}

} // namespace

// The server and the watchlists are held by reference and must outlive this object; the sample
// data is kept as a copy.
DrugInteractionsBackend::DrugInteractionsBackend(FixtureServer& server,
    const WatchlistsBackend& watchlists, SampleData data, const AuthBackend* auth)
    : m_server(server)
    , m_watchlists(watchlists)
    , m_data(data)
    , m_auth(auth)
{
}

void DrugInteractionsBackend::install()
{
    m_server.on("POST", QStringLiteral("/api/v1/mobile/drugs/interactions/"),
        guardedBy(m_auth, [this](const RecordedRequest& r) { return checkPairs(r); }));
    // The drug id stands inside the path, so each drug has a rule of its own; it is longer
    // than a rule for the drug endpoints and so wins over it.
    for (qint64 drugId = 1; drugId <= catalogueDrugCount; ++drugId)
        m_server.on("GET",
            QStringLiteral("/api/v1/mobile/drugs/%1/interaction/watchlist/*").arg(drugId),
            guardedBy(m_auth, [this](const RecordedRequest& r) { return checkWatchlist(r); }));
}

DrugsInteraction DrugInteractionsBackend::interaction(qint64 first, qint64 second) const
{
    const QString firstName = m_data.catalogueDrug(first).name;
    const QString secondName = m_data.catalogueDrug(second).name;
    const qint64 severity = severityOf(first, second);
    std::optional<qint64> secondId = second;
    // The rule uses the sum, so swapping the drugs does not change it. Drugs 1 and 2 add up to 3,
    // so their finding has no second id, though it keeps the second name and the severity.
    if (first != second && (first + second) % 7 == 3)
        secondId.reset();
    return { first, secondId, firstName, secondName, findingText(severity, firstName, secondName),
        severity };
}

QList<DrugsInteraction> DrugInteractionsBackend::withWatchlist(
    qint64 drugId, qint64 watchlistId, const QString& search) const
{
    const QString term = search.trimmed();
    QList<DrugsInteraction> findings;
    for (const WatchlistItem& item : m_watchlists.items(watchlistId)) {
        // The search looks at the product's name in the watchlist, which need not be the name of
        // its catalogue drug.
        if (!item.name.contains(term, Qt::CaseInsensitive))
            continue;
        if (item.drugId) {
            findings.append(interaction(drugId, *item.drugId));
        } else {
            const QString name = m_data.catalogueDrug(drugId).name;
            findings.append({ drugId, std::nullopt, name, item.name,
                QStringLiteral("No catalogue drug is known for %1, so no interaction was found.")
                    .arg(item.name),
                -1 });
        }
    }
    return findings;
}

FixtureResponse DrugInteractionsBackend::checkPairs(const RecordedRequest& request) const
{
    const auto pairs = pairsOf(request.json());
    if (!pairs)
        return badRequest("drugPairs", "A list of pairs of drug ids is required.");
    QList<DrugsInteraction> findings;
    // The answer follows the order of the request, and a repeated pair gets a repeated finding.
    for (const auto& [first, second] : *pairs)
        findings.append(interaction(first, second));
    return jsonOf(findings);
}

FixtureResponse DrugInteractionsBackend::checkWatchlist(const RecordedRequest& request) const
{
    // api, v1, mobile, drugs, id, interaction, watchlist, id, ""
    const QStringList segments = pathSegments(request.path);
    const qint64 drugId = idOf(segments.value(4)).value_or(0);
    const qint64 watchlistId = idOf(segments.value(7)).value_or(0);
    // value gives an empty string for a missing segment, so the ids can be read before the length
    // is checked. The drug id needs no check here, because install adds rules for drugs 1 to
    // catalogueDrugCount only.
    if (segments.size() != 9 || !segments.last().isEmpty() || !m_watchlists.ownerOf(watchlistId))
        return notFound();
    return jsonOf(
        withWatchlist(drugId, watchlistId, queryValue(request, QStringLiteral("search"))));
}

} // namespace zqv::test
