// Any bytes as a received bridge reply: the check never reads outside them,
// the copy never writes outside its record, and a frame that passes with
// its own length and zero reserved bytes encodes back to the same bytes.
#include "bridgeframe.h"

#include <QLoggingCategory>

#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false")); // the checksum message
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 70000)
        return 0;
    const QByteArray received(reinterpret_cast<const char *>(data), int(size));
    PC_Functioncode_t code = PC_REQ_POINTCLOUD;
    QByteArray frame;
    quint32 length = 0;
    if (!checkFrame(&code, received, &frame, &length))
        return 0;
    if (frame != received)
        __builtin_trap();

    // Records of every size in use, with a guard behind each.
    for (quint32 recordSize : {4u, 12u, 62u, 264u, 1228u}) {
        std::vector<quint8> record(recordSize + 16, 0xA5);
        const quint32 copied = copyFramePayload(frame, length, record.data(), recordSize);
        if (copied > recordSize || copied > length || copied + BRIDGE_FRAME_OVERHEAD > quint32(size))
            __builtin_trap();
        for (size_t i = recordSize; i < record.size(); ++i)
            if (record[i] != 0xA5)
                __builtin_trap();
    }

    if (size == length + BRIDGE_FRAME_OVERHEAD && data[1] == 0 && data[3] == 0 && data[4] == 0) {
        std::vector<quint8> again(size);
        quint32 frameLength = 0;
        if (!encodeFrame(0, code, 0, 0, data + BRIDGE_HEADER_SIZE, length, again.data(), &frameLength)
            || frameLength != size || std::memcmp(again.data(), data, size) != 0)
            __builtin_trap();
    }
    return 0;
}
