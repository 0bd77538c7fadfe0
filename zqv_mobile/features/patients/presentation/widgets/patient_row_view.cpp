#include "features/patients/presentation/widgets/patient_row_view.h"

#include "core/models/qml_view.h"
#include "features/patients/presentation/constants/patient_contasts.h"
#include "utils/text_mask/phone_mask.h"

namespace zqv {

QVariantMap patientRowView(const Patient& patient)
{
    static const PhoneMask phoneMask(QStringLiteral("000-000-0000"), QStringLiteral("[0-9]+"));
    const PatientCommon p = patientCommon(patient);
    QVariantMap view = toVariant(patient).toMap();
    view.insert(QStringLiteral("fullName"), fullName(patient));
    view.insert(QStringLiteral("formattedSku"), formattedSku(patient));
    view.insert(QStringLiteral("statusString"), statusString(patient));
    view.insert(QStringLiteral("dob"),
        p.dateOfBirth ? p.dateOfBirth->toString(PatientContasts::dobFormat) : QString());
    view.insert(QStringLiteral("phone"),
        p.phoneNumber && !p.phoneNumber->isEmpty() ? phoneMask.apply(*p.phoneNumber) : QString());
    view.insert(QStringLiteral("genderIcon"), p.gender ? enumName(*p.gender) : QString());
    return view;
}

} // namespace zqv
