/*
 * Turns measured work time into the next timer delay, and successive read times into wrapping
 * 32-bit differences.
 */
#include "pollcycle.h"

#include <QDateTime>

namespace pollcycle {

int nextDelay(int cycleTimeMs, qint64 usedMs)
{
    if (usedMs < 0)
        usedMs = 0;
    // With a 50 ms cycle, 12 ms of work leaves 38; 50 or more gives 1.
    return usedMs < cycleTimeMs ? int(cycleTimeMs - usedMs) : 1;
}

qint64 roundedMs(const QElapsedTimer &watch)
{
    return (watch.nsecsElapsed() + 500000) / 1000000;
}

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace pollcycle

quint32 ElapsedClock::tick(qint64 nowMs)
{
    const quint32 now = quint32(quint64(nowMs) & 0xFFFFFFFFu);
    const quint32 previous = m_previous.exchange(now);
    if (!m_started.exchange(true))
        return 0;
    // Unsigned subtraction survives the wrap: previous 4294967290 and now 4 give 10.
    return now - previous;
}

void ElapsedClock::reset()
{
    m_started = false;
    m_previous = 0;
}
