// One request and its reply, the reply reader and the bulk reader.
#include "orq7318_internal.h"

#include <cstring>

namespace {

constexpr uint8_kt ERROR_REPLY_LOW = 0xFD;
constexpr uint32_kt ERROR_CODE_SIZE = 4;

} // namespace

ORQ7318_Result_kt sensorSetPollBudget(int32_t count)
{
    // A budget below one poll could never see a reply.
    sensorPollBudget = count < 1 ? 1 : count;
    return ORQ7318_OK;
}

ORQ7318_Result_kt sensorWriteRaw(const uint8_kt *bytes, int32_t count)
{
    return serialPortWrite(bytes, count);
}

// Collects bytes from successive polls until they form a complete frame. Every poll counts against
// the budget, whether it brought data or not, and on an open port a silent one waits about 1 ms in
// serialPortRead.
ORQ7318_Result_kt sensorReadReply(uint8_kt *buffer, uint32_kt capacity)
{
    uint32_kt received = 0;
    sensorReplyBytesReceived = 0;
    for (int32_t poll = 0; poll < sensorPollBudget; ++poll) {
        uint32_kt got = 0;
        // A null buffer is passed on as null, without an offset, and serialPortRead refuses it.
        const ORQ7318_Result_kt result = serialPortRead(buffer ? buffer + received : nullptr,
                                                        capacity - received, &got);
        if (result != ORQ7318_OK)
            return result;
        received += got;
        sensorReplyBytesReceived = received;
        // Any other codec result, a wrong start byte included, just leads to the next poll, so a
        // reply that never becomes a frame ends as a timeout.
        if (sensorFrameCheckComplete(buffer, received) == CODEC_OK)
            return ORQ7318_OK;
    }
    return ORQ7318_ERR_TIMEOUT;
}

// Reads exactly size bytes of unframed data; a size of 0 succeeds without touching the port. If
// more bytes are pending than still fit, serialPortRead drops them and its overflow error is
// returned.
ORQ7318_Result_kt sensorReadBulkWatched(uint8_kt *buffer, uint32_kt size, SensorBulkWatch watch, void *context)
{
    uint32_kt received = 0;
    // Only reads that brought nothing count, so a long answer on a slow line
    // is not cut off while it is still arriving.
    for (int32_t emptyReads = 0; received < size;) {
        uint32_kt got = 0;
        const ORQ7318_Result_kt result = serialPortRead(buffer ? buffer + received : nullptr,
                                                        size - received, &got);
        if (result != ORQ7318_OK)
            return result;
        if (got == 0) {
            if (++emptyReads >= SENSOR_BULK_READ_LIMIT)
                return ORQ7318_ERR_TIMEOUT;
            continue;
        }
        received += got;
        // The watch sees everything received so far, from the start of the buffer, after each read
        // that brought data, the last one included. Any verdict but OK ends the read and becomes
        // the result.
        if (watch != nullptr) {
            const ORQ7318_Result_kt verdict = watch(buffer, received, context);
            if (verdict != ORQ7318_OK)
                return verdict;
        }
    }
    return ORQ7318_OK;
}

ORQ7318_Result_kt sensorReadBulk(uint8_kt *buffer, uint32_kt size)
{
    return sensorReadBulkWatched(buffer, size, nullptr, nullptr);
}

// Sends one request and waits for its reply. Both frames live in the module's shared buffers, so
// two transactions must not overlap.
ORQ7318_Result_kt sensorTransaction(uint32_kt commandWord, const uint8_kt *payload, uint32_kt payloadCapacity,
                                    uint32_kt payloadLength, sensorMessage_t *reply)
{
    uint32_kt frameLength = 0;
    if (payloadLength > payloadCapacity
        || sensorFrameEncode(commandWord, payload, payloadLength, sensorTxFrame, SENSOR_FRAME_SIZE, &frameLength)
            != CODEC_OK)
        return ORQ7318_ERR_ENCODE;

    // serialPortWrite clears pending input before sending, so bytes left from an earlier exchange
    // are not taken for this reply.
    ORQ7318_Result_kt result = serialPortWrite(sensorTxFrame, int32_t(frameLength));
    if (result != ORQ7318_OK)
        return result;

    std::memset(sensorRxFrame, 0, sizeof sensorRxFrame);
    result = sensorReadReply(sensorRxFrame, SENSOR_FRAME_SIZE);
    if (result != ORQ7318_OK)
        return result;

    // A null reply is refused by the decoder too, so the accesses to it below are reached only
    // with a valid pointer.
    if (sensorFrameDecode(sensorRxFrame, reply) != CODEC_OK)
        return ORQ7318_ERR_MALFORMED;

    // The same bits the encoder put into the frame: 0x00020301 expects a reply with low byte 0x03
    // and high byte 0x02.
    const uint8_kt requestLow = uint8_kt(commandWord >> 8);
    const uint8_kt requestHigh = uint8_kt(commandWord >> 16);
    const uint8_kt replyLow = uint8_kt(reply->command);
    const uint8_kt replyHigh = uint8_kt(reply->command >> 8);

    // Tested before the echo, since an error reply carries 0xFD in place of the request's low byte
    // and would otherwise be reported as a wrong echo.
    if (replyLow == ERROR_REPLY_LOW) {
        if (replyHigh != 0)
            return ORQ7318_ERR_ERROR_REPLY;
        // Too short to hold a code: reading one would take stale bytes of
        // an earlier reply.
        if (reply->length < ERROR_CODE_SIZE)
            return ORQ7318_ERR_MALFORMED;
        int32_t sensorCode = 0;
        // Copied rather than read through a cast pointer, as the payload need not be aligned for a
        // 32-bit value. The sensor's code is returned as it is, through the same result type as
        // the library's own codes.
        std::memcpy(&sensorCode, reply->payload, ERROR_CODE_SIZE);
        return sensorCode;
    }
    if (replyLow != requestLow)
        return ORQ7318_ERR_ECHO_LOW;
    if (replyHigh != requestHigh)
        return ORQ7318_ERR_ECHO_HIGH;
    return ORQ7318_OK;
}
