/*
 * Builds frames and finds them again in a byte stream that may hold garbage. FrameScanner gathers
 * fed bytes in a buffer; inspect() judges only its front without changing it, and next() removes
 * bytes according to the verdict.
 */
#include "sensorwire.h"

namespace sensorwire {

namespace {

void putLength(QByteArray &out, quint32 value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((value >> shift) & 0xFF));
}

quint32 getLength(const QByteArray &in, int at)
{
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | quint8(in.at(at + i));
    return value;
}

quint8 sum(const QByteArray &bytes, int count)
{
    quint32 total = 0;
    for (int i = 0; i < count; ++i)
        total += quint8(bytes.at(i));
    return quint8(total);
}

} // namespace

QByteArray encode(const Frame &frame, const Damage &damage)
{
    const quint32 length = quint32(frame.payload.size());
    QByteArray out;
    out.reserve(int(length) + kOverhead);
    out.append(kStart);
    putLength(out, length);
    // The sum below is taken over the altered field, so a frame with unequal lengths still carries
    // a matching checksum.
    putLength(out, length + quint32(damage.secondLengthDelta));
    out.append(kStart);
    out.append(char(frame.address));
    out.append(char(frame.command & 0xFF));
    out.append(char(frame.command >> 8));
    out.append(frame.payload);
    const quint8 check = sum(out, out.size());
    out.append(char(damage.badChecksum ? quint8(check + 1) : check));
    out.append(damage.badStop ? char(0x17) : kStop);
    return out;
}

FrameScanner::Verdict FrameScanner::inspect(Frame *frame) const
{
    const QByteArray &b = m_buffer;
    if (b.isEmpty())
        return Verdict::NeedMore;
    if (b.at(0) != kStart)
        return Verdict::Skip;
    // Start, two lengths, start, address and command take 1 + 4 + 4 + 1 + 1 + 2 = 13 bytes.
    if (b.size() < 13)
        return Verdict::NeedMore;
    const quint32 length = getLength(b, 1);
    // Checking the limit here keeps a bogus length from making the scanner wait for bytes that
    // never come, and the total below from overflowing.
    if (length != getLength(b, 5) || length > quint32(m_maxPayload) || b.at(9) != kStart)
        return Verdict::Skip;
    const int total = int(length) + kOverhead;
    if (b.size() < total)
        return Verdict::NeedMore;
    if (quint8(b.at(total - 2)) != sum(b, total - 2) || b.at(total - 1) != kStop)
        return Verdict::Skip;
    frame->address = quint8(b.at(10));
    frame->command = quint16(quint8(b.at(11)) | (quint8(b.at(12)) << 8));
    frame->payload = b.mid(13, int(length));
    return Verdict::Frame;
}

bool FrameScanner::next(Frame *frame)
{
    for (;;) {
        switch (inspect(frame)) {
        case Verdict::Frame:
            m_buffer.remove(0, frame->payload.size() + kOverhead);
            return true;
        case Verdict::NeedMore:
            return false;
        case Verdict::Skip:
            // Dropping a single byte lets a real frame be found that begins inside a damaged one.
            m_buffer.remove(0, 1);
            ++m_skipped;
            break;
        }
    }
}

} // namespace sensorwire
