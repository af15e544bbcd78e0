// Shared pieces of the playback tests: recordings made at test time, a
// player that logs what it is told, and a catcher for debug lines.
#ifndef PLAYBACKFIXTURE_H
#define PLAYBACKFIXTURE_H

#include "recheader.h"
#include "recordingvideoplayer.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace playfix {

// Start of the standard recording's clock.
constexpr qint64 kStart = 1700000000000;

// A recording image: the header, then one record per stamp; every payload
// byte of record k is k + 1 unless `payload` is given.
struct Recording {
    Recording();
    recHeader_t header;
    QList<qint64> stamps;            // standard: 3 records, 50 and 51 ms apart
    QList<QByteArray> payloads;      // per record; empty: the standard bytes
    QByteArray image() const;
};

// Stamps for `records` records whose intervals add up to `sum` ms.
QList<qint64> stampsWithSum(int records, qint64 sum);

bool writeFile(const QString &path, const QByteArray &data);

// The frame number a delivered payload carries (its first byte).
int frameOf(const QByteArray &payload);

class loggingPlayer : public recordingVideoPlayer
{
public:
    void slotOpenFile(QString fileName) override { calls << "open " + fileName; }
    void slotSetCycleTimeMs(int ms) override { calls << QStringLiteral("cycle %1").arg(ms); }
    void slotSetNumberOfSensorFrames(int frames) override { calls << QStringLiteral("frames %1").arg(frames); }
    void slotSetVideoDelayInFrames(int frames) override { calls << QStringLiteral("delay %1").arg(frames); }
    bool seekToFrame(int frame) override
    {
        calls << QStringLiteral("seek %1").arg(frame);
        return true;
    }
    QStringList calls;
};

// Collects debug lines while it exists (one at a time).
class debugLines
{
public:
    debugLines();
    ~debugLines();
    QStringList lines() const;
};

} // namespace playfix

#endif
