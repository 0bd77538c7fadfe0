// The patient list following its search, over loopback HTTP against the sample world.
#include "core/blocs/holder_ptr.h"
#include "core/errors/error_services.h"
#include "features/patients/application/blocs/patients_list/patients_list_bloc.h"
#include "features/patients/data/api/patients_client.h"
#include "support/await_task.h"
#include "support/close_and_drain.h"
#include "support/patients_search_events.h"
#include "support/recording_error_handler.h"
#include "support/signed_in_world.h"
#include "support/test_main.h"

#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

using Events = QList<PatientsSearchEvent>;
using M = PatientFilterMode;
const QString listPath = QStringLiteral("/api/v1/patients/");

} // namespace

// Checks that the patient list reloads when its search changes, and only when the criterion really
// differs. The list's holder is given the search holder and the client; tests add events to either
// one, call settle, then compare the recorded queries, the collected states and the shown rows
// with the signed-in world. The states and errors are members reused by every test, so init
// empties them before the new holders are used.
class PatientsListBlocTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SignedInWorld> session;
    std::shared_ptr<PatientsClient> client;
    HolderPtr<PatientsSearchBloc> searchBloc;
    HolderPtr<PatientsListBloc> list;
    QList<PatientsListState> states;
    Subscription subscription;
    RecordingErrorHandler errors;

    QList<QByteArray> listQueries() const
    {
        // Only requests to the list's exact path count, in order of arrival. The queries are kept
        // in their encoded form, so a space appears as a plus sign.
        QList<QByteArray> queries;
        for (const RecordedRequest& r : session->server.requests())
            if (r.path == listPath)
                queries << r.rawQuery;
        return queries;
    }

    int loadingCount() const
    {
        // Counts over all states since init, so a test with several reloads sees the sum.
        return int(std::count_if(states.begin(), states.end(), [](const PatientsListState& s) {
            return std::holds_alternative<PatientsListLoading>(s);
        }));
    }

    /// Runs queued events, then waits for the answer of any request under way.
    void settle()
    {
        // Queued events have to run first: until they do, the list may still be loaded from the
        // previous round and the spin would end at once.
        QCoreApplication::processEvents();
        spinUntil([&] { return std::holds_alternative<PatientsListLoaded>(list->state()); });
        QCoreApplication::processEvents();
    }

    // std::get throws in any other state, so call this once the list has settled.
    const PatientsListLoaded& loaded() const { return std::get<PatientsListLoaded>(list->state()); }

    /// The rows the world answers to a request of the list.
    QList<PatientListModel> worldRows(const RecordedRequest& request) const
    {
        // Asks the session instead of the list's path on the server, so it works even while that
        // path's replies are held back.
        return fromJsonText<QList<PatientListModel>>(session->answer(request).body);
    }

    /// The ids of the signed-in clinician's patients in the world (of one status, when given).
    QList<qint64> ownPatients(const QString& status = {}) const
    {
        const qint64 clinician
            = sample::idOf(*session->world().accountByEmail(session->signIn.email));
        // Ids are kept in the world's order and later compared as lists, so the shown order is
        // checked along with the content.
        QList<qint64> ids;
        for (const auto& value : session->world().list("patients")) {
            const sample::json::object& patient = value.as_object();
            if (sample::optionalIdOf(patient, "doctor") == clinician
                && (status.isEmpty() || sample::textOf(patient, "analysis_status") == status))
                ids.append(sample::idOf(patient));
        }
        return ids;
    }

    static QList<qint64> idsOf(const QList<Patient>& patients)
    {
        QList<qint64> ids;
        for (const Patient& patient : patients)
            ids.append(std::visit([](const auto& record) { return record.id; }, patient));
        return ids;
    }

    static QList<Patient> patientsOf(const QList<PatientListModel>& rows)
    {
        // The range constructor turns each row into a Patient, so that whole lists can be compared
        // with the state.
        return QList<Patient>(rows.begin(), rows.end());
    }

private Q_SLOTS:
    void init()
    {
        session = std::make_unique<SignedInWorld>();
        QVERIFY(session->ok());
        // The services are given the address of the recording handler, so they are set before any
        // holder can report a failure.
        provideFailureServices({ &errors, nullptr });
        errors.shown.clear();
        client = std::make_shared<PatientsClientImpl>(&session->http);
        searchBloc = own(new PatientsSearchBloc());
        list = own(new PatientsListBloc(client, searchBloc.get()));
        states.clear();
        // Subscribed before the first event, so every loading state of the test is collected.
        subscription = list->listen([this](const PatientsListState& s) { states << s; });
    }

    void cleanup()
    {
        // The listener writes into states, so it is removed before the holders are closed. The
        // services and the session are let go only after closing has drained, as work still under
        // way may use them.
        subscription = {};
        closeAndDrain(list, searchBloc);
        provideFailureServices({});
        session.reset();
    }

    void searchStatesAndTheirRequests_data()
    {
        QTest::addColumn<Events>("events");
        // The list's requests after the first load ("search=").
        QTest::addColumn<QList<QByteArray>>("queries");

        QTest::newRow("nothing more") << Events {} << QList<QByteArray> {};
        // Changing the mode alone leaves the criterion as it was, so no request is made.
        QTest::newRow("a mode change with nothing set")
            << Events { mode(M::disease) } << QList<QByteArray> {};
        // Choosing another mode drops the disease: the query goes from "search=&diseases=5" back
        // to "search=".
        QTest::newRow("a disease, then the status chip")
            << Events { mode(M::disease), PatientsSearchDiseaseSelected { 5 }, mode(M::status) }
            << QList<QByteArray> { "search=&diseases=5", "search=" };
        QTest::newRow("a status as its wire string")
            << Events { mode(M::status), PatientsSearchStatusSelected { AnalysisStatus::building } }
            << QList<QByteArray> { "search=&statuses=Building+Digital+Twin" };
        QTest::newRow("a drug") << Events { mode(M::drug), PatientsSearchDrugSelected { 3 } }
                                << QList<QByteArray> { "search=&drugsv2=3" };
        // The second "lee" equals the criterion already in force and causes no request.
        QTest::newRow("the same name twice")
            << Events { search("lee"), search("lee") } << QList<QByteArray> { "search=lee" };
        QTest::newRow("a name, then clear") << Events { search("lee"), PatientsSearchClear {} }
                                            << QList<QByteArray> { "search=lee", "search=" };
        QTest::newRow("leaving the empty name field")
            << Events { search("") } << QList<QByteArray> {};
        QTest::newRow("clear with nothing set")
            << Events { PatientsSearchClear {} } << QList<QByteArray> {};
        QTest::newRow("a name, then another mode") << Events { search("lee"), mode(M::drug) }
                                                   << QList<QByteArray> { "search=lee", "search=" };
    }

    void searchStatesAndTheirRequests()
    {
        QFETCH(Events, events);
        QFETCH(QList<QByteArray>, queries);

        list->add(PatientsListRefreshRequested {});
        settle();
        for (const PatientsSearchEvent& event : events) {
            searchBloc->add(event);
            // Settling after each event lets its request finish before the next change, so the
            // queries line up one for each change.
            settle();
        }
        QCOMPARE(listQueries(), QList<QByteArray> { "search=" } + queries);
        // One loading state for each request and none without one: a disease followed by the
        // status chip gives two queries and, with the first load, three loading states.
        QCOMPARE(loadingCount(), 1 + queries.size());
        QVERIFY(errors.shown.isEmpty());
    }

    void theListShowsTheAnswerForTheCriterion()
    {
        list->add(PatientsListRefreshRequested {});
        settle();
        // The rows are checked twice, against the answer to the last request and against the
        // world's own data, so a filter that the server ignored would be noticed.
        QCOMPARE(loaded().patients, patientsOf(worldRows(session->server.requests().last())));
        QCOMPARE(idsOf(loaded().patients), ownPatients());
        QCOMPARE(loaded().viewType, PatientsListViewType::list);
        QCOMPARE(list->rows()->count(), ownPatients().size());

        searchBloc->add(mode(M::status));
        searchBloc->add(PatientsSearchStatusSelected { AnalysisStatus::completed });
        settle();
        const QList<qint64> completed = ownPatients(QStringLiteral("Completed"));
        // The completed patients have to be some but not all; otherwise an unfiltered list could
        // pass.
        QVERIFY(!completed.isEmpty() && completed.size() < ownPatients().size());
        QCOMPARE(loaded().patients, patientsOf(worldRows(session->server.requests().last())));
        QCOMPARE(idsOf(loaded().patients), completed);
        QCOMPARE(list->rows()->count(), completed.size());
        QCOMPARE(list->rows()->get(0).toMap().value("statusString"), QVariant("Completed"));
    }

    void theViewTypeSurvivesARefresh()
    {
        list->add(PatientsListRefreshRequested {});
        settle();
        list->add(PatientsListChangeView { PatientsListViewType::grid });
        // Read straight after add with no events run in between, so the change of view has to take
        // effect within the call.
        QCOMPARE(list->viewType(), QStringLiteral("grid"));
        QCOMPARE(loaded().patients.size(), ownPatients().size());

        list->add(PatientsListRefreshRequested {});
        QCOMPARE(list->stateCase(), QStringLiteral("loading"));
        // The loading state has to carry the view type too, or it would be lost before the new
        // rows arrive.
        QCOMPARE(list->viewType(), QStringLiteral("grid"));
        settle();
        QCOMPARE(loaded().viewType, PatientsListViewType::grid);
    }

    void anAnswerWithTheSameRowsChangesNoRow()
    {
        list->add(PatientsListRefreshRequested {});
        settle();
        // The spies are attached after the first load, whose insertions are expected and must not
        // be counted.
        QSignalSpy removed(list->rows(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(list->rows(), &QAbstractItemModel::rowsInserted);
        list->add(PatientsListRefreshRequested {});
        settle();
        QCOMPARE(removed.size(), 0);
        QCOMPARE(inserted.size(), 0);
    }

    void aFailureShowsTheErrorAndAnEmptyList()
    {
        // A failed load still ends in the loaded state, with no patients, which is why settle
        // returns here.
        session->server.on(
            "GET", listPath, FixtureResponse::json(R"({"detail":"The list is resting."})", 500));
        list->add(PatientsListRefreshRequested {});
        settle();
        QVERIFY(loaded().patients.isEmpty());
        QCOMPARE(errors.shown.size(), 1);
        QCOMPARE(errors.shown.first().messages, QStringList { "The list is resting." });
        // The failure belongs to the list alone and leaves the search untouched.
        QCOMPARE(searchBloc->state(), PatientsSearchState {});
    }

    void anOlderAnswerArrivingLateIsDropped()
    {
        QList<std::pair<RecordedRequest, FixtureReply>> held;
        session->server.onDeferred(
            "GET", listPath, [&](const RecordedRequest& r, FixtureReply reply) {
                // Replies are stored in order of arrival: index 0 is the first load, index 1 the
                // search by name.
                held.append({ r, reply });
            });
        // A name that finds some of the clinician's patients: the first one's.
        const QByteArray name
            = sample::textOf(*session->world().find("patients", ownPatients().first()), "last_name")
                  .toUtf8();
        list->add(PatientsListRefreshRequested {});
        // The first request has to be held before the name is entered, so that it is surely the
        // older one.
        spinUntil([&] { return held.size() == 1; });
        searchBloc->add(search(name.constData()));
        spinUntil([&] { return held.size() == 2; });

        const QList<PatientListModel> found = worldRows(held[1].first);
        QVERIFY(!found.isEmpty());
        // The name must match fewer patients than the full list has, so that the two answers
        // differ and showing the older one would be seen.
        QVERIFY(found.size() < ownPatients().size());
        held[1].second.send(session->answer(held[1].first));
        // Returns once the newer answer is shown; the older reply goes out after that.
        settle();
        held[0].second.send(session->answer(held[0].first));
        // The first answer arrives too; give it every chance to be shown.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // A dropped answer leaves no sign to wait for, so time is all that can be given before the
        // rows are compared.
        QTest::qWait(50);
        QCOMPARE(loaded().patients, patientsOf(found));
    }

    void closingEndsTheFollowing()
    {
        // Only the list is closed; the search stays open to take the event below. Cleanup closes
        // the list once more, so closing has to accept a holder that is already closed.
        closeAndDrain(list);
        searchBloc->add(search("lee"));
        QCoreApplication::processEvents();
        QTest::qWait(20);
        // This test never asks for a first load, so the log must hold no list request at all.
        QVERIFY(listQueries().isEmpty());
    }
};

ZQV_TEST_MAIN(PatientsListBlocTest)
#include "patients_list_bloc_test.moc"
