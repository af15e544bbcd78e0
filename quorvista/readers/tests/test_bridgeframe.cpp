/*
 * Checks the bridge's frame encoder, frame checker, checksum and payload copy against each other
 * and against independent references. Bytes go through encode to build a frame, which is then
 * compared, damaged or handed to checkFrame and copyFramePayload. The frames have a nine-byte
 * header, the payload, two checksum bytes and an end byte, hence offsets such as 9 + size - 1 for
 * the last payload byte. Several cases fix exactly which bytes the checksum leaves out.
 */
#include "bridgeframe.h"
#include "bridgegoldenframes.h"
#include "testregistry.h"

#include <QtTest>

namespace {

QByteArray encode(quint8 code, const QByteArray &payload)
{
    // The 0xAA filler makes a byte that encodeFrame failed to write stand out in the comparisons.
    QByteArray frame(payload.size() + int(BRIDGE_FRAME_OVERHEAD), '\xAA');
    quint32 length = 0;
    if (!encodeFrame(0, PC_Functioncode_t(code), 0, 0, reinterpret_cast<const quint8 *>(payload.constData()),
                     quint32(payload.size()), reinterpret_cast<quint8 *>(frame.data()), &length))
        return QByteArray();
    frame.truncate(int(length));
    return frame;
}

// Bit by bit, to check the table-driven routine against something else.
quint16 referenceCrc(const QByteArray &bytes)
{
    // Reflected CRC-16 with polynomial 0x8408, start value 0xFFFF and a final complement, the
    // variant known as CRC-16/X-25.
    quint16 crc = 0xFFFF;
    for (char c : bytes) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0x8408) : quint16(crc >> 1);
    }
    return quint16(~crc);
}

quint16 storedCrc(const QByteArray &frame)
{
    const int n = frame.size();
    // High byte first, just before the end byte: in a 12-byte frame these are bytes 9 and 10.
    return quint16((quint8(frame[n - 3]) << 8) | quint8(frame[n - 2]));
}

QByteArray pattern(int size)
{
    QByteArray bytes(size, 0);
    // Gives 11, 48, 85 and so on; as 37 is odd, all 256 values occur before the sequence repeats,
    // so shifted or swapped data shows up.
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 37 + 11) & 0xFF);
    return bytes;
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the rows that QFETCH
// reads in its namesake, so rename the two together.
class TestBridgeFrame : public QObject {
    Q_OBJECT

private slots:
    void checkValue()
    {
        // 0x906E is the well-known check value of this CRC for these nine digits. With no bytes
        // the start value is only complemented, giving 0.
        const QByteArray digits("123456789");
        QCOMPARE(frameChecksum(reinterpret_cast<const quint8 *>(digits.constData()), 9), quint16(0x906E));
        QCOMPARE(frameChecksum(reinterpret_cast<const quint8 *>(digits.constData()), 0), quint16(0));
    }

    void tableMatchesBitwiseCrc_data()
    {
        QTest::addColumn<int>("size");
        // 65535 is the largest size the quint16 length argument can carry.
        for (int size : {1, 2, 7, 255, 1234, 65535})
            QTest::addRow("%d bytes", size) << size;
    }
    void tableMatchesBitwiseCrc()
    {
        QFETCH(int, size);
        const QByteArray bytes = pattern(size);
        QCOMPARE(frameChecksum(reinterpret_cast<const quint8 *>(bytes.constData()), quint16(size)),
                 referenceCrc(bytes));
    }

    void workedFrames_data()
    {
        addBridgeGoldenFrameRows();
    }
    void workedFrames()
    {
        QFETCH(int, code);
        QFETCH(QByteArray, payload);
        QFETCH(QByteArray, bytes);
        QCOMPARE(encode(quint8(code), payload).toHex(' '), bytes.toHex(' '));

        PC_Functioncode_t decoded{};
        QByteArray copy;
        quint32 length = 99;
        QVERIFY(checkFrame(&decoded, bytes, &copy, &length));
        QCOMPARE(int(decoded), code);
        QCOMPARE(length, quint32(payload.size()));
        QCOMPARE(copy, bytes);
    }

    // The span ends two bytes before the payload does.
    void lastTwoPayloadBytesAreOutsideTheSpan_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {2, 12, 1228})
            QTest::addRow("L=%d", size) << size;
    }
    void lastTwoPayloadBytesAreOutsideTheSpan()
    {
        QFETCH(int, size);
        const QByteArray original = encode(PC_RSP_POINTCLOUD, pattern(size));
        // With L=12 the payload occupies bytes 9 to 20: changing 19 or 20 goes unnoticed, while 18
        // is the last byte covered.
        for (int offset : {9 + size - 2, 9 + size - 1}) {
            QByteArray changed = original;
            changed[offset] = char(changed[offset] ^ 0x5A);
            // Encoding the changed payload again must give the same checksum, so encoder and
            // checker are held to the same span.
            QCOMPARE(storedCrc(encode(PC_RSP_POINTCLOUD, changed.mid(9, size))), storedCrc(original));
            QVERIFY(checkFrame(nullptr, changed, nullptr, nullptr));
        }
        // Every byte inside the span is covered.
        for (int offset : {1, 2, 5, 8, 9 + size - 3}) {
            QByteArray changed = original;
            changed[offset] = char(changed[offset] ^ 0x01);
            // The test also fails if this message doesn't appear, so the text must match
            // checkFrame's output letter for letter.
            QTest::ignoreMessage(QtDebugMsg, qPrintable(QString("Checksum does not match! Recevied Length: %1").arg(changed.size())));
            QVERIFY(!checkFrame(nullptr, changed, nullptr, nullptr));
        }
    }

    void payloadlessSpanSkipsHighLengthBytes()
    {
        const QByteArray original = encode(PC_REQ_POINTCLOUD, QByteArray());
        QByteArray changed = original;
        changed[7] = char(0x12);
        changed[8] = char(0x34);
        // With L=0 the span starts at byte 1 and ends at 9 + 0 - 3 = 6, six bytes in all, so bytes
        // 7 and 8 can change freely.
        const quint16 crc = frameChecksum(reinterpret_cast<const quint8 *>(changed.constData()) + 1, 6);
        QCOMPARE(crc, storedCrc(original));
        QVERIFY(checkFrame(nullptr, changed, nullptr, nullptr));
    }

    void rejectsMalformed_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // True where start byte, end byte and minimum size pass and only the checksum, which logs
        // its failure, rejects the frame.
        QTest::addColumn<bool>("logged");
        const QByteArray good = encode(PC_RSP_IDENTIFICATION, pattern(62));
        QByteArray swapped = good;
        swapped[good.size() - 3] = good[good.size() - 2];
        swapped[good.size() - 2] = good[good.size() - 3];
        QByteArray badStart = good;
        badStart[0] = 0x12;
        QByteArray badEnd = good;
        badEnd[good.size() - 1] = 0x04;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("11 bytes") << good.left(11) << false;
        QTest::newRow("wrong start byte") << badStart << false;
        QTest::newRow("wrong end byte") << badEnd << false;
        QTest::newRow("checksum bytes swapped") << swapped << true;
        // Starts and ends like a single frame, so the outer bytes alone can't reveal the second
        // one.
        QTest::newRow("two frames") << good + good << true;
        QTest::newRow("first part, ends in 03") << good.left(good.size() - 20) + char(0x03) << true;
    }
    void rejectsMalformed()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, logged);
        if (logged)
            QTest::ignoreMessage(QtDebugMsg, qPrintable(QString("Checksum does not match! Recevied Length: %1").arg(bytes.size())));
        PC_Functioncode_t code = PC_REQ_POINTCLOUD;
        quint32 length = 77;
        QVERIFY(!checkFrame(&code, bytes, nullptr, &length));
        // A rejected frame must leave both outputs as the caller set them: code still 1, length
        // still 77.
        QCOMPARE(int(code), 1);
        QCOMPARE(length, quint32(77));
    }

    void encodeRefusesWhatCannotBeFramed()
    {
        quint8 buffer[16];
        quint32 length = 0;
        QVERIFY(!encodeFrame(0, PC_REQ_POINTCLOUD, 0, 0, nullptr, 0, nullptr, &length));
        QVERIFY(!encodeFrame(0, PC_FILTERPARAMETER, 0, 0, nullptr, 4, buffer, &length));
        // The refusal has to come before any byte is read or written, as buffer holds only 16.
        QVERIFY(!encodeFrame(0, PC_FILTERPARAMETER, 0, 0, buffer, BRIDGE_MAX_ENCODABLE + 1, buffer, &length));
        QCOMPARE(length, quint32(0));
        const QByteArray largest = encode(PC_RSP_POINTCLOUD, pattern(int(BRIDGE_MAX_ENCODABLE)));
        QCOMPARE(largest.size(), int(BRIDGE_MAX_ENCODABLE + BRIDGE_FRAME_OVERHEAD));
        QVERIFY(checkFrame(nullptr, largest, nullptr, nullptr));
    }

    // The copy stays within the record, within L and within the bytes received.
    void copyStaysWithinBounds_data()
    {
        QTest::addColumn<int>("carried");
        QTest::addColumn<quint32>("claimed");
        QTest::addColumn<int>("recordSize");
        QTest::addColumn<int>("copied");
        QTest::newRow("exact") << 12 << 12u << 12 << 12;
        QTest::newRow("short payload fills the front") << 148 << 148u << 1228 << 148;
        QTest::newRow("payload larger than record") << 20 << 20u << 12 << 12;
        // The copy is the smallest of the three sizes: min(8, 0xFFFFFFF0, 1228) = 8.
        QTest::newRow("L larger than carried") << 8 << 0xFFFFFFF0u << 1228 << 8;
        QTest::newRow("L smaller than carried") << 20 << 4u << 12 << 4;
        QTest::newRow("nothing carried") << 0 << 12u << 12 << 0;
    }
    void copyStaysWithinBounds()
    {
        QFETCH(int, carried);
        QFETCH(quint32, claimed);
        QFETCH(int, recordSize);
        QFETCH(int, copied);
        const QByteArray frame = encode(PC_RSP_POINTCLOUD, pattern(carried));
        // Eight spare zero bytes behind the record reveal a copy that runs past its end.
        QByteArray record(recordSize + 8, '\0');
        QCOMPARE(copyFramePayload(frame, claimed, record.data(), quint32(recordSize)), quint32(copied));
        QCOMPARE(record.left(copied), pattern(carried).left(copied));
        // Whatever the copy didn't fill must still be zero, the rest of the record as well as the
        // spare bytes.
        QCOMPARE(record.mid(copied), QByteArray(recordSize + 8 - copied, '\0'));
    }
};

ORQ_REGISTER_TEST(TestBridgeFrame)
#include "test_bridgeframe.moc"
