// What the emulated sensor has done, for tests to look at. Thread-safe.
#ifndef ORQ_EMULATORSTATS_H
#define ORQ_EMULATORSTATS_H

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

// One mutex guards all counters, but each getter locks for itself, so two calls in a row are not
// one snapshot.
class EmulatorStats {
public:
    void countRequest(quint16 command)
    {
        QMutexLocker lock(&m_mutex);
        ++m_requests[command];
        ++m_total;
    }
    void countStale()
    {
        QMutexLocker lock(&m_mutex);
        ++m_stale;
    }
    int requests(quint16 command) const
    {
        QMutexLocker lock(&m_mutex);
        // value() gives 0 for a command never counted and adds no entry.
        return m_requests.value(command);
    }
    int totalRequests() const
    {
        QMutexLocker lock(&m_mutex);
        return m_total;
    }
    int staleSent() const
    {
        QMutexLocker lock(&m_mutex);
        return m_stale;
    }
    void reset()
    {
        // One lock covers all three, so no reader sees a partly cleared state.
        QMutexLocker lock(&m_mutex);
        m_requests.clear();
        m_total = 0;
        m_stale = 0;
    }

private:
    mutable QMutex m_mutex;
    QHash<quint16, int> m_requests;
    int m_total = 0;
    int m_stale = 0;
};

#endif
