// Module state and internal operations of the sensor library. Never
// included outside sensorlib/ (tests excepted); the codec's local codes
// 1-11 never leave the library.
#ifndef ORQ7318_INTERNAL_H
#define ORQ7318_INTERNAL_H

#include "orq7318.h"
#include "serialport.h"

enum {
    SENSOR_PAYLOAD_SIZE = 4096,
    SENSOR_FRAME_OVERHEAD = 15,
    SENSOR_FRAME_SIZE = SENSOR_PAYLOAD_SIZE + SENSOR_FRAME_OVERHEAD, // 4111
    SENSOR_DEFAULT_POLL_BUDGET = 5000,
    SENSOR_BULK_READ_LIMIT = 10000
};

// Codec-local codes.
enum {
    CODEC_OK = 0,
    CODEC_DEST_TOO_SMALL = 1,
    CODEC_NULL_FRAME = 2,
    CODEC_NULL_MESSAGE = 3,
    CODEC_PAYLOAD_TOO_LONG = 4,
    CODEC_NO_PAYLOAD_BUFFER = 5,
    CODEC_LENGTH_MISMATCH = 6,
    CODEC_BAD_START = 7,
    CODEC_BAD_STOP = 8,
    CODEC_BAD_CHECKSUM = 9,
    CODEC_INCOMPLETE = 10,
    CODEC_NO_START = 11
};

typedef struct {
    uint8_kt  address;
    uint16_kt command;
    uint8_kt *payload;   // not owned
    uint32_kt capacity;
    uint32_kt length;
} sensorMessage_t;

// Module state: one instance per process.
extern sensorMessage_t sensorRequest;
extern sensorMessage_t sensorReply;
extern uint8_kt sensorTxFrame[SENSOR_FRAME_SIZE];
extern uint8_kt sensorRxFrame[SENSOR_FRAME_SIZE];
extern uint8_kt sensorMapTxFrame[SENSOR_FRAME_SIZE];
extern int32_t  sensorPollBudget;
// Bytes the last reply read took from the line: its frame and whatever came
// behind it in the same polls (kept in the receive frame behind the reply).
extern uint32_kt sensorReplyBytesReceived;

// Command word: address in bits 0-7, command low byte in 8-15, high byte in 16-23.
inline uint32_kt sensorCommandWord(uint8_kt address, uint16_kt command)
{
    return uint32_kt(address) | (uint32_kt(command & 0xFFu) << 8) | (uint32_kt(command >> 8) << 16);
}

int sensorFrameEncode(uint32_kt commandWord, const uint8_kt *payload, uint32_kt payloadLength,
                      uint8_kt *destination, uint32_kt destinationCapacity, uint32_kt *frameLength);
int sensorFrameDecode(const uint8_kt *frame, sensorMessage_t *message);
int sensorFrameCheckComplete(const uint8_kt *buffer, uint32_kt received);
int sensorRequestAppend(sensorMessage_t *message, const void *bytes, uint32_kt count);

ORQ7318_Result_kt sensorReadReply(uint8_kt *buffer, uint32_kt capacity);
ORQ7318_Result_kt sensorReadBulk(uint8_kt *buffer, uint32_kt size);
// Called after every read that brought bytes; a non-zero result ends the bulk
// read with that result.
typedef ORQ7318_Result_kt (*SensorBulkWatch)(const uint8_kt *buffer, uint32_kt received, void *context);
// sensorReadBulk with a look at the bytes as they arrive.
ORQ7318_Result_kt sensorReadBulkWatched(uint8_kt *buffer, uint32_kt size, SensorBulkWatch watch, void *context);
// One request (sensorRequest's command and payload) and its single reply into *reply.
ORQ7318_Result_kt sensorTransaction(uint32_kt commandWord, const uint8_kt *payload, uint32_kt payloadCapacity,
                                    uint32_kt payloadLength, sensorMessage_t *reply);
ORQ7318_Result_kt sensorWriteRaw(const uint8_kt *bytes, int32_t count);
ORQ7318_Result_kt sensorSetPollBudget(int32_t count);

// Checksums.
uint16_kt crc16Xmodem(const uint8_kt *bytes, int32_t count);
uint32_kt crc32(const uint8_kt *bytes, int32_t count);
uint32_kt crc32cUpdate(uint32_kt crc, const uint8_kt *bytes, uint32_kt count);

#endif
