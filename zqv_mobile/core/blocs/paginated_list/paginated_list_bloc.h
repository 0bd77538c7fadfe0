#pragma once

#include "core/blocs/bloc.h"
#include "core/blocs/paginated_list/paginated_list_bloc_base.h"
#include "core/blocs/paginated_list/paginated_list_event.h"
#include "core/blocs/paginated_list/paginated_list_state.h"
#include "core/blocs/search/search_bloc.h"
#include "core/errors/future_extensions.h"
#include "core/models/paginated_result.h"

#include <QPointer>
#include <optional>
#include <qcoro/qcorosignal.h>

namespace zqv {

/// The base of every paged list. A subclass says how to fetch one page (`getPage`); this
/// class loads page 1 on `refreshRequested`, appends the next page on `nextRequested`,
/// tracks the total and, given a SearchBloc, reloads on each new search term.
///
/// The latest request wins: a page that arrives after a newer refresh has started, or a
/// next page built on a state that another answer has already replaced, is dropped. Only
/// where the subclass tells what a refresh asks for (`refreshQuery`), an earlier refresh's
/// page that asked for the same as the latest is shown too, while no later page has been.
template <class T>
class PaginatedListBloc
    : public Bloc<PaginatedListEvent<T>, PaginatedListState<T>, PaginatedListBlocBase> {
public:
    using State = PaginatedListState<T>;
    using Initial = PaginatedListInitial<T>;
    using Loading = PaginatedListLoading<T>;
    using Loaded = PaginatedListLoaded<T>;
    using RefreshRequested = PaginatedListRefreshRequested<T>;
    using NextRequested = PaginatedListNextPageRequested<T>;

    /// `searchBloc` (optional, not owned) is followed until close(); with
    /// `showResultsWhenFilterEmpty` false an empty term shows `initial` and fetches nothing.
    explicit PaginatedListBloc(
        SearchBloc* searchBloc = nullptr, bool showResultsWhenFilterEmpty = true)
        : Bloc<PaginatedListEvent<T>, State, PaginatedListBlocBase>(Initial {})
        , m_searchBloc(searchBloc)
    {
        this->m_showResultsWhenFilterEmpty = showResultsWhenFilterEmpty;
        if (searchBloc)
            this->keep(
                searchBloc->listen([this](const SearchState&) { this->add(RefreshRequested {}); }));
        this->template on<NextRequested>(
            [this](NextRequested, State seen) { return nextRequested(std::move(seen)); });
        this->template on<RefreshRequested>(
            [this](RefreshRequested) { return refreshRequested(); });
    }

    /// One page of the listing for `search`, from 1. Throws on failure (HTTP or decoding).
    virtual QCoro::Task<PaginatedResult<T>> getPage(QString search, qint64 page = 1) = 0;

    /// What a refresh starting now asks page 1 for besides the search term (the filters
    /// `getPage` reads), for a subclass that can tell it; none when it cannot.
    virtual std::optional<QString> refreshQuery() const { return std::nullopt; }

    /// The search holder's current term, or "" without one.
    QString searchTerm() const { return m_searchBloc ? m_searchBloc->searchTerm() : QString(); }
    SearchBloc* searchBloc() const { return m_searchBloc; }

    /// Completes with the state current when the list next settles: the first state after
    /// the call that is not `loading`, or the end of a refresh that changed nothing.
    QCoro::Task<State> loaded()
    {
        co_await qCoro(static_cast<PaginatedListBlocBase*>(this), &PaginatedListBlocBase::settled);
        co_return this->state();
    }

    QString stateCase() const override
    {
        return std::visit(
            [](const auto& s) { return QString::fromUtf8(s.caseName); }, this->state());
    }
    qint64 page() const override
    {
        const auto* l = std::get_if<Loaded>(&this->state());
        return l ? l->page : 0;
    }
    qint64 count() const override
    {
        const auto* l = std::get_if<Loaded>(&this->state());
        return l ? l->count : 0;
    }
    int dataCount() const override
    {
        const auto* l = std::get_if<Loaded>(&this->state());
        return l ? int(l->data.size()) : 0;
    }
    bool canLoadMore() const override { return zqv::canLoadMore<T>(this->state()); }

protected:
    void stateEmitted(const State& previous, const State& current) override
    {
        static const QList<T> none;
        const auto dataOf = [](const State& s) -> const QList<T>& {
            const auto* l = std::get_if<Loaded>(&s);
            return l ? l->data : none;
        };
        // The rows both lists start with stay; a refresh that brings the same first page
        // changes no row. Appended pages do not come here (see appendPage).
        const QList<T>& before = dataOf(previous);
        const QList<T>& after = dataOf(current);
        qsizetype keep = 0;
        while (keep < before.size() && keep < after.size() && before[keep] == after[keep])
            ++keep;
        showRows(keep, current);
    }

    QVariant stateVariant() const override { return toVariant(this->state()); }

private:
    /// Shows `current` in the rows, keeping the first `keep` items the rows show already.
    void showRows(qsizetype keep, const State& current)
    {
        const auto* loaded = std::get_if<Loaded>(&current);
        const qsizetype size = loaded ? loaded->data.size() : 0;
        QVariantList tail;
        tail.reserve(size - keep);
        for (qsizetype i = keep; i < size; ++i)
            tail.append(toVariant(loaded->data[i]));
        this->m_items.update(keep, std::move(tail), zqv::canLoadMore<T>(current));
        if (!std::holds_alternative<Loading>(current))
            ++m_settledCount;
    }

    /// Appends page `page` to the loaded list in place: neither the held rows nor their
    /// rows in the model are copied or compared, so a page costs the same at any length.
    void appendPage(qint64 page, PaginatedResult<T> result)
    {
        this->emitEdited([&](State& state) {
            auto& loaded = std::get<Loaded>(state);
            const qsizetype keep = loaded.data.size();
            loaded.page = page;
            loaded.count = result.count;
            loaded.data.append(std::move(result.results));
            showRows(keep, state);
        });
        if (!this->isClosed())
            Q_EMIT this->settled();
    }

    /// The page, or none after a failure, which catchFailure has already shown (unless the
    /// request was cancelled) and sent to the crash reporter when it was no HTTP error.
    QCoro::Task<std::optional<PaginatedResult<T>>> fetchPage(QString search, qint64 page)
    {
        Result<PaginatedResult<T>> result = co_await catchFailure(getPage(std::move(search), page));
        if (!result)
            co_return std::nullopt;
        co_return std::move(*result);
    }

    /// Emits `next` and signals `settled` when it is a state other than `loading`, or,
    /// for the end of a refresh, also when nothing was emitted because the state stayed.
    void publish(State next, bool endsRefresh)
    {
        const quint64 before = m_settledCount;
        this->emit(std::move(next));
        if (!this->isClosed() && (m_settledCount != before || endsRefresh))
            Q_EMIT this->settled();
    }

    QCoro::Task<void> refreshRequested()
    {
        const quint64 generation = ++m_generation;
        const QString term = searchTerm();
        const std::optional<QString> query
            = refreshQuery().transform([&](const QString& q) { return term + u'\n' + q; });
        m_latestQuery = query;
        if (!this->m_showResultsWhenFilterEmpty && term.isEmpty()) {
            m_shownGeneration = generation;
            publish(Initial {}, true);
            co_return;
        }
        publish(Loading {}, false);
        const auto result = co_await fetchPage(term, 1);
        // A newer refresh owns the list now, unless it asked for the same and its page has
        // not come yet: this one is as good (a failure is left to the newer one).
        const bool sameAsLatest = result && query && query == m_latestQuery;
        if (generation != m_generation && !(sameAsLatest && generation > m_shownGeneration))
            co_return;
        m_shownGeneration = generation;
        if (result)
            publish(Loaded { 1, result->count, result->results }, true);
        else
            publish(Loaded { 1, 0, {} }, true);
    }

    QCoro::Task<void> nextRequested(State seen)
    {
        const auto* from = std::get_if<Loaded>(&seen);
        if (!from || from->data.size() >= from->count)
            co_return;
        const qint64 page = from->page;
        const qsizetype held = from->data.size();
        seen = Initial {}; // no copy of the rows while the page loads: they grow in place
        const quint64 generation = m_generation;
        auto result = co_await fetchPage(searchTerm(), page + 1);
        const auto* now = std::get_if<Loaded>(&this->state());
        if (generation != m_generation || !now || now->page != page || now->data.size() != held)
            co_return; // overtaken by a refresh or by another answer
        if (result)
            appendPage(page + 1, std::move(*result));
        else
            publish(Loaded { 1, 0, {} }, false);
    }

    QPointer<SearchBloc> m_searchBloc;
    quint64 m_generation = 0;
    /// The refresh whose page (or initial state) the list shows.
    quint64 m_shownGeneration = 0;
    /// What the latest refresh asked for, when the subclass tells it.
    std::optional<QString> m_latestQuery;
    quint64 m_settledCount = 0;
};

} // namespace zqv
