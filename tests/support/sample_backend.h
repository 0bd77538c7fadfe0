#pragma once

#include "support/account_forms_backend.h"
#include "support/auth_backend.h"
#include "support/fixture_server.h"
#include "support/patients_backend.h"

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
    /// The project id of the crash-report endpoint in loopbackSettings().
    static constexpr const char* crashProject = "1";

    explicit SampleBackend(FixtureServer& server);

    /// Programs every endpoint family.
    void install();

    const QList<SampleSignIn>& signIns() const { return m_signIns; }
    /// The patient endpoints (after install()); they want a signed-in account's token.
    const PatientsBackend& patients() const { return *m_patients; }
    /// An account whose address is not confirmed yet (sign-in is refused until it is).
    static constexpr const char* unconfirmedEmail = "unconfirmed@corvantis.example";
    static constexpr const char* unconfirmedPassword = "Sample-unconfirmed-1";
    static constexpr const char* unconfirmedKey = "sample-confirmation-key";

    /// Registration, confirmation and password reset, after install().
    AccountFormsBackend& accountForms() { return *m_accountForms; }
    AuthBackend& auth() { return *m_auth; }

    /// A settings file of the shape of config/settings.json with every API origin and the
    /// crash-report DSN pointing at this back end; other keys are taken from `templateJson`
    /// when it is a settings file.
    QByteArray loopbackSettings(const QByteArray& templateJson = {}) const;

private:
    void installService();
    void installCrashReports();
    void installAuth();
    void installPatients();
    void installAccountForms();

    FixtureServer& m_server;
    QList<SampleSignIn> m_signIns;
    std::unique_ptr<AuthBackend> m_auth;
    std::unique_ptr<PatientsBackend> m_patients;
    std::unique_ptr<AccountFormsBackend> m_accountForms;
};

} // namespace zqv::test
