#pragma once

#include <QAnimationDriver>
#include <QBasicTimer>
#include <QElapsedTimer>

namespace zqv::test {

/// Plays every Qt and QML animation of the process `speed` times faster than the clock (ten
/// times in the tests): installed, it drives the animations in Qt's stead with its own ticks,
/// each advancing them by `speed` times the time that has passed. A test that waits for
/// transitions to end (pages, dialogs, drawers) then waits a fraction as long, and each
/// transition still runs through its frames. Timers keep their real length.
class FastAnimations : public QAnimationDriver {
public:
    explicit FastAnimations(int speed = 10);
    ~FastAnimations() override;

    qint64 elapsed() const override;

protected:
    void start() override;
    void stop() override;
    void timerEvent(QTimerEvent* event) override;

private:
    const int m_speed;
    QElapsedTimer m_clock;
    QBasicTimer m_ticks;
};

} // namespace zqv::test
