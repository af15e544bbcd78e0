#include "bridgewire.h"

namespace bridgewire {

quint16 crc16x25(const char *data, int count)
{
    if (count <= 0)
        return 0;
    quint16 crc = 0xFFFF;
    for (int i = 0; i < count; ++i) {
        crc ^= quint8(data[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0x8408) : quint16(crc >> 1);
    }
    return quint16(~crc);
}

QByteArray frame(quint8 code, const QByteArray &payload)
{
    const quint32 length = quint32(payload.size());
    QByteArray bytes;
    bytes.reserve(payload.size() + 12);
    bytes.append(char(0x02)).append(char(0)).append(char(code)).append(char(0)).append(char(0));
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char((length >> shift) & 0xFF));
    bytes.append(payload);
    const quint16 crc = crc16x25(bytes.constData() + 1, int(length) + 6);
    bytes.append(char(crc >> 8)).append(char(crc & 0xFF)).append(char(0x03));
    return bytes;
}

bool FrameSplitter::next(Request *request)
{
    for (;;) {
        const int start = m_buffer.indexOf(char(0x02));
        if (start < 0) {
            m_buffer.clear();
            return false;
        }
        m_buffer.remove(0, start);
        if (m_buffer.size() < 9)
            return false;
        const auto *b = reinterpret_cast<const quint8 *>(m_buffer.constData());
        const quint32 length = quint32(b[5]) | quint32(b[6]) << 8 | quint32(b[7]) << 16 | quint32(b[8]) << 24;
        if (length > m_maxPayload) {
            m_buffer.remove(0, 1);
            continue;
        }
        const int total = int(length) + 12;
        if (m_buffer.size() < total)
            return false;
        if (b[total - 1] != 0x03) {
            m_buffer.remove(0, 1);
            continue;
        }
        request->code = b[2];
        request->payload = m_buffer.mid(9, int(length));
        const quint16 stored = quint16(b[total - 3] << 8 | b[total - 2]);
        request->checksumOk = crc16x25(m_buffer.constData() + 1, int(length) + 6) == stored;
        m_buffer.remove(0, total);
        return true;
    }
}

} // namespace bridgewire
