// Timing of the readers' poll cycle: each cycle is armed anew at the end of
// the previous one for the rest of the cycle time, and reports the time
// since the previous good read.
#ifndef QUORVISTA_POLLCYCLE_H
#define QUORVISTA_POLLCYCLE_H

#include <QElapsedTimer>
#include <QtGlobal>
#include <atomic>

namespace pollcycle {

const int kCycleTimeMs = 50;

// The rest of the cycle after `usedMs` of work, at least 1 ms.
int nextDelay(int cycleTimeMs, qint64 usedMs);

// A stopwatch's reading rounded to whole milliseconds, so that the cycle
// does not run long by half a millisecond on average.
qint64 roundedMs(const QElapsedTimer &watch);

// Milliseconds since the Unix epoch.
qint64 nowMs();

} // namespace pollcycle

// Time between good reads, in the low 32 bits of the epoch milliseconds,
// so it wraps modulo 2^32. One clock is shared by all readers of a class.
// The first good read has no predecessor and reports 0.
class ElapsedClock
{
public:
    quint32 tick(qint64 nowMs);
    void reset();

private:
    std::atomic<bool> m_started{false};
    std::atomic<quint32> m_previous{0};
};

#endif
