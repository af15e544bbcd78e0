// Frame codec: 0x68, L, L, 0x68, address, command low, command high,
// payload, 8-bit sum, 0x16.
#include "orq7318_internal.h"

#include <cstring>

namespace {

constexpr uint8_kt FRAME_START = 0x68;
constexpr uint8_kt FRAME_STOP = 0x16;
// One start byte, two 4-byte lengths, the second start byte, the address and two command bytes: 1
// + 8 + 1 + 3 = 13. The payload begins at this offset.
constexpr uint32_kt HEADER_SIZE = 13;

// Builds the value byte by byte, low byte first, so neither host byte order nor the alignment of
// the buffer matters. The casts keep a top byte of 0x80 or more from being shifted into the sign
// bit of an int.
uint32_kt readU32(const uint8_kt *bytes)
{
    return uint32_kt(bytes[0]) | (uint32_kt(bytes[1]) << 8) | (uint32_kt(bytes[2]) << 16)
        | (uint32_kt(bytes[3]) << 24);
}

void writeU32(uint8_kt *bytes, uint32_kt value)
{
    bytes[0] = uint8_kt(value);
    bytes[1] = uint8_kt(value >> 8);
    bytes[2] = uint8_kt(value >> 16);
    bytes[3] = uint8_kt(value >> 24);
}

// Adds the bytes modulo 256, start bytes and both length fields included. An empty frame with
// address 0x01 and command 0x0203 gives 0x68 + 0x68 + 0x01 + 0x03 + 0x02 = 0x1D6, so 0xD6 is sent.
uint8_kt frameSum(const uint8_kt *bytes, uint32_kt count)
{
    uint32_kt sum = 0;
    for (uint32_kt i = 0; i < count; ++i)
        sum += bytes[i];
    return uint8_kt(sum);
}

} // namespace

int sensorFrameEncode(uint32_kt commandWord, const uint8_kt *payload, uint32_kt payloadLength,
                      uint8_kt *destination, uint32_kt destinationCapacity, uint32_kt *frameLength)
{
    if (!destination)
        return CODEC_NULL_FRAME;
    // Summed in 64 bits so that a length near the 32-bit limit cannot wrap and pass the capacity
    // test. Nothing is written to the destination before all tests have passed.
    const uint64_t size = uint64_t(payloadLength) + SENSOR_FRAME_OVERHEAD;
    if (size > destinationCapacity)
        return CODEC_DEST_TOO_SMALL;
    if (!payload && payloadLength > 0)
        return CODEC_NULL_FRAME;

    destination[0] = FRAME_START;
    writeU32(destination + 1, payloadLength);
    writeU32(destination + 5, payloadLength);
    destination[9] = FRAME_START;
    // The word holds the address in bits 0 to 7 and the command in bits 8 to 23; the top byte is
    // not sent. 0x00020301 goes out as 01, 03, 02.
    destination[10] = uint8_kt(commandWord);
    destination[11] = uint8_kt(commandWord >> 8);
    destination[12] = uint8_kt(commandWord >> 16);
    if (payloadLength > 0)
        std::memcpy(destination + HEADER_SIZE, payload, payloadLength);
    destination[HEADER_SIZE + payloadLength] = frameSum(destination, HEADER_SIZE + payloadLength);
    destination[HEADER_SIZE + payloadLength + 1] = FRAME_STOP;
    if (frameLength)
        *frameLength = uint32_kt(size);
    return CODEC_OK;
}

// The frame must hold a whole frame, as sensorFrameCheckComplete found it.
int sensorFrameDecode(const uint8_kt *frame, sensorMessage_t *message)
{
    if (!message)
        return CODEC_NULL_MESSAGE;
    if (!frame || message->capacity == 0)
        return CODEC_NULL_FRAME;
    if (!message->payload)
        return CODEC_NO_PAYLOAD_BUFFER;
    const uint32_kt length = readU32(frame + 1);
    // The length is sent twice and both copies must agree before it is used as an offset below.
    if (length != readU32(frame + 5))
        return CODEC_LENGTH_MISMATCH;
    if (frame[0] != FRAME_START || frame[9] != FRAME_START)
        return CODEC_BAD_START;
    // No frame buffer of the library is larger; the stop byte of such a
    // frame would lie outside it.
    if (length > SENSOR_PAYLOAD_SIZE)
        return CODEC_PAYLOAD_TOO_LONG;
    if (frame[HEADER_SIZE + length + 1] != FRAME_STOP)
        return CODEC_BAD_STOP;
    if (frame[HEADER_SIZE + length] != frameSum(frame, HEADER_SIZE + length))
        return CODEC_BAD_CHECKSUM;
    if (length > message->capacity)
        return CODEC_PAYLOAD_TOO_LONG;

    // The message is filled in only after every check has passed, so a rejected frame leaves the
    // previous contents as they were.
    message->address = frame[10];
    message->command = uint16_kt(frame[11] | (frame[12] << 8));
    message->length = length;
    if (length > 0)
        std::memcpy(message->payload, frame + HEADER_SIZE, length);
    return CODEC_OK;
}

int sensorFrameCheckComplete(const uint8_kt *buffer, uint32_kt received)
{
    // The shortest frame has no payload and takes 15 bytes: 13 of header, the sum and the stop
    // byte.
    if (!buffer || received <= 14)
        return CODEC_INCOMPLETE;
    if (buffer[0] != FRAME_START)
        return CODEC_NO_START;
    const uint32_kt length = readU32(buffer + 1);
    if (length != readU32(buffer + 5))
        return CODEC_LENGTH_MISMATCH;
    // 64-bit sum: a huge length must not wrap into a small frame size.
    const uint64_t size = uint64_t(length) + SENSOR_FRAME_OVERHEAD;
    if (size > received)
        return CODEC_INCOMPLETE;
    // The sum and the second start byte are left to sensorFrameDecode. Bytes after the stop byte
    // are ignored.
    if (buffer[size - 1] != FRAME_STOP)
        return CODEC_BAD_STOP;
    return CODEC_OK;
}

int sensorRequestAppend(sensorMessage_t *message, const void *bytes, uint32_kt count)
{
    if (!message)
        return CODEC_NULL_MESSAGE;
    if (!message->payload)
        return CODEC_NO_PAYLOAD_BUFFER;
    // The first test keeps the subtraction from wrapping. With capacity 8 and length 6, two bytes
    // still fit and a count of 3 is refused, leaving the message unchanged.
    if (message->length > message->capacity || message->capacity - message->length < count)
        return CODEC_PAYLOAD_TOO_LONG;
    if (count > 0) {
        if (!bytes)
            return CODEC_NULL_FRAME;
        std::memcpy(message->payload + message->length, bytes, count);
    }
    message->length += count;
    return CODEC_OK;
}
