/*
 * Supplies the recording tests with a fixed header and frames that can be checked from their own
 * content. frame() derives all bytes after the first eight from source and sequence, so
 * readRecords() can rebuild the expected payload from a stored record and compare.
 */
#include "recordingfixture.h"

#include "recfileheader.h"
#include "recfilescan.h"

#include <QFile>
#include <QtEndian>
#include <cstring>

namespace fixture {

recHeader_t sampleHeader()
{
    recHeader_t h;
    // Clears the reserved words, spareVersion2 and the padding too, so that no indeterminate bytes
    // remain.
    std::memset(&h, 0, sizeof h);
    h.softwareMajor = 1;
    h.softwareMinorDigits = 3;
    h.softwareMinor = 9;
    h.productCode = 7318;
    h.firmwareVersion = {1, 3, 5};
    h.spareVersion1 = {0, 1, 0};
    h.bootloaderVersion = {2, 3, 10};
    h.serialNumber = 123456;
    h.payloadLength = ORQ7318_FRAME_PAIR_SIZE;
    return h;
}

QByteArray frame(quint32 source, quint32 sequence)
{
    QByteArray f(ORQ7318_FRAME_PAIR_SIZE, '\0');
    qToLittleEndian<quint32>(source, f.data());
    qToLittleEndian<quint32>(sequence, f.data() + 4);
    // For source 1 and sequence 2, byte 8 is 56 + 13 + 2 = 71. The mask keeps the low eight bits
    // of larger sums.
    for (int i = 8; i < f.size(); ++i)
        f[i] = char((i * 7 + source * 13 + sequence) & 0xff);
    return f;
}

QList<Record> readRecords(const QString &path, bool *ok)
{
    *ok = false;
    QList<Record> records;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return records;
    // Whole records behind a valid header; playback's own refusal of files
    // with fewer than two records is checked where it matters.
    const QByteArray head = file.read(recfile::HeaderSize);
    recHeader_t header;
    if (!recfile::readHeader(head.constData(), head.size(), &header))
        return records;
    recFileScan_t scan;
    scan.recordLength = recfile::StampSize + qint64(header.payloadLength);
    // A remainder means a torn last record, which fails the whole file. A header with no records
    // behind it passes and gives an empty list with *ok true.
    if (header.payloadLength != ORQ7318_FRAME_PAIR_SIZE || (file.size() - recfile::HeaderSize) % scan.recordLength)
        return records;
    scan.records = (file.size() - recfile::HeaderSize) / scan.recordLength;
    file.seek(recfile::HeaderSize);
    for (qint64 k = 0; k < scan.records; ++k) {
        const QByteArray r = file.read(scan.recordLength);
        const char *p = r.constData() + recfile::StampSize;
        Record rec;
        rec.stamp = qFromLittleEndian<qint64>(r.constData());
        rec.source = qFromLittleEndian<quint32>(p);
        rec.sequence = qFromLittleEndian<quint32>(p + 4);
        // Damage to the source or sequence shows here as well, when the rebuilt frame has other
        // bytes than the stored one.
        rec.intact = r.mid(recfile::StampSize) == frame(rec.source, rec.sequence);
        records.append(rec);
    }
    *ok = true;
    return records;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened looks the same as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &data)
{
    // Opening with WriteOnly alone cuts an existing file to nothing first.
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(data);
}

} // namespace fixture
