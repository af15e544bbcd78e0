// Shared pieces of the readers of long answers (0x01D4 matrix, 0x07D4
// capture): the answer is fetched in one bulk read, then decoded frame by frame.
#ifndef ORQ7318_MULTIFRAME_H
#define ORQ7318_MULTIFRAME_H

#include "orq7318_internal.h"

#include <memory>

// The frame at `frame` must declare payloadLength (else lengthCode), decode
// into sensorReply (275) and echo command (277, 278).
ORQ7318_Result_kt sensorCheckStreamFrame(const uint8_kt *frame, uint16_kt command, uint32_kt payloadLength,
                                         ORQ7318_Result_kt lengthCode);

// Receive area of a long answer; null when it cannot be had.
std::unique_ptr<uint8_kt[]> sensorReceiveArea(size_t size);

// Level of a matrix value: 20 log10(sqrt(v)) in single precision
// (0 gives minus infinity, a negative value NaN).
float32_kt sensorMatrixLevel(float32_kt value);

inline uint16_kt sensorLe16(const uint8_kt *bytes) { return uint16_kt(bytes[0] | (bytes[1] << 8)); }
inline uint32_kt sensorLe32(const uint8_kt *bytes)
{
    return uint32_kt(bytes[0]) | (uint32_kt(bytes[1]) << 8) | (uint32_kt(bytes[2]) << 16) | (uint32_kt(bytes[3]) << 24);
}

#endif
