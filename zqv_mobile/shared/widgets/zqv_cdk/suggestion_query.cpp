/*
 * Turns a run of edits into one request and filters the answers that come back. The counter
 * m_serial ties the two together: an edit, a request and a cancel each move it on, so accept
 * matches only the number sent with the latest request.
 */
#include "shared/widgets/zqv_cdk/suggestion_query.h"

namespace zqv {

SuggestionQuery::SuggestionQuery(QObject* parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(300);
    connect(&m_timer, &QTimer::timeout, this, &SuggestionQuery::flush);
}

void SuggestionQuery::setDelay(int delay)
{
    delay = qMax(0, delay);
    if (delay == m_timer.interval())
        return;
    m_timer.setInterval(delay);
    Q_EMIT delayChanged();
}

void SuggestionQuery::edited(const QString& text)
{
    m_text = text;
    ++m_serial; // an answer to an older request no longer counts
    m_timer.start();
}

void SuggestionQuery::flush()
{
    m_timer.stop();
    const int serial = ++m_serial;
    setPending(true);
    Q_EMIT requested(m_text, serial);
}

bool SuggestionQuery::accept(int serial)
{
    // The serial alone would let the same answer in twice; the first acceptance clears m_pending,
    // so a repeat returns false.
    if (serial != m_serial || !m_pending)
        return false;
    setPending(false);
    return true;
}

void SuggestionQuery::cancel()
{
    m_timer.stop();
    ++m_serial;
    setPending(false);
}

void SuggestionQuery::setPending(bool pending)
{
    if (pending == m_pending)
        return;
    m_pending = pending;
    Q_EMIT pendingChanged();
}

} // namespace zqv

#include "moc_suggestion_query.cpp"
