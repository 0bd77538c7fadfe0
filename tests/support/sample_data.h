#pragma once

#include "features/drugs/data/models/drug/drug.h"
#include "features/drugs/data/models/drug_list/drug_list.h"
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
    explicit SampleData(quint64 seed = 1) : m_seed(seed) {}

    PatientListModel patientRow(qint64 id) const;
    QList<PatientListModel> patientRows(qint64 firstId, int count) const;
    PatientModel patient(qint64 id) const;
    PatientPhysician physician(qint64 id) const;

    PatientDepartmentResponse departments(qint64 patientId) const;
    PatientDepartmentDetailsResponse departmentDetails(qint64 patientId,
                                                       const QList<qint64>& diseaseIds) const;

    QList<PatientDiseaseList> diseaseRows(qint64 patientId, int count) const;
    /// One disease of a patient with `variantCount` variants.
    PatientDiseaseModel disease(qint64 patientId, qint64 diseaseId, int variantCount) const;

    QList<PatientDrugList> drugRows(qint64 patientId, int count) const;
    /// One drug of a patient with `phenotypeCount` phenotypes, each with alleles and
    /// annotations.
    PatientDrug drug(qint64 patientId, qint64 drugId, int phenotypeCount) const;

    Drug catalogueDrug(qint64 id) const;
    DrugList catalogueDrugRow(qint64 id) const;
    DrugVendorProduct vendorProduct(qint64 id) const;

private:
    quint64 m_seed;
};

} // namespace zqv::test
