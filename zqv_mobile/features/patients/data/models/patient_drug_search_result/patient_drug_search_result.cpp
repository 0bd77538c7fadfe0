/*
 * Picks the search result type from the "found_in" tag of a JSON object and decodes the whole
 * object as that type; an unknown tag throws.
 */
#include "features/patients/data/models/patient_drug_search_result/patient_drug_search_result.h"

namespace zqv {

PatientDrugSearchResult SumTraits<PatientDrugSearchResult>::decode(
    const json::object& object, const JsonPath& path)
{
    const json::value* tag = object.if_contains("found_in");
    if (tag && tag->is_string()) {
        const json::string& foundIn = tag->get_string();
        // The match is exact: "vendor" in lower case reaches the throw below.
        if (foundIn == "Vendor")
            return decodeRecord<VendorSearchResult>(object, path);
        if (foundIn == "Local")
            return decodeRecord<DrugLocalSearchResult>(object, path);
        if (foundIn == "NotFound")
            return decodeRecord<DrugNotFoundSearchResult>(object, path);
    }
    // The tag says where a product code was found, no patient data: it is quoted.
    QString received = QStringLiteral("null");
    // A string is taken raw, since serialize would add quotation marks; a number such as 5 becomes
    // "5", and a missing or null tag stays "null".
    if (tag && tag->is_string())
        received = QString::fromUtf8(tag->get_string().data(), qsizetype(tag->get_string().size()));
    else if (tag && !tag->is_null())
        received = QString::fromStdString(json::serialize(*tag));
    throw DecodingError::unknownUnionType(QString::fromUtf8(typeName),
        path.child("found_in").text(), QStringLiteral("found_in"), received);
}

} // namespace zqv
