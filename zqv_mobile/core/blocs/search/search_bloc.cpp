#include "core/blocs/search/search_bloc.h"

namespace zqv {

SearchBloc::SearchBloc()
    : Bloc(SearchState {})
{
    // Dispatches through the virtual, so a subclass's version runs.
    on<SearchEventSearch>([this](SearchEventSearch event) { return search(std::move(event)); });
}

QCoro::Task<void> SearchBloc::search(SearchEventSearch event)
{
    SearchState next = state();
    next.searchTerm = event.term;
    emit(std::move(next));
    co_return;
}

} // namespace zqv

#include "moc_search_bloc.cpp"
