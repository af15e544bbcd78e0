// The bridge protocol's worked frames, byte for byte. The program's codec
// and the emulator's own frame code are both checked against this one list.
#ifndef ORQ_BRIDGEGOLDENFRAMES_H
#define ORQ_BRIDGEGOLDENFRAMES_H

#include <QByteArray>
#include <QtTest>

struct BridgeGoldenFrame {
    const char *name;
    quint8 code;
    const char *payloadHex;
    const char *frameHex;
};

const BridgeGoldenFrame kBridgeGoldenFrames[] = {
    {"request point cloud", 1, "", "020001000000000000FCCB03"},
    {"request range profile", 3, "", "020003000000000000EA4303"},
    {"request identification", 5, "", "020005000000000000D1DB03"},
    {"request modulation scheme", 7, "", "020007000000000000C75303"},
    {"request range offset", 9, "", "020009000000000000A6EB03"},
    {"request filter parameters", 11, "", "02000B000000000000B06303"},
    {"write application settings", 15, "", "02000F0000000000009D7303"},
    {"set modulation scheme 0", 8, "00000000", "020008000004000000000000000C1E03"},
};

// The list as a test's data table: code, payload, bytes.
inline void addBridgeGoldenFrameRows()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("bytes");
    for (const BridgeGoldenFrame &golden : kBridgeGoldenFrames)
        QTest::newRow(golden.name) << int(golden.code) << QByteArray::fromHex(golden.payloadHex)
                                   << QByteArray::fromHex(golden.frameHex);
}

#endif
