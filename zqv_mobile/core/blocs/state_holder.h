#pragma once

#include "core/blocs/bloc_base.h"
#include "core/blocs/state_stream.h"
#include "core/models/qml_view.h"

#include <qcoro/qcorotask.h>

#include <deque>
#include <type_traits>

namespace zqv {

/// What `Bloc` and `Cubit` share: the current state, emission and the stream of states.
/// `Base` is BlocBase or a QObject face derived from it that QML reads (templates cannot
/// carry Q_OBJECT, so the face sits between BlocBase and the template).
template <class State, class Base = BlocBase> class StateHolder : public Base {
    static_assert(std::is_base_of_v<BlocBase, Base>);

public:
    using StateType = State;

    const State& state() const { return m_state; }

    /// Calls `listener` with every state emitted from now on.
    Subscription listen(typename StateStream<State>::Listener listener)
    {
        return m_stream.listen(std::move(listener));
    }

protected:
    explicit StateHolder(State initial)
        : m_state(std::move(initial))
    {
    }

    /// Publishes `next`, unless the holder is closed or (once anything was emitted) `next`
    /// equals the current state.
    void emit(State next)
    {
        if (this->isClosed() || (m_emitted && next == m_state))
            return;
        const State previous = std::exchange(m_state, std::move(next));
        publish([](State&) {}, [&](const State& current) { stateEmitted(previous, current); });
    }

    /// Publishes the current state as `edit` changes it in place, unless the holder is closed.
    /// What a large state grows by (a page of rows) then costs its own size: nothing keeps a
    /// copy to compare with or to hand over as the previous state. So the holder must know
    /// the edit changes the state, and `edit` brings the QML faces up to date itself:
    /// stateEmitted is not called.
    template <class Edit> void emitEdited(Edit edit)
    {
        if (!this->isClosed())
            publish(edit, [](const State&) {});
    }

    /// Runs a coroutine as tracked work of this holder: the holder outlives it, and an
    /// exception that escapes it is reported. `work` is kept in the coroutine frame, so a
    /// lambda's captures stay valid while it is suspended.
    template <class Work> void launch(Work work)
    {
        run(std::move(work), this->activity(), this->holderName());
    }

    /// Hook for QML faces (list models and the like), called before stateChanged.
    virtual void stateEmitted(const State& previous, const State& current)
    {
        Q_UNUSED(previous);
        Q_UNUSED(current);
    }

    QVariant stateVariant() const override { return toVariant(m_state); }

    /// Work queued while the holder is emitting or dispatching runs when that ends; this is
    /// what keeps a listener that adds an event from re-entering a handler.
    virtual void drainQueue() { }
    virtual bool hasQueuedWork() const { return false; }
    bool busy() const { return m_busy > 0; }

    struct BusySection {
        explicit BusySection(StateHolder* h, bool drainAfter = true)
            : holder(h)
            , drain(drainAfter)
        {
            ++holder->m_busy;
        }
        ~BusySection()
        {
            if (--holder->m_busy == 0 && drain)
                holder->drainQueue();
        }
        StateHolder* holder;
        bool drain;
    };

private:
    template <class Work>
    static QCoro::Task<void> run(Work work, BlocBase::Activity alive, QString name)
    {
        Q_UNUSED(alive);
        try {
            co_await work();
        } catch (...) {
            BlocBase::reportException(name, std::current_exception());
        }
    }

    template <class Edit, class Faces> void publish(Edit edit, Faces faces)
    {
        m_emitted = true;
        {
            BusySection busy(this, false);
            edit(m_state);
            const State current = m_state; // listeners may emit again
            faces(current);
            Q_EMIT this->stateChanged();
            m_stream.publish(current);
        }
        // Events added by listeners of an emission outside dispatching start once the
        // emitting handler has given control back, never inside its emit() call.
        if (m_busy == 0 && hasQueuedWork())
            QMetaObject::invokeMethod(
                this, [this] { drainQueue(); }, Qt::QueuedConnection);
    }

    State m_state;
    StateStream<State> m_stream;
    bool m_emitted = false;
    int m_busy = 0;
};

} // namespace zqv
