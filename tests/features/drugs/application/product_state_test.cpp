/*
 * Checks how a vendor pick travels to the product list and the product details, and which requests
 * it causes, against a fixture server over a sample world. One DrugVendorsBloc holds the pick; the
 * list and details holders are built over it and ask again when its vendor changes to another real
 * choice. Tests start the holders, wait until start-up has settled, clear the request log, make
 * their picks and compare the log in a short text form. Others hold back or replace answers to
 * test late, failed and out-of-order ones. The error recorder is shared by the tests and reset
 * before each.
 */
#include "../catalogue_fixtures.h"
#include "core/blocs/holder_ptr.h"
#include "core/errors/error_handler.h"
#include "core/errors/error_services.h"
#include "features/drugs/application/blocs/drug_product_details/drug_product_details_bloc.h"
#include "features/drugs/application/blocs/drug_product_list/drug_product_list_bloc.h"
#include "features/drugs/application/blocs/drug_vendors/drug_vendors_bloc.h"
#include "features/drugs/data/api/drug_products_client.h"
#include "support/await_task.h"
#include "support/recording_error_handler.h"
#include "support/signed_in_world.h"
#include "support/test_main.h"

#include <QTest>
#include <QUrlQuery>

using namespace zqv;
using namespace zqv::test;

namespace {

using zqv::test::RecordingErrorHandler;

// The product of the world the tests open: one of a drug offered by two vendors or more, so
// that the vendor picks have a product to show for each of its vendors.
struct Subject {
    qint64 drugId = 0;
    QString upc;
    // Position 0 is what the data rows call "v1" and position 1 is "v2".
    QList<qint64> vendors; // of its offers, in their order
};

Subject subjectOf(sample::SampleWorld& world)
{
    const sample::json::object& product
        = worldRecord(world, "products", [](const sample::json::object& p) {
              // A product of no drug has no list to open, and with fewer than two offers there
              // would be no "v2" to pick.
              return sample::optionalIdOf(p, "drug") && p.at("offers").as_array().size() >= 2;
          });
    // The vendors start empty and are filled from the offers below, so their order is that of the
    // offers.
    Subject subject { sample::idOf(product, "drug"), sample::textOf(product, "upc"), {} };
    for (const sample::json::value& offer : product.at("offers").as_array())
        subject.vendors << sample::idOf(offer.as_object(), "vendor");
    return subject;
}

DrugProductVendor vendorOf(sample::SampleWorld& world, qint64 id)
{
    // The vendor is looked up unchecked, so the id has to be one the world knows, such as one from
    // a Subject.
    return { id, sample::textOf(*world.find("vendors", id), "name") };
}

/// The price of the vendor's offer of the product.
double offeredPrice(sample::SampleWorld& world, const QString& upc, qint64 vendorId)
{
    // The first offer of that vendor wins. With none there is no price to give back, so qFatal
    // ends the run and no return is needed after it.
    for (const sample::json::value& offer : world.productByUpc(upc)->at("offers").as_array())
        if (sample::idOf(offer.as_object(), "vendor") == vendorId)
            return offer.at("price").to_number<double>();
    qFatal("no offer of that vendor");
}

/// How many products of the world belong to the drug.
int productsOfDrug(sample::SampleWorld& world, qint64 drugId)
{
    // An empty optional never equals a value, so products of no drug are left out without a
    // separate test.
    return int(std::ranges::count_if(world.list("products"), [&](const sample::json::value& p) {
        return sample::optionalIdOf(p.as_object(), "drug") == drugId;
    }));
}

// A request of the product state in short: "list" or "details", then the vendor asked for
// ("all" when the key is left out) and, for the details, the drug id ("no drug").
QString requestText(const RecordedRequest& r)
{
    // A details request with vendor_id=3 and drug_id=7 becomes "details 3 7"; a list request with
    // neither becomes "list all".
    const QUrlQuery query(QString::fromUtf8(r.rawQuery));
    const QString vendor = query.hasQueryItem("vendor_id") ? query.queryItemValue("vendor_id")
                                                           : QStringLiteral("all");
    // Details are asked for under /drugs/products/, whereas the list has the drug id in between,
    // as in /drugs/7/products/, so this substring tells the two apart.
    if (r.path.contains(u"/drugs/products/"))
        return QStringLiteral("details %1 %2")
            .arg(vendor,
                query.hasQueryItem("drug_id") ? query.queryItemValue("drug_id")
                                              : QStringLiteral("no drug"));
    return QStringLiteral("list %1").arg(vendor);
}

} // namespace

class ProductStateTest : public QObject {
    Q_OBJECT

    RecordingErrorHandler m_errors;

    // Keeps the order in which the requests arrived. The path filter leaves out the vendor list,
    // which the holders under test do not ask for themselves.
    QStringList productRequests(const FixtureServer& server) const
    {
        QStringList texts;
        for (const RecordedRequest& r : server.requests())
            if (r.path.contains(u"products"))
                texts << requestText(r);
        return texts;
    }

private Q_SLOTS:
    void init()
    {
        // The recorder outlives each row, so errors of the row before must go before the counts
        // start.
        m_errors.shown.clear();
        provideFailureServices({ &m_errors, nullptr });
    }
    void cleanup() { provideFailureServices({}); }

    // A pick is "all", "other", or "v1"/"v2": the first or second vendor of the product.
    void vendorPicksAskAgainOnlyForANewRealChoice_data()
    {
        QTest::addColumn<QStringList>("picks");
        // Written with the placeholders v1, v2 and drug, since the real ids are not known until
        // the world is built; the test puts them in.
        QTest::addColumn<QStringList>("requests");
        QTest::newRow("a vendor") << QStringList { "v1" }
                                  << QStringList { "list v1", "details v1 drug" };
        QTest::newRow("the shop tab asks nothing") << QStringList { "other" } << QStringList {};
        QTest::newRow("the chosen tab again asks nothing")
            << QStringList { "v1", "v1" } << QStringList { "list v1", "details v1 drug" };
        QTest::newRow("All while All is chosen asks nothing")
            << QStringList { "all" } << QStringList {};
        QTest::newRow("back to All") << QStringList { "v1",
            "all" } << QStringList { "list v1", "details v1 drug", "list all", "details all drug" };
        // The shop tab asks nothing but still counts as the current choice, so coming back to the
        // same vendor is a change: four requests, where picking v1 twice in a row makes two.
        QTest::newRow("the same vendor after the shop tab") << QStringList { "v1", "other",
            "v1" } << QStringList { "list v1", "details v1 drug", "list v1", "details v1 drug" };
        QTest::newRow("another vendor") << QStringList { "v1",
            "v2" } << QStringList { "list v1", "details v1 drug", "list v2", "details v2 drug" };
    }
    void vendorPicksAskAgainOnlyForANewRealChoice()
    {
        QFETCH(QStringList, picks);
        QFETCH(QStringList, requests);

        SignedInWorld session;
        QVERIFY(session.ok());
        const Subject subject = subjectOf(session.world());
        // One client serves all three holders, so their requests land in the same log in the order
        // they are made.
        auto client = std::make_shared<DrugProductsClientImpl>(&session.http);
        const auto vendors = own(new DrugVendorsBloc(client));
        const auto list = own(new DrugProductListBloc(subject.drugId, client, vendors.get()));
        const auto details = own(new DrugProductDetailsBloc(client, vendors.get()));

        // As the screens start them: the list and the product at once, then the vendors.
        list->add(DrugProductListBloc::RefreshRequested {});
        details->add(DrugProductDetailsLoadDrugProduct { subject.drugId, subject.upc });
        vendors->add(DrugVendorsRefreshRequested {});
        // The vendors are part of the wait because their first state sets off another round of
        // requests, which has to be over before the picks begin.
        spinUntil([&] {
            return !vendors->state().vendors.isEmpty() && list->stateCase() == u"loaded"
                && std::holds_alternative<DrugProductDetailsLoaded>(details->state());
        });
        // The first vendor state lets "All" through once more: page 1 was asked for twice.
        spinUntil([&] { return productRequests(session.server).count("list all") == 2; });
        // That second request puts the list back to loading, so both holders are awaited once
        // more. Clearing the log any earlier would let start-up requests in among those of the
        // picks.
        spinUntil([&] { return list->stateCase() == u"loaded"; });
        spinUntil(
            [&] { return std::holds_alternative<DrugProductDetailsLoaded>(details->state()); });
        session.server.clearRequests();

        const QString drug = QString::number(subject.drugId);
        // Anything other than "v1" is read as the second vendor, so callers have to rule out "all"
        // and "other" first.
        const auto vendorIdOf
            = [&](const QString& pick) { return subject.vendors.at(pick == u"v1" ? 0 : 1); };
        for (const QString& pick : picks) {
            // Left empty for "all": no vendor means every vendor.
            std::optional<DrugProductVendor> vendor;
            if (pick == u"other")
                vendor = DrugProductVendor { otherVendorId, QStringLiteral("Other") };
            else if (pick != u"all")
                vendor = vendorOf(session.world(), vendorIdOf(pick));
            vendors->add(DrugVendorsVendorSelected { vendor });
            // A pick that asks again has set both holders loading by now.
            spinUntil([&] {
                // Waiting after each pick keeps the requests of one from mixing with those of the
                // next. A pick that asks nothing leaves both holders loaded, and the wait ends at
                // once.
                return list->stateCase() == u"loaded"
                    && std::holds_alternative<DrugProductDetailsLoaded>(details->state());
            });
        }

        QStringList expected;
        // Copied by value because replace() changes the string in place. With vendor 3 and drug 7,
        // "details v1 drug" becomes "details 3 7".
        for (QString r : requests) {
            r.replace(QStringLiteral("v1"), QString::number(subject.vendors.at(0)));
            r.replace(QStringLiteral("v2"), QString::number(subject.vendors.at(1)));
            expected << r.replace(QStringLiteral("drug"), drug);
        }
        // An exact match of order and number: the list asks before the details for each pick, and
        // one request too many fails as surely as one missing.
        QCOMPARE(productRequests(session.server), expected);
        QVERIFY(m_errors.shown.isEmpty());
        // The product shows the picked vendor's offer: its price and its shop page.
        if (!requests.isEmpty() && picks.last() != u"all") {
            const auto& shown = std::get<DrugProductDetailsLoaded>(details->state()).drug;
            const qint64 picked = vendorIdOf(picks.last());
            // The price, its value and the page are all optional. A failed QVERIFY leaves the
            // test, so they are not dereferenced below when empty.
            QVERIFY(shown.price && shown.price->value && shown.url);
            QCOMPARE(*shown.price->value, offeredPrice(session.world(), subject.upc, picked));
            QVERIFY(shown.url->startsWith(
                sample::textOf(*session.world().find("vendors", picked), "site")));
        }
    }

    void theVendorStreamPassesLaterChangesOnly()
    {
        SignedInWorld session;
        QVERIFY(session.ok());
        const auto vendors
            = own(new DrugVendorsBloc(std::make_shared<DrugProductsClientImpl>(&session.http)));
        // Picked before anyone listens, so that 3 is the current value when the subscription
        // begins.
        vendors->add(
            DrugVendorsVendorSelected { DrugProductVendor { 3, QStringLiteral("Three") } });

        QList<std::optional<qint64>> seen;
        Subscription subscription
            = vendors->listenVendorId([&](std::optional<qint64> id) { seen << id; });
        // The first value passes although it equals the state held at the subscription.
        vendors->add(DrugVendorsRefreshRequested {});
        // The 3 has to arrive before the picks start; without the wait a pick could become the
        // first value seen.
        spinUntil([&] { return !seen.isEmpty(); });
        // Five picks, three values: the second empty pick repeats the first, and the renamed
        // vendor still has id 4. It is the id that is compared, not the name.
        for (const auto& vendor :
            { std::optional<DrugProductVendor> {}, std::optional<DrugProductVendor> {},
                std::optional(DrugProductVendor { 4, "Four" }),
                std::optional(DrugProductVendor { 4, "Four, renamed" }),
                std::optional(DrugProductVendor { otherVendorId, "Other" }) })
            vendors->add(DrugVendorsVendorSelected { vendor });
        // The pick after the cancel would be a change from the shop tab to no vendor, so a
        // listener still attached would add a fifth value.
        subscription.cancel();
        vendors->add(DrugVendorsVendorSelected {});

        // Read straight after the picks with no wait in between, so the values must have been
        // passed on by the time add() returns.
        QCOMPARE(seen, (QList<std::optional<qint64>> { 3, std::nullopt, 4, otherVendorId }));
    }

    void aFailedVendorListStillLetsTheListLoad()
    {
        SignedInWorld session;
        QVERIFY(session.ok());
        // Refuses the vendor list alone; the product requests still get the world's answers.
        session.server.on("GET", QStringLiteral("/api/v1/mobile/drugs/vendors/"),
            FixtureResponse::json(R"({"detail":"Vendors are resting."})", 503));
        auto client = std::make_shared<DrugProductsClientImpl>(&session.http);
        const auto vendors = own(new DrugVendorsBloc(client));
        const qint64 drugId = subjectOf(session.world()).drugId;
        const auto list = own(new DrugProductListBloc(drugId, client, vendors.get()));
        // Counts states from here on, so the initial one is not included.
        int vendorStates = 0;
        Subscription counting = vendors->listen([&](const DrugVendorsState&) { ++vendorStates; });

        list->add(DrugProductListBloc::RefreshRequested {});
        vendors->add(DrugVendorsRefreshRequested {});
        // One request from opening the list and one from the state that the failed vendor load
        // gives out. If the failure gave out no state, the second would never come.
        spinUntil([&] { return productRequests(session.server).size() == 2; });
        spinUntil([&] { return list->stateCase() == u"loaded"; });

        // A single state with no vendors in it is how a failure reaches the holders that depend on
        // this one.
        QCOMPARE(vendorStates, 1);
        QVERIFY(vendors->state().vendors.isEmpty());
        QCOMPARE(productRequests(session.server), (QStringList { "list all", "list all" }));
        QCOMPARE(m_errors.shown.size(), 1);
        QCOMPARE(m_errors.shown.first().messages, QList<QString> { "Vendors are resting." });
        // One page is read, so the numbers agree as long as the drug's products fit on it.
        QCOMPARE(list->dataCount(), productsOfDrug(session.world(), drugId));
    }

    // The list asks for page 1 as it opens and again at the first vendor state. An earlier
    // answer shows while the later one for the same pick is on its way, never over it, and
    // never once the pick has changed. The earlier request is answered first or last, with
    // the world's page or an empty one (which must not show).
    void anEarlierAnswerShowsOnlyForTheSamePick_data()
    {
        QTest::addColumn<bool>("anotherPick");
        QTest::addColumn<bool>("earlierAnsweredFirst");
        QTest::addColumn<bool>("earlierAnswerEmpty");
        // The state after one of the two answers has come in. After both, each row has to end
        // loaded with the later answer.
        QTest::addColumn<QString>("caseAfterTheFirstAnswer");
        // The three rows cover an earlier answer that may show until the later one comes, one that
        // comes too late and must not replace it, and one that belongs to a pick since given up.
        QTest::newRow("the same pick, the earlier answer first")
            << false << true << false << "loaded";
        QTest::newRow("the same pick, the earlier answer last")
            << false << false << true << "loaded";
        QTest::newRow("another pick since") << true << true << false << "loading";
    }
    void anEarlierAnswerShowsOnlyForTheSamePick()
    {
        QFETCH(bool, anotherPick);
        QFETCH(bool, earlierAnsweredFirst);
        QFETCH(bool, earlierAnswerEmpty);
        QFETCH(QString, caseAfterTheFirstAnswer);

        SignedInWorld session;
        QVERIFY(session.ok());
        const Subject subject = subjectOf(session.world());
        QList<std::pair<RecordedRequest, FixtureReply>> held;
        // Both list requests use this path and differ in their query, so one handler holds both.
        // They are appended as they arrive: 0 is the earlier, 1 the later.
        session.server.onDeferred("GET",
            QStringLiteral("/api/v1/mobile/drugs/%1/products/").arg(subject.drugId),
            [&](const RecordedRequest& r, FixtureReply reply) {
                held.append({ r, reply });
            });
        auto client = std::make_shared<DrugProductsClientImpl>(&session.http);
        const auto vendors = own(new DrugVendorsBloc(client));
        const auto list = own(new DrugProductListBloc(subject.drugId, client, vendors.get()));

        list->add(DrugProductListBloc::RefreshRequested {});
        // A real pick gives the second request a vendor. A refresh brings the first vendor state
        // instead, which repeats the same "All" request.
        if (anotherPick)
            vendors->add(
                DrugVendorsVendorSelected { vendorOf(session.world(), subject.vendors.at(0)) });
        else
            vendors->add(DrugVendorsRefreshRequested {});
        spinUntil([&] { return held.size() == 2; });
        // Makes sure the second held request is the one the row is about before anything is
        // answered.
        QCOMPARE(requestText(held[1].first),
            anotherPick ? QStringLiteral("list %1").arg(subject.vendors.at(0)) : "list all");

        // The empty page can stand in for the earlier request alone. Its count of 0 would show up
        // in the checks at the end if it were ever put over the later answer.
        const auto answer = [&](int i) {
            const bool empty = i == 0 && earlierAnswerEmpty;
            held[i].second.send(empty ? FixtureResponse::json(
                                    R"({"count":0,"next":null,"previous":null,"results":[]})")
                                      : session.answer(held[i].first));
        };
        answer(earlierAnsweredFirst ? 0 : 1);
        // A loaded list can be waited for. Staying in loading gives no signal, so that row waits a
        // fixed time instead.
        if (caseAfterTheFirstAnswer == u"loaded")
            spinUntil([&] { return list->stateCase() == u"loaded"; });
        else
            QTest::qWait(100); // every chance for the answer to be shown
        QCOMPARE(list->stateCase(), caseAfterTheFirstAnswer);
        answer(earlierAnsweredFirst ? 1 : 0);
        spinUntil([&] { return list->stateCase() == u"loaded"; });
        // With the later request answered first, the list is loaded already and the wait above
        // ends at once; this pause gives the late answer time to do harm if it could.
        QTest::qWait(100);

        // The expected page is worked out from the later request whatever the order of the
        // answers, since that is the one that has to win.
        const auto latest
            = fromJsonText<PaginatedResult<DrugProduct>>(session.answer(held[1].first).body);
        // Without results the right page could not be told from the empty one.
        QVERIFY(!latest.results.isEmpty());
        QCOMPARE(list->count(), latest.count);
        QCOMPARE(list->dataCount(), latest.results.size());
        QVERIFY(m_errors.shown.isEmpty());
    }

    void detailsThatAreNotLoadedIgnoreVendorPicks_data()
    {
        QTest::addColumn<bool>("loadFails");
        QTest::newRow("empty") << false;
        QTest::newRow("error") << true;
    }
    void detailsThatAreNotLoadedIgnoreVendorPicks()
    {
        QFETCH(bool, loadFails);
        SignedInWorld session;
        QVERIFY(session.ok());
        auto client = std::make_shared<DrugProductsClientImpl>(&session.http);
        const auto vendors = own(new DrugVendorsBloc(client));
        const auto details = own(new DrugProductDetailsBloc(client, vendors.get()));
        // The row without a failure loads nothing, so its details holder is still in the state it
        // was made with.
        if (loadFails) {
            details->add(
                DrugProductDetailsLoadDrugProduct { std::nullopt, QStringLiteral("000000000000") });
            spinUntil(
                [&] { return std::holds_alternative<DrugProductDetailsError>(details->state()); });
            // This error belongs to the failed load and is expected; the recorder is not cleared
            // after it.
            QCOMPARE(m_errors.shown.size(), 1);
        }
        // Removes the request of the failed load, so whatever product request is found below was
        // caused by a pick.
        session.server.clearRequests();
        // Both picks are real changes, to a vendor and back to "All", so details that were loaded
        // would have asked twice.
        vendors->add(DrugVendorsVendorSelected { DrugProductVendor { 2, QStringLiteral("Two") } });
        vendors->add(DrugVendorsVendorSelected {});
        // A request would have set the holder loading at once.
        QCoreApplication::processEvents();
        QVERIFY(productRequests(session.server).isEmpty());
        // The state is told by its place in the variant: 0 is the one a new holder starts in and 3
        // is the error. Reordering the cases would break this check.
        QCOMPARE(details->state().index(), std::size_t(loadFails ? 3 : 0));
    }

    void aProductOfNoDrugIsAskedForWithoutDrugId()
    {
        SignedInWorld session;
        QVERIFY(session.ok());
        const QString upc = session.backend.barcodes().vendorProductOfNoDrug;
        auto client = std::make_shared<DrugProductsClientImpl>(&session.http);
        const auto vendors = own(new DrugVendorsBloc(client));
        const auto details = own(new DrugProductDetailsBloc(client, vendors.get()));
        // With no drug id given, the key is left out of the query and requestText() writes "no
        // drug".
        details->add(DrugProductDetailsLoadDrugProduct { std::nullopt, upc });
        spinUntil(
            [&] { return std::holds_alternative<DrugProductDetailsLoaded>(details->state()); });
        // The shop tab asks nothing but makes the return to "All" a change, so the two picks cause
        // one reload. With the first load that makes 2 requests.
        vendors->add(DrugVendorsVendorSelected { DrugProductVendor { otherVendorId, "Other" } });
        vendors->add(DrugVendorsVendorSelected {});
        spinUntil([&] { return productRequests(session.server).size() == 2; });
        spinUntil(
            [&] { return std::holds_alternative<DrugProductDetailsLoaded>(details->state()); });
        // The reload has to remember that the product was opened without a drug, so the second
        // text is the same as the first.
        QCOMPARE(productRequests(session.server),
            (QStringList { "details all no drug", "details all no drug" }));
    }
};

// As the class with Q_OBJECT is in a .cpp, its moc output is included below it.
ZQV_GUILESS_TEST_MAIN(ProductStateTest)
#include "product_state_test.moc"
