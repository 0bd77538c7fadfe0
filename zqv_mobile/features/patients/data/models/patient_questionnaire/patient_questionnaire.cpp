/*
 * Decodes a questionnaire by reading its boolean "completed" first and then handing the whole
 * object to the record decoder of the matching case.
 */
#include "features/patients/data/models/patient_questionnaire/patient_questionnaire.h"

namespace zqv {

PatientQuestionnaire SumTraits<PatientQuestionnaire>::decode(
    const json::object& object, const JsonPath& path)
{
    const json::value* completed = object.if_contains("completed");
    // if_contains gives a null pointer for an absent key, so that test comes first; a string
    // "true" or a number 1 is refused too.
    if (!completed || !completed->is_bool())
        failDecoding(typeName, path.child("completed"), "expected true or false");
    if (completed->get_bool())
        return decodeRecord<CompletedPatientQuestionnaire>(object, path);
    return decodeRecord<EmptyPatientQuestionnaire>(object, path);
}

} // namespace zqv
