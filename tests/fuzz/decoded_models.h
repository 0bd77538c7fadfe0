#pragma once

// Every answer type the application decodes from the back end, and the answer of a failing
// request, each under the name of its corpus folder (tests/fuzz/corpus/NAME). The fuzz target
// and the corpus replay test share this table, so a model added here is fuzzed and replayed
// alike.
#include "core/errors/network_error_extensions.h"
#include "core/models/paginated_result.h"
#include "core/network/http_error.h"
#include "core/network/response_decoding.h"
#include "features/auth/data/models/account/account.h"
#include "features/auth/data/models/auth_result/auth_result.h"
#include "features/auth/data/models/refresh_token_result/refresh_token_result.h"
#include "features/diseases/data/models/disease/disease.h"
#include "features/diseases/data/models/disease_list/disease_list_model.h"
#include "features/drugs/data/models/drug/drug.h"
#include "features/drugs/data/models/drug_list/drug_list.h"
#include "features/drugs/data/models/drug_product/drug_product.h"
#include "features/drugs/data/models/drug_product_vendor/drug_product_vendor.h"
#include "features/drugs/data/models/drug_therapeutic_area/drug_therapeutic_area.h"
#include "features/drugs/data/models/drug_vendor_product/drug_vendor_product.h"
#include "features/drugs/data/models/product_image/product_image.h"
#include "features/drugs/data/models/product_note/product_note.h"
#include "features/drugs/data/models/scan_history_record/scan_history_record.h"
#include "features/drugs_interaction/data/models/drugs_interaction/drugs_interaction.h"
#include "features/patients/data/models/patient/patient.h"
#include "features/patients/data/models/patient_department_details/patient_department_details_response/patient_department_details_response.h"
#include "features/patients/data/models/patient_departments/patient_department_response/patient_department_response.h"
#include "features/patients/data/models/patient_disease/patient_disease.h"
#include "features/patients/data/models/patient_disease_list/patient_disease_list.h"
#include "features/patients/data/models/patient_drug/patient_drug.h"
#include "features/patients/data/models/patient_drug_list/patient_drug_list.h"
#include "features/patients/data/models/patient_drug_search_result/patient_drug_search_result.h"
#include "features/patients/data/models/patient_physician/patient_physician.h"
#include "features/watchlists/data/models/watchlist/watchlist.h"
#include "features/watchlists/data/models/watchlist_item/watchlist_item.h"

#include <stdexcept>

namespace zqv::fuzz {

/// A decoded value that does not print, convert for QML or read back equal from what it
/// writes. The fuzz target lets it end the run; the replay test reports it.
class ModelFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Decoding { Decoded, Refused };

/// A JSON answer with `body` as the HTTP client receives it.
inline HttpResponse answerOf(int status, const QByteArray& body)
{
    HttpResponse response;
    response.status = status;
    response.headers = { { "Content-Type", "application/json" } };
    response.rawBody = body;
    response.data = decodeBody(body, response.header("content-type"), ResponseType::Json);
    return response;
}

/// Decodes `body` as the HTTP client decodes a JSON answer declared as T. A refusal is a
/// DecodingError; anything else that goes wrong escapes (ModelFault, or the sanitizers).
template <class T> Decoding decodeAnswer(const QByteArray& body)
{
    const HttpResponse response = answerOf(200, body);
    T value;
    try {
        value = decodeResult<T>(response);
    } catch (const DecodingError&) {
        return Decoding::Refused;
    }
    (void)textOf(value);
    (void)toVariant(value);
    const QByteArray written = toJsonText(value);
    T again;
    try {
        again = fromJsonText<T>(written);
    } catch (const DecodingError& e) {
        throw ModelFault("cannot read back " + written.toStdString() + ": " + e.what());
    }
    if (!(again == value))
        throw ModelFault("reads back different: " + written.toStdString());
    return Decoding::Decoded;
}

/// Reads `body` as the answer of a failing request into the failure the error dialogs show.
/// Any body gives one: it counts as decoded.
inline Decoding readErrorAnswer(const QByteArray& body)
{
    const HttpError error(
        HttpError::Kind::Response, QStringLiteral("Received status code 400"), answerOf(400, body));
    const Failure failure = toFailure(error);
    if (!failure.code)
        throw ModelFault("a failure of an answer without a code");
    (void)textOf(failure);
    return Decoding::Decoded;
}

struct DecodedModel {
    const char* name;
    Decoding (*decode)(const QByteArray& body);
};

// A fuzz input of all models names its entry by its first byte, the index here: new entries go
// at the end, so that a kept corpus keeps its meaning.
inline const DecodedModel decodedModels[] = {
    { "patient_list", &decodeAnswer<QList<PatientListModel>> },
    { "patient", &decodeAnswer<PatientModel> },
    { "patient_departments", &decodeAnswer<PatientDepartmentResponse> },
    { "patient_department_details", &decodeAnswer<PatientDepartmentDetailsResponse> },
    { "patient_diseases", &decodeAnswer<QList<PatientDiseaseList>> },
    { "patient_disease", &decodeAnswer<PatientDiseaseModel> },
    { "patient_drugs", &decodeAnswer<QList<PatientDrugList>> },
    { "patient_drug", &decodeAnswer<PatientDrug> },
    { "physicians", &decodeAnswer<QList<PatientPhysician>> },
    { "product_images", &decodeAnswer<QList<ProductImage>> },
    { "product_image", &decodeAnswer<ProductImage> },
    { "product_note", &decodeAnswer<ProductNote> },
    { "drug_page", &decodeAnswer<PaginatedResult<DrugList>> },
    { "drug", &decodeAnswer<Drug> },
    { "therapeutic_area_page", &decodeAnswer<PaginatedResult<DrugTherapeuticArea>> },
    { "drug_product", &decodeAnswer<DrugProduct> },
    { "product_page", &decodeAnswer<PaginatedResult<DrugProduct>> },
    { "vendors", &decodeAnswer<QList<DrugProductVendor>> },
    { "vendor_product", &decodeAnswer<DrugVendorProduct> },
    { "barcode_lookup", &decodeAnswer<PatientDrugSearchResult> },
    { "scan_history_page", &decodeAnswer<PaginatedResult<ScanHistoryRecord>> },
    { "interactions", &decodeAnswer<QList<DrugsInteraction>> },
    { "disease_page", &decodeAnswer<PaginatedResult<DiseaseListModel>> },
    { "disease", &decodeAnswer<Disease> },
    { "department_diseases", &decodeAnswer<QList<DiseaseListModel>> },
    { "watchlist_page", &decodeAnswer<PaginatedResult<Watchlist>> },
    { "watchlist", &decodeAnswer<Watchlist> },
    { "watchlist_item_page", &decodeAnswer<PaginatedResult<WatchlistItem>> },
    { "product_watchlist_ids", &decodeAnswer<QList<qint64>> },
    { "account", &decodeAnswer<Account> },
    { "auth_result", &decodeAnswer<AuthResult> },
    { "refresh_token_result", &decodeAnswer<RefreshTokenResult> },
    { "error_answer", &readErrorAnswer },
};

} // namespace zqv::fuzz
