// One department of one patient, against a loopback back end: the disease ids of the page's
// arguments, the one request and what each answer shows.
#include "core/blocs/holder_ptr.h"
#include "features/patients/application/blocs/patient_departments_details/patient_departments_details_bloc.h"
#include "features/patients/data/api/patients_client.h"
#include "support/loopback_client.h"
#include "support/test_main.h"

#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

// Checks how the bloc turns a department name, a comma-separated text of disease ids and a chosen
// id into a loaded page or an error page. Each check that needs the network registers an answer on
// the loopback server, builds the bloc through a helper that refreshes it and waits for it to
// leave its initial state, then compares the state and the number of requests. The answer has to
// be registered before the refresh, because the refresh is what triggers the request. The parsing
// check calls the static parser directly and sends nothing.
constexpr qint64 patient = 42;
// The 42 in the path repeats the patient constant; change both together, or the registered answer
// no longer matches the request.
const QString detailsPath = QStringLiteral("/api/v1/patients/42/department-diseases/details/");

QByteArray diseasesJson(const QList<qint64>& ids)
{
    QStringList rows;
    // Both %1 markers take the same id, so 7 becomes id 7 with the name "disease 7". No ids at all
    // gives {"diseases":[]}, a well-formed answer with nothing in it.
    for (const qint64 id : ids)
        rows << QStringLiteral(R"({"id":%1,"name":"disease %1","categories":[]})").arg(id);
    return QStringLiteral(R"({"diseases":[%1]})").arg(rows.join(u',')).toUtf8();
}

} // namespace

class PatientDepartmentsDetailsBlocTest : public QObject {
    Q_OBJECT

    std::unique_ptr<LoopbackClient<PatientsClient, PatientsClientImpl>> loopback;

    HolderPtr<PatientDepartmentsDetailsBloc> refreshed(const QString& ids, qint64 selected)
    {
        auto bloc = own(new PatientDepartmentsDetailsBloc(patient, loopback->client));
        bloc->refresh(QStringLiteral("Cardiology"), ids, selected);
        // QTRY_VERIFY returns without a value when it fails, which a function returning a pointer
        // can't do, so it sits in a lambda. A timeout is recorded as a failure, but the bloc is
        // still returned in its initial state.
        [&] {
            QTRY_VERIFY(!std::holds_alternative<PatientDepartmentsDetailsInitial>(bloc->state()));
        }();
        return bloc;
    }

private Q_SLOTS:
    void init()
    {
        // Runs before every test function and data row, so request and error counts start from
        // zero each time.
        loopback = std::make_unique<LoopbackClient<PatientsClient, PatientsClientImpl>>();
        QVERIFY(loopback->start());
    }

    void cleanup() { loopback.reset(); }

    void diseaseIdsOfTheArguments_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::newRow("empty") << "" << QList<qint64> {};
        QTest::newRow("one") << "12" << QList<qint64> { 12 };
        QTest::newRow("several, in order") << "3,7,12" << QList<qint64> { 3, 7, 12 };
        // One bad part empties the whole list: "3,x" gives no ids, not just 3.
        QTest::newRow("a part that is no number") << "3,x" << QList<qint64> {};
        QTest::newRow("an empty part") << "3,,4" << QList<qint64> {};
    }

    void diseaseIdsOfTheArguments()
    {
        QFETCH(QString, text);
        QFETCH(QList<qint64>, ids);
        QCOMPARE(PatientDepartmentsDetailsBloc::parseDiseaseIds(text), ids);
    }

    void oneRequestShowsTheChosenDisease()
    {
        loopback->server.on("GET", detailsPath, FixtureResponse::json(diseasesJson({ 3, 7, 12 })));
        const auto bloc = refreshed(QStringLiteral("3,7,12"), 7);
        const auto* loaded = std::get_if<PatientDepartmentsDetailsLoaded>(&bloc->state());
        QVERIFY(loaded);
        QCOMPARE(loaded->selectedDisease.id, 7);
        QCOMPARE(loaded->diseases.size(), 3);
        QCOMPARE(loaded->departmentName, QStringLiteral("Cardiology"));
        QCOMPARE(loopback->server.requests().size(), 1);
        // The ids travel in one parameter, in the order given, with their commas percent-encoded
        // as %2C.
        QCOMPARE(loopback->server.requests().first().rawQuery, QByteArray("d=3%2C7%2C12"));

        // Another disease of the answer, without a request; the same one again changes nothing.
        bloc->add(PatientDepartmentsDetailsDiseaseSelected { loaded->diseases.at(2) });
        // Read from the bloc again, since the selection may have replaced the state that the
        // earlier pointer looked into.
        QCOMPARE(std::get<PatientDepartmentsDetailsLoaded>(bloc->state()).selectedDisease.id, 12);
        const PatientDepartmentsDetailsState before = bloc->state();
        bloc->add(PatientDepartmentsDetailsDiseaseSelected {
            std::get<PatientDepartmentsDetailsLoaded>(before).selectedDisease });
        QCOMPARE(bloc->state(), before);
        QCOMPARE(loopback->server.requests().size(), 1);
    }

    void whatEndsInTheErrorPage_data()
    {
        QTest::addColumn<QString>("ids");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("errorsShown");
        // The answer holds the chosen disease 7, so only the unusable ids can lead to the error
        // page here, with no request sent.
        QTest::newRow("no disease ids") << "" << 200 << diseasesJson({ 7 }) << 0 << 0;
        QTest::newRow("ids that are not numbers")
            << "7,seven" << 200 << diseasesJson({ 7 }) << 0 << 0;
        QTest::newRow("the request fails")
            << "7" << 500 << QByteArray(R"({"detail":"down"})") << 1 << 1;
        QTest::newRow("an answer of another shape") << "7" << 200 << QByteArray("[]") << 1 << 1;
        // A well-formed answer that lacks the chosen disease ends in the error page without a
        // shown error, unlike a failed request or a misshapen answer.
        QTest::newRow("an answer without diseases") << "7" << 200 << diseasesJson({}) << 1 << 0;
        QTest::newRow("the chosen one missing") << "7,8" << 200 << diseasesJson({ 8 }) << 1 << 0;
    }

    void whatEndsInTheErrorPage()
    {
        QFETCH(QString, ids);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(int, requests);
        QFETCH(int, errorsShown);
        loopback->server.on("GET", detailsPath, FixtureResponse::json(answer, status));
        const auto bloc = refreshed(ids, 7);
        QVERIFY(std::holds_alternative<PatientDepartmentsDetailsError>(bloc->state()));
        QCOMPARE(loopback->server.requests().size(), requests);
        QCOMPARE(loopback->errors.shown.size(), errorsShown);
    }
};

ZQV_GUILESS_TEST_MAIN(PatientDepartmentsDetailsBlocTest)
#include "patient_departments_details_bloc_test.moc"
