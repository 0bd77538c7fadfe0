#pragma once

#include "core/blocs/state_holder.h"
#include "core/models/variant_decoding.h"

#include <array>
#include <functional>

namespace zqv {

template <class Case, class Variant> struct VariantIndex;
template <class Case, class... Ts> struct VariantIndex<Case, std::variant<Ts...>> {
    static constexpr std::size_t value = [] {
        constexpr bool matches[] = { std::is_same_v<Case, Ts>... };
        for (std::size_t i = 0; i < sizeof...(Ts); ++i)
            if (matches[i])
                return i;
        return sizeof...(Ts);
    }();
    static_assert(value < sizeof...(Ts), "not a case of this event type");
};

/// A state holder driven by events. `Event` is a std::variant of case structs; each case
/// has one coroutine handler registered with `on<Case>`.
///
/// `add` queues: the event's handler starts at once unless the holder is already
/// dispatching or emitting, in which case it starts right after, in arrival order. Handlers
/// run concurrently and each one receives the state current at its start. A handler is
/// tracked work: a closed holder is deleted only after its last handler has finished.
template <class Event, class State, class Base = BlocBase>
class Bloc : public StateHolder<State, Base> {
public:
    using EventType = Event;

    /// Queues `event`. Events added after close() are dropped.
    void add(Event event)
    {
        if (this->isClosed())
            return;
        m_queue.push_back(std::move(event));
        if (!this->busy())
            drainQueue();
    }

protected:
    explicit Bloc(State initial)
        : StateHolder<State, Base>(std::move(initial))
    {
    }

    /// Registers the handler of `Case`: a callable taking (Case) or (Case, State seenAtStart)
    /// and returning QCoro::Task<void>. The callable is kept by the holder, which outlives
    /// every run of it, so a lambda capturing `this` is safe.
    template <class Case, class Handler> void on(Handler handler)
    {
        constexpr std::size_t index = VariantIndex<Case, Event>::value;
        m_handlers[index] = [handler = std::move(handler)](const Event& event, State seen) {
            const Case& c = std::get<Case>(event);
            if constexpr (std::is_invocable_v<const Handler&, Case, State>)
                return handler(c, std::move(seen));
            else
                return handler(c);
        };
    }

    void sendVariant(const QString& caseName, const QVariantMap& args) override
    {
        add(sumFromVariant<Event>(caseName, args, "event", QString()));
    }

    void drainQueue() override
    {
        if (this->busy() || m_queue.empty())
            return;
        typename StateHolder<State, Base>::BusySection section(this);
        while (!m_queue.empty() && !this->isClosed()) {
            Event event = std::move(m_queue.front());
            m_queue.pop_front();
            start(std::move(event));
        }
        m_queue.clear();
    }

    bool hasQueuedWork() const override { return !m_queue.empty(); }

private:
    using Handler = std::function<QCoro::Task<void>(const Event&, State)>;

    void start(Event event)
    {
        const Handler* handler = &m_handlers[event.index()];
        if (!*handler) {
            qWarning(
                "%s: no handler for event case %zu", qPrintable(this->holderName()), event.index());
            return;
        }
        run(handler, std::move(event), this->state(), this->activity(), this->holderName());
    }

    static QCoro::Task<void> run(
        const Handler* handler, Event event, State seen, BlocBase::Activity alive, QString name)
    {
        Q_UNUSED(alive);
        try {
            // Handed on, not kept: a handler that lets go of its copy lets the state be
            // edited in place.
            co_await (*handler)(event, std::move(seen));
        } catch (...) {
            BlocBase::reportException(name, std::current_exception());
        }
    }

    std::array<Handler, std::variant_size_v<Event>> m_handlers;
    std::deque<Event> m_queue;
};

} // namespace zqv
