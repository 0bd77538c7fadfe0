#include "shared/widgets/multi_tap_counter.h"

namespace zqv {

void MultiTapCounter::setTaps(int taps)
{
    // A run needs at least one tap.
    taps = qMax(1, taps);
    if (taps == m_taps)
        return;
    m_taps = taps;
    m_count = 0;
    Q_EMIT tapsChanged();
}

bool MultiTapCounter::tap()
{
    if (++m_count < m_taps)
        return false;
    m_count = 0;
    Q_EMIT triggered();
    return true;
}

} // namespace zqv

#include "moc_multi_tap_counter.cpp"
