/*
 * Drives a product list holder through a search holder against a local server and checks both the
 * resulting state and the exact requests sent. A term added to the search holder reaches the list,
 * which asks the server for page 1; a next-page event then extends the rows already loaded. Events
 * take effect asynchronously, so the tests poll for an expected change and wait a fixed time where
 * nothing should happen. The server's record of requests shows whether an unchanged or empty term
 * stayed silent.
 */
#include "core/blocs/holder_ptr.h"
#include "features/drugs/data/api/drug_products_client.h"
#include "features/search/application/blocs/product_list/product_list_bloc.h"
#include "support/signed_in_world.h"
#include "support/test_main.h"

#include <QTest>
#include <QUrlQuery>
#include <optional>

using namespace zqv;
using namespace zqv::test;

namespace {

const QString listing = QStringLiteral("/api/v1/mobile/drugs/products/");

using Loaded = PaginatedListLoaded<DrugProduct>;

/// A listing of 60 products: the world holds fewer than fill one page of 25.
QList<DrugProduct> longListing()
{
    // Ids run from 1 to 60, and the code is the id padded with zeros to twelve digits: 7 gives
    // "000000000007" and "Product 7".
    QList<DrugProduct> rows;
    for (qint64 id = 1; id <= 60; ++id)
        rows.append({ id, QStringLiteral("%1").arg(id, 12, 10, QChar(u'0')),
            { id, QStringLiteral("Product %1").arg(id) }, std::nullopt });
    return rows;
}

/// The page of `rows` that the request's "page" and "page_size" ask for.
FixtureResponse pageOfListing(const RecordedRequest& request, const QList<DrugProduct>& rows)
{
    const QUrlQuery query(QString::fromUtf8(request.rawQuery));
    const qint64 size = query.queryItemValue(QStringLiteral("page_size")).toLongLong();
    const qint64 page = query.queryItemValue(QStringLiteral("page")).toLongLong();
    // Pages count from 1: page 2 of size 25 starts at index 25, and page 3 would hold only the
    // last 10 rows. The count sent is the whole listing's, not the page's.
    return FixtureResponse::json(toJsonText(
        PaginatedResult<DrugProduct> { rows.mid((page - 1) * size, size), rows.size() }));
}

QStringList namesOf(const QList<DrugProduct>& rows)
{
    QStringList names;
    for (const DrugProduct& row : rows)
        names.append(row.vendorProduct.name);
    return names;
}

/// The names of the world's products that hold `term`, in the listing's order.
QStringList worldProductNames(const sample::SampleWorld& world, const QString& term)
{
    // The expected result is worked out from the world's data, so a test needs no fixed names.
    // Case is ignored, and an empty term would match every product.
    QStringList names;
    for (const auto& product : world.list("products"))
        if (const QString name = sample::textOf(product.as_object(), "name");
            name.contains(term, Qt::CaseInsensitive))
            names.append(name);
    return names;
}

/// A product list over the sample world, following its own search holder.
struct ProductListRun {
    // Declared first so that it is destroyed last: the client given to the list holds a pointer to
    // this session's HTTP client, and the list follows the search holder declared before it.
    SignedInWorld session;
    HolderPtr<SearchBloc> search = own(new SearchBloc);
    HolderPtr<ProductListBloc> list;

    ProductListRun()
    {
        list = own(new ProductListBloc(
            std::make_shared<DrugProductsClientImpl>(&session.http), search.get()));
    }

    // Null until the first page has arrived. The pointer leads into the holder's current state, so
    // call this again after each event instead of keeping the result.
    const Loaded* loaded() const { return std::get_if<Loaded>(&list->state()); }
    void searchFor(const QString& term) { search->add(SearchEventSearch { term }); }
};

} // namespace

class ProductListBlocTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void emptyTermStaysInitialAndAsksNothing()
    {
        ProductListRun run;
        QVERIFY(run.session.ok());
        // A refresh with no term yet must not send a request either.
        run.list->add(PaginatedListRefreshRequested<DrugProduct> {});
        run.searchFor(QString());
        // There is no change to poll for, so this leaves time for an unwanted request to reach the
        // server.
        QTest::qWait(50);
        QCOMPARE(run.list->stateCase(), QStringLiteral("initial"));
        QVERIFY(run.session.server.requestsTo(listing).isEmpty());
    }

    // A code typed as digits is searched like any other term.
    void termLoadsPagesOfTwentyFive_data()
    {
        QTest::addColumn<QString>("term");
        QTest::newRow("letters") << QStringLiteral("a");
        QTest::newRow("digits") << QStringLiteral("0");
    }
    void termLoadsPagesOfTwentyFive()
    {
        QFETCH(QString, term);
        ProductListRun run;
        QVERIFY(run.session.ok());
        const QList<DrugProduct> rows = longListing();
        run.session.server.on("GET", listing,
            [&](const RecordedRequest& request) { return pageOfListing(request, rows); });

        run.searchFor(term);
        QTRY_VERIFY(run.loaded());
        QCOMPARE(run.loaded()->count, rows.size());
        QCOMPARE(run.loaded()->data, rows.mid(0, 25));
        const auto first = run.session.server.requestsTo(listing);
        QCOMPARE(first.size(), 1);
        QCOMPARE(
            first[0].rawQuery, QStringLiteral("search=%1&page_size=25&page=1").arg(term).toUtf8());

        run.list->add(PaginatedListNextPageRequested<DrugProduct> {});
        QTRY_COMPARE(run.loaded()->page, 2);
        // The second page is appended: rows 0 to 24 stay and 25 to 49 follow.
        QCOMPARE(run.loaded()->data, rows.mid(0, 50));
        QCOMPARE(run.session.server.requestsTo(listing).last().rawQuery,
            QStringLiteral("search=%1&page_size=25&page=2").arg(term).toUtf8());

        // The same term again changes nothing and asks nothing.
        run.searchFor(term);
        QTest::qWait(50);
        QCOMPARE(run.session.server.requestsTo(listing).size(), 2);
        QCOMPARE(run.loaded()->page, 2);

        // Clearing the term goes back to the initial state without a request.
        run.searchFor(QString());
        QTRY_COMPARE(run.list->stateCase(), QStringLiteral("initial"));
        QCOMPARE(run.session.server.requestsTo(listing).size(), 2);
    }

    // Answers may come back in any order: the rows shown are those of the latest term.
    void answerForAnOlderTermIsDropped()
    {
        ProductListRun run;
        QVERIFY(run.session.ok());
        const QString older = QStringLiteral("tablets");
        const QString newer = QStringLiteral("Nature Made");
        std::optional<FixtureReply> held;
        std::optional<RecordedRequest> heldRequest;
        run.session.server.onDeferred(
            "GET", listing, [&](const RecordedRequest& request, FixtureReply reply) {
                // Only the first request is held back; heldRequest doubles as the flag for that.
                // Later ones are answered at once from the world.
                if (!heldRequest) {
                    held = reply;
                    heldRequest = request;
                    return;
                }
                reply.send(run.session.answer(request));
            });

        run.searchFor(older);
        // The older request must have reached the server before the newer term is set, otherwise
        // the newer one could be the request held.
        QTRY_VERIFY(held);
        run.searchFor(newer);
        QTRY_VERIFY(run.loaded());
        const QStringList newerNames = worldProductNames(run.session.world(), newer);
        // Without this, two empty lists would compare equal and prove nothing.
        QVERIFY(!newerNames.isEmpty());
        QCOMPARE(namesOf(run.loaded()->data), newerNames);
        // A copy, since the state it comes from may be replaced once the late answer arrives.
        const QList<DrugProduct> shown = run.loaded()->data;

        // The older term finds other rows.
        QVERIFY(worldProductNames(run.session.world(), older) != newerNames);
        // The older answer now arrives last; a list that took it would show the other term's rows.
        held->send(run.session.answer(*heldRequest));
        QTest::qWait(100);
        QCOMPARE(run.loaded()->data, shown);
    }
};

ZQV_TEST_MAIN(ProductListBlocTest)
#include "product_list_bloc_test.moc"
