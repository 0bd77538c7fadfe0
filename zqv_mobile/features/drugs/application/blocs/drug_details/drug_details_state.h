#pragma once

#include "core/models/value_record.h"
#include "features/drugs/data/models/drug/drug.h"

namespace zqv {

/// No drug asked for yet.
struct DrugDetailsInitial {
    ZQV_EMPTY_SUM_CASE(DrugDetailsInitial, "DrugDetailsState", "initial")
};

struct DrugDetailsLoading {
    ZQV_EMPTY_SUM_CASE(DrugDetailsLoading, "DrugDetailsState", "loading")
};

struct DrugDetailsLoaded {
    Drug drug;

    ZQV_SUM_CASE(DrugDetailsLoaded, "DrugDetailsState", "loaded")
    ZQV_FIELDS(field("drug", nullptr, &DrugDetailsLoaded::drug))
};

/// The drug could not be fetched; the failure has been shown already, so `error` stays empty.
struct DrugDetailsError {
    std::optional<QString> error;

    ZQV_SUM_CASE(DrugDetailsError, "DrugDetailsState", "error")
    ZQV_FIELDS(field("error", nullptr, &DrugDetailsError::error))
};

using DrugDetailsState
    = std::variant<DrugDetailsInitial, DrugDetailsLoading, DrugDetailsLoaded, DrugDetailsError>;

} // namespace zqv
