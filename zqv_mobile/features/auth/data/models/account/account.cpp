/*
 * Derives roles and rights from the decoded account; a user type not listed here gets none of
 * them.
 */
#include "features/auth/data/models/account/account.h"

namespace zqv {

namespace {
// User types are compared exactly, case included: "patient" is no patient.
constexpr auto patientType = u"Patient";
constexpr auto doctorType = u"Doctor";
constexpr auto managerType = u"Manager";
constexpr auto administratorType = u"Administrator";
} // namespace

bool Account::isKitActivated() const
{
    // An absent sku and an empty one both mean no activated kit.
    return sku && !sku->isEmpty();
}

bool Account::isPatient() const
{
    return userType == patientType;
}

std::optional<qint64> Account::patientId() const
{
    // The emptiness check comes before first(), which must not be called on an empty list.
    if (isPatient() && !patients.isEmpty())
        return patients.first();
    return std::nullopt;
}

bool Account::canSeeAssignedPatients() const
{
    return userType == doctorType;
}

bool Account::canSeeAllPatients() const
{
    return userType == administratorType || userType == managerType;
}

bool Account::canSeePatientDataBeforeCompleted() const
{
    return canSeeAllPatients() || canSeeAssignedPatients();
}

} // namespace zqv
