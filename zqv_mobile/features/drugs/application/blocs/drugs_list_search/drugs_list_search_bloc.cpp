#include "features/drugs/application/blocs/drugs_list_search/drugs_list_search_bloc.h"

#include <algorithm>

namespace zqv {

bool DrugsListSearchBloc::isProductCode(const QString& text)
{
    // Checked by hand: a regular expression's "$" would also match before a final line break.
    return !text.isEmpty()
        && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QCoro::Task<void> DrugsListSearchBloc::search(SearchEventSearch event)
{
    if (isProductCode(event.term))
        co_return;
    co_await SearchBloc::search(std::move(event));
}

} // namespace zqv

#include "moc_drugs_list_search_bloc.cpp"
