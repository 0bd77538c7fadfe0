#include "features/patients/presentation/widgets/patient_row_view.h"

#include "core/models/qml_view.h"
#include "features/patients/presentation/constants/patient_contasts.h"
#include "utils/text_mask/phone_mask.h"

namespace zqv {

namespace {

QString digitsOf(const QString& text)
{
    QString digits;
    for (const QChar c : text)
        if (c.isDigit())
            digits.append(c);
    return digits;
}

// The mask is for ten-digit numbers: one with a country code or fewer digits would come out
// with digits lost or out of place, so it is shown as it is stored.
QString phoneText(const QString& number)
{
    static const QString mask = QStringLiteral("000-000-0000");
    static const PhoneMask phoneMask(mask, QStringLiteral("[0-9]+"));
    const QString masked = phoneMask.apply(number);
    return masked.size() == mask.size() && digitsOf(masked) == digitsOf(number) ? masked : number;
}

} // namespace

QVariantMap patientRowView(const Patient& patient)
{
    const PatientCommon p = patientCommon(patient);
    QVariantMap view = toVariant(patient).toMap();
    view.insert(QStringLiteral("fullName"), fullName(patient));
    view.insert(QStringLiteral("formattedSku"), formattedSku(patient));
    view.insert(QStringLiteral("statusString"), statusString(patient));
    view.insert(QStringLiteral("dob"),
        p.dateOfBirth ? p.dateOfBirth->toString(PatientContasts::dobFormat) : QString());
    view.insert(QStringLiteral("phone"),
        p.phoneNumber && !p.phoneNumber->isEmpty() ? phoneText(*p.phoneNumber) : QString());
    view.insert(QStringLiteral("genderIcon"), p.gender ? enumName(*p.gender) : QString());
    return view;
}

} // namespace zqv
