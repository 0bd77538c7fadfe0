/*
 * Builds the history line by collecting a translated text for each flag that is set, personal
 * before family, and falls back to a third text when the list stays empty.
 */
#include "features/patients/presentation/utils/medical_history_helper.h"

#include "core/services/translations.h"

#include <QStringList>

namespace zqv {

QString MedicalHistoryHelper::formatMedicalHistoryString(bool personal, bool family)
{
    QStringList texts;
    if (personal)
        texts.append(translate(QStringLiteral("patients.details.diseases.personal_history")));
    if (family)
        texts.append(translate(QStringLiteral("patients.details.diseases.family_history")));
    return texts.isEmpty()
        ? translate(QStringLiteral("patients.details.diseases.no_medical_history"))
        : texts.join(QStringLiteral(", "));
}

} // namespace zqv

#include "moc_medical_history_helper.cpp"
