// Outside bytes through the completeness test and the decoder, the way a
// reply reaches them, and small capacities against the decoder alone.
#include "orq7318_internal.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static uint8_kt rx[SENSOR_FRAME_SIZE];
    static uint8_kt payload[SENSOR_PAYLOAD_SIZE];
    if (size > SENSOR_FRAME_SIZE)
        return 0;
    std::memset(rx, 0, sizeof rx);
    std::memcpy(rx, data, size);

    // Received bytes grow one poll at a time; every prefix is tested.
    for (size_t received = 0; received <= size; ++received) {
        if (sensorFrameCheckComplete(rx, uint32_kt(received)) != CODEC_OK)
            continue;
        sensorMessage_t message = {0, 0, payload, sizeof payload, 0};
        if (sensorFrameDecode(rx, &message) == CODEC_OK) {
            // A decoded frame encodes back to the same bytes.
            static uint8_kt again[SENSOR_FRAME_SIZE];
            uint32_kt length = 0;
            if (sensorFrameEncode(sensorCommandWord(message.address, message.command), payload, message.length,
                                  again, sizeof again, &length)
                    != CODEC_OK
                || length != message.length + SENSOR_FRAME_OVERHEAD || std::memcmp(again, rx, length) != 0)
                __builtin_trap();
        }
        sensorMessage_t small = {0, 0, payload, size > 0 ? uint32_kt(data[0]) : 0, 0};
        sensorFrameDecode(rx, &small);
        break;
    }
    return 0;
}
