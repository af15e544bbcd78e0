/*
 * Answers a sensor's binary requests and spoils the answers on demand. Bytes from the line pass
 * through the scanner into answer(), which gets the reply from the command table and the faults
 * set for that command. replyBytes() then applies the faults that change content, and deliver()
 * and sendPieces() those that change timing. A reply may carry an action for after the answer,
 * such as a change of rate, which travels along until the last byte has been handed to the line.
 */
#include "applicationmode.h"

#include "extendedcommands.h"

#include <QTimer>

namespace {

constexpr quint16 kPointCloud = 0x06D4;
constexpr int kShortPointCloud = 148;
constexpr int kNrOfPointsOffset = 8;
constexpr int kNrOfEntriesOffset = 384;

void putLittleEndian(QByteArray &bytes, int offset, quint32 value, int size)
{
    // Lowest byte first: 250 in two bytes becomes FA 00. The caller checks that the field lies
    // inside the bytes.
    for (int i = 0; i < size; ++i)
        bytes[offset + i] = char((value >> (8 * i)) & 0xFF);
}

QByteArray le32(quint32 value)
{
    QByteArray out(4, 0);
    putLittleEndian(out, 0, value, 4);
    return out;
}

// A fault value of 0 stands for "not given", so 0 itself cannot be asked for through this.
qint64 valueOr(const FaultSpec *fault, qint64 fallback) { return fault->value ? fault->value : fallback; }

// The order matters when faults are combined: counts are written first, then the payload is cut,
// then its length is shifted. ShortForm and WrongLength with their defaults turn a long payload
// into 148 and then 149 bytes.
void patchPayload(sensorwire::Frame &frame, quint16 command, const QVector<FaultSpec> &faults)
{
    QByteArray &payload = frame.payload;
    if (const FaultSpec *f = findFault(faults, SensorFault::TooManyPoints);
        f && command == kPointCloud && payload.size() >= kNrOfPointsOffset + 2)
        putLittleEndian(payload, kNrOfPointsOffset, quint32(valueOr(f, 250)), 2);
    if (const FaultSpec *f = findFault(faults, SensorFault::TooManyEntries); f && payload.size() >= kNrOfEntriesOffset + 4)
        putLittleEndian(payload, kNrOfEntriesOffset, quint32(valueOr(f, 40)), 4);
    if (const FaultSpec *f = findFault(faults, SensorFault::ShortForm))
        payload.truncate(int(valueOr(f, kShortPointCloud)));
    if (const FaultSpec *f = findFault(faults, SensorFault::WrongLength)) {
        // A negative value shortens: -3 leaves 7 of 10 bytes, and never less than none.
        const qint64 delta = valueOr(f, 1);
        if (delta > 0)
            payload.append(QByteArray(int(delta), char(0xAB)));
        else
            payload.truncate(int(qMax<qint64>(0, payload.size() + delta)));
    }
}

// Comes after the payload faults, since an error reply replaces command and payload altogether.
// The echo faults come last and flip one bit of whatever command is set by then: 0x06D4 becomes
// 0x06D5 or 0x07D4.
void patchHeader(sensorwire::Frame &frame, const QVector<FaultSpec> &faults)
{
    if (findFault(faults, SensorFault::AddressOne))
        frame.address = 1;
    if (const FaultSpec *f = findFault(faults, SensorFault::ErrorReply)) {
        frame.command = sensorwire::kErrorLow;
        frame.payload = le32(quint32(valueOr(f, 5)));
    }
    if (findFault(faults, SensorFault::ErrorReplyHighByte)) {
        frame.command = 0x0100 | sensorwire::kErrorLow;
        frame.payload = le32(5);
    }
    if (findFault(faults, SensorFault::ErrorReplyShort)) {
        frame.command = sensorwire::kErrorLow;
        // Two bytes where the other error replies have four. The explicit length is needed because
        // the text contains a zero byte.
        frame.payload = QByteArray("\x07\x00", 2);
    }
    if (findFault(faults, SensorFault::WrongEchoLow))
        frame.command ^= 0x0001;
    if (findFault(faults, SensorFault::WrongEchoHigh))
        frame.command ^= 0x0100;
}

} // namespace

ApplicationMode::ApplicationMode(EmulatorLine &line, SensorScene &scene, FaultTable &faults, EmulatorStats &stats,
                                 ExtendedStore *extended)
    : m_line(line), m_scene(scene), m_faults(faults), m_stats(stats), m_extended(extended)
{
    addCoreCommands(m_table);
    // Without a store these commands stay out of the table, and answer() replies to them as to
    // other unknown ones.
    if (m_extended)
        addExtendedCommands(m_table);
}

void ApplicationMode::onBytes(const QByteArray &bytes)
{
    m_scanner.feed(bytes);
    sensorwire::Frame request;
    // One delivery of bytes may complete several requests or none.
    while (m_scanner.next(&request))
        answer(request);
}

QByteArray ApplicationMode::replyBytes(const sensorwire::Frame &request, const SensorReply &reply,
                                       const QVector<FaultSpec> &faults)
{
    // Stands in for the whole reply: no other content fault is applied to it.
    if (findFault(faults, SensorFault::Flood))
        return sensorwire::encode({0, request.command, QByteArray(5000, char(0x55))});
    sensorwire::Frame frame{0, request.command, reply.payload};
    // An error from the handler skips the payload faults, but the header and framing faults below
    // still apply.
    if (reply.errorCode != 0) {
        frame.command = sensorwire::kErrorLow;
        frame.payload = le32(reply.errorCode);
    } else {
        patchPayload(frame, request.command, faults);
    }
    patchHeader(frame, faults);

    sensorwire::Damage damage;
    damage.badChecksum = findFault(faults, SensorFault::BadChecksum) != nullptr;
    damage.badStop = findFault(faults, SensorFault::BadStop) != nullptr;
    damage.secondLengthDelta = findFault(faults, SensorFault::UnequalLengths) ? 1 : 0;
    QByteArray bytes = sensorwire::encode(frame, damage);
    // Added after encoding, so these bytes lie outside the frame and its lengths.
    if (findFault(faults, SensorFault::LeadingGarbage))
        bytes.prepend(QByteArray("\x00\x11\x22\x33\x44", 5));
    if (findFault(faults, SensorFault::TrailingBytes))
        bytes.append(QByteArray("\xAA\xBB\xCC", 3));
    return bytes;
}

void ApplicationMode::answer(const sensorwire::Frame &request)
{
    m_stats.countRequest(request.command);
    // Asked once per request, so that content, timing and side effect follow the same list.
    const QVector<FaultSpec> faults = m_faults.take(request.command);
    CommandContext context{m_scene, m_line, m_extended};
    const CommandHandler handler = m_table.find(request.command);
    const SensorReply reply = handler ? handler(context, request.payload) : errorReply(SENSOR_CODE_UNKNOWN_COMMAND);
    // An error reply forced on the command means the sensor refused it: no side effect.
    const bool refused = findFault(faults, SensorFault::ErrorReply) || findFault(faults, SensorFault::ErrorReplyHighByte)
        || findFault(faults, SensorFault::ErrorReplyShort);
    std::function<void()> effect = refused ? std::function<void()>() : reply.afterSend;
    if (effect && findFault(faults, SensorFault::SideEffectFirst)) {
        // A sensor that switches its rate before it answers: the answer comes at the new rate.
        effect();
        // Cleared so that deliver() does not run it a second time.
        effect = nullptr;
    }
    deliver(replyBytes(request, reply, faults), faults, effect);

    // Built from the handler's payload, without the content faults. Its time runs from here and
    // not from the end of the answer, so with a long Delay or many Pieces it can come first.
    if (const FaultSpec *f = findFault(faults, SensorFault::StaleBytes)) {
        // A copy with every payload byte inverted: valid, but not what was asked for now.
        sensorwire::Frame stale{0, request.command, reply.payload};
        for (char &c : stale.payload)
            c = char(~c);
        const QByteArray bytes = sensorwire::encode(stale);
        QTimer::singleShot(int(valueOr(f, 20)), this, [this, bytes] {
            m_line.send(bytes);
            m_stats.countStale();
        });
    }
}

void ApplicationMode::deliver(const QByteArray &bytes, const QVector<FaultSpec> &faults,
                              std::function<void()> afterSend)
{
    // Nothing is sent, but the side effect still happens, at once and regardless of a Delay.
    if (findFault(faults, SensorFault::Silence)) {
        if (afterSend)
            afterSend();
        return;
    }
    const FaultSpec *pieces = findFault(faults, SensorFault::Pieces);
    const int pieceSize = pieces ? int(valueOr(pieces, 3)) : bytes.size();
    const FaultSpec *delay = findFault(faults, SensorFault::Delay);
    if (!delay) {
        sendPieces(bytes, pieceSize, std::move(afterSend));
        return;
    }
    // The timer fires after this call has returned, so it holds copies of the bytes and the
    // action.
    QTimer::singleShot(int(delay->value), this, [this, bytes, pieceSize, afterSend] {
        sendPieces(bytes, pieceSize, afterSend);
    });
}

void ApplicationMode::sendPieces(QByteArray bytes, int pieceSize, std::function<void()> afterSend)
{
    // A size of 0 would take nothing off the bytes, and the sending would never end.
    pieceSize = qMax(1, pieceSize);
    m_line.send(bytes.left(pieceSize));
    bytes.remove(0, pieceSize);
    if (bytes.isEmpty()) {
        if (afterSend)
            afterSend();
        return;
    }
    // Each piece goes out in its own timer event, at least about 1 ms after the one before: 8
    // bytes in threes go as 3, 3 and 2, and afterSend runs after the 2.
    QTimer::singleShot(1, this, [this, bytes, pieceSize, afterSend] { sendPieces(bytes, pieceSize, afterSend); });
}
