// Binding of the payload buffers and the public open and close.
#include "orq7318_internal.h"

namespace {

uint8_kt requestPayload[SENSOR_PAYLOAD_SIZE];
uint8_kt replyPayload[SENSOR_PAYLOAD_SIZE];

void bindMessage(sensorMessage_t *message, uint8_kt *buffer)
{
    message->payload = buffer;
    message->capacity = SENSOR_PAYLOAD_SIZE;
    message->length = 0;
}

} // namespace

ORQ7318_Result_kt ORQ7318_Init(uint8_kt comPort, ORQ7318_Baudrate_kt baudRate)
{
    bindMessage(&sensorRequest, requestPayload);
    bindMessage(&sensorReply, replyPayload);
    // A rate beyond INT32_MAX turns negative and is refused by the open.
    return serialPortOpen(comPort, int32_t(baudRate));
}

ORQ7318_Result_kt ORQ7318_deInit()
{
    serialPortClose();
    return ORQ7318_OK;
}
