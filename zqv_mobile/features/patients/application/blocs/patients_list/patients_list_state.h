/*
 * The states of the patient list, joined in one variant. All three cases carry the view type, so
 * it can be read or replaced without asking which case is present; the patients exist in the
 * loaded case alone.
 */
#pragma once

#include "core/models/value_record.h"
#include "features/patients/data/models/patient/patient.h"

namespace zqv {

enum class PatientsListViewType { list, grid };

template <> struct EnumTraits<PatientsListViewType> {
    static constexpr const char* typeName = "PatientsListViewType";
    static constexpr EnumValue<PatientsListViewType> values[] = {
        { PatientsListViewType::list, "list" },
        { PatientsListViewType::grid, "grid" },
    };
};

struct PatientsListInitial {
    PatientsListViewType viewType = PatientsListViewType::list;
    ZQV_SUM_CASE(PatientsListInitial, "PatientsListState", "initial")
    ZQV_FIELDS(field("viewType", nullptr, &PatientsListInitial::viewType))
};

struct PatientsListLoading {
    PatientsListViewType viewType = PatientsListViewType::list;
    ZQV_SUM_CASE(PatientsListLoading, "PatientsListState", "loading")
    ZQV_FIELDS(field("viewType", nullptr, &PatientsListLoading::viewType))
};

struct PatientsListLoaded {
    QList<Patient> patients;
    PatientsListViewType viewType = PatientsListViewType::list;
    ZQV_SUM_CASE(PatientsListLoaded, "PatientsListState", "loaded")
    ZQV_FIELDS(field("patients", nullptr, &PatientsListLoaded::patients),
        field("viewType", nullptr, &PatientsListLoaded::viewType))
};

using PatientsListState
    = std::variant<PatientsListInitial, PatientsListLoading, PatientsListLoaded>;

// Works for every case because each has a member named viewType; a new case without one would stop
// the build here.
inline PatientsListViewType viewTypeOf(const PatientsListState& state)
{
    return std::visit([](const auto& s) { return s.viewType; }, state);
}

/// The same case and fields with another view type.
inline PatientsListState withViewType(PatientsListState state, PatientsListViewType viewType)
{
    // The write goes to this function's own state: three loaded patients in list view come back as
    // the same three in grid view.
    std::visit([&](auto& s) { s.viewType = viewType; }, state);
    return state;
}

} // namespace zqv
