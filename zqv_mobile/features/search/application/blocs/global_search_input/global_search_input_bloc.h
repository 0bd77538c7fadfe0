#pragma once

#include "core/blocs/bloc.h"
#include "features/search/application/blocs/global_search_input/global_search_input_event.h"
#include "features/search/application/blocs/global_search_input/global_search_input_state.h"

namespace zqv {

/// Which of the global search's lists is shown; starts on the drugs.
class GlobalSearchInputBloc
    : ZQV_HOLDER_BASE(zqv::BlocBase, Bloc<GlobalSearchInputEvent, GlobalSearchInputState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its screen")
    Q_PROPERTY(QString mode READ mode NOTIFY stateChanged FINAL)

public:
    GlobalSearchInputBloc();

    /// The mode's name: "drug", "disease" or "product".
    QString mode() const;
};

} // namespace zqv
