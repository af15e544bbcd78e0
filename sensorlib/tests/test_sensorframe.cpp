/*
 * Exercises the frame codec: encoding against golden bytes, decoding, the test for a complete
 * frame, and appending to a request payload. A frame is 0x68, the payload length twice as four
 * bytes with the low byte first, 0x68 again, an address byte, the command with its low byte first,
 * the payload, a checksum and 0x16, which makes 15 bytes plus the payload. The fault rows start
 * from a good frame and damage chosen fields, so the expected code also shows which check comes
 * first.
 */
#include "orq7318_internal.h"
#include "serialtestsupport.h"
#include "testregistry.h"

#include <QtTest>

namespace {

// The pointer is good only while the array lives and stays unchanged.
const uint8_kt *bytesOf(const QByteArray &data)
{
    return reinterpret_cast<const uint8_kt *>(data.constData());
}

// Writes the low byte first: 9 becomes 09 00 00 00. The first length starts at offset 1, the
// second at 5. The checksum is not adjusted, so a changed frame also has a wrong sum, and a length
// code in the result proves that the lengths are checked earlier.
void setLength(QByteArray &frame, int at, quint32 length)
{
    for (int i = 0; i < 4; ++i)
        frame[at + i] = char(length >> (8 * i));
}

} // namespace

class SensorFrameTest : public QObject
{
    Q_OBJECT
private slots:
    void encodesGoldenFrames_data()
    {
        QTest::addColumn<uint>("command");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QByteArray>("frame");
        // The checksum adds up all bytes before it and keeps the low eight bits: 68 + 68 + 00 + d2
        // + 01 is 1a3 in hex, so a3 is sent.
        QTest::newRow("identification request")
            << 0x01D2u << QByteArray()
            << QByteArray::fromHex("68 00000000 00000000 68 00 d2 01 a3 16");
        // 1250000 is 0x001312D0, sent from the low byte up as d0 12 13 00.
        QTest::newRow("baud rate 1250000")
            << 0x15D5u << QByteArray::fromHex("d0121300")
            << QByteArray::fromHex("68 04000000 04000000 68 00 d5 15 d0121300 b7 16");
    }
    void encodesGoldenFrames()
    {
        QFETCH(uint, command);
        QFETCH(QByteArray, payload);
        QFETCH(QByteArray, frame);
        uint8_kt out[64];
        uint32_kt length = 0;
        QCOMPARE(sensorFrameEncode(sensorCommandWord(0, uint16_kt(command)), bytesOf(payload),
                                   uint32_kt(payload.size()), out, sizeof out, &length),
                 int(CODEC_OK));
        QCOMPARE(QByteArray(reinterpret_cast<char *>(out), int(length)), frame);
    }

    void encodeRefusesMissingOrSmallDestination()
    {
        uint8_kt out[15];
        uint32_kt length = 99;
        const uint8_kt payload[1] = {1};
        // An empty payload needs exactly 15 bytes, so 14 is one short; one payload byte needs 16,
        // so 15 is one short.
        QCOMPARE(sensorFrameEncode(0, nullptr, 0, out, 14, &length), int(CODEC_DEST_TOO_SMALL));
        QCOMPARE(sensorFrameEncode(0, payload, 1, out, 15, &length), int(CODEC_DEST_TOO_SMALL));
        QCOMPARE(sensorFrameEncode(0, nullptr, 0, nullptr, 15, &length), int(CODEC_NULL_FRAME));
        // The refused calls have left the length as it was.
        QCOMPARE(length, 99u);
        // Added in 32 bits, 0xFFFFFFFF + 15 wraps to 14 and would seem to fit into 15. The refusal
        // must also come before any copying, as the payload holds a single byte.
        QCOMPARE(sensorFrameEncode(0, payload, 0xFFFFFFFFu, out, 15, &length), int(CODEC_DEST_TOO_SMALL));
    }

    void decodeRoundTrip()
    {
        const QByteArray payload = QByteArray::fromHex("0102030405");
        const QByteArray frame = sensorFrame(0x06D4, payload, 1);
        uint8_kt buffer[16];
        sensorMessage_t message = {0, 0, buffer, sizeof buffer, 0};
        // The decoder is not told how many bytes it has and goes by the length fields alone. Data
        // from a port must therefore pass this check before it is decoded.
        QCOMPARE(sensorFrameCheckComplete(bytesOf(frame), uint32_kt(frame.size())), int(CODEC_OK));
        QCOMPARE(sensorFrameDecode(bytesOf(frame), &message), int(CODEC_OK));
        QCOMPARE(int(message.address), 1);
        QCOMPARE(int(message.command), 0x06D4);
        QCOMPARE(QByteArray(reinterpret_cast<char *>(buffer), int(message.length)), payload);
    }

    // Each row breaks one thing; the checks run in a fixed order.
    void decodeFaults_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<int>("capacity");
        QTest::addColumn<int>("code");
        const QByteArray good = sensorFrame(0x01D2, QByteArray(8, 'x'));
        QByteArray frame;

        QTest::newRow("good") << good << 16 << int(CODEC_OK);
        // The payload has 8 bytes, so a capacity of 7 is one too small.
        QTest::newRow("payload over capacity") << good << 7 << int(CODEC_PAYLOAD_TOO_LONG);
        frame = good; setLength(frame, 5, 9);
        QTest::newRow("lengths differ") << frame << 16 << int(CODEC_LENGTH_MISMATCH);
        frame = good; frame[0] = 0x69;
        QTest::newRow("bad first start") << frame << 16 << int(CODEC_BAD_START);
        // Offset 9 is the second start byte, right after the two lengths.
        frame = good; frame[9] = 0x00;
        QTest::newRow("bad second start") << frame << 16 << int(CODEC_BAD_START);
        frame = good; frame[frame.size() - 1] = 0x17;
        QTest::newRow("bad stop") << frame << 16 << int(CODEC_BAD_STOP);
        frame = good; frame[frame.size() - 2] = char(frame[frame.size() - 2] + 1);
        QTest::newRow("bad checksum") << frame << 16 << int(CODEC_BAD_CHECKSUM);
        // Offset 13 is the first payload byte. Going from x to y raises the sum by one while the
        // stored checksum stays.
        frame = good; frame[13] = 'y';
        QTest::newRow("payload changed") << frame << 16 << int(CODEC_BAD_CHECKSUM);
        // Both lengths agree, so the mismatch check lets them pass. The capacity has to be checked
        // before the length is used to find the checksum and stop byte, which would lie far
        // outside the array.
        frame = good; setLength(frame, 1, 0xFFFFFFF0u); setLength(frame, 5, 0xFFFFFFF0u);
        QTest::newRow("huge length") << frame << 16 << int(CODEC_PAYLOAD_TOO_LONG);
    }
    void decodeFaults()
    {
        QFETCH(QByteArray, frame);
        QFETCH(int, capacity);
        QFETCH(int, code);
        uint8_kt buffer[16];
        sensorMessage_t message = {0, 0, buffer, uint32_kt(capacity), 0};
        QCOMPARE(sensorFrameDecode(bytesOf(frame), &message), code);
    }

    void decodeRefusesMissingParts()
    {
        const QByteArray frame = sensorFrame(0x01D2, QByteArray());
        uint8_kt buffer[4];
        sensorMessage_t message = {0, 0, buffer, sizeof buffer, 0};
        // Neither message has a buffer; they differ only in the stated capacity. With capacity 0
        // the decoder answers CODEC_NULL_FRAME, with 4 it answers CODEC_NO_PAYLOAD_BUFFER, even
        // though this frame carries no payload to store.
        sensorMessage_t unbound = {0, 0, nullptr, 0, 0};
        sensorMessage_t noBuffer = {0, 0, nullptr, 4, 0};
        QCOMPARE(sensorFrameDecode(bytesOf(frame), nullptr), int(CODEC_NULL_MESSAGE));
        QCOMPARE(sensorFrameDecode(nullptr, &message), int(CODEC_NULL_FRAME));
        QCOMPARE(sensorFrameDecode(bytesOf(frame), &unbound), int(CODEC_NULL_FRAME));
        QCOMPARE(sensorFrameDecode(bytesOf(frame), &noBuffer), int(CODEC_NO_PAYLOAD_BUFFER));
    }

    void checkComplete_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("code");
        const QByteArray good = sensorFrame(0x01D2, QByteArray(3, 'p'));
        QByteArray bytes;

        QTest::newRow("whole") << good << int(CODEC_OK);
        // The stop byte is located through the length, here at offset 15 + 3 - 1 = 17, so bytes
        // after the frame do no harm.
        QTest::newRow("trailing bytes") << good + "junk" << int(CODEC_OK);
        // The shortest frame has 15 bytes; this is one less.
        QTest::newRow("fourteen bytes") << good.left(14) << int(CODEC_INCOMPLETE);
        QTest::newRow("one short") << good.left(good.size() - 1) << int(CODEC_INCOMPLETE);
        bytes = good; bytes[0] = 0x00;
        QTest::newRow("no start") << bytes << int(CODEC_NO_START);
        bytes = good; setLength(bytes, 1, 2);
        QTest::newRow("lengths differ") << bytes << int(CODEC_LENGTH_MISMATCH);
        bytes = good; bytes[bytes.size() - 1] = 0x00;
        QTest::newRow("no stop") << bytes << int(CODEC_BAD_STOP);
        // Two faults at once, and the frame still counts as complete: this check decides only
        // whether to stop reading, and the decoder reports the damage.
        bytes = good; bytes[9] = 0x00; bytes[bytes.size() - 2] = 0x00;
        QTest::newRow("second start and sum left to decoder") << bytes << int(CODEC_OK);
        // L + 15 wraps to 3 in 32 bits.
        bytes = good; setLength(bytes, 1, 0xFFFFFFF4u); setLength(bytes, 5, 0xFFFFFFF4u);
        QTest::newRow("huge length does not wrap") << bytes + QByteArray(4096, '\x16') << int(CODEC_INCOMPLETE);
    }
    void checkComplete()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, code);
        QCOMPARE(sensorFrameCheckComplete(bytesOf(bytes), uint32_kt(bytes.size())), code);
    }

    void requestAppend()
    {
        uint8_kt buffer[6];
        sensorMessage_t message = {0, 0, buffer, sizeof buffer, 0};
        const uint32_kt value = 0x11223344u;
        const uint8_kt flag = 0x55;
        QCOMPARE(sensorRequestAppend(&message, &value, 4), int(CODEC_OK));
        QCOMPARE(sensorRequestAppend(&message, &flag, 1), int(CODEC_OK));
        // 5 of the 6 bytes are used, so four more do not fit. The append is refused as a whole:
        // the length stays 5 and the one free byte is not filled with part of the value.
        QCOMPARE(sensorRequestAppend(&message, &value, 4), int(CODEC_PAYLOAD_TOO_LONG));
        QCOMPARE(message.length, 5u);
        // 0x11223344 appears as 44 33 22 11, the order in which a little-endian machine keeps it
        // in memory.
        QCOMPARE(QByteArray(reinterpret_cast<char *>(buffer), 5), QByteArray::fromHex("4433221155"));

        sensorMessage_t unbound = {0, 0, nullptr, 0, 0};
        QCOMPARE(sensorRequestAppend(&unbound, &flag, 1), int(CODEC_NO_PAYLOAD_BUFFER));
        QCOMPARE(sensorRequestAppend(nullptr, &flag, 1), int(CODEC_NULL_MESSAGE));
    }
};

ORQ_REGISTER_TEST(SensorFrameTest)
#include "test_sensorframe.moc"
