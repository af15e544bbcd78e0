// The long answers: the 0x01D4 matrix as an acknowledge and 256 row frames
// back to back, the 0x07D4 capture as a head and numbered data frames.
#include "extendedcommands.h"

#include "extendedstore.h"
#include "sensorwire.h"

#include <QTimer>
#include <QtEndian>
#include <cstring>

namespace {

constexpr quint16 kMatrix = 0x01D4;
constexpr quint16 kCapture = 0x07D4;
constexpr int kRowPayload = 2 + ExtendedStore::kMatrixSide * 4;
constexpr int kCaptureDataLimit = 262144;

QByteArray le16(quint16 value)
{
    QByteArray out(2, 0);
    qToLittleEndian(value, out.data());
    return out;
}

QByteArray matrixRows(const QVector<float> &values, const StreamFault &fault)
{
    const int side = ExtendedStore::kMatrixSide;
    QByteArray rows;
    rows.reserve(side * (kRowPayload + sensorwire::kOverhead));
    for (int r = 0; r < side; ++r) {
        const bool faulty = fault.position == r;
        QByteArray payload = le16(faulty && fault.kind == StreamFault::RowNumber ? quint16(fault.value) : quint16(r));
        payload.append(reinterpret_cast<const char *>(values.constData() + r * side), side * 4);
        if (faulty && fault.kind == StreamFault::BadRow) {
            // One byte short in its declared length, one junk byte behind it:
            // the frames after it keep their places.
            payload.chop(1);
            rows.append(sensorwire::encode({0, kMatrix, payload}));
            rows.append(char(0x5A));
            continue;
        }
        rows.append(sensorwire::encode({0, kMatrix, payload}));
    }
    return rows;
}

SensorReply matrix(CommandContext &context, const QByteArray &request)
{
    ExtendedStore &store = *context.extended;
    store.noteRequest(kMatrix, request);
    const StreamFault fault = store.takeStreamFault(kMatrix);
    if (fault.kind == StreamFault::ErrorAcknowledge)
        return errorReply(fault.value);
    const QByteArray rows = matrixRows(store.matrix(), fault);
    EmulatorLine *line = &context.line;
    return {0, {}, [line, rows] { line->send(rows); }};
}

bool headCanBeSent(quint32 count, quint32 frameLength)
{
    return frameLength >= 2 && frameLength <= quint32(sensorwire::kMaxPayload)
        && quint64(count) * (frameLength - 2) <= quint64(kCaptureDataLimit);
}

QByteArray captureFrames(quint16 count, quint16 frameLength, QByteArray data, const StreamFault &fault)
{
    const int chunk = frameLength - 2;
    data.resize(count * chunk);
    QByteArray frames;
    for (int i = 0; i < count; ++i) {
        const bool renumbered = fault.kind == StreamFault::FrameNumber && fault.position == i;
        QByteArray payload = le16(renumbered ? quint16(fault.value) : quint16(i));
        payload.append(data.mid(i * chunk, chunk));
        frames.append(sensorwire::encode({0, kCapture, payload}));
    }
    return frames;
}

SensorReply capture(CommandContext &context, const QByteArray &request)
{
    ExtendedStore &store = *context.extended;
    store.noteRequest(kCapture, request);
    const StreamFault fault = store.takeStreamFault(kCapture);
    if (fault.kind == StreamFault::ErrorAcknowledge)
        return errorReply(fault.value);
    const quint16 count = store.captureCount();
    const quint16 frameLength = store.captureFrameLength();
    SensorReply reply{0, le16(count) + le16(frameLength), {}};
    if (count == 0 || !headCanBeSent(count, frameLength))
        return reply;

    const QByteArray frames = captureFrames(count, frameLength, store.captureData(), fault);
    EmulatorLine *line = &context.line;
    const int pauseMs = store.capturePauseMs();
    reply.afterSend = [line, frames, pauseMs] {
        QObject *owner = dynamic_cast<QObject *>(line);
        if (!owner || pauseMs <= 0) {
            line->send(frames);
            return;
        }
        QTimer::singleShot(pauseMs, owner, [line, frames] { line->send(frames); });
    };
    return reply;
}

} // namespace

void addStreamCommands(CommandTable &table)
{
    table.add(kMatrix, matrix);
    table.add(kCapture, capture);
}
