// The emulated bootloader's XMODEM receiver, driven block by block: it
// must reject what a real one rejects, or the sender's tests prove little.
#include "bootloader.h"
#include "firmware.h"
#include "serialport.h"
#include "test_firmware_sensor.h"
#include "firmwaretestsupport.h"
#include "testregistry.h"

#include <QtTest>

namespace {

enum Change { Intact, DataFlipped, ComplementWrong, CrcSwapped, OtherValidData };

QByteArray blockOf(const QByteArray &image, int index, Change change)
{
    QByteArray source = image;
    if (change == OtherValidData)
        source[index * 1024] = char(source[index * 1024] ^ 0x5A);
    uint8_kt block[XMODEM_BLOCK_SIZE];
    xmodemBuildBlock(reinterpret_cast<const uint8_kt *>(source.constData()), uint32_kt(source.size()),
                     uint32_kt(index), block);
    QByteArray bytes(reinterpret_cast<const char *>(block), XMODEM_BLOCK_SIZE);
    if (change == DataFlipped)
        bytes[10] = char(bytes[10] ^ 0x01);
    if (change == ComplementWrong)
        bytes[2] = char(bytes[2] ^ 0x01);
    if (change == CrcSwapped) {
        const char high = bytes[1027];
        bytes[1027] = bytes[1028];
        bytes[1028] = high;
    }
    return bytes;
}

// The first byte that comes back, or -1 after a generous wait. The
// receiver's one 'C' request follows the start text at once; on a busy
// machine it may still be on the way when the text has been read, so it is
// no answer.
int answerTo(const QByteArray &bytes)
{
    if (serialPortWrite(reinterpret_cast<const uint8_kt *>(bytes.constData()), int32_t(bytes.size())) != 0)
        return -2;
    uint8_kt answer[256];
    for (int poll = 0; poll < 5000; ++poll) {
        uint32_kt received = 0;
        if (serialPortRead(answer, sizeof answer, &received) != 0)
            return -2;
        for (uint32_kt i = 0; i < received; ++i) {
            if (answer[i] != 'C')
                return answer[i];
        }
    }
    return -1;
}

} // namespace

// A block: its index, how it is changed, the answer wanted.
struct BlockStep {
    int index;
    int change;
    int answer;
};
Q_DECLARE_METATYPE(QList<BlockStep>)

class TestBootloaderEmulator : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_scale.emplace(0.01); }
    void cleanupTestCase() { m_scale.reset(); }
    void receiver_data();
    void receiver();

private:
    std::optional<ScopedTimeScale> m_scale;
};

void TestBootloaderEmulator::receiver_data()
{
    QTest::addColumn<QList<BlockStep>>("steps");
    QTest::addColumn<int>("keptBlocks"); // blocks of the image the bootloader holds at the end

    const int ack = XMODEM_ACK, nak = XMODEM_NAK, can = XMODEM_CAN;
    QTest::newRow("good blocks") << QList<BlockStep>{{0, Intact, ack}, {1, Intact, ack}} << 2;
    QTest::newRow("bad CRC is NAKed")
        << QList<BlockStep>{{0, DataFlipped, nak}, {0, Intact, ack}} << 1;
    QTest::newRow("CRC low byte first is NAKed") << QList<BlockStep>{{0, CrcSwapped, nak}} << 0;
    QTest::newRow("bad complement is NAKed") << QList<BlockStep>{{0, ComplementWrong, nak}} << 0;
    QTest::newRow("a repeat is acknowledged and dropped")
        << QList<BlockStep>{{0, Intact, ack}, {0, OtherValidData, ack}, {1, Intact, ack}} << 2;
    QTest::newRow("out of sequence cancels") << QList<BlockStep>{{1, Intact, can}} << 0;
}

void TestBootloaderEmulator::receiver()
{
    QFETCH(QList<BlockStep>, steps);
    QFETCH(int, keptBlocks);
    BootloaderSettings settings;
    settings.timing.eraseMs = 0;
    settings.timing.crcRequestMs = 1000000; // one 'C' only
    FirmwareTestSensor sensor(settings, true, true);
    QVERIFY(sensor.ready());
    QCOMPARE(sblSendCommand(SBL_CMD_UPDATE), ORQ7318_OK);
    QVERIFY(sblWaitForText("Start the image download using XMODEM over UART"));

    const QByteArray image = firmwareImage(3000);
    for (const BlockStep &step : steps)
        QCOMPARE(answerTo(blockOf(image, step.index, Change(step.change))), step.answer);
    const QByteArray kept = sensor.device->report().image;
    QCOMPARE(kept.size(), keptBlocks * 1024);
    QCOMPARE(kept, (image + QByteArray(3 * 1024 - image.size(), '\0')).left(keptBlocks * 1024));
}

ORQ_REGISTER_TEST(TestBootloaderEmulator)
#include "test_bootloaderemulator.moc"
