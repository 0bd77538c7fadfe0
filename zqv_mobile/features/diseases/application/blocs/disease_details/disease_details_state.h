#pragma once

#include "core/models/value_record.h"
#include "features/diseases/data/models/disease/disease.h"

namespace zqv {

/// Nothing asked for yet.
struct DiseaseDetailsInitial {
    ZQV_EMPTY_SUM_CASE(DiseaseDetailsInitial, "DiseaseDetailsState", "initial")
};

/// A disease is being fetched; a failed fetch leaves the state here.
struct DiseaseDetailsLoading {
    ZQV_EMPTY_SUM_CASE(DiseaseDetailsLoading, "DiseaseDetailsState", "loading")
};

struct DiseaseDetailsLoaded {
    Disease disease;

    ZQV_SUM_CASE(DiseaseDetailsLoaded, "DiseaseDetailsState", "loaded")
    ZQV_FIELDS(field("disease", nullptr, &DiseaseDetailsLoaded::disease))
};

using DiseaseDetailsState
    = std::variant<DiseaseDetailsInitial, DiseaseDetailsLoading, DiseaseDetailsLoaded>;

} // namespace zqv
