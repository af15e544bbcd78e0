/*
 * Exercises the bridge emulator over real TCP connections, and its demo program as a separate
 * process. Each test sends frames built by bridgewire through a blocking Client, then checks the
 * reply bytes and often the emulator's request log or scene as well. Fixed sizes in the tests are
 * payload plus 12 bytes of framing, so 74 stands for the 62-byte identification. Replies have to
 * be read completely before the next request on a connection, or their remains would be taken for
 * the next answer.
 */
#include "bridgeemulator.h"
#include "bridgegoldenframes.h"
#include "bridgewire.h"
#include "testregistry.h"

#include <QProcess>
#include <QTcpSocket>
#include <QtTest>
#include <cstring>

// Lets Qt Test carry the enum in a data column; it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(BridgeFault)

namespace {

// Generous: only ever waited out when something is wrong, or when the test
// checks that nothing comes.
constexpr int kWaitMs = 5000;
// Spent in full whenever a test expects silence, so it is kept far shorter than kWaitMs.
constexpr int kQuietMs = 250;

// The flag is set only if the peer closed before the wanted bytes were in; a read that got its
// count leaves it false.
struct Reply {
    QByteArray bytes;
    bool disconnected = false;
};

// A blocking client, like the program's reader.
class Client {
public:
    // Does not fail by itself when no connection comes about. Tests that need one check
    // connected(), while closesOnAccept() must cope with a peer that hangs up at once.
    explicit Client(quint16 port)
    {
        m_socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
        m_connected = m_socket.waitForConnected(kWaitMs);
    }
    bool connected() const { return m_connected; }

    void send(quint8 code, const QByteArray &payload = QByteArray()) { sendRaw(bridgewire::frame(code, payload)); }
    void sendRaw(const QByteArray &bytes)
    {
        m_socket.write(bytes);
        // No event loop runs while a test blocks, so the wait is what pushes the buffered bytes
        // out.
        m_socket.waitForBytesWritten(kWaitMs);
    }

    // Everything that arrives until `count` bytes are in, the peer closes,
    // or `quietMs` pass without a byte.
    Reply read(int count, int quietMs = kWaitMs)
    {
        Reply reply;
        // Bytes already buffered are fetched first, since waitForReadyRead() reports only new
        // arrivals. The result can be longer than the count, because readAll() takes whatever is
        // there. The quiet time starts afresh with each arrival.
        reply.bytes = m_socket.readAll();
        while (reply.bytes.size() < count) {
            if (m_socket.state() != QAbstractSocket::ConnectedState) {
                reply.disconnected = true;
                break;
            }
            if (!m_socket.waitForReadyRead(quietMs)) {
                // The wait fails both on a timeout and on a close; the socket state tells them
                // apart.
                reply.disconnected = m_socket.state() != QAbstractSocket::ConnectedState;
                break;
            }
            reply.bytes += m_socket.readAll();
        }
        return reply;
    }

    // Data that still arrives is thrown away and restarts the wait. The result is false only if
    // kWaitMs pass with the connection open and nothing coming in.
    bool waitForDisconnect()
    {
        while (m_socket.state() == QAbstractSocket::ConnectedState) {
            m_socket.readAll();
            if (!m_socket.waitForReadyRead(kWaitMs) && m_socket.state() == QAbstractSocket::ConnectedState)
                return false;
        }
        return true;
    }

private:
    QTcpSocket m_socket;
    bool m_connected = false;
};

quint8 codeOf(const QByteArray &frame) { return frame.size() > 2 ? quint8(frame[2]) : 0; }

// The checksum is stored high byte first, unlike the length field. The length itself is not looked
// at, so tests that care about it compare bytes 5 to 8 themselves.
bool validFrame(const QByteArray &frame)
{
    const int n = frame.size();
    if (n < 12 || frame[0] != char(0x02) || frame[n - 1] != char(0x03))
        return false;
    const quint16 stored = quint16(quint8(frame[n - 3]) << 8 | quint8(frame[n - 2]));
    return bridgewire::crc16x25(frame.constData() + 1, n - 6) == stored;
}

QByteArray filterBytes()
{
    // The limits and both flags differ from the scene's defaults, so reading them back shows that
    // the write took effect.
    ORQ7318_PointCloudFilterParm_kt filter{300, 25000, -1000, 1000, 1, 1, 0};
    return QByteArray(reinterpret_cast<const char *>(&filter), sizeof filter);
}

} // namespace

// Qt Test runs init() and cleanup() around every test function and every data row, so each row
// gets a fresh emulator with an empty log and no faults left over.
class TestBridgeEmulator : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_emu.reset(new BridgeEmulator);
        // Port 0 lets the system pick a free port, so parallel runs do not collide.
        QVERIFY2(m_emu->listen(QHostAddress(QHostAddress::LocalHost), 0), qPrintable(m_emu->errorString()));
        QVERIFY(m_emu->port() != 0);
    }
    void cleanup() { m_emu.reset(); }

    void refusesEveryOtherAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("any IPv4") << QStringLiteral("0.0.0.0");
        QTest::newRow("any") << QStringLiteral("::");
        QTest::newRow("IPv6 loopback") << QStringLiteral("::1");
        // Also a loopback address, yet refused: the emulator accepts exactly 127.0.0.1.
        QTest::newRow("other loopback") << QStringLiteral("127.0.0.2");
    }
    void refusesEveryOtherAddress()
    {
        QFETCH(QString, address);
        BridgeEmulator other;
        QVERIFY(!other.listen(QHostAddress(address), 0));
        QCOMPARE(other.port(), quint16(0));
        QVERIFY(other.errorString().contains("127.0.0.1"));
    }

    void goldenFrames_data()
    {
        addBridgeGoldenFrameRows();
    }
    void goldenFrames()
    {
        QFETCH(int, code);
        QFETCH(QByteArray, payload);
        QFETCH(QByteArray, bytes);
        // The other tests both build and check frames with bridgewire, so a mistake in it could
        // cancel out there; fixed bytes catch it here. Comparing as hex makes a mismatch readable.
        QCOMPARE(bridgewire::frame(quint8(code), payload).toHex(' '), bytes.toHex(' '));
        // 0x906E is the published check value of CRC-16/X-25 for this string.
        QCOMPARE(bridgewire::crc16x25("123456789", 9), quint16(0x906E));
    }

    void answersEveryCode_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("shortCloud");
        QTest::addColumn<int>("replyCode");
        QTest::addColumn<int>("replyLength");
        // The last column counts payload bytes only. Reads are answered with the request code plus
        // one, writes and the store command with their own code.
        QTest::newRow("point cloud") << 1 << QByteArray() << false << 2 << 1228;
        QTest::newRow("short point cloud") << 1 << QByteArray() << true << 2 << 148;
        // Two floats and 256 one-byte bins make 264 bytes.
        QTest::newRow("range profile") << 3 << QByteArray() << false << 4 << 264;
        QTest::newRow("identification") << 5 << QByteArray() << false << 6 << 62;
        QTest::newRow("read scheme") << 7 << QByteArray() << false << 8 << 4;
        QTest::newRow("write scheme") << 8 << QByteArray::fromHex("02000000") << false << 8 << 4;
        QTest::newRow("range offset") << 9 << QByteArray() << false << 10 << 4;
        QTest::newRow("read filter") << 11 << QByteArray() << false << 12 << 12;
        QTest::newRow("write filter") << 12 << filterBytes() << false << 12 << 12;
        QTest::newRow("store settings") << 15 << QByteArray() << false << 15 << 0;
    }
    void answersEveryCode()
    {
        QFETCH(int, code);
        QFETCH(QByteArray, payload);
        QFETCH(bool, shortCloud);
        QFETCH(int, replyCode);
        QFETCH(int, replyLength);
        m_emu->state().setShortPointCloud(shortCloud);
        Client client(m_emu->port());
        QVERIFY(client.connected());
        client.send(quint8(code), payload);
        const Reply reply = client.read(replyLength + 12);
        QCOMPARE(reply.bytes.size(), replyLength + 12);
        QVERIFY(validFrame(reply.bytes));
        QCOMPARE(int(codeOf(reply.bytes)), replyCode);
        // The length is sent low byte first; two bytes are enough here, as the largest value,
        // 1228, arrives as CC 04.
        QCOMPARE(int(quint8(reply.bytes[5])) | int(quint8(reply.bytes[6])) << 8, replyLength);
        if (!payload.isEmpty())
            QCOMPARE(reply.bytes.mid(9, replyLength), payload); // writes are echoed

        // Read only after the reply is in, so the emulator has to log a request no later than it
        // answers.
        const QList<BridgeRequestRecord> log = m_emu->state().requests();
        QCOMPARE(log.size(), 1);
        QCOMPARE(int(log[0].code), code);
        QCOMPARE(log[0].payload, payload);
        QVERIFY(log[0].checksumOk);
    }

    void keepsSchemeAndFilterAndStores()
    {
        m_emu->scene().setRangeOffset(0.25f);
        Client client(m_emu->port());
        QVERIFY(client.connected());
        client.send(8, QByteArray::fromHex("03000000"));
        // Takes the write's echo off the line; otherwise the read below could be satisfied by it
        // instead of by its own reply.
        QCOMPARE(client.read(16).bytes.size(), 16);
        client.send(7);
        QCOMPARE(client.read(16).bytes.mid(9, 4), QByteArray::fromHex("03000000"));
        client.send(12, filterBytes());
        QCOMPARE(client.read(24).bytes.size(), 24);
        client.send(11);
        QCOMPARE(client.read(24).bytes.mid(9, 12), filterBytes());
        client.send(9);
        float offset = 0;
        // The float starts at byte 9 of the reply, which need not be aligned, so it is copied out
        // instead of read through a cast pointer.
        std::memcpy(&offset, client.read(16).bytes.constData() + 9, 4);
        QCOMPARE(offset, 0.25f);
        // Compared as a difference, so the test does not depend on the count the emulator starts
        // with.
        const int stores = m_emu->scene().settingsStoreCount();
        client.send(15);
        QCOMPARE(client.read(12).bytes.size(), 12);
        QCOMPARE(m_emu->scene().settingsStoreCount(), stores + 1);
        QCOMPARE(m_emu->scene().modulationScheme(), quint16(3));
    }

    void skipsGarbageAndIgnoresBadRequests()
    {
        Client client(m_emu->port());
        QVERIFY(client.connected());
        QByteArray bad = bridgewire::frame(5, QByteArray());
        // With an empty payload the nine header bytes are followed directly by the checksum, so
        // this flips its first byte and leaves the rest of the frame intact.
        bad[9] = char(bad[9] ^ 0xFF);
        client.sendRaw(QByteArray("\x11\x22garbage") + bad);
        QVERIFY(client.read(1, kQuietMs).bytes.isEmpty());
        // Sent on the same connection: after garbage and a bad request the emulator must still
        // find the next frame behind two stray zero bytes.
        client.sendRaw(QByteArray::fromHex("0000") + bridgewire::frame(5, QByteArray()));
        QCOMPARE(client.read(74).bytes.size(), 74);
        const QList<BridgeRequestRecord> log = m_emu->state().requests();
        QCOMPARE(log.size(), 2);
        // A request with a wrong checksum gets no answer but is still logged.
        QVERIFY(!log[0].checksumOk);
        QVERIFY(log[1].checksumOk);
    }

    void injectsFaults_data()
    {
        QTest::addColumn<BridgeFault>("fault");
        QTest::newRow("bad checksum") << BridgeFault::BadChecksum;
        QTest::newRow("bad start byte") << BridgeFault::BadStartByte;
        QTest::newRow("bad end byte") << BridgeFault::BadEndByte;
        QTest::newRow("wrong reply code") << BridgeFault::WrongReplyCode;
        QTest::newRow("truncated") << BridgeFault::Truncated;
        QTest::newRow("split") << BridgeFault::Split;
        QTest::newRow("late") << BridgeFault::Late;
        QTest::newRow("two frames") << BridgeFault::DoubleFrame;
        QTest::newRow("silence") << BridgeFault::Silence;
        QTest::newRow("huge length") << BridgeFault::HugeLength;
        QTest::newRow("closed mid-frame") << BridgeFault::CloseMidFrame;
    }
    // Each fault hits the identification reply once; the next one is clean.
    void injectsFaults()
    {
        QFETCH(BridgeFault, fault);
        BridgeFaultPlan plan;
        plan.fault = fault;
        plan.code = 5;
        plan.count = 1;
        // Longer than the 100 ms the first read allows for split and late replies, so that read
        // must come up short, and well below the kWaitMs of the second.
        plan.delayMs = 400;
        m_emu->state().addFault(plan);
        Client client(m_emu->port());
        QVERIFY(client.connected());
        client.send(1); // another code: not affected
        const Reply cloud = client.read(1240);
        QVERIFY(validFrame(cloud.bytes));

        client.send(5);
        const int n = 74;
        const bool delayed = fault == BridgeFault::Split || fault == BridgeFault::Late;
        // A doubled reply needs a count of 148, or the read could stop after the first frame and
        // leave the second for the next request.
        const Reply first = client.read(fault == BridgeFault::DoubleFrame ? 2 * n : n, delayed ? 100 : kQuietMs);
        const QByteArray &b = first.bytes;
        switch (fault) {
        case BridgeFault::BadChecksum:
            QCOMPARE(b.size(), n);
            QVERIFY(!validFrame(b));
            // Rebuilds the frame from the received payload and compares bytes 0 to 71. That
            // includes the high checksum byte, so the damage must lie behind it.
            QCOMPARE(b.left(n - 2), bridgewire::frame(6, QByteArray(b.mid(9, 62))).left(n - 2));
            break;
        case BridgeFault::BadStartByte:
            QCOMPARE(b.size(), n);
            QCOMPARE(b[0], char(0x55));
            break;
        case BridgeFault::BadEndByte:
            QCOMPARE(b.size(), n);
            QCOMPARE(b[n - 1], char(0x55));
            break;
        case BridgeFault::WrongReplyCode:
            QVERIFY(validFrame(b));
            // The regular answer to 5 is 6. The frame is otherwise valid, so only a check of the
            // code can notice the fault.
            QCOMPARE(int(codeOf(b)), 7);
            break;
        case BridgeFault::Truncated:
            QCOMPARE(b.size(), n / 2);
            break;
        case BridgeFault::Split: {
            QVERIFY(b.size() < n);
            // Where the reply is cut is left open; the second read asks for just the missing
            // bytes.
            const QByteArray all = b + client.read(n - b.size()).bytes;
            QCOMPARE(all.size(), n);
            QVERIFY(validFrame(all));
            break;
        }
        case BridgeFault::Late: {
            QVERIFY(b.isEmpty());
            const Reply late = client.read(n);
            QVERIFY(validFrame(late.bytes));
            break;
        }
        case BridgeFault::DoubleFrame:
            QCOMPARE(b.size(), 2 * n);
            QVERIFY(validFrame(b.left(n)));
            QCOMPARE(b.mid(n), b.left(n));
            break;
        case BridgeFault::Silence:
            QVERIFY(b.isEmpty());
            break;
        case BridgeFault::HugeLength:
            QCOMPARE(b.size(), n);
            // Low byte first this is 0xFFFFFFF0, while the frame keeps its real size of 74 bytes.
            QCOMPARE(b.mid(5, 4), QByteArray::fromHex("F0FFFFFF"));
            break;
        case BridgeFault::CloseMidFrame:
            QCOMPARE(b.size(), n / 2);
            QVERIFY(first.disconnected || client.waitForDisconnect());
            // Leaves the test here because the connection is gone and the closing request could
            // not be answered.
            return;
        case BridgeFault::None:
            QFAIL("no fault");
        }
        // The plan was armed for one reply, so this one must be whole again. Stray bytes left from
        // the fault would show up here as well.
        client.send(5);
        const Reply clean = client.read(n);
        QCOMPARE(clean.bytes.size(), n);
        QVERIFY(validFrame(clean.bytes));
    }

    void closesOnAccept()
    {
        m_emu->state().setCloseOnAccept(true);
        Client client(m_emu->port());
        QVERIFY(client.waitForDisconnect());
        // Polled, so the test does not depend on whether the close or the count is seen first.
        QTRY_COMPARE(m_emu->state().connectionCount(), 1);
        QCOMPARE(m_emu->state().requestCount(), 0);
    }

    void closesAfterRequests()
    {
        m_emu->state().setCloseAfterRequests(3);
        Client client(m_emu->port());
        QVERIFY(client.connected());
        for (int i = 0; i < 3; ++i) {
            client.send(3);
            // The third reply must also arrive whole, 264 + 12 bytes, before the emulator hangs
            // up.
            QCOMPARE(client.read(276).bytes.size(), 276);
        }
        QVERIFY(client.waitForDisconnect());
        QCOMPARE(m_emu->state().requestCount(), 3);
        QTRY_COMPARE(m_emu->openConnections(), 0);
    }

    void closeDropsClients()
    {
        Client client(m_emu->port());
        QVERIFY(client.connected());
        // A client can count as connected before the server has accepted it, so the test waits
        // until the emulator knows the connection it is to drop.
        QTRY_COMPARE(m_emu->openConnections(), 1);
        m_emu->close();
        QVERIFY(client.waitForDisconnect());
    }

    void demoProgram()
    {
        const QString program = QStringLiteral(ORQ_EMULATOR_BIN_DIR "/orq-bridge-emu");
        QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program));
        QProcess emu;
        // Error output goes to the test's own, so only standard output is searched for the port
        // line.
        emu.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        emu.start(program, {"--port", "0", "--targets", "7", "--short-cloud"});
        QVERIFY(emu.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(emu.canReadLine(), kWaitMs);
        const QByteArray line = emu.readLine().trimmed();
        QVERIFY2(line.startsWith("bridge emulator listening on 127.0.0.1:"), line.constData());
        // A text that is no number converts to 0, which the next check catches.
        const quint16 port = quint16(line.mid(line.lastIndexOf(':') + 1).toUInt());
        QVERIFY(port != 0);

        Client client(port);
        QVERIFY(client.connected());
        client.send(1);
        const QByteArray reply = client.read(160).bytes;
        QCOMPARE(reply.size(), 160);
        QVERIFY(validFrame(reply));
        // The count follows the 8-byte time stamp at the start of the payload. Its low byte is
        // enough for 7.
        QCOMPARE(int(quint8(reply[9 + 8])), 7); // number of points

        emu.terminate(); // SIGTERM
        QVERIFY(emu.waitForFinished(kWaitMs));
        // A process killed by an unhandled signal would be reported as a crash, so the program has
        // to catch the signal and leave with 0.
        QCOMPARE(emu.exitStatus(), QProcess::NormalExit);
        QCOMPARE(emu.exitCode(), 0);
    }

    void demoProgramRefusesBadPort()
    {
        QProcess emu;
        // 70000 does not fit a 16-bit port number; cut to 16 bits it would become 4464.
        emu.start(QStringLiteral(ORQ_EMULATOR_BIN_DIR "/orq-bridge-emu"), {"--port", "70000"});
        QVERIFY(emu.waitForFinished(kWaitMs));
        QCOMPARE(emu.exitCode(), 2);
    }

private:
    std::unique_ptr<BridgeEmulator> m_emu;
};

// The moc include that follows is needed because a class with Q_OBJECT is defined in a source
// file.
ORQ_REGISTER_TEST(TestBridgeEmulator)
#include "test_bridgeemulator.moc"
