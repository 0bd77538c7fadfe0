#pragma once

#include "features/drugs/data/models/drug/drug.h"
#include "features/drugs/data/models/drug_list/drug_list.h"
#include "features/drugs/data/models/drug_product/drug_product.h"
#include "features/drugs/data/models/drug_product_vendor/drug_product_vendor.h"
#include "features/drugs/data/models/drug_therapeutic_area/drug_therapeutic_area.h"
#include "features/drugs/data/models/drug_vendor_product/drug_vendor_product.h"
#include "features/patients/data/models/patient/patient.h"
#include "features/patients/data/models/patient_department_details/patient_department_details_response/patient_department_details_response.h"
#include "features/patients/data/models/patient_departments/patient_department_response/patient_department_response.h"
#include "features/patients/data/models/patient_disease/patient_disease.h"
#include "features/patients/data/models/patient_disease_list/patient_disease_list.h"
#include "features/patients/data/models/patient_drug/patient_drug.h"
#include "features/patients/data/models/patient_drug_list/patient_drug_list.h"
#include "features/patients/data/models/patient_physician/patient_physician.h"

namespace zqv::test {

/// Realistic sample records for the fixture back end and the benchmarks. Each record is a
/// function of the seed and its id alone, so the same request always gets the same answer,
/// whatever was asked before. Write them with toJson for the wire form.
class SampleData {
public:
    /// `mediaBase`: where the product pictures are served (the sample back end's "/media").
    explicit SampleData(
        quint64 seed = 1, QString mediaBase = QStringLiteral("https://media.corvantis.example"))
        : m_seed(seed)
        , m_mediaBase(std::move(mediaBase))
    {
    }

    PatientListModel patientRow(qint64 id) const;
    QList<PatientListModel> patientRows(qint64 firstId, int count) const;
    PatientModel patient(qint64 id) const;
    PatientPhysician physician(qint64 id) const;

    PatientDepartmentResponse departments(qint64 patientId) const;
    PatientDepartmentDetailsResponse departmentDetails(
        qint64 patientId, const QList<qint64>& diseaseIds) const;

    QList<PatientDiseaseList> diseaseRows(qint64 patientId, int count) const;
    /// One disease of a patient with `variantCount` variants.
    PatientDiseaseModel disease(qint64 patientId, qint64 diseaseId, int variantCount) const;

    QList<PatientDrugList> drugRows(qint64 patientId, int count) const;
    /// One drug of a patient with `phenotypeCount` phenotypes, each with alleles and
    /// annotations.
    PatientDrug drug(qint64 patientId, qint64 drugId, int phenotypeCount) const;

    // The drug catalogue: drugs 1 to catalogueDrugCount with productsPerDrug products each
    // (the products of drug d are numbered from (d - 1) * productsPerDrug + 1), then
    // vendorOnlyProductCount products that belong to no drug. Every product has one vendor
    // product of the same id, offered by one to three of the vendors 1 to vendorCount.
    static constexpr qint64 catalogueDrugCount = 320;
    static constexpr qint64 productsPerDrug = 3;
    static constexpr qint64 vendorOnlyProductCount = 80;
    static constexpr qint64 catalogueProductCount
        = catalogueDrugCount * productsPerDrug + vendorOnlyProductCount;
    static constexpr qint64 therapeuticAreaCount = 18;
    static constexpr qint64 vendorCount = 6;

    Drug catalogueDrug(qint64 id) const;
    DrugList catalogueDrugRow(qint64 id) const;
    DrugTherapeuticArea therapeuticArea(qint64 id) const;
    DrugProductVendor vendor(qint64 id) const;
    /// None for a product of no drug.
    std::optional<qint64> drugOfProduct(qint64 productId) const;
    QList<qint64> productsOfDrug(qint64 drugId) const;
    /// Whether the barcode lookup finds the product in the catalogue itself rather than in a
    /// vendor's list.
    bool inCatalogue(qint64 productId) const;
    /// A UPC-A code (twelve digits, check digit included), unique per product id.
    QString productUpc(qint64 productId) const;
    std::optional<qint64> productWithUpc(const QString& upc) const;
    QString productName(qint64 productId) const;
    /// Pictures under the media base: "<base>/products/<id>-<n>.png", thumbnails
    /// "<id>-<n>-thumb.png".
    QList<DrugProductImage> productImages(qint64 productId) const;
    /// The product with the offers of all its vendors.
    DrugVendorProduct vendorProduct(qint64 id) const;
    DrugProduct productRow(qint64 id) const;

private:
    quint64 m_seed;
    QString m_mediaBase;
};

} // namespace zqv::test
