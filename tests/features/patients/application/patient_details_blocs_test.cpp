// The patient details screen's holders over loopback HTTP against the sample world.
#include "core/blocs/holder_ptr.h"
#include "core/network/http_client.h"
#include "features/drugs/data/api/drugs_client.h"
#include "features/patients/application/blocs/patient_dashboard/patient_dashboard_bloc.h"
#include "features/patients/application/blocs/patient_departments/patient_departments_bloc.h"
#include "features/patients/application/blocs/patient_details/patient_details_bloc.h"
#include "features/patients/application/blocs/patient_disease_details/patient_disease_details_bloc.h"
#include "features/patients/application/blocs/patient_disease_list/patient_disease_list_bloc.h"
#include "features/patients/application/blocs/patient_drug_details/patient_drug_details_bloc.h"
#include "features/patients/application/blocs/patient_drug_list/patient_drug_list_bloc.h"
#include "features/patients/application/blocs/patient_gc_tm/patient_gc_tm_bloc.h"
#include "features/patients/application/group_results.h"
#include "features/patients/data/api/patients_client.h"
#include "support/accounts_harness.h"
#include "support/await_task.h"
#include "support/test_main.h"

#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

/// The world's patient with completed results: the record of its first patient account.
qint64 recordOfFirstPatientAccount(sample::SampleWorld& world)
{
    // Takes the first account of type Patient in the world's order, then follows it to its patient
    // record. The result of patientOfAccount is dereferenced, so such an account has to have a
    // record.
    for (const auto& account : world.list("accounts"))
        if (sample::textOf(account.as_object(), "user_type") == u"Patient")
            return sample::idOf(*world.patientOfAccount(sample::idOf(account.as_object())));
    return 0;
}

} // namespace

// Runs the holders of the patient details screen against a local server that answers from a sample
// world. Every test starts signed in as the world's doctor with an empty request log, and most
// create a holder, add an event, spin until the awaited state appears and compare it with what the
// client or the world says. Replies are overridden per path where a test needs a failure, an odd
// body or a chosen order of answers. The request log is shared by holders and helper reads, so
// requests are counted before readQuietly, which empties it.
class PatientDetailsBlocsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AccountsHarness> h;
    // Built on the harness's HTTP client through a plain pointer, so it has to be let go before
    // the harness is.
    std::shared_ptr<DrugsClient> drugs;
    /// The world's patient with completed results, whose record the clinician and the
    /// patient's own account read.
    qint64 patientId = 0;

    // A live reference to the data the server answers from, so a change made through it before a
    // request shows up in the answer.
    sample::SampleWorld& world() { return h->world.world(); }

    QString mobilePath(const char* rest) const
    {
        // The rest is given without a leading slash and with its trailing one: for patient 7,
        // "drugs/1/" becomes /api/v1/mobile/patients/7/drugs/1/. A star in it passes through
        // unchanged, which the deferred route for diseases uses.
        return QStringLiteral("/api/v1/mobile/patients/%1/%2")
            .arg(patientId)
            .arg(QLatin1StringView(rest));
    }

    /// What the client reads of the world now, without keeping the request.
    template <class T> T readQuietly(QCoro::Task<T> task)
    {
        // The whole log is cleared, not just this read's own entry. Anything a holder sent earlier
        // is lost with it, so check paths and counts first.
        T value = awaitTask(std::move(task));
        h->server.clearRequests();
        return value;
    }

    // The rows are those of whoever is signed in at the moment of the call, so a test that changes
    // the account reads them beforehand.
    QList<PatientListModel> patientRows() { return readQuietly(h->patients->getAll({})); }

    QList<QString> paths() const
    {
        // Paths come in the order the server recorded them since the log was last cleared, which
        // lets a test check the sequence as well as the number of requests.
        QList<QString> out;
        for (const RecordedRequest& r : h->server.requests())
            out.append(r.path);
        return out;
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<AccountsHarness>();
        QVERIFY(h->ok());
        drugs = std::make_shared<DrugsClientImpl>(h->http.get());
        // The id comes from the harness's own world, so this has to follow the creation of the
        // harness.
        patientId = recordOfFirstPatientAccount(world());
        const sample::SampleSignIn clinician = h->world.account(QStringLiteral("Doctor"));
        h->signIn(clinician.email, clinician.password);
        // Drops whatever signing in sent, so that tests can compare the log with exact lists.
        h->server.clearRequests();
    }
    void cleanup()
    {
        // The client goes first because it was given a pointer into the harness.
        drugs.reset();
        h.reset();
    }

    void groupsKeepTheOrderOfFirstAppearance_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("grouped");
        // No rows give no groups, and joining no groups gives an empty text.
        QTest::newRow("none") << ""
                              << "";
        QTest::newRow("one key") << "aaa"
                                 << "a:012";
        QTest::newRow("interleaved") << "baba"
                                     << "b:02 a:13";
        // The keys sit at c 0 and 2, b 1, a 3. Sorting by key would put a first, so this row tells
        // order of appearance from alphabetical order.
        QTest::newRow("late first key") << "cbca"
                                        << "c:02 b:1 a:3";
    }
    void groupsKeepTheOrderOfFirstAppearance()
    {
        QFETCH(QString, keys);
        QFETCH(QString, grouped);
        QList<QPair<QChar, int>> rows;
        // Each row carries its own index, so the digits after a key show which rows fell into the
        // group and in what order. The keys stay under ten characters, which keeps every index one
        // digit long.
        for (int i = 0; i < keys.size(); ++i)
            rows.append({ keys.at(i), i });
        QStringList out;
        for (const auto& [key, members] :
            groupResults(rows, [](const auto& r) { return r.first; })) {
            // A group is written as its key, a colon and its row indices: "baba" gives "b:02
            // a:13".
            QString text = QString(key) + u':';
            for (const auto& m : members)
                text += QString::number(m.second);
            out.append(text);
        }
        QCOMPARE(out.join(u' '), grouped);
    }

    void detailsShowTheRowThenTheRecord()
    {
        const QList<PatientListModel> rows = patientRows();
        // The search result is dereferenced at once, so the patient has to be among the rows the
        // doctor is given.
        const auto row = *std::ranges::find(rows, patientId, &PatientListModel::id);
        const PatientModel record = readQuietly(h->patients->get(patientId));
        // Ties the record to the world's patient first, so that the later comparison with the
        // holder's state is not made against some other record.
        QCOMPARE(
            record.lastName, sample::textOf(*world().find("patients", patientId), "last_name"));
        // Opened with a list row, the holder starts as preloaded and can fill the header from that
        // row before any request is made.
        auto bloc = own(new PatientDetailsBloc(patientId, Patient(row), h->patients));
        QCOMPARE(bloc->state(), PatientDetailsState(PatientDetailsPreloaded { row }));
        QCOMPARE(bloc->header().value("fullName").toString(), row.fullName());
        bloc->add(PatientDetailsLoad {});
        spinUntil([&] { return std::holds_alternative<PatientDetailsLoaded>(bloc->state()); });
        QCOMPARE(bloc->state(),
            PatientDetailsState(PatientDetailsLoaded { record, PatientDetailsMode::main }));
        // The log was emptied by the reads above, so this proves that loading costs exactly one
        // request and that creating the holder costs none.
        QCOMPARE(paths(), QList<QString> { QStringLiteral("/api/v1/patients/%1/").arg(patientId) });
        // After the load the header draws on the full record instead of the row.
        QCOMPARE(bloc->header().value("sku").toString(), record.formattedSku());
    }

    void headerFillsGaps()
    {
        // The record is changed in the world itself, before the holder asks for it, so the gaps
        // travel through the server's answer and the client's parsing.
        sample::json::object& record = *world().find("patients", patientId);
        record["sku"] = "";
        record["phone_number"] = nullptr;
        // Day and month differ and are both below 13, so a swapped order would still be a valid
        // date but would fail the comparison: month first gives 02/09/1984, day first 09/02/1984.
        record["date_of_birth"] = "1984-02-09";
        auto bloc = own(new PatientDetailsBloc(patientId, std::nullopt, h->patients));
        // Without a row there is nothing to show yet, so the holder starts as initial and its
        // header is empty.
        QCOMPARE(bloc->state(), PatientDetailsState(PatientDetailsInitial {}));
        QVERIFY(bloc->header().isEmpty());
        bloc->add(PatientDetailsLoad {});
        spinUntil([&] { return std::holds_alternative<PatientDetailsLoaded>(bloc->state()); });
        const QVariantMap header = bloc->header();
        // The two gaps are treated differently: an empty sku becomes "N/A", while a null phone
        // number becomes an empty text.
        QCOMPARE(header.value("sku").toString(), QStringLiteral("N/A"));
        QCOMPARE(header.value("phone").toString(), QString());
        QCOMPARE(header.value("dateOfBirth").toString(), QStringLiteral("02/09/1984"));
    }

    void detailsFailureShowsItsErrorAndAPatientUserCannotReadAnotherRecord_data()
    {
        QTest::addColumn<bool>("asPatient");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("code");
        // Qt Test calls the data function before init, when no harness exists yet, so it builds a
        // world of its own. The ids taken here have to match those in the harness's world created
        // later.
        sample::SampleWorld world;
        const qint64 own = recordOfFirstPatientAccount(world);
        qint64 other = 0;
        for (const auto& patient : world.list("patients"))
            if (sample::idOf(patient.as_object()) != own && !other)
                other = sample::idOf(patient.as_object());
        // No patient has the id 99, so the doctor gets 404. The other row uses an existing record,
        // so that its 403 comes from who is asking.
        QTest::newRow("unknown patient") << false << qint64(99) << "404";
        QTest::newRow("another patient's record") << true << other << "403";
    }
    void detailsFailureShowsItsErrorAndAPatientUserCannotReadAnotherRecord()
    {
        QFETCH(bool, asPatient);
        QFETCH(qint64, id);
        QFETCH(QString, code);
        // Read while the doctor is still signed in. The row need not belong to the requested id;
        // it gives the header something that must vanish on failure.
        const PatientListModel row = patientRows().at(1);
        if (asPatient) {
            const sample::SampleSignIn patient = h->world.account(QStringLiteral("Patient"));
            // Replaces the doctor's session, so the load below is made as the patient.
            h->signIn(patient.email, patient.password);
        }
        auto bloc = own(new PatientDetailsBloc(id, Patient(row), h->patients));
        bloc->add(PatientDetailsLoad {});
        spinUntil([&] { return std::holds_alternative<PatientDetailsError>(bloc->state()); });
        QCOMPARE(h->errors.shown.size(), 1);
        QCOMPARE(h->errors.shown.first().code, code);
        // The row it was opened with is gone: nothing of it is shown after the refusal.
        QVERIFY(bloc->header().isEmpty());
    }

    void diseaseListGroupsByEvidenceAndStaysLoadingOnFailure()
    {
        auto bloc = own(new PatientDiseaseListBloc(patientId, h->patients));
        QList<PatientDiseaseListState> seen;
        // Listening begins before the event is added, so that the loading state is caught as the
        // first entry.
        Subscription sub = bloc->listen([&](const PatientDiseaseListState& s) { seen.append(s); });
        bloc->add(PatientDiseaseListStarted {});
        spinUntil([&] { return std::holds_alternative<PatientDiseaseListLoaded>(bloc->state()); });
        QVERIFY(std::holds_alternative<PatientDiseaseListLoading>(seen.first()));
        // Has to come before the read below, which asks for the same path and then clears the log.
        QCOMPARE(h->server.requestsTo(mobilePath("diseases/")).size(), 1);
        const QList<PatientDiseaseList> rows = readQuietly(h->patients->getDiseases(patientId));
        // With fewer than two rows the grouping would be hardly tested.
        QVERIFY(rows.size() >= 2);
        const auto& groups = std::get<PatientDiseaseListLoaded>(bloc->state()).diseases;
        qsizetype total = 0;
        QList<DiseaseClinicalEvidence> order;
        // Rebuilds the expected group order from the flat rows: evidences X, Y, X give X, Y,
        // because a repeated value is not added again.
        for (const PatientDiseaseList& row : rows)
            if (!order.contains(row.clinicalEvidence))
                order.append(row.clinicalEvidence);
        QCOMPARE(groups.size(), order.size());
        for (qsizetype g = 0; g < groups.size(); ++g) {
            QCOMPARE(groups[g].clinicalEvidence, order[g]);
            for (const PatientDiseaseList& d : groups[g].diseases)
                QCOMPARE(d.clinicalEvidence, order[g]);
            total += groups[g].diseases.size();
        }
        // Together with the evidence check on each member, the sum shows that grouping neither
        // drops nor repeats rows in number.
        QCOMPARE(total, rows.size());

        // Set only after the first holder has loaded; a second holder then meets the failure from
        // a fresh start.
        h->server.on(
            "GET", mobilePath("diseases/"), FixtureResponse::json(R"({"detail":"x"})", 500));
        auto failing = own(new PatientDiseaseListBloc(patientId, h->patients));
        failing->add(PatientDiseaseListStarted {});
        spinUntil([&] { return !h->errors.shown.isEmpty(); });
        // The error may be shown before the handler has finished, so a short wait gives a wrong
        // later state the time to appear.
        QTest::qWait(20);
        QVERIFY(std::holds_alternative<PatientDiseaseListLoading>(failing->state()));
    }

    void diseaseDetailsLoadsAndAMissingDiseaseIsNotFoundQuietly()
    {
        // Takes the first disease's id, so the patient has to have at least one.
        const qint64 disease = readQuietly(h->patients->getDiseases(patientId)).first().id;
        auto bloc = own(new PatientDiseaseDetailsBloc(patientId, h->patients));
        bloc->add(PatientDiseaseDetailsDiseaseRequested { disease });
        spinUntil(
            [&] { return std::holds_alternative<PatientDiseaseDetailsLoaded>(bloc->state()); });
        QCOMPARE(std::get<PatientDiseaseDetailsLoaded>(bloc->state()).disease,
            readQuietly(h->patients->getDisease(patientId, disease)));
        // The patient has no disease 999. The 404 turns into a state of its own and is not
        // reported as an error, unlike other failures.
        bloc->add(PatientDiseaseDetailsDiseaseRequested { 999 });
        spinUntil(
            [&] { return std::holds_alternative<PatientDiseaseDetailsNotFound>(bloc->state()); });
        QVERIFY(h->errors.shown.isEmpty());
    }

    // Two quick choices: the disease chosen last is shown, also when the answer to the first
    // arrives after it; a missing disease counts as an answer like any other.
    void diseaseDetailsShowTheLastChoiceWhateverAnswersLast_data()
    {
        // The patient's first and second disease, or one the patient does not have.
        QTest::addColumn<int>("firstRow");
        QTest::addColumn<int>("secondRow");
        // A row number of -1 is turned into the id 999 by idOfRow below. The second column is the
        // later choice, the one that has to stay on screen.
        constexpr int missing = -1;
        QTest::newRow("an older disease answers last") << 0 << 1;
        QTest::newRow("an older missing disease answers last") << missing << 1;
        QTest::newRow("an older disease answers after a missing one") << 0 << missing;
    }
    void diseaseDetailsShowTheLastChoiceWhateverAnswersLast()
    {
        QFETCH(int, firstRow);
        QFETCH(int, secondRow);
        const QList<PatientDiseaseList> rows = readQuietly(h->patients->getDiseases(patientId));
        QVERIFY(rows.size() >= 2);
        const auto idOfRow = [&](int row) { return row < 0 ? qint64(999) : rows.at(row).id; };
        const qint64 first = idOfRow(firstRow);
        const qint64 second = idOfRow(secondRow);
        // The disease's id is the path's segment after "diseases".
        QHash<qint64, std::pair<RecordedRequest, FixtureReply>> held;
        // The handler stores the reply instead of sending it, so both requests stay open until the
        // test decides which is answered first.
        h->server.onDeferred("GET", mobilePath("diseases/*"),
            [&](const RecordedRequest& request, FixtureReply reply) {
                // The path starts with a slash, so splitting gives an empty part 0. In
                // /api/v1/mobile/patients/7/diseases/5/ part 6 is "diseases" and part 7 is "5".
                held.insert(request.path.split(u'/').value(7).toLongLong(), { request, reply });
            });
        // The world's answer, which is 404 for the disease the patient does not have.
        const auto answer = [&](qint64 diseaseId) {
            // Dereferences the lookup without a check, so it may be called only once the request
            // for that id is held.
            const auto& [request, reply] = *held.constFind(diseaseId);
            reply.send(h->world.answer(request));
        };
        auto bloc = own(new PatientDiseaseDetailsBloc(patientId, h->patients));
        bloc->add(PatientDiseaseDetailsDiseaseRequested { first });
        // Waits until the first request has reached the server before making the second choice, so
        // that two requests really are under way together.
        QTRY_VERIFY(held.contains(first));
        bloc->add(PatientDiseaseDetailsDiseaseRequested { second });
        QTRY_VERIFY(held.contains(second));

        answer(second);
        // The newer answer alone must end the loading state, although the older request is still
        // open.
        QTRY_VERIFY(!std::holds_alternative<PatientDiseaseDetailsLoading>(bloc->state()));
        // A copy, taken before the older answer is sent, to compare with afterwards.
        const PatientDiseaseDetailsState shown = bloc->state();
        answer(first);
        // Waits until nothing is running in the holder, so that the comparison is not made while
        // the older request is still being worked on.
        QTRY_COMPARE(bloc->runningCount(), 0);
        QCOMPARE(bloc->state(), shown);
        // The expected disease is parsed from the world's answer to the held request. Reading it
        // through the client would not work here, because the deferred route would hold that
        // request too.
        if (second == 999)
            QVERIFY(std::holds_alternative<PatientDiseaseDetailsNotFound>(shown));
        else
            QCOMPARE(std::get<PatientDiseaseDetailsLoaded>(shown).disease,
                fromJsonText<PatientDiseaseModel>(
                    h->world.answer(held.constFind(second)->first).body));
        QVERIFY(h->errors.shown.isEmpty());
    }

    void drugListAsksForAreasThenDrugsAndShowsTheFirstRowsArea()
    {
        auto bloc = own(new PatientDrugListBloc(patientId, drugs, h->patients));
        bloc->add(PatientDrugListStarted {});
        spinUntil([&] { return std::holds_alternative<PatientDrugListLoaded>(bloc->state()); });
        const QList<QString> sent = paths();
        // Checked before any quiet read: the areas have to be asked for first and the drugs
        // second, with nothing else sent.
        QCOMPARE(sent.size(), 2);
        QVERIFY2(sent.at(0).contains(u"therapeuticareas"), qPrintable(sent.at(0)));
        QCOMPARE(sent.at(1), mobilePath("drugs/"));

        // Kept as a copy because the holder's state changes further down and is compared with this
        // one.
        const auto loaded = std::get<PatientDrugListLoaded>(bloc->state());
        const QList<PatientDrugList> rows = readQuietly(h->patients->getDrugs(patientId));
        QVERIFY(!rows.isEmpty());
        QCOMPARE(loaded.allDrugs, rows);
        // The starting filter comes from the patient's first drug, not from the first area of the
        // catalogue.
        QCOMPARE(loaded.therapeuticAreaFilter, rows.first().therapeuticArea);
        QStringList areas;
        for (const auto& area : world().list("therapeutic_areas"))
            areas.append(sample::textOf(area.as_object(), "name"));
        QStringList loadedAreas;
        for (const DrugTherapeuticArea& area : loaded.therapeuticAreas)
            loadedAreas.append(area.name);
        QCOMPARE(loadedAreas, areas);
        // Each displayed drug is checked for area and level, and the count is compared with the
        // matching rows, so neither a wrong drug nor a missing one gets by.
        qsizetype shown = 0;
        for (const PatientDrugGroup& group : loaded.displayedDrugs)
            for (const PatientDrugList& drug : group.drugs) {
                QCOMPARE(drug.therapeuticArea, loaded.therapeuticAreaFilter);
                QCOMPARE(drug.clinicalRecommendationLevel, group.level);
                ++shown;
            }
        QCOMPARE(shown, std::count_if(rows.begin(), rows.end(), [&](const PatientDrugList& d) {
            return d.therapeuticArea == loaded.therapeuticAreaFilter;
        }));
        for (const PatientDrugList& drug : rows)
            QVERIFY2(bloc->areaChoices().contains(drug.therapeuticArea),
                qPrintable(drug.therapeuticArea));
        // The query is in capitals and is just part of the name, so suggestions ignore letter case
        // and accept incomplete input.
        QCOMPARE(bloc->areaSuggestions(QStringLiteral("CARDIO")),
            QStringList { QStringLiteral("Cardiology") });

        // An area of the catalogue that none of the patient's drugs is of.
        QString empty;
        // The test on empty keeps the first area found; later matches leave it alone.
        for (const QString& area : areas)
            if (empty.isEmpty() && std::ranges::none_of(rows, [&](const PatientDrugList& d) {
                    return d.therapeuticArea == area;
                }))
                empty = area;
        QVERIFY(!empty.isEmpty());
        bloc->add(PatientDrugListRefreshRequested { empty });
        // std::get throws when the state is another alternative, so changing the filter has to
        // keep the holder in its loaded state throughout.
        spinUntil([&] {
            return std::get<PatientDrugListLoaded>(bloc->state()).therapeuticAreaFilter == empty;
        });
        const auto chosen = std::get<PatientDrugListLoaded>(bloc->state());
        // An area without drugs gives an empty display, while the full rows and the catalogue
        // stay, so another area can be chosen afterwards.
        QVERIFY(chosen.displayedDrugs.isEmpty());
        QCOMPARE(chosen.allDrugs, rows);
        QCOMPARE(chosen.therapeuticAreas, loaded.therapeuticAreas);
    }

    // Every area of the patient's drugs can be chosen, also one past the catalogue's page:
    // the world's areas all fit on one page, so the page here holds none of the patient's.
    void drugAreasPastTheCataloguesPageCanBeChosen()
    {
        // The body reports 40 areas but carries one, as a page of a longer catalogue would. It is
        // set before the holder starts, since the areas are asked for on start.
        h->server.on("GET", QStringLiteral("/api/v1/mobile/drugs/therapeuticareas/"),
            FixtureResponse::json(
                R"({"count":40,"next":null,"previous":null,"results":[{"id":90,"name":"Dermatology"}]})"));
        auto bloc = own(new PatientDrugListBloc(patientId, drugs, h->patients));
        bloc->add(PatientDrugListStarted {});
        spinUntil([&] { return std::holds_alternative<PatientDrugListLoaded>(bloc->state()); });
        const QList<PatientDrugList> rows = readQuietly(h->patients->getDrugs(patientId));
        QVERIFY(!rows.isEmpty());
        // The choices join both sources: the area on the page, which no drug need have, and the
        // areas of the patient's drugs.
        QVERIFY(bloc->areaChoices().contains(QStringLiteral("Dermatology")));
        for (const PatientDrugList& drug : rows)
            QVERIFY2(bloc->areaChoices().contains(drug.therapeuticArea),
                qPrintable(drug.therapeuticArea));
    }

    void drugListWithoutDrugsOrAreas()
    {
        h->server.on("GET", mobilePath("drugs/"), FixtureResponse::json("[]"));
        h->server.on("GET", QStringLiteral("/api/v1/mobile/drugs/therapeuticareas/"),
            FixtureResponse::json(R"({"detail":"down"})", 503));
        auto bloc = own(new PatientDrugListBloc(patientId, drugs, h->patients));
        bloc->add(PatientDrugListStarted {});
        spinUntil([&] { return std::holds_alternative<PatientDrugListLoaded>(bloc->state()); });
        const auto loaded = std::get<PatientDrugListLoaded>(bloc->state());
        // A failed catalogue does not stop the load. With no first drug to take an area from, the
        // filter stays an empty text.
        QCOMPARE(loaded, (PatientDrugListLoaded { {}, {}, {}, QString() }));
        // Only the 503 counts as an error; an empty list of drugs is a normal answer.
        QCOMPARE(h->errors.shown.size(), 1);
        bloc->add(PatientDrugListRefreshRequested { QStringLiteral("Cardiology") });
        // No state change is expected, so there is nothing to spin on; the wait gives an unwanted
        // change time to show.
        QTest::qWait(20);
        QCOMPARE(bloc->state(), PatientDrugListState(loaded));
    }

    void drugDetailsSkipsTheShownDrugAndTellsMissingFromFailed()
    {
        auto bloc = own(new PatientDrugDetailsBloc(patientId, h->patients));
        bloc->add(PatientDrugDetailsDrugRequested { 1 });
        spinUntil([&] { return std::holds_alternative<PatientDrugDetailsLoaded>(bloc->state()); });
        bloc->add(PatientDrugDetailsDrugRequested { 1 });
        QTest::qWait(20);
        // Asking again for the drug already shown must not reach the server, so the count is still
        // 1 after the wait.
        QCOMPARE(h->server.requestsTo(mobilePath("drugs/1/")).size(), 1);

        // A missing drug is told by its state alone; the 502 below is reported as an error and
        // leaves the holder loading.
        bloc->add(PatientDrugDetailsDrugRequested { 999 });
        spinUntil(
            [&] { return std::holds_alternative<PatientDrugDetailsNotFound>(bloc->state()); });
        QVERIFY(h->errors.shown.isEmpty());

        h->server.on(
            "GET", mobilePath("drugs/2/"), FixtureResponse::json(R"({"detail":"boom"})", 502));
        bloc->add(PatientDrugDetailsDrugRequested { 2 });
        spinUntil([&] { return !h->errors.shown.isEmpty(); });
        QVERIFY(std::holds_alternative<PatientDrugDetailsLoading>(bloc->state()));
    }

    void departmentsReloadFromLoadingAndFailToError()
    {
        auto bloc = own(new PatientDepartmentsBloc(patientId, h->patients));
        QList<PatientDepartmentsState> seen;
        Subscription sub = bloc->listen([&](const PatientDepartmentsState& s) { seen.append(s); });
        bloc->add(PatientDepartmentsRefreshRequested {});
        spinUntil([&] { return std::holds_alternative<PatientDepartmentsLoaded>(bloc->state()); });
        bloc->add(PatientDepartmentsRefreshRequested {});
        // Counts states instead of waiting for loaded, because the holder is already loaded from
        // the first round and such a wait could end at once. Two rounds of loading and loaded make
        // 4.
        spinUntil([&] { return seen.size() == 4; });
        const PatientDepartmentsLoaded expected {
            readQuietly(h->patients->getDepartments(patientId)).departments
        };
        // Makes sure the comparison below is not between empty lists.
        QVERIFY(!expected.departments.isEmpty());
        QCOMPARE(seen,
            (QList<PatientDepartmentsState> {
                PatientDepartmentsLoading {}, expected, PatientDepartmentsLoading {}, expected }));

        // The department has nothing but an id. This body leads to the error state and one
        // reported error, as a failure to read the answer.
        h->server.on("GET",
            QStringLiteral("/api/v1/patients/%1/department-diseases/").arg(patientId),
            FixtureResponse::json(R"({"departments":[{"id":1}]})"));
        bloc->add(PatientDepartmentsRefreshRequested {});
        spinUntil([&] { return std::holds_alternative<PatientDepartmentsError>(bloc->state()); });
        QCOMPARE(h->errors.shown.size(), 1);
    }

    void telemedicinePhysicianIsTheFirstExactMatch_data()
    {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<qint64>("chosen"); // 0: none
        // Both physicians share one address, so only their order can decide, and id 1 has to win.
        const QByteArray two = R"([
            {"id":1,"first_name":"A","last_name":"B","email":"tm@x.example","fullname":"A B"},
            {"id":2,"first_name":"C","last_name":"D","email":"tm@x.example","fullname":"C D"}])";
        QTest::newRow("first of two") << "tm@x.example" << two << qint64(1);
        QTest::newRow("letter case differs") << "TM@x.example" << two << qint64(0);
        QTest::newRow("no physicians") << "tm@x.example" << QByteArray("[]") << qint64(0);
    }
    void telemedicinePhysicianIsTheFirstExactMatch()
    {
        QFETCH(QString, configured);
        QFETCH(QByteArray, answer);
        QFETCH(qint64, chosen);
        h->server.on(
            "GET", QStringLiteral("/api/v1/accounts/physicians/"), FixtureResponse::json(answer));
        auto bloc = own(new PatientGcTmBloc(h->patients, configured));
        bloc->add(PatientGcTmRefreshRequested {});
        // The holder starts as initial and passes through loading, so both are excluded; either
        // outcome, loaded or error, then ends the wait.
        spinUntil([&] {
            return !std::holds_alternative<PatientGcTmLoading>(bloc->state())
                && !std::holds_alternative<PatientGcTmInitial>(bloc->state());
        });
        if (chosen) {
            QCOMPARE(std::get<PatientGcTmLoaded>(bloc->state()).physician.id, chosen);
        } else {
            // Finding no match is an error state with a message of its own, which sets it apart
            // from a failed request.
            QCOMPARE(bloc->state(),
                PatientGcTmState(
                    PatientGcTmError { QStringLiteral("Couldn't generate telemedicine") }));
        }
    }

    void telemedicineFailureAndTheDashboard()
    {
        h->server.on("GET", QStringLiteral("/api/v1/accounts/physicians/"),
            FixtureResponse::json(R"({"detail":"nope"})", 500));
        auto bloc = own(new PatientGcTmBloc(h->patients, QStringLiteral("tm@x.example")));
        bloc->add(PatientGcTmRefreshRequested {});
        spinUntil([&] { return std::holds_alternative<PatientGcTmError>(bloc->state()); });
        // A failed request gives an error state without that message, since the failure is
        // reported through the error services.
        QCOMPARE(bloc->state(), PatientGcTmState(PatientGcTmError {}));
        QCOMPARE(h->errors.shown.size(), 1);

        // The dashboard's holder takes no client; a refresh is checked only as far as its move
        // from initial to loading.
        auto dashboard = own(new PatientDashboardBloc());
        QCOMPARE(dashboard->state(), PatientDashboardState(PatientDashboardInitial {}));
        dashboard->add(PatientDashboardRefreshRequested {});
        spinUntil(
            [&] { return std::holds_alternative<PatientDashboardLoading>(dashboard->state()); });
    }
};

ZQV_TEST_MAIN(PatientDetailsBlocsTest)
#include "patient_details_blocs_test.moc"
