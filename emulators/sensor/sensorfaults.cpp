#include "sensorfaults.h"

#include <QMutexLocker>

void FaultTable::arm(int command, const FaultSpec &fault)
{
    QMutexLocker lock(&m_mutex);
    m_faults[command].append(fault);
}

void FaultTable::clear()
{
    QMutexLocker lock(&m_mutex);
    m_faults.clear();
}

QVector<FaultSpec> FaultTable::take(quint16 command)
{
    QMutexLocker lock(&m_mutex);
    QVector<FaultSpec> taken;
    for (int key : {int(command), kAnyCommand}) {
        auto it = m_faults.find(key);
        if (it == m_faults.end())
            continue;
        QVector<FaultSpec> kept;
        for (const FaultSpec &fault : *it) {
            taken.append(fault);
            if (fault.repeat == FaultRepeat::Always)
                kept.append(fault);
        }
        if (kept.isEmpty())
            m_faults.erase(it);
        else
            *it = kept;
    }
    return taken;
}

const FaultSpec *findFault(const QVector<FaultSpec> &faults, SensorFault kind)
{
    for (const FaultSpec &fault : faults) {
        if (fault.kind == kind)
            return &fault;
    }
    return nullptr;
}
