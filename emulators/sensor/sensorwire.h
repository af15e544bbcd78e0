// The emulator's own frame coding, written apart from the library's codec so
// that one mistake is not mirrored on both sides of the line.
#ifndef ORQ_SENSORWIRE_H
#define ORQ_SENSORWIRE_H

#include <QByteArray>
#include <QtGlobal>

namespace sensorwire {

constexpr char kStart = 0x68;
constexpr char kStop = 0x16;
constexpr int kOverhead = 15;
constexpr int kMaxPayload = 4096;
constexpr quint8 kErrorLow = 0xFD;

struct Frame {
    quint8 address = 0;
    quint16 command = 0;
    QByteArray payload;
};

// Knobs for building frames that are wrong on purpose.
struct Damage {
    bool badChecksum = false;
    bool badStop = false;
    qint32 secondLengthDelta = 0; // added to the second length field
};

QByteArray encode(const Frame &frame, const Damage &damage = {});

// Collects bytes from the line and hands out the valid frames in them.
// Bytes that cannot begin a valid frame are skipped one at a time, so a
// damaged frame costs nothing but itself.
class FrameScanner {
public:
    explicit FrameScanner(int maxPayload = kMaxPayload) : m_maxPayload(maxPayload) {}
    void feed(const QByteArray &bytes) { m_buffer.append(bytes); }
    // The next whole valid frame, if one is in.
    bool next(Frame *frame);
    int skippedBytes() const { return m_skipped; }
    void clear() { m_buffer.clear(); }

private:
    enum class Verdict { Frame, NeedMore, Skip };
    Verdict inspect(Frame *frame) const;

    QByteArray m_buffer;
    int m_maxPayload;
    int m_skipped = 0;
};

} // namespace sensorwire

#endif
