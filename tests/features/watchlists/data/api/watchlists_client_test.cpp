#include "core/errors/future_extensions.h"
#include "core/network/request_error.h"
#include "features/watchlists/data/api/watchlists_client.h"
#include "support/await_task.h"
#include "support/signed_in_backend.h"
#include "support/test_main.h"

#include <QTest>

using namespace zqv;
using namespace zqv::test;

using Call = ClientCall<WatchlistsClient>;
Q_DECLARE_METATYPE(Call)

namespace {

template <class F> Call call(F f)
{
    return clientCall<WatchlistsClient>(f);
}

constexpr qint64 firstPatient = PatientsBackend::firstPatientId;

QList<qint64> idsOf(const auto& records)
{
    QList<qint64> ids;
    for (const auto& r : records)
        ids.append(r.id);
    return ids;
}

QStringList upcsOf(const QList<WatchlistItem>& items)
{
    QStringList upcs;
    for (const WatchlistItem& i : items)
        upcs.append(i.upc);
    return upcs;
}

} // namespace

class WatchlistsClientTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SignedInBackend> session;
    std::unique_ptr<WatchlistsClient> client;

    WatchlistsBackend& stored() { return session->backend.watchlists(); }

    /// The UPC of a sample product that is in none of the patient's watchlists.
    QString productOutside(qint64 patientId)
    {
        for (qint64 id = 1; id <= WatchlistsBackend::productCount; ++id) {
            const QString upc = session->backend.patients().data().vendorProduct(id).product.upc;
            bool held = false;
            for (const Watchlist& w : stored().watchlists(patientId))
                held = held || upcsOf(stored().items(w.id)).contains(upc);
            if (!held)
                return upc;
        }
        return {};
    }

private Q_SLOTS:
    void init()
    {
        session = std::make_unique<SignedInBackend>();
        QVERIFY(session->ok());
        client = std::make_unique<WatchlistsClientImpl>(&session->http);
    }

    void cleanup()
    {
        client.reset();
        session.reset();
    }

    void endpointsOnTheWire_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("result");

        // The expected answers: the same sample, not served.
        FixtureServer unstarted;
        SampleBackend sample(unstarted);
        sample.install();
        const WatchlistsBackend& lists = sample.watchlists();
        const QList<Watchlist> own = lists.watchlists(firstPatient);
        QVERIFY(own.size() >= 2);
        const Watchlist first = own.first();
        const qint64 w = first.id;
        const QList<WatchlistItem> items = lists.items(w);
        const QString upc = items.first().upc;
        const QString base
            = QStringLiteral("/api/v1/mobile/patients/%1/drugwathlist/").arg(firstPatient);
        const QString one = base + QString::number(w) + u'/';
        qint64 nextId = 0;
        for (qint64 owner = firstPatient; owner <= SampleBackend::newPatientId; ++owner)
            for (const Watchlist& each : lists.watchlists(owner))
                nextId = std::max(nextId, each.id + 1);

        QTest::newRow("getWatchlists, 25 a page")
            << call([](WatchlistsClient& c) { return c.getWatchlists(firstPatient, 25); })
            << QByteArray("GET") << base << QByteArray("search=&page_size=25&page=1")
            << QByteArray() << textOf(PaginatedResult<Watchlist> { own, own.size() });
        QTest::newRow("getWatchlists, page size 0 sent as it is, search")
            << call([](WatchlistsClient& c) {
                   return c.getWatchlists(firstPatient, 0, 1, "hea rt");
               })
            << QByteArray("GET") << base << QByteArray("search=hea+rt&page_size=0&page=1")
            << QByteArray() << textOf(PaginatedResult<Watchlist> {});
        QTest::newRow("createWatchlist")
            << call([](WatchlistsClient& c) {
                   return c.createWatchlist(firstPatient, "Night \"meds\"");
               })
            << QByteArray("POST") << base << QByteArray()
            << QByteArray("{\"patient\":101,\"name\":\"Night \\\"meds\\\"\"}")
            << textOf(Watchlist { nextId, "Night \"meds\"", own.size() + 1 });
        QList<Watchlist> renamed = own;
        renamed.first().name = "Mornings";
        QTest::newRow("updateWatchlistOrder")
            << call([=](WatchlistsClient& c) {
                   return c.updateWatchlistOrder(
                       firstPatient, { own.at(1).id, w }, renamed.mid(0, 2));
               })
            << QByteArray("PUT") << base << QByteArray()
            << QByteArray(QStringLiteral(R"({"display_order":[%1,%2],"watchlists":[)"
                                         R"({"id":%2,"name":"Mornings","display_order":1},)"
                                         R"({"id":%1,"name":"%3","display_order":2}]})")
                              .arg(own.at(1).id)
                              .arg(w)
                              .arg(own.at(1).name)
                              .toUtf8())
            << QString();
        // The doubled slashes of the endpoints reach the back end as one.
        QTest::newRow("getWatchlist")
            << call([=](WatchlistsClient& c) { return c.getWatchlist(firstPatient, w); })
            << QByteArray("GET") << one << QByteArray() << QByteArray() << textOf(first);
        QTest::newRow("updateWatchlist") << call([=](WatchlistsClient& c) {
            return c.updateWatchlist(firstPatient, w, "Renamed");
        }) << QByteArray("PUT") << one << QByteArray()
                                         << QByteArray(R"({"name":"Renamed"})")
                                         << textOf(Watchlist { w, "Renamed", first.displayOrder });
        QTest::newRow("deleteWatchlist sends {}")
            << call([=](WatchlistsClient& c) { return c.deleteWatchlist(firstPatient, w); })
            << QByteArray("DELETE") << one << QByteArray() << QByteArray("{}") << QString();
        QTest::newRow("getItemsForWorklist, page size 0 sent as it is")
            << call([=](WatchlistsClient& c) { return c.getItemsForWorklist(firstPatient, w, 0); })
            << QByteArray("GET") << one + "items/" << QByteArray("search=&page_size=0&page=1")
            << QByteArray() << textOf(PaginatedResult<WatchlistItem> { items, items.size() });
        QTest::newRow("getItemsForWorklist, page 2 of 2 with a search")
            << call([=](WatchlistsClient& c) {
                   return c.getItemsForWorklist(firstPatient, w, 2, 2, "0");
               })
            << QByteArray("GET") << one + "items/" << QByteArray("search=0&page_size=2&page=2")
            << QByteArray()
            << textOf(PaginatedResult<WatchlistItem> { items.mid(2, 2), items.size() });
        const QString outside = sample.patients().data().vendorProduct(77).product.upc;
        QTest::newRow("addItemToWatchlist")
            << call([=](WatchlistsClient& c) {
                   return c.addItemToWatchlist(firstPatient, w, outside);
               })
            << QByteArray("PUT") << one + "items/" << QByteArray()
            << QByteArray(QStringLiteral(R"({"upc":"%1"})").arg(outside).toUtf8()) << QString();
        QTest::newRow("removeItemFromWatchlist sends {}") << call([=](WatchlistsClient& c) {
            return c.removeItemFromWatchlist(firstPatient, w, items.last().id);
        }) << QByteArray("DELETE") << one + QStringLiteral("items/%1/").arg(items.last().id)
                                                          << QByteArray() << QByteArray("{}")
                                                          << QString();
        // Without a closing slash.
        QTest::newRow("updateWatchlistDrugsOrder") << call([=](WatchlistsClient& c) {
            return c.updateWatchlistDrugsOrder(firstPatient, w, { items.at(1).id, items.at(0).id });
        }) << QByteArray("PUT") << base + QString::number(w) + "/order"
                                                   << QByteArray()
                                                   << QByteArray(QStringLiteral(
                                                          R"({"display_order":[%1,%2]})")
                                                                     .arg(items.at(1).id)
                                                                     .arg(items.at(0).id)
                                                                     .toUtf8())
                                                   << QString();
        QList<qint64> holding;
        for (const Watchlist& each : own) {
            if (upcsOf(lists.items(each.id)).contains(upc))
                holding.append(each.id);
        }
        QTest::newRow("getWatchlistsForProduct") << call([=](WatchlistsClient& c) {
            return c.getWatchlistsForProduct(firstPatient, upc);
        }) << QByteArray("GET") << base + "product/" + upc + u'/'
                                                 << QByteArray() << QByteArray() << textOf(holding);
        QTest::newRow("getWatchlistsForProduct, in none") << call([=](WatchlistsClient& c) {
            return c.getWatchlistsForProduct(firstPatient, outside);
        }) << QByteArray("GET") << base + "product/" + outside + u'/'
                                                          << QByteArray() << QByteArray()
                                                          << QStringLiteral("[]");
        QTest::newRow("addItemsToWatchlist, none")
            << call([=](WatchlistsClient& c) {
                   return c.addItemsToWatchlist(firstPatient, upc, {});
               })
            << QByteArray("PUT") << base + "product/" + upc + u'/' << QByteArray()
            << QByteArray(R"({"watchlist_ids":[]})") << QString();
        QTest::newRow("addItemsToWatchlist, two")
            << call([=](WatchlistsClient& c) {
                   return c.addItemsToWatchlist(firstPatient, outside, { own.at(1).id, w });
               })
            << QByteArray("PUT") << base + "product/" + outside + u'/' << QByteArray()
            << QByteArray(
                   QStringLiteral(R"({"watchlist_ids":[%1,%2]})").arg(own.at(1).id).arg(w).toUtf8())
            << QString();
    }

    void endpointsOnTheWire()
    {
        QFETCH(Call, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, query);
        QFETCH(QByteArray, body);
        QFETCH(QString, result);

        QCOMPARE(awaitTask(call(*client)), result);
        compareOnlyRequest(*session, method, path, query, body);
    }

    void aSessionChangesTheWatchlists()
    {
        const qint64 patient = SampleBackend::newPatientId; // starts with none
        QCOMPARE(awaitTask(client->getWatchlists(patient, 0)).count, 0);

        const Watchlist a = awaitTask(client->createWatchlist(patient, "Allergy"));
        const Watchlist b = awaitTask(client->createWatchlist(patient, "Blood pressure"));
        QCOMPARE(awaitTask(client->getWatchlist(patient, b.id)), b);
        QCOMPARE(awaitTask(client->updateWatchlist(patient, a.id, "Allergies")).name,
            QStringLiteral("Allergies"));

        // Renames and the new order in one request.
        Watchlist renamedB = b;
        renamedB.name = "Pressure";
        awaitTask(client->updateWatchlistOrder(
            patient, { b.id, a.id }, { renamedB, awaitTask(client->getWatchlist(patient, a.id)) }));
        const PaginatedResult<Watchlist> ordered = awaitTask(client->getWatchlists(patient, 25));
        QCOMPARE(ordered.results,
            (QList<Watchlist> { { b.id, "Pressure", 1 }, { a.id, "Allergies", 2 } }));

        // Products by UPC, one of them twice: it is held once.
        QStringList upcs;
        for (qint64 id : { 5, 6, 7 })
            upcs.append(session->backend.patients().data().vendorProduct(id).product.upc);
        for (const QString& upc : upcs + QStringList { upcs.first() })
            awaitTask(client->addItemToWatchlist(patient, a.id, upc));
        QList<WatchlistItem> items
            = awaitTask(client->getItemsForWorklist(patient, a.id, 0)).results;
        QCOMPARE(upcsOf(items), upcs);
        QCOMPARE(items.first().name, session->backend.patients().data().vendorProduct(5).name);

        awaitTask(client->updateWatchlistDrugsOrder(
            patient, a.id, { items.at(2).id, items.at(0).id, items.at(1).id }));
        awaitTask(client->removeItemFromWatchlist(patient, a.id, items.at(0).id));
        items = awaitTask(client->getItemsForWorklist(patient, a.id, 0)).results;
        QCOMPARE(upcsOf(items), (QStringList { upcs.at(2), upcs.at(1) }));
        QCOMPARE(items.first().displayOrder, qint64(1));
        QCOMPARE(items.last().displayOrder, qint64(2));

        // The watchlists of one product: set as a whole, so unticked ones lose it.
        awaitTask(client->addItemsToWatchlist(patient, upcs.at(1), { b.id }));
        QCOMPARE(awaitTask(client->getWatchlistsForProduct(patient, upcs.at(1))),
            (QList<qint64> { b.id }));
        QCOMPARE(upcsOf(stored().items(a.id)), (QStringList { upcs.at(2) }));

        awaitTask(client->deleteWatchlist(patient, b.id));
        QCOMPARE(idsOf(stored().watchlists(patient)), (QList<qint64> { a.id }));
        QCOMPARE(stored().watchlists(patient).first().displayOrder, qint64(1));
        // Other patients' watchlists are untouched.
        FixtureServer unstarted;
        SampleBackend fresh(unstarted);
        fresh.install();
        QCOMPARE(stored().watchlists(firstPatient), fresh.watchlists().watchlists(firstPatient));
    }

    void refusedRequestsFail_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("code");
        const qint64 other = firstPatient + 1; // a watchlist of another patient is not found
        QTest::newRow("another patient's watchlist") << call([=, this](WatchlistsClient& c) {
            return c.getWatchlist(firstPatient, stored().watchlists(other).first().id);
        }) << "404";
        QTest::newRow("unknown watchlist")
            << call([](WatchlistsClient& c) { return c.deleteWatchlist(firstPatient, 999999); })
            << "404";
        QTest::newRow("unknown item") << call([this](WatchlistsClient& c) {
            return c.removeItemFromWatchlist(
                firstPatient, stored().watchlists(firstPatient).first().id, 999999);
        }) << "404";
        QTest::newRow("blank name")
            << call([](WatchlistsClient& c) { return c.createWatchlist(firstPatient, "  "); })
            << "400";
        QTest::newRow("unknown product") << call([this](WatchlistsClient& c) {
            return c.addItemToWatchlist(
                firstPatient, stored().watchlists(firstPatient).first().id, "000");
        }) << "400";
        QTest::newRow("order naming another patient's watchlist") << call(
            [=, this](WatchlistsClient& c) {
                return c.updateWatchlistOrder(
                    firstPatient, { stored().watchlists(other).first().id }, {});
            }) << "400";
        QTest::newRow("page past the last")
            << call([](WatchlistsClient& c) { return c.getWatchlists(firstPatient, 25, 2); })
            << "404";
    }

    void refusedRequestsFail()
    {
        QFETCH(Call, call);
        QFETCH(QString, code);
        const QList<Watchlist> before = stored().watchlists(firstPatient);
        const Result<QString> result = awaitTask(catchFailure(call(*client), false));
        QVERIFY(!result.has_value());
        QCOMPARE(result.error().code.value_or(QString()), code);
        QCOMPARE(stored().watchlists(firstPatient), before);
    }

    void upcNamingAnotherEndpointIsRefusedBeforeSending()
    {
        // Empty, the path would end in ".../product/", the product's watchlists in "//".
        for (const QString upc : { QString(), QStringLiteral("."), QStringLiteral("..") }) {
            QVERIFY_THROWS_EXCEPTION(
                RequestError, awaitTask(client->getWatchlistsForProduct(firstPatient, upc)));
            QVERIFY_THROWS_EXCEPTION(
                RequestError, awaitTask(client->addItemsToWatchlist(firstPatient, upc, {})));
        }
        QCOMPARE(session->server.requests().size(), 0);
    }

    void upcIsOnePathSegment()
    {
        awaitTask(client->getWatchlistsForProduct(firstPatient, "0 12/34?#"));
        QCOMPARE(session->server.requests().value(0).path,
            QStringLiteral("/api/v1/mobile/patients/%1/drugwathlist/product/0%2012%2F34%3F%23/")
                .arg(firstPatient));
    }

    void records_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("text");
        QTest::newRow("item with a drug")
            << QByteArray(
                   R"({"count":1,"next":null,"previous":null,"results":[)"
                   R"({"id":9,"display_order":1,"upc":"0123","drug_id":40,"name":"Aspirin"}]})")
            << "PaginatedResult(results: [WatchlistItem(id: 9, displayOrder: 1, upc: 0123, "
               "drugId: 40, name: Aspirin)], count: 1)";
        QTest::newRow("item whose drug is null")
            << QByteArray(
                   R"({"count":3,"results":[)"
                   R"({"id":9,"display_order":1,"upc":"0123","drug_id":null,"name":"Tea"}]})")
            << "PaginatedResult(results: [WatchlistItem(id: 9, displayOrder: 1, upc: 0123, "
               "drugId: null, name: Tea)], count: 3)";
    }

    void records()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, text);
        session->server.on("GET",
            QStringLiteral("/api/v1/mobile/patients/%1/drugwathlist/3/items/").arg(firstPatient),
            FixtureResponse::json(answer));
        QCOMPARE(textOf(awaitTask(client->getItemsForWorklist(firstPatient, 3, 0))), text);
    }

    void answersOfTheWrongShapeFail_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<Call>("call");
        const QString base
            = QStringLiteral("/api/v1/mobile/patients/%1/drugwathlist/").arg(firstPatient);
        const auto items
            = call([](WatchlistsClient& c) { return c.getItemsForWorklist(firstPatient, 3, 0); });
        const auto one = call([](WatchlistsClient& c) { return c.getWatchlist(firstPatient, 3); });
        QTest::newRow("item without a upc")
            << base + "3/items/"
            << QByteArray(R"({"count":2,"results":[)"
                          R"({"id":9,"display_order":1,"upc":"0123","drug_id":null,"name":"Tea"},)"
                          R"({"id":10,"display_order":2,"drug_id":4,"name":"Aspirin"}]})")
            << items;
        QTest::newRow("item drug as text")
            << base + "3/items/"
            << QByteArray(R"({"count":1,"results":[)"
                          R"({"id":9,"display_order":1,"upc":"0123","drug_id":"4","name":"Tea"}]})")
            << items;
        QTest::newRow("watchlist without its position")
            << base + "3/" << QByteArray(R"({"id":3,"name":"Heart"})") << one;
        QTest::newRow("watchlist name null")
            << base + "3/" << QByteArray(R"({"id":3,"name":null,"display_order":1})") << one;
        QTest::newRow("watchlists of a product as objects")
            << base + "product/0123/" << QByteArray(R"([{"id":3}])")
            << call([](WatchlistsClient& c) {
                   return c.getWatchlistsForProduct(firstPatient, "0123");
               });
        QTest::newRow("created watchlist as a list")
            << base << QByteArray("[]")
            << call([](WatchlistsClient& c) { return c.createWatchlist(firstPatient, "x"); });
    }

    void answersOfTheWrongShapeFail()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, answer);
        QFETCH(Call, call);
        for (const char* method : { "GET", "POST" })
            session->server.on(method, path, FixtureResponse::json(answer));
        QVERIFY_THROWS_EXCEPTION(DecodingError, awaitTask(call(*client)));
    }

    void answersWithoutAResultAreNotRead()
    {
        const QString one
            = QStringLiteral("/api/v1/mobile/patients/%1/drugwathlist/3/").arg(firstPatient);
        session->server.on("DELETE", one, FixtureResponse::text("gone"));
        session->server.on("PUT", one + "order", FixtureResponse::json("{not json"));
        awaitTask(client->deleteWatchlist(firstPatient, 3));
        awaitTask(client->updateWatchlistDrugsOrder(firstPatient, 3, {}));
    }

    void recordsAreValues()
    {
        const Watchlist w { 3, "Heart", 2 };
        QCOMPARE(textOf(w), QStringLiteral("Watchlist(id: 3, name: Heart, displayOrder: 2)"));
        QCOMPARE(toJsonText(w), QByteArray(R"({"id":3,"name":"Heart","display_order":2})"));
        Watchlist moved = w;
        moved.displayOrder = 1;
        QVERIFY(moved != w);
        const WatchlistItem item { 9, 1, "0123", std::nullopt, "Tea" };
        QCOMPARE(toJsonText(item),
            QByteArray(R"({"id":9,"display_order":1,"upc":"0123","drug_id":null,"name":"Tea"})"));
        QCOMPARE(fromJsonText<WatchlistItem>(toJsonText(item)), item);
    }
};

ZQV_GUILESS_TEST_MAIN(WatchlistsClientTest)
#include "watchlists_client_test.moc"
