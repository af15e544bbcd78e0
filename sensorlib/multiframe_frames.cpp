// Frame checks and helpers shared by the readers of long answers.
#include "multiframe.h"

#include <cmath>
#include <new>

ORQ7318_Result_kt sensorCheckStreamFrame(const uint8_kt *frame, uint16_kt command, uint32_kt payloadLength,
                                         ORQ7318_Result_kt lengthCode)
{
    // A frame of another size gets the caller's lengthCode, since this test runs ahead of the
    // decode that reports ORQ7318_ERR_MALFORMED.
    if (sensorLe32(frame + 1) != payloadLength)
        return lengthCode;
    if (sensorFrameDecode(frame, &sensorReply) != CODEC_OK)
        return ORQ7318_ERR_MALFORMED;
    if ((sensorReply.command & 0xFFu) != (command & 0xFFu))
        return ORQ7318_ERR_ECHO_LOW;
    if ((sensorReply.command >> 8) != (command >> 8))
        return ORQ7318_ERR_ECHO_HIGH;
    return ORQ7318_OK;
}

std::unique_ptr<uint8_kt[]> sensorReceiveArea(size_t size)
{
    return std::unique_ptr<uint8_kt[]>(new (std::nothrow) uint8_kt[size]);
}

float32_kt sensorMatrixLevel(float32_kt value)
{
    // Same as 10 log10(value): 100 gives 20, 1 gives 0, zero gives minus infinity and a negative
    // value NaN.
    return 20.0f * std::log10(std::sqrt(value));
}
