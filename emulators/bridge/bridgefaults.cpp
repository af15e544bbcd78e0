#include "bridgefaults.h"

#include "bridgewire.h"

QList<BridgeSegment> shapeReply(const BridgeFaultPlan &plan, quint8 code, const QByteArray &payload)
{
    QByteArray frame = bridgewire::frame(code, payload);
    const int n = frame.size();
    const int half = n / 2;
    switch (plan.fault) {
    case BridgeFault::None:
        break;
    case BridgeFault::BadChecksum:
        frame[n - 2] = char(frame[n - 2] ^ 0x01);
        break;
    case BridgeFault::BadStartByte:
        frame[0] = char(0x55);
        break;
    case BridgeFault::BadEndByte:
        frame[n - 1] = char(0x55);
        break;
    case BridgeFault::WrongReplyCode:
        frame = bridgewire::frame(quint8(code + 1), payload);
        break;
    case BridgeFault::Truncated:
        return {{frame.left(half), 0, false}};
    case BridgeFault::Split: {
        const int first = plan.splitAt > 0 && plan.splitAt < n ? plan.splitAt : half;
        return {{frame.left(first), 0, false}, {frame.mid(first), plan.delayMs, false}};
    }
    case BridgeFault::Late:
        return {{frame, plan.delayMs, false}};
    case BridgeFault::DoubleFrame:
        frame += frame;
        break;
    case BridgeFault::Silence:
        return {};
    case BridgeFault::HugeLength:
        frame[5] = char(0xF0);
        frame[6] = frame[7] = frame[8] = char(0xFF);
        break;
    case BridgeFault::CloseMidFrame:
        return {{frame.left(half), 0, true}};
    }
    return {{frame, 0, false}};
}
