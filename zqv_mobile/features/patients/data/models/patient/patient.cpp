/*
 * Reads a patient without asking which case it is: each function visits the variant and runs the
 * same code on either case.
 */
#include "features/patients/data/models/patient/patient.h"

namespace zqv {

PatientCommon patientCommon(const Patient& patient)
{
    return std::visit(
        [](const auto& p) {
            // Filled by position, so the order must be PatientCommon's; phoneNumber and sku share
            // a type, and swapping them would still compile.
            return PatientCommon { p.id, p.firstName, p.lastName, p.email, p.analysisStatus,
                p.gender, p.phoneNumber, p.sku, p.dateOfBirth };
        },
        patient);
}

QString formattedSku(const Patient& patient)
{
    return std::visit([](const auto& p) { return p.formattedSku(); }, patient);
}

QString fullName(const Patient& patient)
{
    return std::visit([](const auto& p) { return p.fullName(); }, patient);
}

QString statusString(const Patient& patient)
{
    return std::visit([](const auto& p) { return p.statusString(); }, patient);
}

} // namespace zqv
