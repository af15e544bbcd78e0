#include "recfilescan.h"

#include "recfileheader.h"

#include <QIODevice>
#include <QtEndian>

recFileScan_t scanRecordingFile(QIODevice &device)
{
    recFileScan_t scan;
    const qint64 size = device.size();
    if (size < recfile::HeaderSize || !device.seek(0))
        return scan;
    const QByteArray head = device.read(recfile::HeaderSize);
    if (!recfile::readHeader(head.constData(), head.size(), &scan.header))
        return scan;
    scan.recordLength = qint64(scan.header.payloadLength) + recfile::StampSize;
    const qint64 body = size - recfile::HeaderSize;
    if (body % scan.recordLength != 0)
        return scan;
    scan.records = body / scan.recordLength;
    qint64 previous = 0;
    for (qint64 k = 0; k < scan.records; ++k) {
        char stampBytes[recfile::StampSize];
        if (!device.seek(recfile::HeaderSize + k * scan.recordLength)
            || device.read(stampBytes, recfile::StampSize) != recfile::StampSize)
            return scan;
        const qint64 stamp = qFromLittleEndian<qint64>(stampBytes);
        if (k > 0) {
            // Stamps are outside bytes: differences and the sum wrap around
            // instead of overflowing.
            const qint64 interval = qint64(quint64(stamp) - quint64(previous));
            scan.intervalSum = qint64(quint64(scan.intervalSum) + quint64(interval));
            scan.minInterval = qMin(scan.minInterval, interval);
            scan.maxInterval = qMax(scan.maxInterval, interval);
        }
        previous = stamp;
    }
    scan.frames = scan.records - 1;
    if (scan.frames < 1)
        return scan;
    scan.meanInterval = float(double(scan.intervalSum) / double(scan.frames));
    scan.accepted = true;
    return scan;
}
