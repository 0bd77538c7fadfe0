/*
 * Keeps the selected search mode: a change event replaces the mode in the state, and QML reads it
 * as text.
 */
#include "features/search/application/blocs/global_search_input/global_search_input_bloc.h"

namespace zqv {

GlobalSearchInputBloc::GlobalSearchInputBloc()
    : Bloc(GlobalSearchInputState {})
{
    on<GlobalSearchInputChangeMode>([this](GlobalSearchInputChangeMode event,
                                        GlobalSearchInputState seen) -> QCoro::Task<void> {
        // Edits the state handed in, so its other field is carried over.
        seen.mode = event.mode;
        emit(std::move(seen));
        co_return;
    });
}

QString GlobalSearchInputBloc::mode() const
{
    return enumName(state().mode);
}

} // namespace zqv

#include "moc_global_search_input_bloc.cpp"
