#pragma once

#include "core/models/value_record.h"
#include "features/patients/data/models/patient_disease_list/patient_disease_list.h"

namespace zqv {

/// The diseases of one clinical evidence, in the answer's order.
struct PatientDiseaseGroup {
    DiseaseClinicalEvidence clinicalEvidence = DiseaseClinicalEvidence::actionable;
    QList<PatientDiseaseList> diseases;
    ZQV_RECORD(PatientDiseaseGroup)
    ZQV_FIELDS(field("clinicalEvidence", nullptr, &PatientDiseaseGroup::clinicalEvidence),
        field("diseases", nullptr, &PatientDiseaseGroup::diseases))
};

struct PatientDiseaseListInitial {
    ZQV_EMPTY_SUM_CASE(PatientDiseaseListInitial, "PatientDiseaseListState", "initial")
};

struct PatientDiseaseListLoading {
    ZQV_EMPTY_SUM_CASE(PatientDiseaseListLoading, "PatientDiseaseListState", "loading")
};

/// `diseases`: one group per evidence value that occurs, in the order of first appearance.
struct PatientDiseaseListLoaded {
    QList<PatientDiseaseGroup> diseases;
    ZQV_SUM_CASE(PatientDiseaseListLoaded, "PatientDiseaseListState", "loaded")
    ZQV_FIELDS(field("diseases", nullptr, &PatientDiseaseListLoaded::diseases))
};

using PatientDiseaseListState
    = std::variant<PatientDiseaseListInitial, PatientDiseaseListLoading, PatientDiseaseListLoaded>;

} // namespace zqv
