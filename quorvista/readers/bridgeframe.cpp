/*
 * Builds and checks bridge frames in buffers the caller owns. encodeFrame lays down header and
 * payload first, because the checksum is computed over bytes already in place. On the receiving
 * side framePayloadLength can be asked once the header is in, checkFrame judges the whole buffer,
 * and copyFramePayload then takes the record out using the length that checkFrame reported.
 */
#include "bridgeframe.h"

#include <QDebug>

#include <array>
#include <cstring>

namespace {

// Reflected polynomial 0x1021 (0x8408), one entry per byte value.
constexpr std::array<quint16, 256> makeTable()
{
    std::array<quint16, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        quint16 crc = static_cast<quint16>(i);
        // The low bit leaves first, as the reflected form needs. Index 1 goes 0x8408, 0x4204,
        // 0x2102, 0x1081, 0x8C48, 0x4624, 0x2312 and ends as 0x1189.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? static_cast<quint16>((crc >> 1) ^ 0x8408u) : static_cast<quint16>(crc >> 1);
        table[i] = crc;
    }
    return table;
}

constexpr std::array<quint16, 256> kCrcTable = makeTable();

constexpr quint8 kStartByte = 0x02;
constexpr quint8 kEndByte = 0x03;

} // namespace

quint16 frameChecksum(const quint8 *data, quint16 count)
{
    // The formula would give 0 for an empty span as well (0xFFFF ^ 0xFFFF); the null test is what
    // keeps the loop from reading.
    if (count == 0 || data == nullptr)
        return 0;
    quint16 crc = 0xFFFF;
    for (quint16 i = 0; i < count; ++i)
        crc = static_cast<quint16>((crc >> 8) ^ kCrcTable[(crc ^ data[i]) & 0xFFu]);
    return static_cast<quint16>(crc ^ 0xFFFFu);
}

bool encodeFrame(quint8 reserved1, PC_Functioncode_t functioncode, quint8 reserved3, quint8 reserved4,
                 const quint8 *payload, quint32 payloadLength, quint8 *destination, quint32 *frameLength)
{
    // Everything is tested before the first byte is written. The limit of 65529 makes the largest
    // span 65535, so the cast to quint16 below loses nothing.
    if (destination == nullptr || payloadLength > BRIDGE_MAX_ENCODABLE || (payloadLength > 0 && payload == nullptr))
        return false;
    destination[0] = kStartByte;
    destination[1] = reserved1;
    destination[2] = functioncode;
    destination[3] = reserved3;
    destination[4] = reserved4;
    // Lowest byte first: a length of 1228 (0x04CC) is stored as CC 04 00 00.
    for (int i = 0; i < 4; ++i)
        destination[5 + i] = static_cast<quint8>(payloadLength >> (8 * i));
    // memcpy must not get a null pointer even for zero bytes, and a null payload is allowed when
    // the length is 0.
    if (payloadLength > 0)
        std::memcpy(destination + BRIDGE_HEADER_SIZE, payload, payloadLength);
    const quint16 crc = frameChecksum(destination + 1, static_cast<quint16>(payloadLength + 6));
    destination[9 + payloadLength] = static_cast<quint8>(crc >> 8);
    destination[10 + payloadLength] = static_cast<quint8>(crc & 0xFFu);
    destination[11 + payloadLength] = kEndByte;
    if (frameLength != nullptr)
        *frameLength = payloadLength + BRIDGE_FRAME_OVERHEAD;
    return true;
}

quint32 framePayloadLength(const QByteArray &bytes)
{
    if (bytes.size() < static_cast<int>(BRIDGE_HEADER_SIZE))
        return 0;
    const auto *b = reinterpret_cast<const quint8 *>(bytes.constData());
    // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return quint32(b[5]) | (quint32(b[6]) << 8) | (quint32(b[7]) << 16) | (quint32(b[8]) << 24);
}

bool checkFrame(PC_Functioncode_t *functioncode, const QByteArray &received, QByteArray *frameCopy,
                quint32 *payloadLength)
{
    const int n = received.size();
    if (n < static_cast<int>(BRIDGE_FRAME_OVERHEAD))
        return false;
    const auto *b = reinterpret_cast<const quint8 *>(received.constData());
    if (b[0] != kStartByte || b[n - 1] != kEndByte)
        return false;
    const quint32 length = framePayloadLength(received);
    // The copy is filled before the checksum is compared, so it is set even on a mismatch, while
    // function code and length change only on success.
    if (frameCopy != nullptr)
        *frameCopy = received;
    // The span must fit the checksum's 16-bit count; no frame in use comes near.
    const int span = n - 6;
    // High byte first, unlike the length field. With n = L + 12 the span of n - 6 is the L + 6
    // that encodeFrame used.
    const quint16 stored = static_cast<quint16>((quint16(b[n - 3]) << 8) | b[n - 2]);
    if (span > 0xFFFF || frameChecksum(b + 1, static_cast<quint16>(span)) != stored) {
        qDebug().noquote().nospace() << "Checksum does not match! Recevied Length: " << n;
        return false;
    }
    if (functioncode != nullptr)
        *functioncode = static_cast<PC_Functioncode_t>(b[2]);
    if (payloadLength != nullptr)
        *payloadLength = length;
    return true;
}

quint32 copyFramePayload(const QByteArray &frame, quint32 payloadLength, void *record, quint32 recordSize)
{
    // A frame of exactly 12 bytes has no payload, and shorter ones would make the unsigned
    // subtraction below wrap.
    if (record == nullptr || frame.size() <= static_cast<int>(BRIDGE_FRAME_OVERHEAD))
        return 0;
    const quint32 carried = static_cast<quint32>(frame.size()) - BRIDGE_FRAME_OVERHEAD;
    const quint32 count = qMin(payloadLength, qMin(carried, recordSize));
    std::memcpy(record, frame.constData() + BRIDGE_HEADER_SIZE, count);
    return count;
}
