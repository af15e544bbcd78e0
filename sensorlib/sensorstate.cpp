// The library's module state: one request, one reply, fixed frame buffers.
#include "orq7318_internal.h"

sensorMessage_t sensorRequest = {0, 0, nullptr, 0, 0};
sensorMessage_t sensorReply = {0, 0, nullptr, 0, 0};
uint8_kt sensorTxFrame[SENSOR_FRAME_SIZE];
uint8_kt sensorRxFrame[SENSOR_FRAME_SIZE];
uint8_kt sensorMapTxFrame[SENSOR_FRAME_SIZE];
int32_t sensorPollBudget = SENSOR_DEFAULT_POLL_BUDGET;
uint32_kt sensorReplyBytesReceived = 0;
