/*
 * Runs the departments client against the sample world's back end, signed in as a manager, and
 * compares its results with what the world itself holds. The helpers read the expected rows from a
 * SampleWorld, so the tests keep no copy of the catalogue. One table pins the request and result
 * of each call, and a longer test follows moves through several calls and checks the list after
 * each. The remaining tests cover refused requests, answers set in place of the world's, and the
 * request body as a value.
 */
#include "core/errors/future_extensions.h"
#include "features/departments/data/api/departments_client.h"
#include "support/await_task.h"
#include "support/signed_in_world.h"
#include "support/test_main.h"

#include <QTest>

using namespace zqv;
using namespace zqv::test;

using Call = ClientCall<DepartmentsClient>;
// Lets a Call be a column of a data table, which Qt Test stores through its metatype. The macro
// has to stand at global scope, so it comes before the unnamed namespace.
Q_DECLARE_METATYPE(Call)

namespace {

// Wraps a lambda as a Call of this client. A Call yields its result as text, so calls that return
// a list and calls that return nothing fit in one table.
template <class F> Call call(F f)
{
    return clientCall<DepartmentsClient>(f);
}

// Keeps the order, since the moves are checked for where a disease ends up and not just for
// whether it is there.
QList<qint64> idsOf(const QList<DiseaseListModel>& diseases)
{
    QList<qint64> ids;
    for (const DiseaseListModel& d : diseases)
        ids.append(d.id);
    return ids;
}

// The id has to be in the world's catalogue: what find() returns is dereferenced here.
DiseaseListModel rowOf(const sample::SampleWorld& world, qint64 diseaseId)
{
    return { diseaseId, sample::textOf(*world.find("diseases", diseaseId), "name") };
}

/// The diseases the world's department shows as active, in its order.
QList<DiseaseListModel> activeOf(const sample::SampleWorld& world, qint64 department)
{
    // The department stores ids alone, so each name is looked up in the catalogue. The stored
    // order is kept, and getActiveDisease() is expected to return the same.
    QList<DiseaseListModel> rows;
    for (const auto& id : world.find("departments", department)->at("active").as_array())
        rows.append(rowOf(world, id.to_number<qint64>()));
    return rows;
}

/// Every disease of the world's catalogue that belongs to the department.
QList<DiseaseListModel> offeredOf(const sample::SampleWorld& world, qint64 department)
{
    // Walks the catalogue and not the department, so the rows come in the catalogue's order
    // whether they are active or not.
    QList<DiseaseListModel> rows;
    for (const auto& disease : world.list("diseases"))
        if (sample::idOf(disease.as_object(), "department") == department)
            rows.append(rowOf(world, sample::idOf(disease.as_object())));
    return rows;
}

// Writes the expected body by hand, independent of the model's own JSON: 4 and 9 give
// {"disease":[4,9]}, no ids give {"disease":[]}.
QByteArray bulkBody(const QList<qint64>& ids)
{
    QStringList texts;
    for (const qint64 id : ids)
        texts.append(QString::number(id));
    return QStringLiteral(R"({"disease":[%1]})").arg(texts.join(u',')).toUtf8();
}

} // namespace

class DepartmentsClientTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SignedInWorld> session;
    // Works through the session's http, so it is declared after the session and let go before it.
    std::unique_ptr<DepartmentsClient> client;

private Q_SLOTS:
    void init()
    {
        // The manager keeps the departments' diseases.
        session = std::make_unique<SignedInWorld>(QStringLiteral("Manager"));
        // When the sign-in fails, init() returns here without a client and Qt Test does not run
        // the test function.
        QVERIFY(session->ok());
        client = std::make_unique<DepartmentsClientImpl>(&session->http);
    }

    void cleanup()
    {
        // The client holds a pointer into the session, so it goes first.
        client.reset();
        session.reset();
    }

    void endpointsOnTheWire_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("result");

        // Qt Test calls this function before init(), when the row's session does not exist yet.
        // The expected values therefore come from a fresh world, taken to hold the same data as
        // the session's.
        const sample::SampleWorld world;
        // Two diseases of the department, sent in the reverse of the catalogue's order.
        const QList<qint64> two { offeredOf(world, 2).last().id, offeredOf(world, 2).first().id };
        // The doubled slash of each endpoint reaches the back end as one.
        QTest::newRow("getActiveDisease")
            << call([](DepartmentsClient& c) { return c.getActiveDisease(2); }) << QByteArray("GET")
            << "/api/v1/departments/2/" << QByteArray() << textOf(activeOf(world, 2));
        QTest::newRow("getAllDisease")
            << call([](DepartmentsClient& c) { return c.getAllDisease(2); }) << QByteArray("GET")
            << "/api/v1/departments/2/all/" << QByteArray() << textOf(offeredOf(world, 2));
        // A client that sorted the ids would fail here, as the body is compared with them in
        // reverse. A bulk call has no result, which reads as an empty text.
        QTest::newRow("bulkPutDisease, ids in the order given")
            << call([two](DepartmentsClient& c) { return c.bulkPutDisease(2, { two }); })
            << QByteArray("PUT") << "/api/v1/departments/2/disease/bulk/" << bulkBody(two)
            << QString();
        // An empty choice is still sent, with the key and an empty list, and is not dropped or
        // sent as "{}".
        QTest::newRow("bulkPutDisease, none")
            << call([](DepartmentsClient& c) { return c.bulkPutDisease(2, {}); })
            << QByteArray("PUT") << "/api/v1/departments/2/disease/bulk/"
            << QByteArray(R"({"disease":[]})") << QString();
        // A DELETE with a body of its own sends that body, not "{}".
        QTest::newRow("bilkDeleteDisease")
            << call([two](DepartmentsClient& c) { return c.bilkDeleteDisease(2, { two }); })
            << QByteArray("DELETE") << "/api/v1/departments/2/disease/bulk/" << bulkBody(two)
            << QString();
    }

    void endpointsOnTheWire()
    {
        QFETCH(Call, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, result);

        // The call has to finish before the request is compared, as awaiting it is what runs it to
        // its end.
        QCOMPARE(awaitTask(call(*client)), result);
        compareOnlyRequest(*session, method, path, QByteArray(), body);
    }

    void movesChangeTheDepartment()
    {
        // The starting list is read through the client and checked against the world, so the later
        // steps can be worked out from it.
        const QList<DiseaseListModel> before = awaitTask(client->getActiveDisease(1));
        QCOMPARE(before, activeOf(session->world(), 1));
        // The steps below take the first active disease and the one at index 1.
        QVERIFY(before.size() >= 2);
        const QList<DiseaseListModel> offered = awaitTask(client->getAllDisease(1));
        // The offered diseases that are not active. At least one is needed: with the first active
        // one added further down, the indexes 0 and 1 both exist.
        QList<qint64> inactive;
        for (const DiseaseListModel& d : offered) {
            if (!before.contains(d))
                inactive.append(d.id);
        }
        QVERIFY(!inactive.isEmpty());

        // Made inactive: the first active one leaves the list, the others keep their order.
        awaitTask(client->bilkDeleteDisease(1, { { before.first().id } }));
        QCOMPARE(idsOf(awaitTask(client->getActiveDisease(1))), idsOf(before).mid(1));
        // Now inactive as well, so it joins the ones to choose from, at the end.
        inactive.append(before.first().id);

        // Made active: appended in the order sent, a disease already active is not doubled.
        const QList<qint64> moved { inactive.at(1), inactive.at(0), before.at(1).id };
        // `moved` holds two inactive diseases and one that is active already. The third must keep
        // its place and not appear again at the end.
        awaitTask(client->bulkPutDisease(1, { moved }));
        QCOMPARE(idsOf(awaitTask(client->getActiveDisease(1))),
            idsOf(before).mid(1) + (QList<qint64> { inactive.at(1), inactive.at(0) }));

        // With a,b,c active at first and x,y as inactive 0 and 1, the list is now b,c,y,x. Taking
        // away x and b leaves c,y: the first list from index 2 on, then inactive 1.
        awaitTask(client->bilkDeleteDisease(1, { { inactive.at(0), before.at(1).id } }));
        QList<qint64> expected = idsOf(before).mid(2);
        expected.append(inactive.at(1));
        QCOMPARE(idsOf(awaitTask(client->getActiveDisease(1))), expected);
        // Read from the world too, so the moves are known to be stored and not just echoed by the
        // answers.
        QCOMPARE(idsOf(activeOf(session->world(), 1)), expected);
        // The offer does not change with the moves, and other departments keep theirs.
        QCOMPARE(awaitTask(client->getAllDisease(1)), offered);
        // The session's world has been changed by now, so department 3 is compared with a fresh
        // one.
        QCOMPARE(awaitTask(client->getActiveDisease(3)), activeOf(sample::SampleWorld(), 3));
    }

    void refusedRequestsFail_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("code");
        QTest::newRow("unknown department")
            << call([](DepartmentsClient& c) { return c.getActiveDisease(99); }) << "404";
        QTest::newRow("unknown department's offer")
            << call([](DepartmentsClient& c) { return c.getAllDisease(0); }) << "404";
        // Disease 1 travels with the id from outside the catalogue, and the one bad id refuses the
        // call.
        QTest::newRow("disease outside the catalogue") << call([](DepartmentsClient& c) {
            return c.bulkPutDisease(1, { { 1, qint64(sample::SampleWorld().newId()) } });
        }) << "400";
    }

    void refusedRequestsFail()
    {
        QFETCH(Call, call);
        QFETCH(QString, code);
        // Taken before the call and compared after it: a refused request must leave department 1's
        // active list as it was.
        const QList<DiseaseListModel> before = activeOf(session->world(), 1);
        // Turns the failure into a value, so its code can be read without catching an exception
        // here.
        const Result<QString> result = awaitTask(catchFailure(call(*client), false));
        QVERIFY(!result.has_value());
        // A failure without a code becomes an empty text, which differs from the expected "404" or
        // "400" and fails the comparison.
        QCOMPARE(result.error().code.value_or(QString()), code);
        QCOMPARE(activeOf(session->world(), 1), before);
    }

    void answersOfTheWrongShapeFail_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("object") << QByteArray(R"({"results":[]})");
        // The first row is complete: one bad row fails the whole answer and is not skipped.
        QTest::newRow("row without a name") << QByteArray(R"([{"id":1,"name":"A"},{"id":2}])");
        QTest::newRow("row id as text") << QByteArray(R"([{"id":"1","name":"A"}])");
        QTest::newRow("row not an object") << QByteArray("[1]");
        QTest::newRow("empty body") << QByteArray();
    }

    void answersOfTheWrongShapeFail()
    {
        QFETCH(QByteArray, answer);
        // These answers replace the world's for both lists, as each has to refuse the same shapes.
        session->server.on("GET", "/api/v1/departments/2/", FixtureResponse::json(answer));
        session->server.on("GET", "/api/v1/departments/2/all/", FixtureResponse::json(answer));
        QVERIFY_THROWS_EXCEPTION(DecodingError, awaitTask(client->getActiveDisease(2)));
        QVERIFY_THROWS_EXCEPTION(DecodingError, awaitTask(client->getAllDisease(2)));
    }

    void bulkAnswersAreNotRead()
    {
        // Neither body is JSON. Nothing is compared afterwards: an exception out of one of the two
        // awaits is what would fail this test.
        session->server.on(
            "PUT", "/api/v1/departments/2/disease/bulk/", FixtureResponse::text("ok"));
        session->server.on(
            "DELETE", "/api/v1/departments/2/disease/bulk/", FixtureResponse::json("not json"));
        awaitTask(client->bulkPutDisease(2, { { 1 } }));
        awaitTask(client->bilkDeleteDisease(2, { { 1 } }));
    }

    void bulkBodyIsAValue()
    {
        // The order of the ids is part of the value: 4,9 and 9,4 are different bodies, as the back
        // end appends in the order sent.
        const BulkDiseasesModel body { { 4, 9 } };
        QCOMPARE(body, (BulkDiseasesModel { { 4, 9 } }));
        QVERIFY(body != (BulkDiseasesModel { { 9, 4 } }));
        QCOMPARE(textOf(body), QStringLiteral("BulkDiseasesModel(disease: [4, 9])"));
        QCOMPARE(toJsonText(body), QByteArray(R"({"disease":[4,9]})"));
    }
};

ZQV_GUILESS_TEST_MAIN(DepartmentsClientTest)
#include "departments_client_test.moc"
