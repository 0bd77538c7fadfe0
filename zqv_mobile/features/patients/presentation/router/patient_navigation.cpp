/*
 * Opens a patient's details on a StackRouter, either pushed over the current screen with the
 * decoded record or set as the whole stack with only an id. Both ways wrap the details route in a
 * PatientDetailsRouter, and both return false when there is no router.
 */
#include "features/patients/presentation/router/patient_navigation.h"

#include "core/models/variant_decoding.h"
#include "features/patients/presentation/router/patients_routes.h"
#include "router/stack_router.h"

#include <QLoggingCategory>

namespace zqv {

namespace {

Q_LOGGING_CATEGORY(lcPatientNavigation, "zqv.patients.navigation")

Route patientDetailsStack(PatientDetailsRouteArgs args)
{
    return PatientDetailsRouter(QList<Route> { PatientDetailsRoute(std::move(args)) });
}

} // namespace

PatientNavigation::PatientNavigation(QObject* parent)
    : QObject(parent)
{
}

bool PatientNavigation::openDetails(StackRouter* router, const QVariant& patient) const
{
    if (!router)
        return false;
    try {
        Patient record
            = fromVariant<Patient>(patient, "PatientNavigation", QStringLiteral("patient"));
        // Read before the next line moves the record into the route's arguments.
        const qint64 id = patientCommon(record).id;
        router->push(patientDetailsStack({ id, std::move(record) }));
        return true;
    } catch (const DecodingError& error) {
        qCWarning(lcPatientNavigation) << "not a patient:" << error.what();
        return false;
    }
}

bool PatientNavigation::showOwnRecord(StackRouter* router, qint64 patientId) const
{
    if (!router)
        return false;
    // Replaces the stack instead of pushing, so no earlier screen stays beneath. No record is at
    // hand, so only the id goes along.
    router->setStack({ patientDetailsStack({ patientId, std::nullopt }) });
    return true;
}

} // namespace zqv

#include "moc_patient_navigation.cpp"
