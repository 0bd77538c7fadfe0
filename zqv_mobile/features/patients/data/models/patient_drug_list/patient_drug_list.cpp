/*
 * Title-cases the stored name for display and leaves the member unchanged.
 */
#include "features/patients/data/models/patient_drug_list/patient_drug_list.h"

#include "features/drugs/data/models/display_names.h"

namespace zqv {

QString PatientDrugList::displayName() const
{
    return display_names::titleCase(name);
}

} // namespace zqv
