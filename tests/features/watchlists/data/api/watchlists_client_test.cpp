/*
 * Runs a watchlists client against a local server that answers from a sample world, and checks
 * what is sent, what comes back and what is stored afterwards. Most cases are data rows that carry
 * the call itself as a column, so one short body serves many endpoints. Each row gets its own
 * session and client, so changes made by one never reach the next. Expected values are worked out
 * from a second, unserved world, which holds only while both worlds start with the same records
 * and ids. Cases about unusual answers program the server's reply for a path before making the
 * call.
 */
#include "core/errors/future_extensions.h"
#include "core/network/request_error.h"
#include "features/watchlists/data/api/watchlists_client.h"
#include "features/watchlists/world_watchlist_records.h"
#include "support/await_task.h"
#include "support/signed_in_world.h"
#include "support/test_main.h"

#include <QTest>

using namespace zqv;
using namespace zqv::test;

using Call = ClientCall<WatchlistsClient>;
// Lets a call be stored in a test data column and fetched again. It specialises a Qt template, so
// it has to stand outside the namespaces.
Q_DECLARE_METATYPE(Call)

namespace {

// Fixes the client type, so that a row only has to supply a lambda. The wrapped call yields its
// result as text, which lets calls with different result types share one column; a call without a
// result yields empty text.
template <class F> Call call(F f)
{
    return clientCall<WatchlistsClient>(f);
}

/// The patient of the cases whose answers the test programs: any id does.
constexpr qint64 programmedPatient = 3;

// Keeps the order of the records, so comparing the ids checks the display order too.
QList<qint64> idsOf(const auto& records)
{
    QList<qint64> ids;
    for (const auto& r : records)
        ids.append(r.id);
    return ids;
}

// Keeps order and duplicates: a product held twice would show up as a repeated UPC.
QStringList upcsOf(const QList<WatchlistItem>& items)
{
    QStringList upcs;
    for (const WatchlistItem& i : items)
        upcs.append(i.upc);
    return upcs;
}

/// The world's patient with watchlists (the clinician's).
qint64 patientWithWatchlists(LoopbackWorld& world)
{
    // Found through the account's email, so no patient id is fixed here.
    return patientIdOf(world.world(), world.account("Patient").email);
}

} // namespace

// Qt Test runs the private slots as cases, pairing each with the slot of the same name ending in
// _data. Helpers stay out of that section, since a slot without parameters there would be run as a
// test.
class WatchlistsClientTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SignedInWorld> session;
    // Declared after the session because it is given a pointer to the session's http member:
    // members are destroyed in reverse order, so the client goes first.
    std::unique_ptr<WatchlistsClient> client;
    qint64 patient = 0;

    // Reads the world directly instead of asking the client, so a change is confirmed
    // independently of the code under test.
    QList<Watchlist> storedWatchlists(qint64 patientId)
    {
        return watchlistRecordsOf(session->world(), patientId);
    }
    QList<WatchlistItem> storedItems(qint64 patientId, qint64 watchlistId)
    {
        return itemRecordsOf(session->world(), patientId, watchlistId);
    }
    /// Everything the world keeps of the patient's watchlists, their products included.
    QByteArray storedWatchlistsText(qint64 patientId)
    {
        // Serialised whole, so a change to a name, a position or a product alike shows as a
        // difference in the text. The patient has to exist, as the lookup's result is used
        // unchecked.
        return QByteArray::fromStdString(sample::json::serialize(
            session->world().find("patients", patientId)->at("watchlists")));
    }
    /// A watchlist of a patient other than the clinician's patient with watchlists.
    qint64 anotherPatientsWatchlist()
    {
        // Takes the first watchlist found with any patient but the one init() chose, so it is only
        // meaningful once init() has run.
        for (const sample::json::value& value : session->world().list("patients"))
            if (sample::idOf(value.as_object()) != patient)
                for (const sample::json::value& list : value.at("watchlists").as_array())
                    return sample::idOf(list.as_object());
        // Zero stands for "none found"; refusedRequestsFail() checks for it before relying on the
        // id.
        return 0;
    }

private Q_SLOTS:
    // Runs before every test function and again before every data row, but after the _data
    // function, which therefore cannot use the session.
    void init()
    {
        session = std::make_unique<SignedInWorld>();
        // On failure this returns from init() at once, before a client exists. Resetting the empty
        // pointer in cleanup() is harmless.
        QVERIFY(session->ok());
        client = std::make_unique<WatchlistsClientImpl>(&session->http);
        patient = patientWithWatchlists(*session);
    }

    void cleanup()
    {
        // The client goes before the session whose http member it was given.
        client.reset();
        session.reset();
    }

    // Each row holds a call, the one request it should cause and its result as text. No session
    // exists yet at this point, so the lambdas capture plain values by copy, taken from a local
    // world that is gone by the time they run.
    void endpointsOnTheWire_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("result");

        // The expected answers: the same world, not served.
        LoopbackWorld world;
        const qint64 p = patientWithWatchlists(world);
        const QList<Watchlist> own = watchlistRecordsOf(world.world(), p);
        // The reordering rows below use the first two watchlists.
        QVERIFY(own.size() >= 2);
        const Watchlist first = own.first();
        const qint64 w = first.id;
        const QList<WatchlistItem> items = itemRecordsOf(world.world(), p, w);
        // The rows for ordering need two different products in the first watchlist.
        QVERIFY(items.size() >= 2);
        const QString upc = items.first().upc;
        const QString base = QStringLiteral("/api/v1/mobile/patients/%1/drugwathlist/").arg(p);
        // For patient 7 and watchlist 4 this ends in "patients/7/drugwathlist/4/".
        const QString one = base + QString::number(w) + u'/';
        // The id of the first record the session's world makes.
        const qint64 nextId = sample::SampleWorld().newId();

        // No page is passed, yet page=1 and an empty search are expected in the query: the
        // defaults are sent, not left out.
        QTest::newRow("getWatchlists, 25 a page")
            << call([=](WatchlistsClient& c) { return c.getWatchlists(p, 25); })
            << QByteArray("GET") << base << QByteArray("search=&page_size=25&page=1")
            << QByteArray() << textOf(PaginatedResult<Watchlist> { own, own.size() });
        // The space in the search travels as a plus sign. No watchlist matches the text, so the
        // expected page is empty with a count of 0.
        QTest::newRow("getWatchlists, page size 0 sent as it is, search")
            << call([=](WatchlistsClient& c) { return c.getWatchlists(p, 0, 1, "hea rt"); })
            << QByteArray("GET") << base << QByteArray("search=hea+rt&page_size=0&page=1")
            << QByteArray() << textOf(PaginatedResult<Watchlist> {});
        // The quotes in the name have to arrive escaped in the body. A new watchlist goes last:
        // with two already there, its position is 3.
        QTest::newRow("createWatchlist")
            << call([=](WatchlistsClient& c) { return c.createWatchlist(p, "Night \"meds\""); })
            << QByteArray("POST") << base << QByteArray()
            << QStringLiteral("{\"patient\":%1,\"name\":\"Night \\\"meds\\\"\"}").arg(p).toUtf8()
            << textOf(Watchlist { nextId, "Night \"meds\"", own.size() + 1 });
        QList<Watchlist> renamed = own;
        renamed.first().name = "Mornings";
        QTest::newRow("updateWatchlistOrder")
            << call([=](WatchlistsClient& c) {
                   // The new order puts the second watchlist first, while the records follow in
                   // their old sequence. The body is expected to repeat both as given: the records
                   // keep positions 1 and 2, and only the id list expresses the move.
                   return c.updateWatchlistOrder(p, { own.at(1).id, w }, renamed.mid(0, 2));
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
            << call([=](WatchlistsClient& c) { return c.getWatchlist(p, w); }) << QByteArray("GET")
            << one << QByteArray() << QByteArray() << textOf(first);
        // Only the name is sent; the answer still carries the position the watchlist had.
        QTest::newRow("updateWatchlist")
            << call([=](WatchlistsClient& c) { return c.updateWatchlist(p, w, "Renamed"); })
            << QByteArray("PUT") << one << QByteArray() << QByteArray(R"({"name":"Renamed"})")
            << textOf(Watchlist { w, "Renamed", first.displayOrder });
        QTest::newRow("deleteWatchlist sends {}")
            << call([=](WatchlistsClient& c) { return c.deleteWatchlist(p, w); })
            << QByteArray("DELETE") << one << QByteArray() << QByteArray("{}") << QString();
        // With page size 0 the back end answers with all the items on one page, which is why the
        // whole list is expected.
        QTest::newRow("getItemsForWorklist, page size 0 sent as it is")
            << call([=](WatchlistsClient& c) { return c.getItemsForWorklist(p, w, 0); })
            << QByteArray("GET") << one + "items/" << QByteArray("search=&page_size=0&page=1")
            << QByteArray() << textOf(PaginatedResult<WatchlistItem> { items, items.size() });
        // Repeats the back end's search by hand, as a match on the item's name, to know what the
        // next row should get.
        QList<WatchlistItem> found;
        for (const WatchlistItem& item : items)
            if (item.name.contains(u'0'))
                found.append(item);
        // With two matches or fewer, the second page of two would have nothing on it.
        QVERIFY(found.size() > 2);
        // Page 2 at two a page skips two matches and takes the next two: out of five, the third
        // and fourth. The count stays at five, the total of matches and not the page's length.
        QTest::newRow("getItemsForWorklist, page 2 with a search")
            << call([=](WatchlistsClient& c) { return c.getItemsForWorklist(p, w, 2, 2, "0"); })
            << QByteArray("GET") << one + "items/" << QByteArray("search=0&page_size=2&page=2")
            << QByteArray()
            << textOf(PaginatedResult<WatchlistItem> { found.mid(2, 2), found.size() });
        // Held by none of the patient's watchlists, so it serves both as a product to add and as
        // one whose lookup gives an empty list.
        const QString outside = productOutsideWatchlistsOf(world.world(), p);
        QVERIFY(!outside.isEmpty());
        QTest::newRow("addItemToWatchlist")
            << call([=](WatchlistsClient& c) { return c.addItemToWatchlist(p, w, outside); })
            << QByteArray("PUT") << one + "items/" << QByteArray()
            << QByteArray(QStringLiteral(R"({"upc":"%1"})").arg(outside).toUtf8()) << QString();
        // An item is removed by its own id in the path, whereas adding one names the product's UPC
        // in the body.
        QTest::newRow("removeItemFromWatchlist sends {}") << call([=](WatchlistsClient& c) {
            return c.removeItemFromWatchlist(p, w, items.last().id);
        }) << QByteArray("DELETE") << one + QStringLiteral("items/%1/").arg(items.last().id)
                                                          << QByteArray() << QByteArray("{}")
                                                          << QString();
        // Without a closing slash.
        QTest::newRow("updateWatchlistDrugsOrder")
            << call([=](WatchlistsClient& c) {
                   // Swaps the first two items; the ids have to be sent in just that order.
                   return c.updateWatchlistDrugsOrder(p, w, { items.at(1).id, items.at(0).id });
               })
            << QByteArray("PUT") << base + QString::number(w) + "/order" << QByteArray()
            << QByteArray(QStringLiteral(R"({"display_order":[%1,%2]})")
                              .arg(items.at(1).id)
                              .arg(items.at(0).id)
                              .toUtf8())
            << QString();
        // Worked out from the items of each watchlist. It has at least one entry, since the UPC
        // was taken from the first watchlist.
        QList<qint64> holding;
        for (const Watchlist& each : own) {
            if (upcsOf(itemRecordsOf(world.world(), p, each.id)).contains(upc))
                holding.append(each.id);
        }
        QTest::newRow("getWatchlistsForProduct")
            << call([=](WatchlistsClient& c) { return c.getWatchlistsForProduct(p, upc); })
            << QByteArray("GET") << base + "product/" + upc + u'/' << QByteArray() << QByteArray()
            << textOf(holding);
        QTest::newRow("getWatchlistsForProduct, in none")
            << call([=](WatchlistsClient& c) { return c.getWatchlistsForProduct(p, outside); })
            << QByteArray("GET") << base + "product/" + outside + u'/' << QByteArray()
            << QByteArray() << QStringLiteral("[]");
        // An empty choice is still sent, as an empty array. The request sets the product's
        // watchlists as a whole, so this means "in none" and must not be skipped as having nothing
        // to do.
        QTest::newRow("addItemsToWatchlist, none")
            << call([=](WatchlistsClient& c) { return c.addItemsToWatchlist(p, upc, {}); })
            << QByteArray("PUT") << base + "product/" + upc + u'/' << QByteArray()
            << QByteArray(R"({"watchlist_ids":[]})") << QString();
        // The second watchlist's id is given first, which shows that the ids are sent in the
        // caller's order.
        QTest::newRow("addItemsToWatchlist, two")
            << call([=](WatchlistsClient& c) {
                   return c.addItemsToWatchlist(p, outside, { own.at(1).id, w });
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

        // The call is awaited first, so its request has been made by the time the next line
        // examines it.
        QCOMPARE(awaitTask(call(*client)), result);
        compareOnlyRequest(*session, method, path, query, body);
    }

    // One story told through the client, on a patient who starts without watchlists. The steps
    // build on each other, so moving or dropping one changes what the later ones should find.
    void aSessionChangesTheWatchlists()
    {
        const qint64 newcomer = patientWithoutWatchlistsOf(session->world(), session->signIn.email);
        QVERIFY(newcomer != 0);
        QCOMPARE(awaitTask(client->getWatchlists(newcomer, 0)).count, 0);

        const Watchlist a = awaitTask(client->createWatchlist(newcomer, "Allergy"));
        const Watchlist b = awaitTask(client->createWatchlist(newcomer, "Blood pressure"));
        QCOMPARE(awaitTask(client->getWatchlist(newcomer, b.id)), b);
        QCOMPARE(awaitTask(client->updateWatchlist(newcomer, a.id, "Allergies")).name,
            QStringLiteral("Allergies"));

        // Renames and the new order in one request.
        Watchlist renamedB = b;
        // Changed in a copy, so the rename reaches the back end only with the reordering request.
        renamedB.name = "Pressure";
        // The other record is read afresh because the local copy still has the name "Allergy";
        // sending that would undo the rename to "Allergies".
        awaitTask(client->updateWatchlistOrder(newcomer, { b.id, a.id },
            { renamedB, awaitTask(client->getWatchlist(newcomer, a.id)) }));
        const PaginatedResult<Watchlist> ordered = awaitTask(client->getWatchlists(newcomer, 25));
        QCOMPARE(ordered.results,
            (QList<Watchlist> { { b.id, "Pressure", 1 }, { a.id, "Allergies", 2 } }));

        // Products by UPC, one of them twice: it is held once.
        const sample::json::array& products = session->world().list("products");
        // The first three products of the world, whose order is the one expected in the watchlist.
        QStringList upcs;
        for (std::size_t i = 0; i < 3; ++i)
            upcs.append(sample::textOf(products.at(i).as_object(), "upc"));
        // Four additions for three products: the first UPC comes round again at the end and must
        // not make a fourth item.
        for (const QString& upc : upcs + QStringList { upcs.first() })
            awaitTask(client->addItemToWatchlist(newcomer, a.id, upc));
        QList<WatchlistItem> items
            = awaitTask(client->getItemsForWorklist(newcomer, a.id, 0)).results;
        QCOMPARE(upcsOf(items), upcs);
        QCOMPARE(items.first().name, sample::textOf(products.at(0).as_object(), "name"));

        // Puts the products in the order third, first, second.
        awaitTask(client->updateWatchlistDrugsOrder(
            newcomer, a.id, { items.at(2).id, items.at(0).id, items.at(1).id }));
        // The local list still has the order from before the move, so index 0 is the first
        // product. Taking it out leaves third and second, which must close up to positions 1 and
        // 2.
        awaitTask(client->removeItemFromWatchlist(newcomer, a.id, items.at(0).id));
        items = awaitTask(client->getItemsForWorklist(newcomer, a.id, 0)).results;
        QCOMPARE(upcsOf(items), (QStringList { upcs.at(2), upcs.at(1) }));
        QCOMPARE(items.first().displayOrder, qint64(1));
        QCOMPARE(items.last().displayOrder, qint64(2));

        // The watchlists of one product: set as a whole, so unticked ones lose it.
        awaitTask(client->addItemsToWatchlist(newcomer, upcs.at(1), { b.id }));
        // Only the second watchlist was named, so the first one loses this product and keeps just
        // the third, as the next check confirms.
        QCOMPARE(awaitTask(client->getWatchlistsForProduct(newcomer, upcs.at(1))),
            (QList<qint64> { b.id }));
        QCOMPARE(upcsOf(storedItems(newcomer, a.id)), (QStringList { upcs.at(2) }));

        // The deleted watchlist was in first place, so the remaining one has to move up from
        // position 2 to 1.
        awaitTask(client->deleteWatchlist(newcomer, b.id));
        QCOMPARE(idsOf(storedWatchlists(newcomer)), (QList<qint64> { a.id }));
        QCOMPARE(storedWatchlists(newcomer).first().displayOrder, qint64(1));
        // Other patients' watchlists are untouched.
        const QByteArray untouched = storedWatchlistsText(patient);
        // A newly made sample world supplies the text from before any change.
        QCOMPARE(untouched,
            QByteArray::fromStdString(sample::json::serialize(
                sample::SampleWorld().find("patients", patient)->at("watchlists"))));
    }

    // The lambdas capture this and not values: the session does not exist while the rows are
    // built, so the patient and the stored ids may only be read when a call runs, after init(). An
    // unknown record in the path is answered with 404, an unusable value in the body with 400.
    void refusedRequestsFail_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("code");
        // A watchlist of another patient is not found among this one's.
        QTest::newRow("another patient's watchlist") << call([this](WatchlistsClient& c) {
            return c.getWatchlist(patient, anotherPatientsWatchlist());
        }) << "404";
        QTest::newRow("unknown watchlist")
            << call([this](WatchlistsClient& c) { return c.deleteWatchlist(patient, 999999); })
            << "404";
        QTest::newRow("unknown item") << call([this](WatchlistsClient& c) {
            return c.removeItemFromWatchlist(patient, storedWatchlists(patient).first().id, 999999);
        }) << "404";
        QTest::newRow("blank name")
            << call([this](WatchlistsClient& c) { return c.createWatchlist(patient, "  "); })
            << "400";
        // The watchlist exists, so it is the product code in the body that is refused.
        QTest::newRow("unknown product") << call([this](WatchlistsClient& c) {
            return c.addItemToWatchlist(patient, storedWatchlists(patient).first().id, "000");
        }) << "400";
        // The patient's watchlists fit on one page of 25, so page 2 does not exist. It is an
        // error, not an empty page.
        QTest::newRow("page past the last")
            << call([this](WatchlistsClient& c) { return c.getWatchlists(patient, 25, 2); })
            << "404";
    }

    void refusedRequestsFail()
    {
        QFETCH(Call, call);
        QFETCH(QString, code);
        // With 0, the row about another patient's watchlist would get its 404 merely for an
        // unknown id and prove nothing.
        QVERIFY(anotherPatientsWatchlist() != 0);
        const QByteArray before = storedWatchlistsText(patient);
        // Turns the failure into a value, so that its code can be compared and the stored records
        // checked afterwards.
        const Result<QString> result = awaitTask(catchFailure(call(*client), false));
        QVERIFY(!result.has_value());
        // A failure without a code becomes an empty text here and fails the comparison.
        QCOMPARE(result.error().code.value_or(QString()), code);
        QCOMPARE(storedWatchlistsText(patient), before);
    }

    // As path segments "." and ".." are resolved away: "product/../" would lead back to the
    // patient's list of watchlists. Such codes must fail with an error before any request is made.
    void upcNamingAnotherEndpointIsRefusedBeforeSending()
    {
        // Empty, the path would end in ".../product/", the product's watchlists in "//".
        for (const QString upc : { QString(), QStringLiteral("."), QStringLiteral("..") }) {
            // Call and await stand in one expression, so the error may come from either.
            QVERIFY_THROWS_EXCEPTION(
                RequestError, awaitTask(client->getWatchlistsForProduct(patient, upc)));
            QVERIFY_THROWS_EXCEPTION(
                RequestError, awaitTask(client->addItemsToWatchlist(patient, upc, {})));
        }
        // Also shows that preparing the session leaves no request in this record.
        QCOMPARE(session->server.requests().size(), 0);
    }

    // Reserved characters in a code must be escaped. A bare slash would begin another segment, a
    // question mark the query and a hash sign the fragment, and the request would reach a
    // different path.
    void upcIsOnePathSegment()
    {
        // No product has that code: only the path sent matters.
        awaitTask(catchFailure(client->getWatchlistsForProduct(patient, "0 12/34?#"), false));
        // If nothing was sent, value(0) gives a default request, whose path fails the comparison
        // without reading past the end.
        QCOMPARE(session->server.requests().value(0).path,
            QStringLiteral("/api/v1/mobile/patients/%1/drugwathlist/product/0%2012%2F34%3F%23/")
                .arg(patient));
    }

    // The UPC is text, so its leading zero has to survive.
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
        // Leaves out the next and previous links, which must not be required. The count of 3
        // beside a single result shows that it is taken from the answer, not from the length of
        // the list.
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
        // Has to be set before the call. The reply is programmed, so neither the patient nor
        // watchlist 3 is looked up among the stored records.
        session->server.on("GET",
            QStringLiteral("/api/v1/mobile/patients/%1/drugwathlist/3/items/")
                .arg(programmedPatient),
            FixtureResponse::json(answer));
        QCOMPARE(textOf(awaitTask(client->getItemsForWorklist(programmedPatient, 3, 0))), text);
    }

    // Each answer is a JSON document that breaks one expectation about its fields or its outer
    // shape, so reading it has to fail instead of filling in a default.
    void answersOfTheWrongShapeFail_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<Call>("call");
        const QString base
            = QStringLiteral("/api/v1/mobile/patients/%1/drugwathlist/").arg(programmedPatient);
        const auto items = call(
            [](WatchlistsClient& c) { return c.getItemsForWorklist(programmedPatient, 3, 0); });
        const auto one
            = call([](WatchlistsClient& c) { return c.getWatchlist(programmedPatient, 3); });
        // The first item is complete and only the second lacks its UPC: one bad record fails the
        // whole answer and is not quietly dropped.
        QTest::newRow("item without a upc")
            << base + "3/items/"
            << QByteArray(R"({"count":2,"results":[)"
                          R"({"id":9,"display_order":1,"upc":"0123","drug_id":null,"name":"Tea"},)"
                          R"({"id":10,"display_order":2,"drug_id":4,"name":"Aspirin"}]})")
            << items;
        // A number written as text is not converted, although null is accepted for the same field.
        QTest::newRow("item drug as text")
            << base + "3/items/"
            << QByteArray(R"({"count":1,"results":[)"
                          R"({"id":9,"display_order":1,"upc":"0123","drug_id":"4","name":"Tea"}]})")
            << items;
        QTest::newRow("watchlist without its position")
            << base + "3/" << QByteArray(R"({"id":3,"name":"Heart"})") << one;
        QTest::newRow("watchlist name null")
            << base + "3/" << QByteArray(R"({"id":3,"name":null,"display_order":1})") << one;
        // This endpoint answers with bare ids, such as [3], not with records.
        QTest::newRow("watchlists of a product as objects")
            << base + "product/0123/" << QByteArray(R"([{"id":3}])")
            << call([](WatchlistsClient& c) {
                   return c.getWatchlistsForProduct(programmedPatient, "0123");
               });
        QTest::newRow("created watchlist as a list")
            << base << QByteArray("[]")
            << call([](WatchlistsClient& c) { return c.createWatchlist(programmedPatient, "x"); });
    }

    void answersOfTheWrongShapeFail()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, answer);
        QFETCH(Call, call);
        // The rows do not say which method their call uses, so the answer is set for both; the one
        // not asked for has no effect.
        for (const char* method : { "GET", "POST" })
            session->server.on(method, path, FixtureResponse::json(answer));
        QVERIFY_THROWS_EXCEPTION(DecodingError, awaitTask(call(*client)));
    }

    // Neither body is valid JSON. An attempt to read one would throw out of the await and fail the
    // test, so finishing without an exception is the whole check.
    void answersWithoutAResultAreNotRead()
    {
        const QString one
            = QStringLiteral("/api/v1/mobile/patients/%1/drugwathlist/3/").arg(programmedPatient);
        session->server.on("DELETE", one, FixtureResponse::text("gone"));
        session->server.on("PUT", one + "order", FixtureResponse::json("{not json"));
        awaitTask(client->deleteWatchlist(programmedPatient, 3));
        awaitTask(client->updateWatchlistDrugsOrder(programmedPatient, 3, {}));
    }

    void recordsAreValues()
    {
        const Watchlist w { 3, "Heart", 2 };
        QCOMPARE(textOf(w), QStringLiteral("Watchlist(id: 3, name: Heart, displayOrder: 2)"));
        QCOMPARE(toJsonText(w), QByteArray(R"({"id":3,"name":"Heart","display_order":2})"));
        Watchlist moved = w;
        // Changing the copy leaves the first record as it was, and a difference in position alone
        // makes two watchlists unequal.
        moved.displayOrder = 1;
        QVERIFY(moved != w);
        const WatchlistItem item { 9, 1, "0123", std::nullopt, "Tea" };
        // A missing drug is written as null, not left out of the object.
        QCOMPARE(toJsonText(item),
            QByteArray(R"({"id":9,"display_order":1,"upc":"0123","drug_id":null,"name":"Tea"})"));
        // Reading the written text back has to give an equal record, the missing drug included.
        QCOMPARE(fromJsonText<WatchlistItem>(toJsonText(item)), item);
    }
};

ZQV_GUILESS_TEST_MAIN(WatchlistsClientTest)
#include "watchlists_client_test.moc"
