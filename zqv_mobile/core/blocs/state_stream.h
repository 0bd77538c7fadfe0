#pragma once

#include "core/blocs/subscription.h"

#include <QtGlobal>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace zqv {

/// The states a holder emits, for C++ listeners (one holder following another). A listener
/// sees only states published after it subscribed. A listener may cancel itself or others
/// while being called; cancelled listeners are not called again, not even in the same round.
template <class State> class StateStream {
public:
    using Listener = std::function<void(const State&)>;

    Subscription listen(Listener listener)
    {
        const quint64 id = ++m_shared->lastId;
        m_shared->entries.push_back({ id, std::make_shared<Listener>(std::move(listener)) });
        std::weak_ptr<Shared> weak = m_shared;
        return Subscription([weak, id] {
            if (auto shared = weak.lock())
                std::erase_if(shared->entries, [id](const Entry& e) { return e.id == id; });
        });
    }

    void publish(const State& state)
    {
        // Keeps the stream's bookkeeping alive even if a listener ends the owner.
        const auto shared = m_shared;
        const auto round = shared->entries;
        for (const auto& entry : round) {
            const bool stillListening = std::any_of(shared->entries.begin(), shared->entries.end(),
                [&](const Entry& e) { return e.id == entry.id; });
            if (stillListening)
                (*entry.listener)(state);
        }
    }

    qsizetype listenerCount() const { return qsizetype(m_shared->entries.size()); }

private:
    struct Entry {
        quint64 id;
        std::shared_ptr<Listener> listener;
    };
    struct Shared {
        quint64 lastId = 0;
        std::vector<Entry> entries;
    };
    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
};

} // namespace zqv
