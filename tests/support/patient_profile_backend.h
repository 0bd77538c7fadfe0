#pragma once

#include "support/fixture_server.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace zqv::test {

class AuthBackend;
class PatientsBackend;
struct BackendAccount;

/// The kit activation of the fixture back end: PUT "/api/v1/patients/" with the patient's
/// profile and a kit's code, for a signed-in patient. A code of the back end's stock
/// activates the kit: the account gets the code as its sku, and the patient record takes
/// the profile (the birthday as UTC midnight). Bad values are refused with 400 and field
/// messages; a code already used, or an account whose kit is active already, gets 200 with
/// "status" "error" and a "message". A patient account without a patient record (a new
/// one) gets its record made by the activation. Installed after the auth back end, whose
/// rule for the endpoint it replaces.
class PatientProfileBackend {
public:
    PatientProfileBackend(FixtureServer& server, AuthBackend& auth, PatientsBackend& patients);

    void install();

    /// A code that activates a kit once ("CRVN-0000-0000-0000" shaped).
    void addKit(const QString& code);
    /// The codes not used yet.
    QStringList unusedKits() const;

private:
    FixtureResponse activate(const RecordedRequest& request);
    /// Makes the patient record of `account` under the first free id; returns the id.
    qint64 newRecord(const BackendAccount& account);

    FixtureServer& m_server;
    AuthBackend& m_auth;
    PatientsBackend& m_patients;
    QStringList m_kits; ///< in the order added
    QSet<QString> m_used;
};

} // namespace zqv::test
