// What the bridge emulator's test sets and reads while it runs: faults,
// options and the log of requests. Thread-safe.
#ifndef ORQ_BRIDGESTATE_H
#define ORQ_BRIDGESTATE_H

#include "bridgefaults.h"

#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <atomic>

struct BridgeRequestRecord {
    quint8 code = 0;
    QByteArray payload;
    bool checksumOk = false;
    qint64 atMs = 0;   // since the emulator was made
};

class BridgeState {
public:
    BridgeState();

    void addFault(const BridgeFaultPlan &plan);
    void clearFaults();
    // The first plan for this code that still applies; counts it down.
    BridgeFaultPlan takeFault(quint8 code);

    // Point-cloud replies in the 10-point form of 148 bytes.
    void setShortPointCloud(bool on) { m_shortPointCloud = on; }
    bool shortPointCloud() const { return m_shortPointCloud; }
    void setCloseOnAccept(bool on) { m_closeOnAccept = on; }
    bool closeOnAccept() const { return m_closeOnAccept; }
    // A connection closes after serving this many requests; 0: never.
    void setCloseAfterRequests(int count) { m_closeAfterRequests = qMax(0, count); }
    int closeAfterRequests() const { return m_closeAfterRequests; }

    // 32 bits wide on the bridge link; the scene keeps 16.
    void setModulationScheme(quint32 scheme) { m_modulationScheme = scheme; }
    quint32 modulationScheme() const { return m_modulationScheme; }

    void log(quint8 code, const QByteArray &payload, bool checksumOk);
    QList<BridgeRequestRecord> requests() const;
    int requestCount() const;
    void clearRequests();

    void countConnection() { ++m_connections; }
    int connectionCount() const { return m_connections; }

private:
    mutable QMutex m_mutex;
    QElapsedTimer m_clock;
    QList<BridgeFaultPlan> m_faults;
    QList<BridgeRequestRecord> m_requests;
    std::atomic<bool> m_shortPointCloud{false};
    std::atomic<bool> m_closeOnAccept{false};
    std::atomic<int> m_closeAfterRequests{0};
    std::atomic<int> m_connections{0};
    std::atomic<quint32> m_modulationScheme{0};
};

#endif
