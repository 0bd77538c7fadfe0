// Feeds arbitrary bytes to the JSON model decoders. The first byte picks the model, the rest
// is the answer's text. A decoder may only succeed or throw DecodingError; a value it returns
// must print, convert for QML and read back equal from what it writes.
#include "features/drugs/data/models/drug/drug.h"
#include "features/drugs/data/models/drug_list/drug_list.h"
#include "features/drugs/data/models/drug_product/drug_product.h"
#include "features/drugs/data/models/drug_product_vendor/drug_product_vendor.h"
#include "features/drugs/data/models/drug_therapeutic_area/drug_therapeutic_area.h"
#include "features/drugs/data/models/drug_vendor_product/drug_vendor_product.h"
#include "features/drugs/data/models/product_image/product_image.h"
#include "features/drugs/data/models/product_note/product_note.h"
#include "features/patients/data/models/patient/patient.h"
#include "features/patients/data/models/patient_department_details/patient_department_details_response/patient_department_details_response.h"
#include "features/patients/data/models/patient_departments/patient_department_response/patient_department_response.h"
#include "features/patients/data/models/patient_disease/patient_disease.h"
#include "features/patients/data/models/patient_disease_list/patient_disease_list.h"
#include "features/patients/data/models/patient_drug/patient_drug.h"
#include "features/patients/data/models/patient_drug_list/patient_drug_list.h"
#include "features/patients/data/models/patient_drug_search_result/patient_drug_search_result.h"
#include "features/patients/data/models/patient_physician/patient_physician.h"

#include <cstdio>
#include <cstdlib>

using namespace zqv;

namespace {

template <class T> void exercise(const QByteArray& text)
{
    T value;
    try {
        value = fromJsonText<T>(text);
    } catch (const DecodingError&) {
        return;
    }
    (void)textOf(value);
    (void)toVariant(value);
    const QByteArray written = toJsonText(value);
    T again;
    try {
        again = fromJsonText<T>(written);
    } catch (const DecodingError& e) {
        std::fprintf(stderr, "cannot read back %s: %s\n", written.constData(), e.what());
        std::abort();
    }
    if (!(again == value)) {
        std::fprintf(stderr, "read back differs: %s\n", written.constData());
        std::abort();
    }
}

using Exercise = void (*)(const QByteArray&);
#define MODEL(T) &exercise<T>
const Exercise MODELS[] = {
    MODEL(PatientListModel),
    MODEL(PatientModel),
    MODEL(PatientPhysician),
    MODEL(PatientDepartmentResponse),
    MODEL(PatientDepartmentDetailsResponse),
    MODEL(PatientDiseaseList),
    MODEL(PatientDiseaseModel),
    MODEL(PatientDrugList),
    MODEL(PatientDrug),
    MODEL(PatientDrugSearchResult),
    MODEL(Drug),
    MODEL(DrugList),
    MODEL(DrugTherapeuticArea),
    MODEL(DrugProductVendor),
    MODEL(DrugProduct),
    MODEL(DrugVendorProduct),
    MODEL(ProductImage),
    MODEL(ProductNote),
    MODEL(PatientQuestionnaire),
    MODEL(QList<PatientListModel>),
};
#undef MODEL

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t pick = data[0] % std::size(MODELS);
    MODELS[pick](QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
    return 0;
}
