/*
 * Makes recordings in memory for the playback tests and catches debug output. Recording::image()
 * joins the header and the stamped records into file bytes, and frameOf() reads the number back
 * from a delivered payload. The line catcher works through file-wide state, because a Qt message
 * handler is a plain function.
 */
#include "playbackfixture.h"

#include "recfileheader.h"
#include "recordingfixture.h"

#include <QFile>
#include <QMutex>
#include <QtEndian>

namespace playfix {

Recording::Recording() : header(fixture::sampleHeader()), stamps({kStart, kStart + 50, kStart + 101})
{
}

QByteArray Recording::image() const
{
    QByteArray out = recfile::writeHeader(header);
    for (int k = 0; k < stamps.size(); ++k) {
        char stamp[recfile::StampSize];
        qToLittleEndian<qint64>(stamps[k], stamp);
        out.append(stamp, recfile::StampSize);
        // Record 0 is filled with 1, record 1 with 2. Payloads given for the first records only
        // leave the later ones at this fill.
        out.append(k < payloads.size() ? payloads[k] : QByteArray(int(header.payloadLength), char(k + 1)));
    }
    return out;
}

QList<qint64> stampsWithSum(int records, qint64 sum)
{
    QList<qint64> stamps;
    // Needs at least two records. The last stamp takes up the rounding: 4 records with sum 100 lie
    // at 0, 33, 66 and 100.
    const qint64 step = sum / (records - 1);
    for (int k = 0; k < records - 1; ++k)
        stamps << kStart + k * step;
    stamps << kStart + sum;
    return stamps;
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

int frameOf(const QByteArray &payload)
{
    return payload.isEmpty() ? -1 : int(uchar(payload[0]));
}

namespace {
QMutex linesMutex;
QStringList caught;
QtMessageHandler previous = nullptr;

void catchLine(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Warnings and worse still reach the handler that was installed before.
    if (type == QtDebugMsg) {
        QMutexLocker lock(&linesMutex);
        caught << text;
        return;
    }
    previous(type, context, text);
}
} // namespace

debugLines::debugLines()
{
    caught.clear();
    previous = qInstallMessageHandler(catchLine);
}

debugLines::~debugLines()
{
    qInstallMessageHandler(previous);
}

QStringList debugLines::lines() const
{
    QMutexLocker lock(&linesMutex);
    return caught;
}

} // namespace playfix
