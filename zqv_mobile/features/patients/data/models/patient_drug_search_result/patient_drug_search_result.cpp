#include "features/patients/data/models/patient_drug_search_result/patient_drug_search_result.h"

namespace zqv {

PatientDrugSearchResult SumTraits<PatientDrugSearchResult>::decode(const json::object& object,
                                                                   const JsonPath& path)
{
    const json::value* tag = object.if_contains("found_in");
    if (tag && tag->is_string()) {
        const json::string& foundIn = tag->get_string();
        if (foundIn == "Vendor")
            return decodeRecord<VendorSearchResult>(object, path);
        if (foundIn == "Local")
            return decodeRecord<DrugLocalSearchResult>(object, path);
        if (foundIn == "NotFound")
            return decodeRecord<DrugNotFoundSearchResult>(object, path);
    }
    failDecoding(typeName, path.child("found_in"),
                 "Invalid union type: expected \"Vendor\", \"Local\" or \"NotFound\"");
}

} // namespace zqv
