#pragma once

#include "core/models/value_record.h"
#include "features/drugs/data/models/drug_therapeutic_area/drug_therapeutic_area.h"
#include "features/patients/data/models/patient_drug_list/patient_drug_list.h"

namespace zqv {

/// The shown drugs of one recommendation level, in the answer's order.
struct PatientDrugGroup {
    QString level;
    QList<PatientDrugList> drugs;
    ZQV_RECORD(PatientDrugGroup)
    ZQV_FIELDS(field("level", nullptr, &PatientDrugGroup::level),
        field("drugs", nullptr, &PatientDrugGroup::drugs))
};

struct PatientDrugListInitial {
    ZQV_EMPTY_SUM_CASE(PatientDrugListInitial, "PatientDrugListState", "initial")
};

struct PatientDrugListLoading {
    ZQV_EMPTY_SUM_CASE(PatientDrugListLoading, "PatientDrugListState", "loading")
};

/// `displayedDrugs`: the drugs of the chosen area grouped by level, in the order in which
/// the levels first occur.
struct PatientDrugListLoaded {
    QList<PatientDrugList> allDrugs;
    QList<DrugTherapeuticArea> therapeuticAreas;
    QList<PatientDrugGroup> displayedDrugs;
    QString therapeuticAreaFilter;
    ZQV_SUM_CASE(PatientDrugListLoaded, "PatientDrugListState", "loaded")
    ZQV_FIELDS(field("allDrugs", nullptr, &PatientDrugListLoaded::allDrugs),
        field("therapeuticAreas", nullptr, &PatientDrugListLoaded::therapeuticAreas),
        field("displayedDrugs", nullptr, &PatientDrugListLoaded::displayedDrugs),
        field("therapeuticAreaFilter", nullptr, &PatientDrugListLoaded::therapeuticAreaFilter))
};

using PatientDrugListState
    = std::variant<PatientDrugListInitial, PatientDrugListLoading, PatientDrugListLoaded>;

} // namespace zqv
