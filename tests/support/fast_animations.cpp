/*
 * Replaces Qt's animation driver for as long as the object lives, ticking from its own timer and
 * reporting a scaled clock as the elapsed time.
 */
#include "support/fast_animations.h"

#include <QTimerEvent>

namespace zqv::test {

namespace {

constexpr int tickInterval = 16; // milliseconds, as Qt's own driver

} // namespace

FastAnimations::FastAnimations(int speed)
    : m_speed(speed)
{
    install();
}

FastAnimations::~FastAnimations()
{
    uninstall();
}

qint64 FastAnimations::elapsed() const
{
    // At speed 10, one 16 ms tick moves the animations on by about 160 ms; a stopped driver
    // reports 0.
    return m_clock.isValid() ? m_clock.elapsed() * m_speed : 0;
}

void FastAnimations::start()
{
    m_clock.start();
    m_ticks.start(tickInterval, Qt::PreciseTimer, this);
    QAnimationDriver::start();
}

void FastAnimations::stop()
{
    m_ticks.stop();
    m_clock.invalidate();
    QAnimationDriver::stop();
}

void FastAnimations::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_ticks.timerId())
        advance();
    else
        QAnimationDriver::timerEvent(event);
}

} // namespace zqv::test
