/*
 * Holds one named group of gene records under a shared evidence level and describes its keys
 * through fields(). The level is an enum here, while the records keep theirs as text.
 */
#pragma once

#include "core/models/value_record.h"
#include "features/patients/data/enums/disease_clinical_evidence.h"
#include "features/patients/data/models/patient_department_details/patient_department_details_record/patient_department_details_record.h"

namespace zqv {

/// A disease's findings of one clinical evidence level.
struct PatientDepartmentDetailsCategory {
    QString name;
    // A default-built category already reads actionable, so that value alone does not show that a
    // level was set.
    DiseaseClinicalEvidence clinicalEvidence = DiseaseClinicalEvidence::actionable;
    QList<PatientDepartmentDetailsRecord> records;

    bool operator==(const PatientDepartmentDetailsCategory&) const = default;
    static constexpr const char* typeName = "PatientDepartmentDetailsCategory";
    static const auto& fields()
    {
        using M = PatientDepartmentDetailsCategory;
        static const auto table = std::tuple {
            field("name", "name", &M::name),
            field("clinicalEvidence", "clinical_evidence", &M::clinicalEvidence),
            field("records", "records", &M::records).defaultsTo({}),
        };
        return table;
    }
};

} // namespace zqv
