#pragma once

#include "core/blocs/bloc.h"
#include "features/patients/application/blocs/patients_search/patients_search_event.h"
#include "features/patients/application/blocs/patients_search/patients_search_state.h"

namespace zqv {

/// The patient list's search bar: one criterion at a time. A mode change drops every
/// criterion (also for the mode already chosen), each input sets only its own, a pick
/// replaces the earlier one, and clear() keeps the mode. Equal states are not emitted, so
/// repeating a term or a pick reloads nothing downstream.
class PatientsSearchBloc
    : ZQV_HOLDER_BASE(zqv::BlocBase, Bloc<PatientsSearchEvent, PatientsSearchState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its screen")

public:
    PatientsSearchBloc();

    /// Every analysis status as the status input offers it, in order: {status, label},
    /// the label being the wire string the records carry.
    Q_INVOKABLE QVariantList statusOptions() const;
};

} // namespace zqv
