// The 0x07D4 capture: a head that announces the data frames, then the frames
// back to back.
#include "commands_extended.h"
#include "multiframe.h"

#include <algorithm>
#include <cstring>

namespace {

enum : uint32_kt {
    CAPTURE_COMMAND = 0x07D4,
    HEAD_WORDS = 2,
    DATA_BYTES = (ORQ7318_CAPTURE_WORDS - HEAD_WORDS) * 2, // 262,144
    HEAD_MARK = 512
};

void clear(uint16_kt *data) { std::fill(data, data + ORQ7318_CAPTURE_WORDS, uint16_kt(0)); }

// The head comes from the sensor and sizes the receive area, so it is bounded
// before anything is allocated.
bool headFits(uint32_kt count, uint32_kt frameLength)
{
    return frameLength >= 2 && frameLength <= SENSOR_PAYLOAD_SIZE
        && uint64_t(count) * (frameLength - 2) <= uint64_t(DATA_BYTES);
}

ORQ7318_Result_kt storeFrames(const uint8_kt *frames, uint32_kt count, uint32_kt frameLength, uint16_kt *data)
{
    uint8_kt *out = reinterpret_cast<uint8_kt *>(data + HEAD_WORDS);
    const uint32_kt chunk = frameLength - 2;
    for (uint32_kt i = 0; i < count; ++i) {
        const ORQ7318_Result_kt result = sensorCheckStreamFrame(frames + size_t(i) * (frameLength + SENSOR_FRAME_OVERHEAD),
                                                                CAPTURE_COMMAND, frameLength, ORQ7318_ERR_CAPTURE_LENGTH);
        if (result != ORQ7318_OK)
            return result;
        const uint32_kt number = sensorLe16(sensorReply.payload);
        if (number > count)
            continue;
        if (number != i)
            return ORQ7318_ERR_CAPTURE_ORDER;
        std::memcpy(out, sensorReply.payload + 2, chunk);
        out += chunk;
    }
    return ORQ7318_OK;
}

} // namespace

ORQ7318_Result_kt ORQ7318_get_capture07D4(uint16_kt *data)
{
    if (data == nullptr)
        return ORQ7318_ERR_NULL_BUFFER;
    clear(data);
    if (sensorExchange(CAPTURE_COMMAND, {}) != ORQ7318_OK || sensorReply.length != 4)
        return ORQ7318_ERR_CAPTURE_HEAD;
    const uint32_kt count = sensorLe16(sensorReply.payload);
    const uint32_kt frameLength = sensorLe16(sensorReply.payload + 2);
    if (!headFits(count, frameLength))
        return ORQ7318_ERR_CAPTURE_HEAD;

    data[0] = HEAD_MARK;
    data[1] = uint16_kt(count * (frameLength - 2) / 1024);
    if (count == 0)
        return ORQ7318_OK;

    const size_t size = size_t(count) * (frameLength + SENSOR_FRAME_OVERHEAD);
    const std::unique_ptr<uint8_kt[]> area = sensorReceiveArea(size);
    if (!area)
        return ORQ7318_ERR_CAPTURE_HEAD;
    // A sensor that sends its data frames right behind the head puts their
    // first bytes into the head's last poll: they start the data area.
    const uint32_kt headBytes = sensorReply.length + SENSOR_FRAME_OVERHEAD;
    uint32_kt carried = 0;
    if (sensorReplyBytesReceived > headBytes)
        carried = std::min(sensorReplyBytesReceived - headBytes, uint32_kt(size));
    std::memcpy(area.get(), sensorRxFrame + headBytes, carried);
    ORQ7318_Result_kt result = carried == size ? ORQ7318_OK
                                               : sensorReadBulk(area.get() + carried, uint32_kt(size) - carried);
    if (result == ORQ7318_OK)
        result = storeFrames(area.get(), count, frameLength, data);
    if (result != ORQ7318_OK) // a failed read leaves zeros, not the head or the frames before the fault
        clear(data);
    return result;
}
