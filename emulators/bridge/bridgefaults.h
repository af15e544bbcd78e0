// Faults the bridge emulator injects into its replies, and how a reply is
// cut into timed segments on the wire.
#ifndef ORQ_BRIDGEFAULTS_H
#define ORQ_BRIDGEFAULTS_H

#include <QByteArray>
#include <QList>
#include <QtGlobal>

enum class BridgeFault {
    None,
    BadChecksum,     // checksum low byte flipped
    BadStartByte,
    BadEndByte,
    WrongReplyCode,  // reply code + 1, with a valid checksum
    Truncated,       // the first half of the frame, nothing more
    Split,           // two segments, delayMs between them
    Late,            // the whole frame after delayMs
    DoubleFrame,     // the frame twice, back to back
    Silence,         // no reply at all
    HugeLength,      // length field 0xFFFFFFF0, the rest as usual
    CloseMidFrame    // the first half of the frame, then the connection closes
};

struct BridgeFaultPlan {
    BridgeFault fault = BridgeFault::None;
    int code = 0;      // request code it applies to; 0: every request
    int count = -1;    // matching requests it applies to; -1: all
    int delayMs = 0;   // Split and Late
    int splitAt = 0;   // Split: bytes in the first segment; 0: half
};

struct BridgeSegment {
    QByteArray bytes;
    int delayMs = 0;       // before these bytes go out
    bool closeAfter = false;
};

// The reply of `code` with `payload`, shaped by `plan`.
QList<BridgeSegment> shapeReply(const BridgeFaultPlan &plan, quint8 code, const QByteArray &payload);

#endif
