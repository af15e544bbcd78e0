// Shared pieces of the serial-layer tests: reply frames and a read loop.
#ifndef SERIALTESTSUPPORT_H
#define SERIALTESTSUPPORT_H

#include "orq7318_internal.h"

#include <QByteArray>

inline QByteArray sensorFrame(uint16_kt command, const QByteArray &payload, uint8_kt address = 0)
{
    QByteArray frame(payload.size() + SENSOR_FRAME_OVERHEAD, '\0');
    uint32_kt length = 0;
    sensorFrameEncode(sensorCommandWord(address, command), reinterpret_cast<const uint8_kt *>(payload.constData()),
                      uint32_kt(payload.size()), reinterpret_cast<uint8_kt *>(frame.data()),
                      uint32_kt(frame.size()), &length);
    return frame;
}

// Polls until `count` bytes have arrived or `polls` polls are used up.
inline QByteArray readBytes(int count, int polls = 5000)
{
    QByteArray got;
    uint8_kt buffer[SENSOR_FRAME_SIZE];
    for (int i = 0; i < polls && got.size() < count; ++i) {
        uint32_kt n = 0;
        if (serialPortRead(buffer, sizeof buffer, &n) != ORQ7318_OK)
            break;
        got.append(reinterpret_cast<const char *>(buffer), int(n));
    }
    return got;
}

#endif
