/*
 * Runs the process-wide serial port functions against a scripted PtyPeer on COM7 and checks return
 * codes, byte counts and the bytes that cross. QtTest calls init() before and cleanup() after each
 * test function and data row, so each starts with a fresh peer and no port left open. Tests that
 * need input already waiting send it, wait until the peer is idle, then give the bytes time to
 * arrive before the host acts.
 */
#include "ptypeer.h"
#include "serialport.h"
#include "serialtestsupport.h"
#include "testregistry.h"

#include <QThread>
#include <QtTest>

namespace {

constexpr quint8 PEER_COM = 7;
// The peer links only COM7 into its port directory, so opening this number finds no device.
constexpr quint8 MISSING_COM = 9;

// Bytes the peer has written are in the host's input queue shortly after;
// the reads below do not depend on exactly when.
void letBytesArrive()
{
    QThread::msleep(100);
}

} // namespace

class SerialPortTest : public QObject
{
    Q_OBJECT
    PtyPeer *peer = nullptr;

private slots:
    void init()
    {
        peer = new PtyPeer(PEER_COM);
        // A failure here keeps QtTest from running the test function against a peer without a
        // worker.
        QVERIFY(peer->isValid());
    }
    void cleanup()
    {
        // Several tests end with the port open, and a failed check returns early. Closing comes
        // first so that the host lets go while the peer still exists; with nothing open it is
        // harmless.
        serialPortClose();
        delete peer;
        peer = nullptr;
    }

    void openFailuresCloseThePreviousPort_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("writeAfter");
        // writeAfter tells two failures apart: a missing port leaves no port object at all, while
        // a refused rate leaves one that exists but cannot write.
        QTest::newRow("missing port") << int(MISSING_COM) << 115200 << int(ORQ7318_ERR_PORT_OPEN)
                                      << int(ORQ7318_ERR_NO_PORT);
        QTest::newRow("rate zero") << int(PEER_COM) << 0 << int(ORQ7318_ERR_BAUDRATE) << int(ORQ7318_ERR_WRITE);
        QTest::newRow("negative rate") << int(PEER_COM) << -115200 << int(ORQ7318_ERR_BAUDRATE)
                                       << int(ORQ7318_ERR_WRITE);
    }
    void openFailuresCloseThePreviousPort()
    {
        QFETCH(int, port);
        QFETCH(int, rate);
        QFETCH(int, result);
        QFETCH(int, writeAfter);
        QCOMPARE(serialPortOpen(PEER_COM, 115200), ORQ7318_OK);
        QCOMPARE(serialPortOpen(quint8(port), rate), result);
        const uint8_kt byte = 0x55;
        QCOMPARE(serialPortWrite(&byte, 1), writeAfter);
        // Nothing of the old port is left to carry the byte.
        QVERIFY(!peer->waitForReceived(1, 200));
    }

    // After 258 the unopened object stays: it takes and delivers nothing.
    void unopenedPortAfterRefusedRate()
    {
        QCOMPARE(serialPortOpen(PEER_COM, 0), ORQ7318_ERR_BAUDRATE);
        uint8_kt buffer[8];
        // Starts at 5 so that the zero checked below must have been stored by the read.
        uint32_kt received = 5;
        QCOMPARE(serialPortRead(buffer, sizeof buffer, &received), ORQ7318_OK);
        QCOMPARE(received, 0u);
        QCOMPARE(serialPortSetBaudRate(115200), ORQ7318_ERR_NO_PORT);
        QCOMPARE(serialPortClose(), ORQ7318_OK);
        // The same read succeeded before the close, so the close must have removed the unopened
        // object.
        QCOMPARE(serialPortRead(buffer, sizeof buffer, &received), ORQ7318_ERR_NO_PORT);
    }

    void withoutPort()
    {
        uint8_kt buffer[4];
        uint32_kt received = 0;
        QCOMPARE(serialPortClose(), ORQ7318_OK);
        QCOMPARE(serialPortClose(), ORQ7318_OK);
        QCOMPARE(serialPortWrite(buffer, 1), ORQ7318_ERR_NO_PORT);
        QCOMPARE(serialPortRead(buffer, sizeof buffer, &received), ORQ7318_ERR_NO_PORT);
        QCOMPARE(serialPortSetBaudRate(115200), ORQ7318_ERR_NO_PORT);
    }

    void writeReachesPeerAndReadReturnsReply()
    {
        QCOMPARE(serialPortOpen(PEER_COM, 1250000), ORQ7318_OK);
        QCOMPARE(serialPortSetBaudRate(115200), ORQ7318_OK);
        peer->expect("ping", "pong");
        QCOMPARE(serialPortWrite(reinterpret_cast<const uint8_kt *>("ping"), 4), ORQ7318_OK);
        QCOMPARE(readBytes(4), QByteArray("pong"));
        // No wait is needed: the peer records "ping" before it answers, so having read "pong"
        // proves it is there.
        QCOMPARE(peer->received(), QByteArray("ping"));
    }

    void emptyReadGivesZeroCount()
    {
        QCOMPARE(serialPortOpen(PEER_COM, 115200), ORQ7318_OK);
        uint8_kt buffer[4];
        uint32_kt received = 77;
        QCOMPARE(serialPortRead(buffer, sizeof buffer, &received), ORQ7318_OK);
        QCOMPARE(received, 0u);
        QCOMPARE(serialPortRead(nullptr, sizeof buffer, &received), ORQ7318_ERR_NULL_BUFFER);
    }

    void overflowDropsWhatWasTaken()
    {
        QCOMPARE(serialPortOpen(PEER_COM, 115200), ORQ7318_OK);
        // 300 bytes are more than the 256 the buffer below holds, so the read has to refuse them.
        peer->send(QByteArray(300, 'z'));
        QVERIFY(peer->waitForIdle());
        letBytesArrive();
        uint8_kt buffer[256];
        uint32_kt received = 77;
        QCOMPARE(serialPortRead(buffer, sizeof buffer, &received), ORQ7318_ERR_OVERFLOW);
        // On overflow the count keeps the caller's value, here 77.
        QCOMPARE(received, 77u);
        QCOMPARE(readBytes(1, 20), QByteArray());
    }

    void writeDropsStaleInput()
    {
        QCOMPARE(serialPortOpen(PEER_COM, 115200), ORQ7318_OK);
        peer->send("stale reply");
        QVERIFY(peer->waitForIdle());
        letBytesArrive();
        peer->expect("req", "fresh");
        QCOMPARE(serialPortWrite(reinterpret_cast<const uint8_kt *>("req"), 3), ORQ7318_OK);
        // If the write kept old input, these five bytes would be "stale".
        QCOMPARE(readBytes(5), QByteArray("fresh"));
    }

    // The opener's thread is gone: close adopts the port instead of
    // deleting it across threads.
    void closeAfterOwnerThreadEnded()
    {
        QThread *opener = QThread::create([] { serialPortOpen(PEER_COM, 115200); });
        opener->start();
        QVERIFY(opener->wait(10000));
        delete opener;
        QCOMPARE(serialPortClose(), ORQ7318_OK);
        QCOMPARE(serialPortOpen(PEER_COM, 115200), ORQ7318_OK);
    }

    void claimHasOneOwner()
    {
        int first = 0;
        int second = 0;
        QVERIFY(serialPortClaim(&first));
        // Claiming again as the owner succeeds but is not counted: the single release of first
        // below frees the port.
        QVERIFY(serialPortClaim(&first));
        QVERIFY(!serialPortClaim(&second));
        QVERIFY(!serialPortClaim(nullptr));
        // A release by anyone but the owner changes nothing.
        serialPortRelease(&second);
        QCOMPARE(serialPortOwner(), static_cast<const void *>(&first));
        serialPortRelease(&first);
        QVERIFY(serialPortClaim(&second));
        serialPortRelease(&second);
        QCOMPARE(serialPortOwner(), nullptr);
    }
};

ORQ_REGISTER_TEST(SerialPortTest)
#include "test_serialport.moc"
