#pragma once

#include <QCoroSignal>
#include <QObject>

namespace zqv {

/// A one-shot event that any number of coroutines can wait for. Waiting after it has
/// happened returns at once.
class Completion : public QObject {
    Q_OBJECT
public:
    bool isDone() const { return m_done; }

    void complete()
    {
        if (m_done)
            return;
        m_done = true;
        Q_EMIT done();
    }

    /// The caller must keep the Completion alive until this returns (hold a shared_ptr).
    QCoro::Task<void> wait()
    {
        if (!m_done)
            co_await qCoro(this, &Completion::done);
    }

Q_SIGNALS:
    void done();

private:
    bool m_done = false;
};

} // namespace zqv
