#include "core/blocs/holder_ptr.h"
#include "features/drugs/data/api/drug_products_client.h"
#include "features/search/application/blocs/product_list/product_list_bloc.h"
#include "support/backend_answers.h"
#include "support/signed_in_backend.h"
#include "support/test_main.h"

#include <QTest>
#include <optional>

using namespace zqv;
using namespace zqv::test;

namespace {

const QString listing = QStringLiteral("/api/v1/mobile/drugs/products/");

using Loaded = PaginatedListLoaded<DrugProduct>;

/// A product list over the sample back end, following its own search holder.
struct ProductListRun {
    SignedInBackend session;
    HolderPtr<SearchBloc> search = own(new SearchBloc);
    HolderPtr<ProductListBloc> list;

    ProductListRun()
    {
        list = own(new ProductListBloc(
            std::make_shared<DrugProductsClientImpl>(&session.http), search.get()));
    }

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
        run.list->add(PaginatedListRefreshRequested<DrugProduct> {});
        run.searchFor(QString());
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
        const QList<DrugProduct> rows = run.session.backend.drugs().productRows(term);
        QVERIFY2(rows.size() > 25, "the sample must fill more than one page");

        run.searchFor(term);
        QTRY_VERIFY(run.loaded());
        QCOMPARE(run.loaded()->count, rows.size());
        QCOMPARE(run.loaded()->data, rows.mid(0, 25));
        const auto first = run.session.server.requestsTo(listing);
        QCOMPARE(first.size(), 1);
        QCOMPARE(queryValue(first[0], "search"), term);
        QCOMPARE(queryValue(first[0], "page_size"), QStringLiteral("25"));
        QCOMPARE(queryValue(first[0], "page"), QStringLiteral("1"));

        run.list->add(PaginatedListNextPageRequested<DrugProduct> {});
        QTRY_COMPARE(run.loaded()->page, 2);
        QCOMPARE(run.loaded()->data, rows.mid(0, 50));
        QCOMPARE(
            queryValue(run.session.server.requestsTo(listing).last(), "page"), QStringLiteral("2"));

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
        DrugsBackend& drugs = run.session.backend.drugs();
        std::optional<FixtureReply> held;
        std::optional<RecordedRequest> heldRequest;
        run.session.server.onDeferred(
            "GET", listing, [&](const RecordedRequest& request, FixtureReply reply) {
                const QString term = queryValue(request, "search");
                if (term == QStringLiteral("a")) {
                    held = reply;
                    heldRequest = request;
                    return;
                }
                reply.send(pageOf(request, drugs.productRows(term)));
            });

        run.searchFor(QStringLiteral("a"));
        QTRY_VERIFY(held);
        run.searchFor(QStringLiteral("e"));
        QTRY_VERIFY(run.loaded());
        const QList<DrugProduct> newer = drugs.productRows(QStringLiteral("e")).mid(0, 25);
        QCOMPARE(run.loaded()->data, newer);

        held->send(pageOf(*heldRequest, drugs.productRows(QStringLiteral("a"))));
        QTest::qWait(100);
        QCOMPARE(run.loaded()->data, newer);
    }
};

ZQV_TEST_MAIN(ProductListBlocTest)
#include "product_list_bloc_test.moc"
