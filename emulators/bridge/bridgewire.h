// The emulator's own bridge frame code: written apart from the program's
// codec on purpose, and checked against the same golden frames.
#ifndef ORQ_BRIDGEWIRE_H
#define ORQ_BRIDGEWIRE_H

#include <QByteArray>
#include <QList>
#include <QtGlobal>

namespace bridgewire {

// CRC-16/X-25, bit by bit.
quint16 crc16x25(const char *data, int count);

// A whole frame: 0x02, 0, code, 0, 0, L (LE), payload, CRC high byte first
// over the L + 6 bytes after the start byte, 0x03.
QByteArray frame(quint8 code, const QByteArray &payload);

struct Request {
    quint8 code = 0;
    QByteArray payload;
    bool checksumOk = false;
};

// Splits the client's byte stream into frames. Bytes before a start byte are
// dropped; a length no request can have (above maxPayload) drops the start
// byte and looks for the next one.
class FrameSplitter {
public:
    explicit FrameSplitter(quint32 maxPayload = 4096) : m_maxPayload(maxPayload) {}
    void feed(const QByteArray &bytes) { m_buffer += bytes; }
    // The next complete frame, if one is in.
    bool next(Request *request);
    int pending() const { return m_buffer.size(); }

private:
    QByteArray m_buffer;
    quint32 m_maxPayload;
};

} // namespace bridgewire

#endif
