// The department's two panes against a loopback back end: what a load shows for the answers
// it gets, what a move sends and how the panes change once the back end has taken it.
#include "core/blocs/holder_ptr.h"
#include "features/departments/application/blocs/department_management/department_management_bloc.h"
#include "features/departments/data/api/departments_client.h"
#include "support/loopback_client.h"
#include "support/test_main.h"

#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

// The three paths below spell this 3 out, so a different department has to be changed in them as
// well.
constexpr qint64 department = 3;
const QString allPath = QStringLiteral("/api/v1/departments/3/all/");
const QString activePath = QStringLiteral("/api/v1/departments/3/");
const QString bulkPath = QStringLiteral("/api/v1/departments/3/disease/bulk/");

/// "1a,2b" → the diseases 1 "a" and 2 "b"; as the back end lists them, in JSON.
QByteArray listJson(const QString& diseases)
{
    // The last letter is the name and the digits before it the id: "12b" gives
    // {"id":12,"name":"b"}. Skipping empty parts makes an empty notation the list "[]" and not a
    // row without id and name.
    QStringList rows;
    for (const QString& d : diseases.split(u',', Qt::SkipEmptyParts))
        rows << QStringLiteral(R"({"id":%1,"name":"%2"})").arg(d.left(d.size() - 1), d.right(1));
    return ('[' + rows.join(u',') + ']').toUtf8();
}

/// The same notation for a list of the state.
QString compactText(const QList<DiseaseListModel>& diseases)
{
    // Id and name are joined with nothing between them, so the text can be compared directly with
    // a notation, order and repeats included.
    QStringList parts;
    for (const DiseaseListModel& d : diseases)
        parts << QString::number(d.id) + d.name;
    return parts.join(u',');
}

// Reads the notation into the models a move event carries. "9i,4d" becomes the ids 9 and 4 in that
// order, which is the order the body of the bulk call is checked for.
QList<DiseaseListModel> diseases(const QString& notation)
{
    QList<DiseaseListModel> list;
    for (const QString& d : notation.split(u',', Qt::SkipEmptyParts))
        list.append({ d.left(d.size() - 1).toLongLong(), d.right(1) });
    return list;
}

// The back end's answer to a load as a data row writes it. "fails" is caught before the notation
// is read, since listJson() would take it for a row named "s"; an empty notation is a successful
// empty list.
FixtureResponse answerOf(const QString& notation)
{
    return notation == QLatin1String("fails") ? FixtureResponse::json(R"({"detail":"down"})", 500)
                                              : FixtureResponse::json(listJson(notation));
}

} // namespace

// init() gives each test its own server, client and record of shown errors, so request counts and
// shown errors start from nothing.
class DepartmentManagementBlocTest : public QObject {
    Q_OBJECT

    std::unique_ptr<LoopbackClient<DepartmentsClient, DepartmentsClientImpl>> loopback;

    // A bloc that has loaded the two lists. The answers are registered before the load is
    // requested, so that they are there when its requests come in.
    HolderPtr<DepartmentManagementBloc> loadedBloc(const QString& all, const QString& active)
    {
        loopback->server.on("GET", allPath, answerOf(all));
        loopback->server.on("GET", activePath, answerOf(active));
        auto bloc = own(new DepartmentManagementBloc(department, loopback->client));
        bloc->add(DepartmentManagementLoadRequested {});
        // QTRY_VERIFY leaves a failed check with a bare return, which a function with a result
        // cannot hold, hence the lambda. A timeout leaves just the lambda: the failure is recorded
        // and the bloc is returned in the state it has.
        [&] { QTRY_VERIFY(std::holds_alternative<DepartmentManagementLoaded>(bloc->state())); }();
        return bloc;
    }

    // std::get throws in a state other than loaded, so this belongs after loadedBloc(). The tests
    // call it again in each comparison, which lets QTRY_COMPARE see a state that arrives later.
    static const DepartmentManagementLoaded& loaded(const DepartmentManagementBloc& bloc)
    {
        return std::get<DepartmentManagementLoaded>(bloc.state());
    }

private Q_SLOTS:
    void init()
    {
        loopback = std::make_unique<LoopbackClient<DepartmentsClient, DepartmentsClientImpl>>();
        QVERIFY(loopback->start());
    }

    // A test's bloc is a local variable and is gone by now, so the client it was given outlives
    // it.
    void cleanup() { loopback.reset(); }

    // `all` and `active` are the two answers, `actives` and `available` the right and the left
    // pane expected from them.
    void aLoadFillsThePanes_data()
    {
        QTest::addColumn<QString>("all");
        QTest::addColumn<QString>("active");
        QTest::addColumn<QString>("actives");
        QTest::addColumn<QString>("available");
        QTest::addColumn<int>("errorsShown");
        QTest::newRow("active ones only on the right") << "1a,2b,3c"
                                                       << "2b"
                                                       << "2b"
                                                       << "1a,3c" << 0;
        // The right pane follows the active list alone: 5e is shown although the full list does
        // not know it.
        QTest::newRow("an active one missing from all") << "1a"
                                                        << "5e"
                                                        << "5e"
                                                        << "1a" << 0;
        // The left pane is the full list without repeats and without the active ones: 1a,1a,2b
        // less 2b leaves a single 1a.
        QTest::newRow("repeats count once") << "1a,1a,2b"
                                            << "2b,2b"
                                            << "2b"
                                            << "1a" << 0;
        // A failed request counts as an empty list and shows one error. The bloc still reaches the
        // loaded state, so the list that did arrive is shown.
        QTest::newRow("actives fail: all on the left") << "1a,2b"
                                                       << "fails"
                                                       << ""
                                                       << "1a,2b" << 1;
        QTest::newRow("all fails: actives on the right") << "fails"
                                                         << "2b"
                                                         << "2b"
                                                         << "" << 1;
    }

    void aLoadFillsThePanes()
    {
        QFETCH(QString, all);
        QFETCH(QString, active);
        QFETCH(QString, actives);
        QFETCH(QString, available);
        QFETCH(int, errorsShown);
        const auto bloc = loadedBloc(all, active);
        QCOMPARE(compactText(loaded(*bloc).actives), actives);
        QCOMPARE(compactText(loaded(*bloc).available), available);
        QCOMPARE(loopback->errors.shown.size(), errorsShown);
        // All first, then the active ones.
        QCOMPARE(loopback->server.requests().size(), 2);
        QCOMPARE(loopback->server.requests().at(0).path, allPath);
        QCOMPARE(loopback->server.requests().at(1).path, activePath);
    }

    // Each move is one bulk call with the ids in the order the chooser passed them; the
    // diseases change panes when it succeeds, one that is not among all included.
    void movesAreSavedThenShown()
    {
        // Starts with 4d,9i,1a on the left and 5e on the right. 5e is not in the full list, which
        // makes its later move to the left the special case.
        const auto bloc = loadedBloc("4d,9i,1a", "5e");
        loopback->server.on("PUT", bulkPath, FixtureResponse::json("{}"));
        loopback->server.on("DELETE", bulkPath, FixtureResponse::json("{}"));

        // The ids go in the opposite order to the pane's, so a request or a pane that kept the old
        // order would show. The moved ones are appended: 5e, then 9i,4d.
        bloc->add(DepartmentManagementMadeActive { diseases("9i,4d") });
        QTRY_COMPARE(compactText(loaded(*bloc).actives), QStringLiteral("5e,9i,4d"));
        // Both panes belong to one state, so once the wait above has seen the new right pane the
        // left one needs no wait.
        QCOMPARE(compactText(loaded(*bloc).available), QStringLiteral("1a"));
        const RecordedRequest put = loopback->server.requests().last();
        QCOMPARE(put.method, QByteArray("PUT"));
        QCOMPARE(put.body, QByteArray(R"({"disease":[9,4]})"));

        // 5e,9i,4d less 5e,4d leaves 9i. The two are appended to the left after 1a, so 4d does not
        // return to its first place.
        bloc->add(DepartmentManagementMadeInactive { diseases("5e,4d") });
        QTRY_COMPARE(compactText(loaded(*bloc).actives), QStringLiteral("9i"));
        QCOMPARE(compactText(loaded(*bloc).available), QStringLiteral("1a,5e,4d"));
        const RecordedRequest remove = loopback->server.requests().last();
        QCOMPARE(remove.method, QByteArray("DELETE"));
        QCOMPARE(remove.path, bulkPath);
        QCOMPARE(remove.body, QByteArray(R"({"disease":[5,4]})"));
        // The full list stays as the load answered it: the moves neither reorder it nor add 5e to
        // it.
        QCOMPARE(compactText(loaded(*bloc).all), QStringLiteral("4d,9i,1a"));
        QVERIFY(loopback->errors.shown.isEmpty());
    }

    void aRefusedMoveChangesNothing()
    {
        const auto bloc = loadedBloc("1a,2b", "");
        // A copy of the whole state, so the comparison at the end covers the panes and the full
        // list together.
        const DepartmentManagementState before = bloc->state();
        loopback->server.on("PUT", bulkPath, FixtureResponse::json(R"({"detail":"no"})", 400));
        bloc->add(DepartmentManagementMadeActive { diseases("1a") });
        // Nothing in the state changes, so the shown error is what tells that the answer has come.
        // Comparing the states without this wait could pass before the refusal arrived.
        QTRY_COMPARE(loopback->errors.shown.size(), 1);
        QCOMPARE(bloc->state(), before);
    }

    // A second move sent while the first one's request runs: each answer is applied to the
    // panes as they are when it arrives, so both show.
    void overlappingMovesBothTakeEffect()
    {
        const auto bloc = loadedBloc("1a,2b,3c", "");
        // Keeps the replies unanswered, in the order the requests arrived, so the test decides
        // which one ends first.
        QList<FixtureReply> held;
        loopback->server.onDeferred("PUT", bulkPath,
            [&](const RecordedRequest&, FixtureReply reply) { held.append(std::move(reply)); });
        bloc->add(DepartmentManagementMadeActive { diseases("1a") });
        bloc->add(DepartmentManagementMadeActive { diseases("3c") });
        // Both requests are open at once: the second move does not wait for the first one's
        // answer.
        QTRY_COMPARE(held.size(), 2);
        // The later move is answered first, so the right pane is 3c and then 3c,1a, in the order
        // of the answers. Were the first move applied to the panes as they were when it was sent,
        // 3c would be lost again.
        held.at(1).send(FixtureResponse::json("{}"));
        QTRY_COMPARE(compactText(loaded(*bloc).actives), QStringLiteral("3c"));
        held.at(0).send(FixtureResponse::json("{}"));
        QTRY_COMPARE(compactText(loaded(*bloc).actives), QStringLiteral("3c,1a"));
        QCOMPARE(compactText(loaded(*bloc).available), QStringLiteral("2b"));
    }

    void movesBeforeTheLoadSendNothing()
    {
        // Made without loadedBloc(), so no load is requested and there are no panes to move a
        // disease between.
        const auto bloc = own(new DepartmentManagementBloc(department, loopback->client));
        bloc->add(DepartmentManagementMadeActive { diseases("1a") });
        bloc->add(DepartmentManagementMadeInactive { diseases("1a") });
        QVERIFY(loopback->server.requests().isEmpty());
        QVERIFY(std::holds_alternative<DepartmentManagementInitial>(bloc->state()));
    }
};

ZQV_GUILESS_TEST_MAIN(DepartmentManagementBlocTest)
#include "department_management_bloc_test.moc"
