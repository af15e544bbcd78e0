#include "bridgestate.h"

#include <QMutexLocker>

BridgeState::BridgeState()
{
    m_clock.start();
}

void BridgeState::addFault(const BridgeFaultPlan &plan)
{
    QMutexLocker lock(&m_mutex);
    m_faults.append(plan);
}

void BridgeState::clearFaults()
{
    QMutexLocker lock(&m_mutex);
    m_faults.clear();
}

BridgeFaultPlan BridgeState::takeFault(quint8 code)
{
    QMutexLocker lock(&m_mutex);
    for (int i = 0; i < m_faults.size(); ++i) {
        BridgeFaultPlan &plan = m_faults[i];
        if (plan.count == 0 || (plan.code != 0 && plan.code != code))
            continue;
        const BridgeFaultPlan taken = plan;
        if (plan.count > 0 && --plan.count == 0)
            m_faults.removeAt(i);
        return taken;
    }
    return BridgeFaultPlan();
}

void BridgeState::log(quint8 code, const QByteArray &payload, bool checksumOk)
{
    QMutexLocker lock(&m_mutex);
    m_requests.append({code, payload, checksumOk, m_clock.elapsed()});
}

QList<BridgeRequestRecord> BridgeState::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

int BridgeState::requestCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests.size();
}

void BridgeState::clearRequests()
{
    QMutexLocker lock(&m_mutex);
    m_requests.clear();
}
