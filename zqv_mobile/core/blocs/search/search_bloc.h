#pragma once

#include "core/blocs/bloc.h"
#include "core/blocs/search/search_event.h"
#include "core/blocs/search/search_state.h"

namespace zqv {

/// Holds one search term. Search fields send `search`; the paged lists that follow it
/// reload when the term changes (sending the term already held changes nothing, except for
/// the very first search, which is always emitted).
class SearchBloc : ZQV_HOLDER_BASE(zqv::BlocBase, Bloc<SearchEvent, SearchState>) {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString searchTerm READ searchTerm NOTIFY stateChanged FINAL)

public:
    SearchBloc();

    QString searchTerm() const { return state().searchTerm; }

protected:
    /// The handler of `search`: emits the term. Subclasses may drop terms before calling
    /// this version.
    virtual QCoro::Task<void> search(SearchEventSearch event);
};

} // namespace zqv
