/*
 * Drives the watchlist blocs through their events against the session's back end and compares the
 * exact requests, the resulting states and the failures shown. A fresh session, its clients and
 * one list bloc are made for each case, and the editing and managing blocs get that list, whose
 * refreshes are counted apart from their own requests. A typical case loads, empties the request
 * log, sends events, waits for the effect and then takes the log again. Deferred replies hold a
 * request open, so that a case can act while it is still running.
 */
#include "core/blocs/holder_ptr.h"
#include "core/errors/error_services.h"
#include "features/drugs/data/api/drugs_client.h"
#include "features/watchlists/application/blocs/add_item_to_watchlist/add_item_to_watchlist_bloc.h"
#include "features/watchlists/application/blocs/watchlist_create_update/watchlist_create_update_bloc.h"
#include "features/watchlists/application/blocs/watchlist_item_list/watchlist_item_list_bloc.h"
#include "features/watchlists/application/blocs/watchlist_list/watchlist_list_bloc.h"
#include "features/watchlists/application/blocs/watchlist_manage/watchlist_manage_bloc.h"
#include "features/watchlists/application/reorder.h"
#include "features/watchlists/data/api/watchlists_client.h"
#include "features/watchlists/world_watchlist_records.h"
#include "support/await_task.h"
#include "support/close_and_drain.h"
#include "support/recording_error_handler.h"
#include "support/signed_in_world.h"
#include "support/test_main.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

/// A request as one line: method, path, query and body.
QString lineOf(const RecordedRequest& r)
{
    // The query and body are taken as recorded, so the order of parameters and of JSON keys counts
    // in the comparisons. A missing query or body leaves no separator behind.
    return QString::fromUtf8(r.method) + u' ' + r.path
        + (r.hasQuery ? u'?' + QString::fromUtf8(r.rawQuery) : QString())
        + (r.body.isEmpty() ? QString() : u' ' + QString::fromUtf8(r.body));
}

// Writes ids as a JSON array without blanks, to match request bodies character for character: 2,
// 3, 1 gives "[2,3,1]" and an empty list gives "[]".
QString idList(const QList<qint64>& ids)
{
    QStringList texts;
    for (const qint64 id : ids)
        texts.append(QString::number(id));
    return u'[' + texts.join(u',') + u']';
}

// A minimal row for the reorder cases: an id to tell rows apart and a displayOrder that the move
// may rewrite.
struct Row {
    qint64 id = 0;
    qint64 displayOrder = 0;
    bool operator==(const Row&) const = default;
};

using Steps = std::function<void(WatchlistCreateUpdateBloc&, const QList<WatchlistItem>& items)>;
using Expected = std::function<QStringList(qint64 watchlistId, const QList<WatchlistItem>& items)>;

} // namespace

Q_DECLARE_METATYPE(Steps)
Q_DECLARE_METATYPE(Expected)

class WatchlistHoldersTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SignedInWorld> session;
    // Both clients hold the address of the session's http object, so they must not send anything
    // once the session is gone.
    std::shared_ptr<WatchlistsClient> client;
    std::shared_ptr<DrugsClient> drugs;
    // The editing and managing blocs receive this one as a raw pointer, so it has to stay alive as
    // long as they do. They are locals of the cases and end before cleanup closes it.
    HolderPtr<WatchlistListBloc> list;
    // Lives as long as the test object, across all cases, and is registered by address in init.
    RecordingErrorHandler errors;
    /// The world's patient with watchlists (the clinician's).
    qint64 p = 0;

    // Depends on p, so it gives a usable path only after init has looked up the patient. It ends
    // in a slash, which the other paths build on.
    QString base() const
    {
        return QStringLiteral("/api/v1/mobile/patients/%1/drugwathlist/").arg(p);
    }
    QString one(qint64 watchlistId) const { return base() + QString::number(watchlistId) + u'/'; }
    // The exact line that counts as a refresh of the list. Management reads the same path with
    // page_size=0, so its request is not taken for one.
    QString listRefresh() const
    {
        return QStringLiteral("GET ") + base() + QStringLiteral("?search=&page_size=25&page=1");
    }

    // Reads the world's records anew at each call, so a case can compare what is stored before and
    // after a change.
    QList<Watchlist> patientLists() { return watchlistRecordsOf(session->world(), p); }
    QList<WatchlistItem> storedItems(qint64 watchlistId)
    {
        return itemRecordsOf(session->world(), p, watchlistId);
    }
    /// The patient's watchlists once a third one is made: the world's patient keeps two, and
    /// these cases need one that is neither first nor last.
    QList<Watchlist> threeWatchlists()
    {
        // Goes straight to the client, not through a bloc, and the log is emptied afterwards, so
        // the extra watchlist leaves no trace in a case's requests.
        awaitTask(client->createWatchlist(p, QStringLiteral("Travel kit")));
        session->server.clearRequests();
        return patientLists();
    }

    /// Every request since the last call, as lines, without the refreshes of the list;
    /// `refreshes` counts those.
    QStringList takeRequests(int* refreshes = nullptr)
    {
        QStringList lines;
        int refreshed = 0;
        for (const RecordedRequest& r : session->server.requests()) {
            const QString line = lineOf(r);
            if (line == listRefresh())
                ++refreshed;
            else
                lines.append(line);
        }
        session->server.clearRequests();
        // The count is overwritten, not added to, so one variable can serve several calls.
        if (refreshes)
            *refreshes = refreshed;
        return lines;
    }

    // A new form for the patient, tied to the shared list. It has no watchlist until one is loaded
    // or created.
    HolderPtr<WatchlistCreateUpdateBloc> editor()
    {
        return own(new WatchlistCreateUpdateBloc(client, drugs, list.get(), p));
    }

    // The scanned addition relies on this product being new to the watchlist, since it expects the
    // stored items to grow by one.
    QString productOutside() { return productOutsideWatchlistsOf(session->world(), p); }

private Q_SLOTS:
    // The order is fixed by what each step needs: the patient comes from the session's world, the
    // clients use its http object, and the list needs both the patient and a client.
    void init()
    {
        session = std::make_unique<SignedInWorld>();
        QVERIFY(session->ok());
        p = patientIdOf(session->world(), session->account("Patient").email);
        client = std::make_shared<WatchlistsClientImpl>(&session->http);
        drugs = std::make_shared<DrugsClientImpl>(&session->http);
        list = own(new WatchlistListBloc(p, client));
        // The handler survives from case to case, so failures of an earlier case would otherwise
        // spoil the counts of this one.
        errors.shown.clear();
        provideFailureServices({ &errors, nullptr });
    }

    void cleanup()
    {
        provideFailureServices({});
        // The list is closed while the session still exists, because work that it has under way
        // may still need the server and the http object. Only then is the session destroyed.
        closeAndDrain(list);
        session.reset();
    }

    // newIndex counts positions before the row is taken out, so 3 means behind the last of three
    // rows. For "a below b" the target 2 is the gap in front of c: b, a, c remain, ids 2, 1, 3.
    // The moved row gets newIndex itself as its order, here 2, without any correction for its own
    // removal.
    void reorderRule_data()
    {
        QTest::addColumn<qint64>("oldIndex");
        QTest::addColumn<qint64>("newIndex");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::addColumn<qint64>("movedOrder");

        // Rows a, b, c are ids 1, 2, 3 at positions 1, 2, 3.
        QTest::newRow("a to the end")
            << qint64(0) << qint64(3) << QList<qint64> { 2, 3, 1 } << qint64(3);
        // The top gives order 0, although the orders of the rows start at 1.
        QTest::newRow("c to the top")
            << qint64(2) << qint64(0) << QList<qint64> { 3, 1, 2 } << qint64(0);
        // A move that leaves the sequence alone still rewrites the order: b goes from 2 to 1.
        QTest::newRow("b onto itself")
            << qint64(1) << qint64(1) << QList<qint64> { 1, 2, 3 } << qint64(1);
        QTest::newRow("a below b")
            << qint64(0) << qint64(2) << QList<qint64> { 2, 1, 3 } << qint64(2);
    }
    void reorderRule()
    {
        QFETCH(qint64, oldIndex);
        QFETCH(qint64, newIndex);
        QFETCH(QList<qint64>, ids);
        QFETCH(qint64, movedOrder);

        const QList<Row> rows { { 1, 1 }, { 2, 2 }, { 3, 3 } };
        const auto moved = reorderedRows(rows, oldIndex, newIndex);
        QVERIFY(moved);
        QCOMPARE(idsOf(*moved), ids);
        // Each row starts with its order equal to its id, so row.id serves as the expected order
        // of the rows that were not moved.
        for (const Row& row : *moved)
            QCOMPARE(row.displayOrder, row.id == rows.at(oldIndex).id ? movedOrder : row.id);
    }

    // The old index must name an existing row, while the new one may equal the size but not exceed
    // it. With two rows, 2 is already too far as an old index and 3 as a new one; an empty list
    // has no valid old index at all.
    void reorderOutsideTheListChangesNothing()
    {
        const QList<Row> rows { { 1, 1 }, { 2, 2 } };
        QVERIFY(!reorderedRows(rows, 2, 0));
        QVERIFY(!reorderedRows(rows, -1, 0));
        QVERIFY(!reorderedRows(rows, 0, 3));
        QVERIFY(!reorderedRows(QList<Row> {}, 0, 0));
    }

    void pagedListsAskTheirPageSizes()
    {
        const qint64 w = patientLists().first().id;
        list->add(WatchlistListBloc::RefreshRequested {});
        auto items = own(new WatchlistItemListBloc(client, p, w));
        items->add(WatchlistItemListBloc::RefreshRequested {});
        QTRY_COMPARE(items->dataCount(), int(storedItems(w).size()));
        QTRY_COMPARE(list->dataCount(), int(patientLists().size()));
        int refreshes = 0;
        // The list's own request does not appear among these lines. Its page size of 25 is checked
        // by the count below, as only an exact match with listRefresh() is counted.
        QCOMPARE(takeRequests(&refreshes),
            QStringList { QStringLiteral("GET ") + one(w)
                + QStringLiteral("items/?search=&page_size=0&page=1") });
        QCOMPARE(refreshes, 1);
    }

    // QtTest calls the data function before init, so the patient and the ids are not known yet.
    // The rows therefore hold functions, which the test calls once the world is there.
    void editorEventsOnTheWire_data()
    {
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<Expected>("expected");
        QTest::addColumn<int>("refreshes");

        using Items = const QList<WatchlistItem>&;
        QTest::newRow("rename") << Steps([](WatchlistCreateUpdateBloc& b, Items) {
            b.add(WatchlistNameChanged { "Mornings" });
            b.add(WatchlistSubmit {});
        }) << Expected([this](qint64 w, Items) {
            return QStringList { QStringLiteral("PUT ") + one(w) + R"( {"name":"Mornings"})" };
        }) << 1;
        QTest::newRow("a move is sent by saveOrder alone, as item ids") << Steps(
            [](WatchlistCreateUpdateBloc& b, Items) {
                // Moves the first of three items behind the last, so the expected ids are those of
                // items 1, 2 and 0. The row allows a single PUT, which shows that the move alone
                // sends nothing.
                b.add(WatchlistItemsReordered { 0, 3 });
                // The optional can be read here because the test runs the steps only after a
                // watchlist has been loaded.
                b.add(WatchlistSaveOrder { *b.state().watchlistId });
            }) << Expected([this](qint64 w, Items items) {
            // This path has no slash at its end, so it is put together from base() and the id
            // instead of one(), which adds one.
            return QStringList { QStringLiteral("PUT ") + base() + QString::number(w)
                + QStringLiteral("/order {\"display_order\":")
                + idList({ items.at(1).id, items.at(2).id, items.at(0).id }) + u'}' };
        }) << 1;
        QTest::newRow("removal names the item id, sends {}") << Steps(
            [](WatchlistCreateUpdateBloc& b, Items items) {
                b.add(WatchlistSymbolRemoved { items.at(1).id });
            }) << Expected([this](qint64 w, Items items) {
            // The item is named in the path alone, yet the DELETE still carries an empty JSON
            // object as its body.
            return QStringList { QStringLiteral("DELETE ") + one(w)
                + QStringLiteral("items/%1/ {}").arg(items.at(1).id) };
        }) << 1;
    }
    void editorEventsOnTheWire()
    {
        QFETCH(Steps, steps);
        QFETCH(Expected, expected);
        QFETCH(int, refreshes);

        const qint64 w = patientLists().first().id;
        const QList<WatchlistItem> items = storedItems(w);
        // The move to position 3 and the indexes up to 2 in the rows only make sense with exactly
        // three items.
        QCOMPARE(items.size(), 3);
        auto bloc = editor();
        bloc->add(WatchlistLoadRequested { w });
        QTRY_COMPARE(bloc->state().items, items);
        // Loading takes two requests, first the watchlist and then its items. Taking them here
        // also empties the log, so that the steps are judged by their own requests.
        QCOMPARE(takeRequests(),
            (QStringList { QStringLiteral("GET ") + one(w),
                QStringLiteral("GET ") + one(w)
                    + QStringLiteral("items/?search=&page_size=0&page=1") }));
        QCOMPARE(bloc->state().oldName, patientLists().first().name);

        steps(*bloc, items);
        // One request for the change itself plus the refreshes. The bound is a minimum, so that a
        // surplus request is reported by the exact comparison below and not by a timeout.
        QTRY_VERIFY(session->server.requests().size() >= 1 + refreshes);
        QTRY_VERIFY(!bloc->state().isLoading);
        // A condition that already holds cannot reveal a late extra request, so a short wait gives
        // one time to arrive.
        QTest::qWait(20);
        int refreshed = 0;
        QCOMPARE(takeRequests(&refreshed), expected(w, items));
        QCOMPARE(refreshed, refreshes);
        QVERIFY(errors.shown.isEmpty());
    }

    void createSwitchesTheFormToEditing()
    {
        auto bloc = editor();
        bloc->add(WatchlistSubmit {}); // untouched: refused
        // Typing and then clearing leaves the name empty again, but now as a changed field, which
        // is a different path to the refusal than the untouched form.
        bloc->add(WatchlistNameChanged { "x" });
        bloc->add(WatchlistNameChanged { "" });
        bloc->add(WatchlistSubmit {}); // emptied: refused
        QTest::qWait(20);
        QCOMPARE(bloc->state().status, FormStatus::invalid);
        // Neither of the two submits may reach the back end.
        QVERIFY(takeRequests().isEmpty());

        // Blanks pass the form; the back end refuses them, and the form says so.
        bloc->add(WatchlistNameChanged { "  " });
        bloc->add(WatchlistSubmit {});
        QTRY_COMPARE(bloc->state().status, FormStatus::submissionFailure);
        QCOMPARE(takeRequests(),
            QStringList { QStringLiteral("POST ") + base()
                + QStringLiteral(R"( {"patient":%1,"name":"  "})").arg(p) });

        // The same form is used again after the failure without a reset, so a refused name must
        // not block the next submit.
        bloc->add(WatchlistNameChanged { "Evenings" });
        bloc->add(WatchlistSubmit {});
        QTRY_COMPARE(bloc->state().status, FormStatus::submissionSuccess);
        QTRY_COMPARE(session->server.requests().size(), 2); // and the list's refresh
        // The records list a new watchlist last.
        const Watchlist created = patientLists().last();
        QCOMPARE(created.name, QStringLiteral("Evenings"));
        // The form takes over the id from the back end's answer, and the stored name becomes the
        // old name.
        QCOMPARE(bloc->state().watchlistId, std::optional(created.id));
        QCOMPARE(bloc->state().oldName, QStringLiteral("Evenings"));
        int refreshes = 0;
        QCOMPARE(takeRequests(&refreshes),
            QStringList { QStringLiteral("POST ") + base()
                + QStringLiteral(R"( {"patient":%1,"name":"Evenings"})").arg(p) });
        QCOMPARE(refreshes, 1);

        // Leaving the new watchlist saves its (empty) order.
        bloc->add(WatchlistSaveOrder { created.id });
        // The order save and the list's refresh. Waiting for both keeps the refresh from arriving
        // after the log is taken.
        QTRY_COMPARE(session->server.requests().size(), 2);
        // takeRequests leaves out the refresh, so the PUT is at index 0. value() gives an empty
        // text if it is absent, which fails the comparison instead of reading past the end.
        QCOMPARE(takeRequests().value(0),
            QStringLiteral("PUT ") + base() + QString::number(created.id)
                + R"(/order {"display_order":[]})");
    }

    void addReloadsTheFormAndRefusesASecondTap()
    {
        const qint64 w = patientLists().first().id;
        const qsizetype itemCount = storedItems(w).size();
        auto bloc = editor();
        bloc->add(WatchlistLoadRequested { w });
        QTRY_COMPARE(bloc->state().items.size(), itemCount);
        takeRequests();
        // Attached before the addition is sent, so an announcement that came too early would be
        // counted as well.
        QSignalSpy added(bloc.get(), &WatchlistCreateUpdateBloc::productAdded);

        // The first addition is held by the back end until released.
        std::optional<FixtureReply> held;
        RecordedRequest heldRequest;
        // The handler takes the place of the world's answer and writes to the locals above. Once
        // held is filled, the request has arrived and its reply is open.
        session->server.onDeferred(
            "PUT", one(w) + "items/", [&](const RecordedRequest& r, FixtureReply reply) {
                heldRequest = r;
                held = reply;
            });
        const QString upc = productOutside();
        DrugProduct product;
        product.upc = upc;
        bloc->add(WatchlistSymbolAdded { product });
        QTRY_VERIFY(held);
        // The form stays in loading for as long as the reply is open, and that is the time in
        // which a second tap is refused.
        QVERIFY(bloc->state().isLoading);
        DrugProduct other;
        other.upc = QStringLiteral("000");
        bloc->add(WatchlistSymbolAdded { other }); // refused while the first runs
        QTest::qWait(20);
        // Still only the held PUT: the second product has sent nothing.
        QCOMPARE(session->server.requests().size(), 1);
        QCOMPARE(heldRequest.body, QStringLiteral(R"({"upc":"%1"})").arg(upc).toUtf8());
        QCOMPARE(added.size(), 0); // nothing announced before the answer

        held->send(FixtureResponse::empty(201));
        QTRY_COMPARE(added.size(), 1);
        // The signal carries the UPC of the added product as its first argument.
        QCOMPARE(added.first().first().toString(), upc);
        QTRY_VERIFY(!bloc->state().isLoading);
        // The held answer stood in for the back end's, which never saw the product.
        QTRY_COMPARE(bloc->state().items.size(), itemCount);
        // The PUT, the two GETs of the reload and the refresh of the list.
        QTRY_COMPARE(session->server.requests().size(), 4);
        int refreshes = 0;
        QCOMPARE(takeRequests(&refreshes),
            (QStringList { QStringLiteral("PUT ") + one(w)
                    + QStringLiteral("items/ {\"upc\":\"%1\"}").arg(upc),
                QStringLiteral("GET ") + one(w),
                QStringLiteral("GET ") + one(w)
                    + QStringLiteral("items/?search=&page_size=0&page=1") }));
        QCOMPARE(refreshes, 1);
    }

    // An addition by UPC must go through while a removal is still open, unlike the tapped addition
    // above, which is refused while another one runs.
    void scannedAdditionIsNotHeldBack()
    {
        const qint64 w = patientLists().first().id;
        const qsizetype itemCount = storedItems(w).size();
        auto bloc = editor();
        bloc->add(WatchlistLoadRequested { w });
        QTRY_COMPARE(bloc->state().items.size(), itemCount);
        takeRequests();
        std::optional<FixtureReply> held;
        session->server.onDeferred("DELETE",
            one(w) + QStringLiteral("items/%1/").arg(bloc->state().items.first().id),
            [&](const RecordedRequest&, FixtureReply reply) { held = reply; });
        // Its reply is held, so the removal is still running when the scanned product is added.
        bloc->add(WatchlistSymbolRemoved { bloc->state().items.first().id });
        QTRY_VERIFY(held);
        const QString upc = productOutside();
        bloc->add(WatchlistSymbolAddedByUpc { upc });
        // Looks at the stored records and not at the form: the addition has to be complete on the
        // back end before the removal is answered.
        QTRY_COMPARE(storedItems(w).size(), itemCount + 1);
        held->send(FixtureResponse::empty(204));
        QTRY_VERIFY(!bloc->state().isLoading);
        // The reload the form asks for after the removal's answer may still be on its way:
        // it ends before the world does.
        closeAndDrain(bloc);
    }

    // Each row pairs a change with the request to be refused. The tail is added to one(w), which
    // ends in a slash, so "order" gives the path of the order save.
    void failuresAreShownAndChangeNoItems_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("tail");
        QTest::addColumn<Steps>("steps");

        QTest::newRow("order save")
            << QByteArray("PUT") << QStringLiteral("order")
            << Steps([](WatchlistCreateUpdateBloc& b, const QList<WatchlistItem>&) {
                   b.add(WatchlistSaveOrder { *b.state().watchlistId });
               });
        // The item's id is not known while the rows are made, so a star stands in its place.
        QTest::newRow("removal") << QByteArray("DELETE") << QStringLiteral("items/*")
                                 << Steps([](WatchlistCreateUpdateBloc& b,
                                              const QList<WatchlistItem>& items) {
                                        b.add(WatchlistSymbolRemoved { items.first().id });
                                    });
        // The UPC need not belong to a product, as the refusal is given before the world would
        // look it up.
        QTest::newRow("addition") << QByteArray("PUT") << QStringLiteral("items/")
                                  << Steps([](WatchlistCreateUpdateBloc& b,
                                               const QList<WatchlistItem>&) {
                                         DrugProduct product;
                                         product.upc = QStringLiteral("123");
                                         b.add(WatchlistSymbolAdded { product });
                                     });
        // The empty tail refuses the PUT on the watchlist itself, which is the one that carries
        // the name.
        QTest::newRow("rename") << QByteArray("PUT") << QString()
                                << Steps([](WatchlistCreateUpdateBloc& b,
                                             const QList<WatchlistItem>&) {
                                       b.add(WatchlistNameChanged { "New" });
                                       b.add(WatchlistSubmit {});
                                   });
    }
    void failuresAreShownAndChangeNoItems()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, tail);
        QFETCH(Steps, steps);

        const qint64 w = patientLists().first().id;
        const QList<WatchlistItem> items = storedItems(w);
        auto bloc = editor();
        bloc->add(WatchlistLoadRequested { w });
        QTRY_COMPARE(bloc->state().items, items);
        takeRequests();
        // Set only after the load has finished, so that just the change under test meets the
        // refusal.
        session->server.on(
            method, one(w) + tail, FixtureResponse::json(R"({"detail":"Refused."})", 400));

        steps(*bloc, items);
        // One failure must be shown exactly once, with the text taken from the "detail" field of
        // the answer.
        QTRY_COMPARE(errors.shown.size(), 1);
        QCOMPARE(errors.shown.first().messages, QStringList { QStringLiteral("Refused.") });
        QTRY_VERIFY(!bloc->state().isLoading);
        // The items must equal those loaded before, so a change the back end refused may not stay
        // visible in the form.
        QCOMPARE(bloc->state().items, items);
        QVERIFY(bloc->state().status != FormStatus::submissionSuccess);
        int refreshes = 0;
        takeRequests(&refreshes);
        QCOMPARE(refreshes, 0); // nothing changed on the back end
    }

    // A form can move to another watchlist while an answer for the former one is still open. That
    // answer must not overwrite the id, the name or the old name of the watchlist now shown.
    void answersOfAFormLeftAreDropped()
    {
        const QList<Watchlist> lists = threeWatchlists();
        const qint64 a = lists.at(0).id;
        const qint64 b = lists.at(1).id;
        auto bloc = editor();
        bloc->add(WatchlistLoadRequested { a });
        QTRY_COMPARE(bloc->state().items, storedItems(a));

        // A rename of a lands after the form moved on to b.
        std::optional<FixtureReply> held;
        session->server.onDeferred(
            "PUT", one(a), [&](const RecordedRequest&, FixtureReply reply) { held = reply; });
        bloc->add(WatchlistNameChanged { "Renamed a" });
        bloc->add(WatchlistSubmit {});
        QTRY_VERIFY(held);
        bloc->add(WatchlistLoadRequested { b });
        // Compared at once, without waiting: the items of a have to be gone as soon as the load of
        // b is asked for, not when its answer comes.
        QCOMPARE(bloc->state().items, QList<WatchlistItem> {}); // nothing of a under b's id
        QTRY_COMPARE(bloc->state().items, storedItems(b));
        // The answer to the rename of a arrives only now, after b has been loaded completely.
        held->send(FixtureResponse::json(
            QStringLiteral(R"({"id":%1,"name":"Renamed a","display_order":1})").arg(a).toUtf8()));
        // The late answer should change nothing, so there is no condition to wait for and a fixed
        // time has to do.
        QTest::qWait(50);
        QCOMPARE(bloc->state().watchlistId, std::optional(b));
        QCOMPARE(bloc->state().name.value, lists.at(1).name);
        QCOMPARE(bloc->state().oldName, lists.at(1).name);

        // A failed load leaves the form empty, with the failure shown.
        const qint64 c = lists.at(2).id;
        session->server.on("GET", one(c), FixtureResponse::json(R"({"detail":"Gone."})", 404));
        bloc->add(WatchlistLoadRequested { c });
        QTRY_COMPARE(errors.shown.size(), 1);
        // The id remains that of the watchlist asked for, even though its load failed; only the
        // items and the name are empty.
        QCOMPARE(bloc->state().watchlistId, std::optional(c));
        QCOMPARE(bloc->state().items, QList<WatchlistItem> {});
        QCOMPARE(bloc->state().name.value, QString());

        bloc->add(WatchlistFormReset {});
        QVERIFY(!bloc->state().watchlistId);
        // Compares the whole input and not just its text, so the field has to return to its
        // starting condition.
        QCOMPARE(bloc->state().name, WatchlistNameInput::initial());
    }

    void managementSavesOrderAndNamesInOnePut()
    {
        const QList<Watchlist> lists = threeWatchlists();
        QCOMPARE(lists.size(), 3);
        auto bloc = own(new WatchlistManageBloc(client, list.get(), p));
        bloc->add(WatchlistManageStarted {});
        QTRY_VERIFY(std::holds_alternative<WatchlistManageLoaded>(bloc->state()));
        // Management asks with page_size=0 and not for the list's page of 25, so this GET appears
        // among the lines and is not counted as a refresh.
        QCOMPARE(takeRequests(),
            QStringList { QStringLiteral("GET ") + base() + "?search=&page_size=0&page=1" });
        // Fetches the current state at each call. std::get throws if the bloc is in another state,
        // so it may be used only while management is loaded.
        const auto loaded = [&] { return std::get<WatchlistManageLoaded>(bloc->state()); };
        QCOMPARE(loaded().status, FormStatus::pure);
        QCOMPARE(loaded().names.size(), 3);

        bloc->add(WatchlistManageReordered { 0, 3 });
        // One empty name makes the whole form invalid, although the other names are still good.
        // Correcting it below brings the status back to valid.
        bloc->add(WatchlistManageNameUpdated { "", lists.at(1).id });
        QCOMPARE(loaded().status, FormStatus::invalid);
        // The blanks around the name are intended: they pass the check and must be sent and stored
        // as typed.
        bloc->add(WatchlistManageNameUpdated { " B ", lists.at(1).id });
        QCOMPARE(loaded().status, FormStatus::valid);
        QCOMPARE(idsOf(loaded().changedWatchlists),
            (QList<qint64> { lists.at(1).id, lists.at(2).id, lists.at(0).id }));

        bloc->add(WatchlistManageSave {});
        // Save leaves the loaded state at once, so loaded() must not be called again until the
        // wait below has ended.
        QVERIFY(std::holds_alternative<WatchlistManageLoading>(bloc->state()));
        QTRY_VERIFY(std::holds_alternative<WatchlistManageLoaded>(bloc->state()));
        // Builds one watchlist as it stands in the request body, with the keys in the order in
        // which they are sent.
        const auto w = [](const Watchlist& x, const QString& name, qint64 order) {
            return QStringLiteral(R"({"id":%1,"name":"%2","display_order":%3})")
                .arg(x.id)
                .arg(name)
                .arg(order);
        };
        QTRY_COMPARE(session->server.requests().size(), 2);
        int refreshes = 0;
        // The orders follow the reorder rule. The first watchlist moved to 3 takes 3, while the
        // others keep 2 and 3, so 3 appears twice. The list of ids in front is what gives the
        // sequence: second, third, first.
        QCOMPARE(takeRequests(&refreshes),
            QStringList { QStringLiteral("PUT ") + base() + QStringLiteral(" {\"display_order\":")
                + idList({ lists.at(1).id, lists.at(2).id, lists.at(0).id })
                + QStringLiteral(",\"watchlists\":[") + w(lists.at(1), " B ", 2) + u','
                + w(lists.at(2), lists.at(2).name, 3) + u',' + w(lists.at(0), lists.at(0).name, 3)
                + QStringLiteral("]}") });
        QCOMPARE(refreshes, 1);
        // After a save the stored and the edited watchlists agree again, which leaves no pending
        // change.
        QCOMPARE(loaded().originalWatchlists, loaded().changedWatchlists);
        // The world has taken over the new sequence as well, so the request had the intended
        // effect and not only the right text.
        QCOMPARE(idsOf(patientLists()),
            (QList<qint64> { lists.at(1).id, lists.at(2).id, lists.at(0).id }));
        QCOMPARE(patientLists().first().name, QStringLiteral(" B "));
    }

    // A deletion goes to the back end without waiting for a save. Changes to the other watchlists,
    // even those made while it runs, have to survive its answer.
    void managementDeletesAtOnceAndKeepsOtherChanges()
    {
        const QList<Watchlist> lists = threeWatchlists();
        auto bloc = own(new WatchlistManageBloc(client, list.get(), p));
        bloc->add(WatchlistManageStarted {});
        QTRY_VERIFY(std::holds_alternative<WatchlistManageLoaded>(bloc->state()));
        takeRequests();

        std::optional<FixtureReply> held;
        session->server.onDeferred("DELETE", one(lists.at(0).id),
            [&](const RecordedRequest&, FixtureReply reply) { held = reply; });
        bloc->add(WatchlistManageDeleted { lists.at(0).id });
        QTRY_VERIFY(held);
        bloc->add(WatchlistManageNameUpdated { "Kept", lists.at(2).id }); // while the DELETE runs
        held->send(FixtureResponse::empty(204));
        // Three watchlists less the deleted one. The wait is needed because the answer travels
        // back through the event loop.
        QTRY_COMPARE(std::get<WatchlistManageLoaded>(bloc->state()).changedWatchlists.size(), 2);
        // Taken as a copy, so the loop below can go through these watchlists while the deletions
        // change the bloc's own state.
        const auto loaded = std::get<WatchlistManageLoaded>(bloc->state());
        QCOMPARE(loaded.changedWatchlists.last().name, QStringLiteral("Kept"));
        // The names and the originals lose the deleted watchlist too. If the three lists fell out
        // of step, a later save would work with an entry that no longer exists.
        QCOMPARE(loaded.names.size(), 2);
        QCOMPARE(loaded.originalWatchlists.size(), 2);
        QTRY_COMPARE(session->server.requests().size(), 2);
        int refreshes = 0;
        QCOMPARE(takeRequests(&refreshes),
            QStringList { QStringLiteral("DELETE ") + one(lists.at(0).id) + " {}" });
        QCOMPARE(refreshes, 1);

        // Deleting the rest leaves nothing to save: leaving sends no PUT and no refresh.
        for (const Watchlist& w : loaded.changedWatchlists)
            bloc->add(WatchlistManageDeleted { w.id });
        QTRY_VERIFY(std::get<WatchlistManageLoaded>(bloc->state()).changedWatchlists.isEmpty());
        QTRY_COMPARE(session->server.requests().size(), 4); // two DELETEs, two refreshes
        takeRequests();
        bloc->add(WatchlistManageSave {});
        QTRY_VERIFY(std::holds_alternative<WatchlistManageLoaded>(bloc->state()));
        QTest::qWait(20);
        // Writes the refresh count anew, so the 0 checked below belongs to this save and not to
        // the deletions.
        QCOMPARE(takeRequests(&refreshes), QStringList {});
        QCOMPARE(refreshes, 0);
    }

    void managementLoadFailureIsAnError()
    {
        // The path is given without its query, although the load sends one.
        session->server.on("GET", base(), FixtureResponse::json(R"({"detail":"Down."})", 503));
        auto bloc = own(new WatchlistManageBloc(client, list.get(), p));
        bloc->add(WatchlistManageStarted {});
        QTRY_VERIFY(std::holds_alternative<WatchlistManageError>(bloc->state()));
        QCOMPARE(errors.shown.size(), 1);
        // Nothing is loaded, so there is nothing to move or to save. Both events have to leave the
        // error state as it is.
        bloc->add(WatchlistManageReordered { 0, 1 });
        bloc->add(WatchlistManageSave {});
        QTest::qWait(20);
        QVERIFY(std::holds_alternative<WatchlistManageError>(bloc->state()));
    }

    void addToWatchlistsSendsTheTickedSet()
    {
        const QList<Watchlist> lists = threeWatchlists();
        // Taken from the first watchlist, so that one is certain to hold the product and unticking
        // it is a real change.
        const QString upc = storedItems(lists.at(0).id).first().upc;
        // Collected in the order of the watchlists, because the ticked ids are compared as a list
        // after loading.
        QList<qint64> holding;
        for (const Watchlist& w : lists)
            for (const WatchlistItem& i : storedItems(w.id))
                if (i.upc == upc)
                    holding.append(w.id);
        auto bloc = own(new AddItemToWatchlistBloc(client, p, upc));
        bloc->add(AddItemToWatchlistChecked { lists.at(1).id, true }); // not loaded: ignored
        bloc->add(AddItemToWatchlistSave {});
        QTest::qWait(20);
        QVERIFY(takeRequests().isEmpty());

        bloc->add(AddItemToWatchlistInitialized {});
        QTRY_VERIFY(std::holds_alternative<AddItemToWatchlistLoaded>(bloc->state()));
        const auto selection
            = [&] { return std::get<AddItemToWatchlistLoaded>(bloc->state()).watchlistSelection; };
        QCOMPARE(selection().checkedIds(), holding);

        // Untick the first, tick and untick the third, tick the second.
        bloc->add(AddItemToWatchlistChecked { lists.at(0).id, false });
        bloc->add(AddItemToWatchlistChecked { lists.at(2).id, true });
        // Undoes the tick just before, so the third watchlist must be absent from the request.
        bloc->add(AddItemToWatchlistChecked { lists.at(2).id, false });
        bloc->add(AddItemToWatchlistChecked { lists.at(1).id, true });
        QSignalSpy saved(bloc.get(), &AddItemToWatchlistBloc::saved);
        // Drops the requests of the load, so that only the save is left to compare.
        takeRequests();
        bloc->add(AddItemToWatchlistSave {});
        QTRY_COMPARE(saved.size(), 1);
        QCOMPARE(saved.first().first().toBool(), true);
        QList<qint64> expected = holding;
        expected.removeAll(lists.at(0).id);
        expected.removeAll(lists.at(2).id);
        // The second watchlist may already hold the product; in that case the tick changes nothing
        // and the id must not be added twice.
        if (!expected.contains(lists.at(1).id))
            expected.append(lists.at(1).id);
        // The whole set of ticked ids is sent in a single PUT, not one request for each changed
        // tick. The ids are taken from the selection here, and whether they are the right ones is
        // checked separately below.
        QCOMPARE(takeRequests(),
            QStringList { QString(QStringLiteral("PUT ") + base()
                + QStringLiteral("product/%1/ {\"watchlist_ids\":").arg(upc)
                + idList(selection().checkedIds()) + u'}') });
        // Kept in a variable because both iterators have to come from the same list, and each call
        // of selection() makes a new one. The comparison uses sets, as the order of the ticked ids
        // is not part of the rule.
        const QList<qint64> checked = selection().checkedIds();
        QCOMPARE(QSet<qint64>(checked.begin(), checked.end()),
            QSet<qint64>(expected.begin(), expected.end()));
    }

    void addToWatchlistsFailures()
    {
        const QString upc = productOutside();
        session->server.on("GET", base() + "product/" + upc + u'/',
            FixtureResponse::json(R"({"detail":"No."})", 500));
        auto failing = own(new AddItemToWatchlistBloc(client, p, upc));
        failing->add(AddItemToWatchlistInitialized {});
        QTRY_COMPARE(errors.shown.size(), 1);
        // After a failed load the bloc is still in its initial state, so the dialog has no ticks
        // to show or save.
        QVERIFY(std::holds_alternative<AddItemToWatchlistInitial>(failing->state()));

        // A save refused by the back end is reported, not announced as saved, also when
        // the dialog has closed its holder meanwhile.
        session->server.on("GET", base() + "product/" + upc + u'/', FixtureResponse::json("[]"));
        session->server.on("PUT", base() + "product/" + upc + u'/',
            FixtureResponse::json(R"({"detail":"No."})", 400));
        auto bloc = own(new AddItemToWatchlistBloc(client, p, upc));
        bloc->add(AddItemToWatchlistInitialized {});
        QTRY_VERIFY(std::holds_alternative<AddItemToWatchlistLoaded>(bloc->state()));
        // The back end's empty array means that no watchlist is offered, so nothing is ticked.
        QCOMPARE(std::get<AddItemToWatchlistLoaded>(bloc->state()).watchlistSelection.checkedIds(),
            QList<qint64> {});
        // Attached before the holder is let go, as there is no pointer to the bloc afterwards.
        QSignalSpy saved(bloc.get(), &AddItemToWatchlistBloc::saved);
        bloc->add(AddItemToWatchlistSave {});
        // Released while the save is still running. The signal is expected all the same, so the
        // bloc has to live on until the answer is there.
        bloc.reset(); // the dialog has gone
        QTRY_COMPARE(saved.size(), 1);
        QCOMPARE(saved.first().first().toBool(), false);
        // One failure from the load at the start and one from the refused save.
        QCOMPARE(errors.shown.size(), 2);
    }
};

ZQV_GUILESS_TEST_MAIN(WatchlistHoldersTest)
#include "watchlist_holders_test.moc"
