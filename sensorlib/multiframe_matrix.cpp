// The 0x01D4 matrix: an acknowledge, then 256 row frames back to back.
#include "multiframe.h"

#include <algorithm>
#include <cstring>

namespace {

enum : uint32_kt {
    MATRIX_COMMAND = 0x01D4,
    ROW_PAYLOAD = 2 + ORQ7318_MATRIX_SIDE * 4, // row number, 256 floats
    // A row payload is 2 + 256 * 4 = 1026 bytes and its frame 1041, so the whole answer is 15 +
    // 256 * 1041 = 266511 bytes.
    ROW_FRAME = ROW_PAYLOAD + SENSOR_FRAME_OVERHEAD,
    ANSWER_SIZE = SENSOR_FRAME_OVERHEAD + ORQ7318_MATRIX_SIDE * ROW_FRAME
};
static_assert(ANSWER_SIZE == 266511, "acknowledge and 256 rows");

// Context of the watched bulk read. looked limits the decoding to the first complete frame, and
// verdict keeps an error reply apart from the read's own result.
struct AcknowledgeWatch {
    bool looked = false;
    ORQ7318_Result_kt verdict = ORQ7318_OK;
};

// An error reply is answered at once instead of waiting for bytes the sensor
// will never send; anything else is left to the checks after the bulk read.
ORQ7318_Result_kt watchAcknowledge(const uint8_kt *buffer, uint32_kt received, void *context)
{
    AcknowledgeWatch *watch = static_cast<AcknowledgeWatch *>(context);
    if (watch->looked || sensorFrameCheckComplete(buffer, received) != CODEC_OK)
        return ORQ7318_OK;
    watch->looked = true;
    if (buffer[11] != 0xFD || sensorFrameDecode(buffer, &sensorReply) != CODEC_OK)
        return ORQ7318_OK;
    // A low command byte of 0xFD marks an error reply; its high byte has to be 0 before the first
    // four payload bytes count as the sensor's code.
    if ((sensorReply.command >> 8) != 0)
        watch->verdict = ORQ7318_ERR_MATRIX_REQUEST;
    else if (sensorReply.length >= 4)
        watch->verdict = ORQ7318_Result_kt(sensorLe32(sensorReply.payload));
    return watch->verdict;
}

ORQ7318_Result_kt checkAcknowledge(const uint8_kt *frame)
{
    // The rows are read from offset 15, so the acknowledge has to be complete in exactly that many
    // bytes and carry no payload.
    if (sensorFrameCheckComplete(frame, SENSOR_FRAME_OVERHEAD) != CODEC_OK || sensorLe32(frame + 1) != 0
        || sensorFrameDecode(frame, &sensorReply) != CODEC_OK)
        return ORQ7318_ERR_MATRIX_REQUEST;
    if ((sensorReply.command & 0xFFu) == 0xFDu) {
        // Without payload there is no sensor code to pass on.
        return (sensorReply.command >> 8) != 0 || sensorReply.length < 4 ? ORQ7318_ERR_MATRIX_REQUEST
                                                                           : ORQ7318_Result_kt(sensorLe32(sensorReply.payload));
    }
    if ((sensorReply.command & 0xFFu) != (MATRIX_COMMAND & 0xFFu))
        return ORQ7318_ERR_ECHO_LOW;
    if ((sensorReply.command >> 8) != (MATRIX_COMMAND >> 8))
        return ORQ7318_ERR_ECHO_HIGH;
    return ORQ7318_OK;
}

ORQ7318_Result_kt storeRows(const uint8_kt *rows, float32_kt *matrix)
{
    for (uint32_kt i = 0; i < ORQ7318_MATRIX_SIDE; ++i) {
        const ORQ7318_Result_kt result = sensorCheckStreamFrame(rows + i * ROW_FRAME, MATRIX_COMMAND, ROW_PAYLOAD,
                                                                ORQ7318_ERR_MATRIX_ROW);
        if (result != ORQ7318_OK)
            return result;
        // A row goes where its own number points, whatever its place in the answer: row 3 fills
        // values 768 to 1023. A repeated number overwrites the earlier row.
        const uint32_kt row = sensorLe16(sensorReply.payload);
        // A number of 256 or more would write past the matrix, so that row is skipped without an
        // error.
        if (row >= ORQ7318_MATRIX_SIDE)
            continue;
        for (uint32_kt c = 0; c < ORQ7318_MATRIX_SIDE; ++c) {
            float32_kt value;
            // The floats start 2 bytes into the payload and may be unaligned, so they are copied
            // out rather than read through a cast pointer.
            std::memcpy(&value, sensorReply.payload + 2 + 4 * c, sizeof value);
            matrix[row * ORQ7318_MATRIX_SIDE + c] = sensorMatrixLevel(value);
        }
    }
    return ORQ7318_OK;
}

} // namespace

ORQ7318_Result_kt ORQ7318_get_matrix01D4(float32_kt *matrix)
{
    if (matrix == nullptr)
        return ORQ7318_ERR_NULL_BUFFER;
    std::fill(matrix, matrix + ORQ7318_MATRIX_VALUES, 0.0f);
    const std::unique_ptr<uint8_kt[]> area = sensorReceiveArea(ANSWER_SIZE);
    if (!area)
        return ORQ7318_ERR_MATRIX_BULK;

    uint32_kt requestLength = 0;
    if (sensorFrameEncode(sensorCommandWord(0, MATRIX_COMMAND), nullptr, 0, sensorMapTxFrame, SENSOR_FRAME_SIZE,
                          &requestLength) != CODEC_OK
        || sensorWriteRaw(sensorMapTxFrame, int32_t(requestLength)) != ORQ7318_OK)
        return ORQ7318_ERR_MATRIX_REQUEST;

    AcknowledgeWatch watch;
    const ORQ7318_Result_kt read = sensorReadBulkWatched(area.get(), ANSWER_SIZE, watchAcknowledge, &watch);
    // The verdict is tested ahead of the read result: it also ends the bulk read with a non-zero
    // code, which the next test would turn into ORQ7318_ERR_MATRIX_BULK.
    if (watch.verdict != ORQ7318_OK)
        return watch.verdict;
    if (read != ORQ7318_OK)
        return ORQ7318_ERR_MATRIX_BULK;

    const ORQ7318_Result_kt acknowledge = checkAcknowledge(area.get());
    if (acknowledge != ORQ7318_OK)
        return acknowledge;
    const ORQ7318_Result_kt rows = storeRows(area.get() + SENSOR_FRAME_OVERHEAD, matrix);
    if (rows != ORQ7318_OK) // a failed read leaves zeros, not the rows before the fault
        std::fill(matrix, matrix + ORQ7318_MATRIX_VALUES, 0.0f);
    return rows;
}
