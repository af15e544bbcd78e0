// Resident memory of this process, for benchmarks that show memory stays flat.
#ifndef ORQ_BENCH_RESIDENTMEMORY_H
#define ORQ_BENCH_RESIDENTMEMORY_H

#include <QByteArray>
#include <QFile>
#include <QList>

// KiB resident now (Linux /proc/self/statm, 4 KiB pages); 0 where unknown.
inline long residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * 4 : 0;
}

#endif
