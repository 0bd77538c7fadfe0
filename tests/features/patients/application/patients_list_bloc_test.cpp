// The patient list following its search, over loopback HTTP against the sample back end.
#include "core/blocs/holder_ptr.h"
#include "core/errors/error_services.h"
#include "features/patients/application/blocs/patients_list/patients_list_bloc.h"
#include "features/patients/data/api/patients_client.h"
#include "support/accounts_harness.h"
#include "support/await_task.h"
#include "support/backend_answers.h"
#include "support/close_and_drain.h"
#include "support/patients_search_events.h"
#include "support/signed_in_backend.h"
#include "support/test_main.h"

#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

using Events = QList<PatientsSearchEvent>;
using M = PatientFilterMode;
const QString listPath = QStringLiteral("/api/v1/patients/");

} // namespace

class PatientsListBlocTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SignedInBackend> session;
    std::shared_ptr<PatientsClient> client;
    HolderPtr<PatientsSearchBloc> searchBloc;
    HolderPtr<PatientsListBloc> list;
    QList<PatientsListState> states;
    Subscription subscription;
    RecordingErrorHandler errors;

    QList<QByteArray> listQueries() const
    {
        QList<QByteArray> queries;
        for (const RecordedRequest& r : session->server.requests())
            if (r.path == listPath)
                queries << r.rawQuery;
        return queries;
    }

    int loadingCount() const
    {
        return int(std::count_if(states.begin(), states.end(), [](const PatientsListState& s) {
            return std::holds_alternative<PatientsListLoading>(s);
        }));
    }

    /// Runs queued events, then waits for the answer of any request under way.
    void settle()
    {
        QCoreApplication::processEvents();
        spinUntil([&] { return std::holds_alternative<PatientsListLoaded>(list->state()); });
        QCoreApplication::processEvents();
    }

    const PatientsListLoaded& loaded() const { return std::get<PatientsListLoaded>(list->state()); }

    QList<PatientListModel> expectedRows(const PatientFilter& filter) const
    {
        return session->backend.patients().patientRows(filter);
    }

    static QList<Patient> patientsOf(const QList<PatientListModel>& rows)
    {
        return QList<Patient>(rows.begin(), rows.end());
    }

private Q_SLOTS:
    void init()
    {
        session = std::make_unique<SignedInBackend>();
        QVERIFY(session->ok());
        provideFailureServices({ &errors, nullptr });
        errors.shown.clear();
        client = std::make_shared<PatientsClientImpl>(&session->http);
        searchBloc = own(new PatientsSearchBloc());
        list = own(new PatientsListBloc(client, searchBloc.get()));
        states.clear();
        subscription = list->listen([this](const PatientsListState& s) { states << s; });
    }

    void cleanup()
    {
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
        QTest::newRow("a mode change with nothing set")
            << Events { mode(M::disease) } << QList<QByteArray> {};
        QTest::newRow("a disease, then the status chip")
            << Events { mode(M::disease), PatientsSearchDiseaseSelected { 5 }, mode(M::status) }
            << QList<QByteArray> { "search=&diseases=5", "search=" };
        QTest::newRow("a status as its wire string")
            << Events { mode(M::status), PatientsSearchStatusSelected { AnalysisStatus::building } }
            << QList<QByteArray> { "search=&statuses=Building+Digital+Twin" };
        QTest::newRow("a drug") << Events { mode(M::drug), PatientsSearchDrugSelected { 3 } }
                                << QList<QByteArray> { "search=&drugsv2=3" };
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
            settle();
        }
        QCOMPARE(listQueries(), QList<QByteArray> { "search=" } + queries);
        QCOMPARE(loadingCount(), 1 + queries.size());
        QVERIFY(errors.shown.isEmpty());
    }

    void theListShowsTheAnswerForTheCriterion()
    {
        list->add(PatientsListRefreshRequested {});
        settle();
        QCOMPARE(loaded().patients, patientsOf(expectedRows({})));
        QCOMPARE(loaded().viewType, PatientsListViewType::list);
        QCOMPARE(list->rows()->count(), PatientsBackend::patientCount);

        searchBloc->add(mode(M::status));
        searchBloc->add(PatientsSearchStatusSelected { AnalysisStatus::completed });
        settle();
        const auto completed = expectedRows({ .statuses = { QStringLiteral("Completed") } });
        QVERIFY(!completed.isEmpty());
        QCOMPARE(loaded().patients, patientsOf(completed));
        QCOMPARE(list->rows()->count(), completed.size());
        QCOMPARE(list->rows()->get(0).toMap().value("statusString"), QVariant("Completed"));
    }

    void theViewTypeSurvivesARefresh()
    {
        list->add(PatientsListRefreshRequested {});
        settle();
        list->add(PatientsListChangeView { PatientsListViewType::grid });
        QCOMPARE(list->viewType(), QStringLiteral("grid"));
        QCOMPARE(loaded().patients.size(), PatientsBackend::patientCount);

        list->add(PatientsListRefreshRequested {});
        QCOMPARE(list->stateCase(), QStringLiteral("loading"));
        QCOMPARE(list->viewType(), QStringLiteral("grid"));
        settle();
        QCOMPARE(loaded().viewType, PatientsListViewType::grid);
    }

    void anAnswerWithTheSameRowsChangesNoRow()
    {
        list->add(PatientsListRefreshRequested {});
        settle();
        QSignalSpy removed(list->rows(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(list->rows(), &QAbstractItemModel::rowsInserted);
        list->add(PatientsListRefreshRequested {});
        settle();
        QCOMPARE(removed.size(), 0);
        QCOMPARE(inserted.size(), 0);
    }

    void aFailureShowsTheErrorAndAnEmptyList()
    {
        session->server.on(
            "GET", listPath, FixtureResponse::json(R"({"detail":"The list is resting."})", 500));
        list->add(PatientsListRefreshRequested {});
        settle();
        QVERIFY(loaded().patients.isEmpty());
        QCOMPARE(errors.shown.size(), 1);
        QCOMPARE(errors.shown.first().messages, QStringList { "The list is resting." });
        QCOMPARE(searchBloc->state(), PatientsSearchState {});
    }

    void anOlderAnswerArrivingLateIsDropped()
    {
        QList<std::pair<RecordedRequest, FixtureReply>> held;
        session->server.onDeferred(
            "GET", listPath, [&](const RecordedRequest& r, FixtureReply reply) {
                held.append({ r, reply });
            });
        list->add(PatientsListRefreshRequested {});
        spinUntil([&] { return held.size() == 1; });
        searchBloc->add(search("lee"));
        spinUntil([&] { return held.size() == 2; });

        const auto lee = expectedRows({ .search = QStringLiteral("lee") });
        QVERIFY(!lee.isEmpty());
        QVERIFY(lee.size() < PatientsBackend::patientCount);
        held[1].second.send(jsonOf(lee));
        settle();
        held[0].second.send(jsonOf(expectedRows({})));
        // The first answer arrives too; give it every chance to be shown.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QTest::qWait(50);
        QCOMPARE(loaded().patients, patientsOf(lee));
    }

    void closingEndsTheFollowing()
    {
        closeAndDrain(list);
        searchBloc->add(search("lee"));
        QCoreApplication::processEvents();
        QTest::qWait(20);
        QVERIFY(listQueries().isEmpty());
    }
};

ZQV_TEST_MAIN(PatientsListBlocTest)
#include "patients_list_bloc_test.moc"
