#pragma once

#include "core/network/completion.h"

#include <QCoroTask>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace zqv {

/// One asynchronous call shared by every caller that arrives while it runs: the first
/// caller starts it, later ones wait for the same result (value or exception). Once it has
/// completed it is forgotten, so the next caller starts a new one. This is how a token
/// refresh is made once for all requests that were rejected at the same time.
template <class T> class SharedCall {
    static_assert(!std::is_void_v<T>, "share a call that gives a value");

    struct State {
        Completion completion;
        std::optional<T> value;
        std::exception_ptr error;
    };
    using Slot = std::shared_ptr<State>;

public:
    /// Whether a call is in progress.
    bool isPending() const { return bool(*m_slot); }

    /// Joins the call in progress, or starts one with `start`. The SharedCall may be
    /// destroyed while callers wait; they still get the result.
    QCoro::Task<T> join(std::function<QCoro::Task<T>()> start)
    {
        std::shared_ptr<State> state = *m_slot;
        if (!state) {
            state = std::make_shared<State>();
            *m_slot = state;
            run(m_slot, state, std::move(start));
        }
        co_await state->completion.wait();
        if (state->error)
            std::rethrow_exception(state->error);
        // A copy per caller: QCoro moves from an lvalue given to co_return.
        co_return T(*state->value);
    }

private:
    static QCoro::Task<void> run(std::shared_ptr<Slot> slot, std::shared_ptr<State> state,
        std::function<QCoro::Task<T>()> start)
    {
        try {
            state->value.emplace(co_await start());
        } catch (...) {
            state->error = std::current_exception();
        }
        if (*slot == state)
            slot->reset();
        state->completion.complete();
    }

    std::shared_ptr<Slot> m_slot = std::make_shared<Slot>();
};

} // namespace zqv
