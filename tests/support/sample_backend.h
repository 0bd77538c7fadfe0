#pragma once

#include "support/account_forms_backend.h"
#include "support/auth_backend.h"
#include "support/departments_backend.h"
#include "support/diseases_backend.h"
#include "support/drug_interactions_backend.h"
#include "support/drugs_backend.h"
#include "support/fixture_server.h"
#include "support/patient_profile_backend.h"
#include "support/patients_backend.h"
#include "support/watchlists_backend.h"

#include <QList>
#include <QString>
#include <memory>

namespace zqv::test {

/// An account of the sample data that a person can sign in with.
struct SampleSignIn {
    QString email;
    QString password;
    QString userType;
};

/// The sample back end: the fixture server programmed with sample data for every endpoint
/// family. Each family has one install function (and its data next to it); a feature adds
/// its family by adding a function and calling it from install().
class SampleBackend {
public:
    /// The project id of the crash-report endpoint.
    static constexpr const char* crashProject = "1";

    explicit SampleBackend(FixtureServer& server);

    /// Programs every endpoint family.
    void install();

    const QList<SampleSignIn>& signIns() const { return m_signIns; }
    /// The patient endpoints (after install()); they want a signed-in account's token.
    const PatientsBackend& patients() const { return *m_patients; }
    PatientsBackend& patients() { return *m_patients; }
    /// The drug catalogue, products, barcode lookup and scan history (after install()).
    DrugsBackend& drugs() { return *m_drugs; }
    /// An account whose address is not confirmed yet (sign-in is refused until it is).
    static constexpr const char* unconfirmedEmail = "unconfirmed@corvantis.example";
    static constexpr const char* unconfirmedPassword = "Sample-unconfirmed-1";
    static constexpr const char* unconfirmedKey = "sample-confirmation-key";

    /// A patient whose DNA kit is not activated yet, and the kits that can be activated.
    static constexpr const char* newPatientEmail = "newpatient@corvantis.example";
    static constexpr const char* newPatientPassword = "Sample-newpatient-1";
    static constexpr qint64 newPatientId = 126;
    static constexpr const char* sampleKits[]
        = { "CRVN-2024-0001-0042", "CRVN-2024-0002-0817", "CRVN-2024-0003-1130" };
    /// The record of the new patient as the sample starts with it: what the clinic knew
    /// (no birthday yet: the back end's 1 January 1900), female, an empty second line.
    static PatientModel newPatientRecord();

    /// The kit activation, after install().
    PatientProfileBackend& patientProfiles() { return *m_patientProfiles; }

    /// Registration, confirmation and password reset, after install().
    AccountFormsBackend& accountForms() { return *m_accountForms; }
    AuthBackend& auth() { return *m_auth; }

    /// The disease catalogue and the departments' diseases, after install().
    const DiseasesBackend& diseases() const { return *m_diseases; }
    DepartmentsBackend& departments() { return *m_departments; }
    /// The patients' watchlists and the interaction checks, after install().
    WatchlistsBackend& watchlists() { return *m_watchlists; }
    const DrugInteractionsBackend& interactions() const { return *m_interactions; }

private:
    void installService();
    void installCrashReports();
    void installAuth();
    void installPatients();
    void installAccountForms();
    void installPatientProfiles();
    void installDiseases();
    void installWatchlists();
    void installDrugs();

    FixtureServer& m_server;
    QList<SampleSignIn> m_signIns;
    std::unique_ptr<AuthBackend> m_auth;
    std::unique_ptr<PatientsBackend> m_patients;
    std::unique_ptr<AccountFormsBackend> m_accountForms;
    std::unique_ptr<PatientProfileBackend> m_patientProfiles;
    std::unique_ptr<DiseasesBackend> m_diseases;
    std::unique_ptr<DepartmentsBackend> m_departments;
    std::unique_ptr<WatchlistsBackend> m_watchlists;
    std::unique_ptr<DrugInteractionsBackend> m_interactions;
    std::unique_ptr<DrugsBackend> m_drugs;
};

} // namespace zqv::test
