// The emulator's frame codec and the library's, both against the same golden
// bytes, so that a mistake cannot hide by being made on both sides.
#include "orq7318_internal.h"
#include "sensorwire.h"
#include "testregistry.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// The payload and the whole frame are kept as hex text, so the expected bytes depend on neither
// codec.
struct Golden {
    const char *name;
    quint8 address;
    quint16 command;
    const char *payloadHex;
    const char *frameHex;
};

const Golden kGolden[] = {
    {"identification request", 0, 0x01D2, "", "6800000000000000006800d201a316"},
    {"filter write", 0, 0x13D5, "f401e02e48f4a00f02000100", "680c0000000c0000006800d513f401e02e48f4a00f02000100c116"},
    {"error reply", 0, 0x00FD, "05000000", "6804000000040000006800fd0005000000da16"},
    {"reply from address 1", 1, 0x15D4, "00c20100", "6804000000040000006801d41500c201008516"},
};

} // namespace

class TestSensorEmuWire : public QObject {
    Q_OBJECT

private slots:
    void golden_data()
    {
        QTest::addColumn<int>("index");
        // The row carries an index rather than the struct, so Golden need not be registered as a
        // metatype.
        for (int i = 0; i < int(std::size(kGolden)); ++i)
            QTest::newRow(kGolden[i].name) << i;
    }
    void golden()
    {
        QFETCH(int, index);
        const Golden &g = kGolden[index];
        const QByteArray payload = QByteArray::fromHex(g.payloadHex);
        const QByteArray frame = QByteArray::fromHex(g.frameHex);

        // Each codec is compared with the golden bytes in both directions, never just with the
        // other one.
        QCOMPARE(sensorwire::encode({g.address, g.command, payload}), frame);
        sensorwire::FrameScanner scanner;
        scanner.feed(frame);
        sensorwire::Frame decoded;
        QVERIFY(scanner.next(&decoded));
        QCOMPARE(decoded.address, g.address);
        QCOMPARE(decoded.command, g.command);
        QCOMPARE(decoded.payload, payload);

        uint8_kt encoded[SENSOR_FRAME_SIZE];
        uint32_kt length = 0;
        QCOMPARE(sensorFrameEncode(sensorCommandWord(g.address, g.command),
                                   reinterpret_cast<const uint8_kt *>(payload.constData()), uint32_kt(payload.size()),
                                   encoded, sizeof encoded, &length),
                 int(CODEC_OK));
        // Only the first length bytes of the buffer were written by the encoder; the rest is
        // uninitialised.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(encoded), int(length)), frame);
        uint8_kt buffer[SENSOR_PAYLOAD_SIZE];
        // The caller provides the buffer and its capacity; the decoder fills in address, command
        // and length.
        sensorMessage_t message = {0, 0, buffer, sizeof buffer, 0};
        // The decoder gets no count of received bytes, so the pointer must have a complete frame
        // behind it.
        QCOMPARE(sensorFrameDecode(reinterpret_cast<const uint8_kt *>(frame.constData()), &message), int(CODEC_OK));
        QCOMPARE(message.address, g.address);
        QCOMPARE(message.command, g.command);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(buffer), int(message.length)), payload);
    }

    void damageIsWhatItSays()
    {
        const sensorwire::Frame frame{0, 0x01D2, {}};
        sensorwire::Damage checksum;
        // The checksum becomes a4 instead of a3, while all other bytes stay as in the golden
        // identification request.
        checksum.badChecksum = true;
        QCOMPARE(sensorwire::encode(frame, checksum).toHex(), QByteArray("6800000000000000006800d201a416"));
        sensorwire::Damage stop;
        stop.badStop = true;
        QCOMPARE(sensorwire::encode(frame, stop).toHex(), QByteArray("6800000000000000006800d201a317"));
        sensorwire::Damage lengths;
        // Only the second copy of the length changes. The checksum is taken after that, hence a4,
        // so a receiver can reject this frame only by noticing that the two lengths disagree.
        lengths.secondLengthDelta = 1;
        QCOMPARE(sensorwire::encode(frame, lengths).toHex(), QByteArray("6800000000010000006800d201a416"));
    }

    // Noise and damaged frames around two good ones; fed whole and byte by byte.
    void scannerSkipsDamage_data()
    {
        QTest::addColumn<int>("chunk");
        // Zero stands for the whole line in one piece; the loop in the test must replace it with
        // the line's size, or it would never advance.
        QTest::newRow("whole") << 0;
        QTest::newRow("byte by byte") << 1;
        QTest::newRow("7-byte pieces") << 7;
    }
    void scannerSkipsDamage()
    {
        QFETCH(int, chunk);
        const sensorwire::Frame first{0, 0x06D4, {}};
        // The payload consists of start bytes, so a scanner that looked for a new start inside a
        // frame would lose its place.
        const sensorwire::Frame second{0, 0x13D5, QByteArray(12, char(0x68))};
        sensorwire::Damage bad;
        bad.badChecksum = true;
        // The 68 among the noise is a false start: the scanner has to give it up without losing
        // the good frame that follows.
        QByteArray line = QByteArray::fromHex("0011683344");
        line += sensorwire::encode(first);
        line += sensorwire::encode({0, 0x03D2, QByteArray(3, 'x')}, bad);
        // Both lengths agree and the second start byte is in place, so only the limit on the
        // payload size can reject this header. Without it the scanner would wait for some 4 GB and
        // never reach the second good frame.
        line += QByteArray::fromHex("68ffffffffffffffff68");
        line += sensorwire::encode(second);

        sensorwire::FrameScanner scanner;
        QVector<sensorwire::Frame> frames;
        for (int at = 0; at < line.size(); at += chunk ? chunk : line.size()) {
            scanner.feed(line.mid(at, chunk ? chunk : line.size()));
            sensorwire::Frame f;
            // One piece can complete several frames, so the scanner is drained after each feed.
            while (scanner.next(&f))
                frames.append(f);
        }
        QCOMPARE(frames.size(), 2);
        QCOMPARE(frames.at(0).command, first.command);
        QCOMPARE(frames.at(1).payload, second.payload);
    }

    void scannerSurvivesNoise()
    {
        // A fixed seed gives the same noise on each run, so a failure can be repeated.
        QRandomGenerator random(7318);
        sensorwire::FrameScanner scanner;
        for (int round = 0; round < 2000; ++round) {
            QByteArray noise(int(random.bounded(64)), '\0');
            for (char &c : noise)
                c = random.bounded(4) == 0 ? char(0x68) : char(random.bounded(256));
            scanner.feed(noise);
            sensorwire::Frame f;
            while (scanner.next(&f))
                QVERIFY(f.payload.size() <= sensorwire::kMaxPayload);
        }
        // The noise may end in a partial frame that still waits for bytes. Without clear() it
        // could swallow the good frame below.
        scanner.clear();
        scanner.feed(sensorwire::encode({0, 0x01D2, {}}));
        sensorwire::Frame f;
        QVERIFY(scanner.next(&f));
    }
};

ORQ_REGISTER_TEST(TestSensorEmuWire)
#include "test_sensoremu_wire.moc"
