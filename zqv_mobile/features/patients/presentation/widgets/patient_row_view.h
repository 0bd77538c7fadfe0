#pragma once

#include "features/patients/data/models/patient/patient.h"

#include <QVariantMap>

namespace zqv {

/// A patient as the list and grid rows read it: the record's QML view (which decodes back
/// into the record) and the texts the rows show, made here once per row:
/// "fullName", "formattedSku", "statusString" (empty without a status), "dob" (empty
/// without a birth date), "phone" (a ten-digit number masked as 000-000-0000, any other as
/// stored, empty without a number) and "genderIcon"
/// ("male", "female", empty without a gender).
QVariantMap patientRowView(const Patient& patient);

} // namespace zqv
