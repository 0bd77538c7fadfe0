/*
 * Derives the display name from drugInfo, the catalogue block, leaving the stored name unchanged.
 */
#include "features/patients/data/models/patient_drug/patient_drug.h"

#include "features/drugs/data/models/display_names.h"

namespace zqv {

QString PatientDrug::displayName() const
{
    return display_names::titleCase(drugInfo.name);
}

} // namespace zqv
