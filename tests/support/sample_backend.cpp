/*
 * Builds a whole back end on one fixture server by creating the endpoint families one after
 * another, filling them with sample accounts and records, and installing each. The accounts come
 * first, because the later families take them to check who is asking; the patient family then
 * lends its sample data to the watchlists and interaction checks. The families are owned here, and
 * the accessors dereference them, so install() has to run before any of them is used.
 */
#include "support/sample_backend.h"

#include <QTextStream>
#include <boost/json.hpp>

namespace zqv::test {

namespace json = boost::json;

SampleBackend::SampleBackend(FixtureServer& server)
    : m_server(server)
{
}

// The order matters: installAuth() comes before everything that takes m_auth, and
// installPatients() before the profiles and watchlists, which dereference m_patients. Moved ahead
// of installAuth(), the patient, disease, watchlist and drug families would be handed a null
// account back end instead.
void SampleBackend::install()
{
    installService();
    installCrashReports();
    installAuth();
    installPatients();
    installAccountForms();
    installPatientProfiles();
    installDiseases();
    installWatchlists();
    installDrugs();
}

void SampleBackend::installService()
{
    m_server.on("GET", QStringLiteral("/api/v1/"),
        FixtureResponse::json(R"({"service":"corvantis sample back end"})"));
}

void SampleBackend::installCrashReports()
{
    // With crashProject "1" the path becomes /api/1/store/.
    m_server.on("POST", QStringLiteral("/api/%1/store/").arg(QString::fromLatin1(crashProject)),
        [](const RecordedRequest& request) {
            // Shown on the console so that a developer sees what would be reported.
            const json::value event = request.json();
            QString summary = QStringLiteral("(unreadable event)");
            // A body that is not an object, or has no "exception" entry, keeps the placeholder
            // text. Otherwise the entry is written back as JSON and cut to 400 characters; the
            // answer is the same in both cases.
            if (const auto* exception
                = event.is_object() ? event.as_object().if_contains("exception") : nullptr) {
                summary = QString::fromStdString(json::serialize(*exception)).left(400);
            }
            QTextStream(stdout) << "Crash report received: " << summary << Qt::endl;
            return FixtureResponse::json(R"({"id":"sample"})");
        });
}

void SampleBackend::installAuth()
{
    m_auth = std::make_unique<AuthBackend>(m_server);
    // Linked to patients 101 and 102, while the Patient account below is linked to 101 alone. As
    // staff read all records and a Patient user only linked ones, the two accounts show both sides
    // of the access rule.
    m_auth->addAccount(
        { QStringLiteral("clinician@corvantis.example"), QStringLiteral("Sample-clinician-1"),
            User { .pk = 1,
                .email = QStringLiteral("clinician@corvantis.example"),
                .firstName = QStringLiteral("Clara"),
                .lastName = QStringLiteral("Novak"),
                .userName = QStringLiteral("cnovak") },
            Account { .id = 1,
                .accountStatus = AccountStatus::active,
                .locale = QStringLiteral("US"),
                .phoneNumber = QStringLiteral("+1 555 0100"),
                .patients = { 101, 102 },
                .userType = QStringLiteral("Doctor") } });
    m_auth->addAccount(
        { QStringLiteral("patient@corvantis.example"), QStringLiteral("Sample-patient-1"),
            User { .pk = 2,
                .email = QStringLiteral("patient@corvantis.example"),
                .firstName = QStringLiteral("Paul"),
                .lastName = QStringLiteral("Reyes"),
                .userName = QStringLiteral("preyes") },
            Account { .id = 2,
                .accountStatus = AccountStatus::activated,
                .locale = QStringLiteral("US"),
                .phoneNumber = QStringLiteral("+1 555 0101"),
                .patients = { 101 },
                .userType = QStringLiteral("Patient"),
                .sku = QStringLiteral("ZQV-0001"),
                .analysisStatus = AnalysisStatus::building } });
    // The name, phone number and patient id of this account also stand in newPatientRecord(), so a
    // change here belongs there too.
    const QString newPatient = QString::fromLatin1(newPatientEmail);
    m_auth->addAccount({ newPatient, QString::fromLatin1(newPatientPassword),
        User { .pk = 4,
            .email = newPatient,
            .firstName = QStringLiteral("Nora"),
            .lastName = QStringLiteral("Quinn"),
            .userName = QStringLiteral("nquinn") },
        Account { .id = 4,
            .accountStatus = AccountStatus::active,
            .locale = QStringLiteral("US"),
            .phoneNumber = QStringLiteral("+1 555 0104"),
            .patients = { newPatientId },
            .userType = QStringLiteral("Patient") } });
    m_auth->install();
    // Copied once the three accounts above are in. The unconfirmed account is added later, through
    // the account forms, and so does not appear among the sign-ins.
    for (const BackendAccount& account : m_auth->accounts())
        m_signIns.append({ account.email, account.password, account.account.userType });
}

void SampleBackend::installPatients()
{
    m_patients = std::make_unique<PatientsBackend>(m_server, SampleData(), m_auth.get());
    // Id 126 lies inside the sample range 101 to 145, so this record takes the place of the
    // sample's row and the patient list still holds 45 rows.
    m_patients->setPatient(newPatientRecord());
    m_patients->install();
}

PatientModel SampleBackend::newPatientRecord()
{
    PatientModel p;
    p.id = newPatientId;
    p.firstName = QStringLiteral("Nora");
    p.lastName = QStringLiteral("Quinn");
    p.email = QString::fromLatin1(newPatientEmail);
    p.analysisStatus = AnalysisStatus::awaitingSample;
    p.gender = Gender::female;
    p.phoneNumber = QStringLiteral("+1 555 0104");
    p.accountType = QStringLiteral("patient");
    p.status = QStringLiteral("active");
    p.address1 = QStringLiteral("18 Alder Street");
    p.address2 = QString();
    p.city = QStringLiteral("Portland");
    p.state = QStringLiteral("OR");
    p.zip = QStringLiteral("97201");
    p.country = QStringLiteral("US");
    p.locale = QStringLiteral("en");
    p.dateOfBirth = QDateTime(QDate(1900, 1, 1), QTime(0, 0), Qt::LocalTime);
    p.isInitialized = false;
    return p;
}

// Takes both the accounts and the patients by reference, so those two must have been created
// already.
void SampleBackend::installPatientProfiles()
{
    m_patientProfiles = std::make_unique<PatientProfileBackend>(m_server, *m_auth, *m_patients);
    for (const char* kit : sampleKits)
        m_patientProfiles->addKit(QString::fromLatin1(kit));
    m_patientProfiles->install();
}

void SampleBackend::installDiseases()
{
    m_diseases = std::make_unique<DiseasesBackend>(m_server, m_auth.get());
    m_diseases->install();
    m_departments = std::make_unique<DepartmentsBackend>(m_server, m_auth.get());
    m_departments->install();
}

void SampleBackend::installWatchlists()
{
    // Uses the patient family's sample data rather than a second set, so that watchlists and
    // patient records are drawn from the same source.
    m_watchlists = std::make_unique<WatchlistsBackend>(m_server, m_patients->data(), m_auth.get());
    // The patients listed after the new patient have no watchlists.
    for (qint64 id = PatientsBackend::firstPatientId; id < newPatientId; ++id)
        m_watchlists->addPatient(id);
    // The loop stops before the new patient: with ids 101 to 125 it adds 25 patients, and 126 is
    // added here on its own with a different argument.
    m_watchlists->addPatient(newPatientId, false);
    m_watchlists->install();
    // Refers to the watchlist back end, which therefore has to exist first. As members are
    // destroyed in reverse order of declaration, the interaction checks also go before the
    // watchlists do.
    m_interactions = std::make_unique<DrugInteractionsBackend>(
        m_server, *m_watchlists, m_patients->data(), m_auth.get());
    m_interactions->install();
}

void SampleBackend::installDrugs()
{
    m_drugs = std::make_unique<DrugsBackend>(m_server, 1, m_auth.get());
    m_drugs->install();
}

void SampleBackend::installAccountForms()
{
    m_accountForms = std::make_unique<AccountFormsBackend>(m_server, *m_auth);
    const QString email = QString::fromLatin1(unconfirmedEmail);
    // Goes through the account forms rather than m_auth->addAccount(), because this account comes
    // with a confirmation key. It uses id 3, which installAuth() leaves free between 2 and 4, and
    // names no linked patients.
    m_accountForms->addUnconfirmedAccount({ email, QString::fromLatin1(unconfirmedPassword),
                                              User { .pk = 3,
                                                  .email = email,
                                                  .firstName = QStringLiteral("Una"),
                                                  .lastName = QStringLiteral("Ferris"),
                                                  .userName = QStringLiteral("uferris") },
                                              Account { .id = 3,
                                                  .accountStatus = AccountStatus::start,
                                                  .locale = QStringLiteral("US"),
                                                  .userType = QStringLiteral("Patient") } },
        QString::fromLatin1(unconfirmedKey));
    m_accountForms->install();
}

} // namespace zqv::test
