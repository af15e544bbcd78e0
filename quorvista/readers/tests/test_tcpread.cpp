/*
 * Drives tcpread against a bridge emulator and checks its handshake, the sending of settings,
 * closing and deletion, along with the endpoint that bridgesettings reads from QSettings. Most
 * tests shape the emulator first, start the reader and then wait in QTRY macros, whose event loop
 * lets the probe receive the reader's signals. The results are judged from two sides: what the
 * probe collected and which requests the emulator logged. The handshake asks 5, 7, 9 and 11 in
 * this order, and polling then repeats 1 and 3. Emulator, reader and probe are rebuilt for every
 * test function and data row, so no fault plan carries over.
 */
#include "bridgesettings.h"
#include "test_tcpread_probe.h"
#include "testregistry.h"

#include <QSettings>
#include <QtTest>

// Lets BridgeFault be a column type: addColumn, newRow and QFETCH pass values through the
// meta-type system.
Q_DECLARE_METATYPE(BridgeFault)

namespace {

// Only an upper bound. The QTRY macros return as soon as their condition holds, so a passing test
// doesn't wait this long.
constexpr int kLongMs = 15000;

// One set of values for both directions: set in the scene and read back by the handshake test,
// sent by the reader and found in the scene by the settings test.
ORQ7318_PointCloudFilterParm_kt sentFilter()
{
    return {150, 30000, -5000, 5000, 1, 0, 1};
}

// Copies the bytes, so the result may outlive the object. The size must not exceed that of the
// object behind the pointer.
QByteArray bytesOf(const void *data, int size)
{
    return QByteArray(static_cast<const char *>(data), size);
}

} // namespace

class TestTcpRead : public QObject {
    Q_OBJECT

private slots:
    // A failed check here keeps the test function from running, so the tests can rely on a
    // listening emulator.
    void init() { QVERIFY(m.setUp()); }
    void cleanup() { m.tearDown(); }

    void handshakeReportsWhatTheBridgeHolds()
    {
        ORQ7318_Identification_kt id = SensorScene::defaultIdentification();
        id.firmwareVersion = {1001, 7, 2};
        id.bootloaderVersion = {1000, 4, 1};
        m.emu->scene().setIdentification(id);
        m.emu->scene().setRangeOffset(0.1f);
        m.emu->scene().setFilter(sentFilter());
        m.emu->state().setModulationScheme(0x00020003);

        m.start();
        QTRY_COMPARE_WITH_TIMEOUT(m.probe->reports.size(), 1, kLongMs);
        const ConnectionReport &report = m.probe->reports[0];
        QVERIFY(isBridgeReport(report, 0));
        QCOMPARE(report.scheme, ORQ7318_ModulationScheme_kt(0x00020003));
        // 0.1f is 0x3dcccccd, stored with the lowest byte first as cd cc cc 3d. A comparison of
        // bytes also catches a value that was converted on the way and is merely close.
        QCOMPARE(bytesOf(&report.rangeOffset, 4), QByteArray::fromHex("cdcccc3d")); // 0.1f, bit for bit
        QVERIFY(sameBytes(report.filter, sentFilter()));
        ORQ7318_Identification_kt expected = id;
        // The reader is expected to report {0, 0, 3} in place of the {1001, 7, 2} set above. All
        // other bytes, the bootloader version among them, must arrive unchanged.
        expected.firmwareVersion = {0, 0, 3};
        QVERIFY(sameBytes(report.identification, expected));

        QTRY_VERIFY_WITH_TIMEOUT(m.probe->frames.size() >= 3, kLongMs);
        // Four handshake requests and the first polling cycle. Polling goes on while the test
        // looks, so only the first six codes are fixed.
        QCOMPARE(requestCodes(*m.emu).mid(0, 6), (QList<quint8>{5, 7, 9, 11, 1, 3}));
        for (const FramePair &frame : m.probe->frames) {
            QVERIFY(frame.cloud.ui16_cycleId != 0);
            QVERIFY(!allZero(frame.profile));
        }
        // Checked again after several cycles: polling must not produce a second connection report.
        QCOMPARE(m.probe->reports.size(), 1);
    }

    void handshakeStepFails_data()
    {
        // The code names the handshake request whose reply is spoiled. Silence is tried at all
        // four steps, then each step gets a different kind of damaged reply.
        QTest::addColumn<int>("code");
        QTest::addColumn<BridgeFault>("fault");
        QTest::newRow("no identification") << 5 << BridgeFault::Silence;
        QTest::newRow("no scheme") << 7 << BridgeFault::Silence;
        QTest::newRow("no range offset") << 9 << BridgeFault::Silence;
        QTest::newRow("no filter") << 11 << BridgeFault::Silence;
        QTest::newRow("identification, wrong code") << 5 << BridgeFault::WrongReplyCode;
        QTest::newRow("scheme, bad checksum") << 7 << BridgeFault::BadChecksum;
        QTest::newRow("range offset, truncated") << 9 << BridgeFault::Truncated;
        QTest::newRow("filter, huge length") << 11 << BridgeFault::HugeLength;
    }
    // The report carries what was read before the failing step; nothing after it is asked.
    void handshakeStepFails()
    {
        QFETCH(int, code);
        QFETCH(BridgeFault, fault);
        BridgeFaultPlan plan;
        plan.fault = fault;
        plan.code = code;
        m.emu->state().addFault(plan);
        // Scheme and range offset are set to non-zero values, so a value that was read can be told
        // from one left at zero.
        m.emu->state().setModulationScheme(4);
        m.emu->scene().setRangeOffset(2.5f);

        m.start();
        QTRY_COMPARE_WITH_TIMEOUT(m.probe->reports.size(), 1, kLongMs);
        const ConnectionReport &report = m.probe->reports[0];
        // The same 282 is expected for every step and every kind of fault; only the filled fields
        // show how far the handshake came.
        QVERIFY(isBridgeReport(report, 282));
        if (code > 5)
            QVERIFY(sameBytes(report.identification, m.emu->scene().identification()));
        else
            QVERIFY(allZero(report.identification));
        // With code 9, for example, identification and scheme 4 are present, while the range
        // offset is 0 because its own reply failed.
        QCOMPARE(report.scheme, ORQ7318_ModulationScheme_kt(code > 7 ? 4 : 0));
        QCOMPARE(report.rangeOffset, code > 9 ? 2.5f : 0.0f);
        // The filter is the last step, so it stays empty in every row, code 11 included.
        QVERIFY(allZero(report.filter));

        QList<quint8> handshake;
        // Codes 1 and 3 belong to polling and are dropped, so the result doesn't depend on whether
        // cycles have begun.
        for (quint8 c : requestCodes(*m.emu))
            if (c >= 5)
                handshake.append(c);
        const QList<quint8> all{5, 7, 9, 11};
        // The failing request itself was still sent, hence the + 1: code 9 has index 2, which
        // gives the three codes 5, 7, 9.
        QCOMPARE(handshake, all.mid(0, all.indexOf(quint8(code)) + 1));
    }

    void unreachableBridge()
    {
        // Read while the emulator still listens. m.start() would ask for the port after close(),
        // so startReader is called directly with the saved number.
        const quint16 port = m.emu->port();
        m.emu->close(); // nothing listens there now
        m.reader = startReader(*m.probe, port);
        QTRY_COMPARE_WITH_TIMEOUT(m.probe->reports.size(), 1, kLongMs);
        const ConnectionReport &report = m.probe->reports[0];
        QVERIFY(isBridgeReport(report, 282));
        QCOMPARE(report.rangeOffset, 0.0f);
        QVERIFY(allZero(report.identification) && allZero(report.filter) && report.scheme == 0);
    }

    void onlyIpLiteralsAreContacted_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("empty") << QString();
        QTest::newRow("host name") << QStringLiteral("localhost");
        QTest::newRow("with port") << QStringLiteral("127.0.0.1:64000");
        QTest::newRow("url") << QStringLiteral("tcp://127.0.0.1");
        QTest::newRow("out of range") << QStringLiteral("127.0.0.256");
        QTest::newRow("spaces") << QStringLiteral(" 127.0.0.1 x");
    }
    void onlyIpLiteralsAreContacted()
    {
        QFETCH(QString, address);
        // The reader still gets the emulator's real port. If "localhost" were resolved and
        // accepted, the connection would be counted below.
        m.start(shortTimeouts(), address);
        QTRY_COMPARE_WITH_TIMEOUT(m.probe->reports.size(), 1, kLongMs);
        QVERIFY(isBridgeReport(m.probe->reports[0], 282));
        // No socket: the first cycle ends the chain without a frame.
        QTest::qWait(200);
        QCOMPARE(m.emu->state().connectionCount(), 0);
        QVERIFY(m.probe->frames.isEmpty());
    }

    void settings_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<BridgeFault>("fault");
        QTest::addColumn<int>("result");
        // Code 0 names none of the three writes 12, 8 and 15. It serves the rows in which no reply
        // is spoiled or the bridge as a whole is silent.
        QTest::newRow("all echoed") << 0 << BridgeFault::None << 0;
        QTest::newRow("filter answered with 13") << 12 << BridgeFault::WrongReplyCode << 260;
        QTest::newRow("scheme, bad checksum") << 8 << BridgeFault::BadChecksum << 260;
        QTest::newRow("store, wrong code") << 15 << BridgeFault::WrongReplyCode << 260;
        QTest::newRow("filter silent") << 12 << BridgeFault::Silence << 260;
        QTest::newRow("store silent") << 15 << BridgeFault::Silence << 260;
        QTest::newRow("silent bridge") << 0 << BridgeFault::Silence << 260;
    }
    // Exactly one report, 0 only when all three replies were right; all three are sent.
    void settings()
    {
        QFETCH(int, code);
        QFETCH(BridgeFault, fault);
        QFETCH(int, result);
        m.start();
        QTRY_COMPARE_WITH_TIMEOUT(m.probe->reports.size(), 1, kLongMs);
        // The fault is planned only after a good handshake; planned earlier, the silent bridge row
        // could break the connection instead of the settings.
        QCOMPARE(m.probe->reports[0].errorcode, ORQ7318_Result_kt(0));
        BridgeFaultPlan plan;
        plan.fault = fault;
        plan.code = code;
        m.emu->state().addFault(plan);
        // The count is taken before sending, so the check below measures only what this test adds.
        const int stores = m.emu->scene().settingsStoreCount();

        const ORQ7318_PointCloudFilterParm_kt filter = sentFilter();
        // The slot is looked up at run time by its name and the type names in Q_ARG. If they don't
        // match, nothing is called and the wait below times out. A queued call copies its
        // arguments.
        QMetaObject::invokeMethod(m.reader.get(), "slotSendSettingsToSensor", Qt::QueuedConnection,
                                  Q_ARG(ORQ7318_ModulationScheme_kt, 3), Q_ARG(ORQ7318_PointCloudFilterParm_kt, filter),
                                  Q_ARG(ORQ7318_Baudrate_kt, 115200));
        QTRY_COMPARE_WITH_TIMEOUT(m.probe->settings.size(), 1, kLongMs);
        QCOMPARE(m.probe->settings[0], ORQ7318_Result_kt(result));
        QTest::qWait(100); // a second report would be queued by now
        QCOMPARE(m.probe->settings.size(), 1);

        QList<BridgeRequestRecord> writes;
        // Polling requests may lie between the writes, so the three settings codes are picked out
        // and only their relative order is checked.
        for (const BridgeRequestRecord &request : m.emu->state().requests())
            if (request.code == 12 || request.code == 8 || request.code == 15)
                writes.append(request);
        QCOMPARE(writes.size(), 3);
        QCOMPARE(int(writes[0].code), 12);
        QCOMPARE(writes[0].payload, bytesOf(&filter, sizeof filter));
        QCOMPARE(int(writes[1].code), 8);
        // Scheme 3 travels as four bytes, lowest first.
        QCOMPARE(writes[1].payload, QByteArray::fromHex("03000000"));
        QCOMPARE(int(writes[2].code), 15);
        // These checks hold for the failing rows too: a fault spoils the reply, while the emulator
        // still carries out the request.
        QCOMPARE(m.emu->scene().settingsStoreCount(), stores + 1);
        QVERIFY(sameBytes(m.emu->scene().filter(), filter));
        QCOMPARE(m.emu->state().modulationScheme(), quint32(3));
    }

    void closeEndsPolling()
    {
        m.start();
        QTRY_VERIFY_WITH_TIMEOUT(m.probe->frames.size() >= 2, kLongMs);
        QMetaObject::invokeMethod(m.reader.get(), "slotCloseTCPSocket", Qt::QueuedConnection);
        QTRY_COMPARE_WITH_TIMEOUT(m.emu->openConnections(), 0, kLongMs);
        // Gives signals already on their way time to arrive before the counts are taken. After
        // that, neither number may change.
        QTest::qWait(100);
        const int frames = m.probe->frames.size();
        const int requests = m.emu->state().requestCount();
        QTest::qWait(200);
        QCOMPARE(m.probe->frames.size(), frames);
        QCOMPARE(m.emu->state().requestCount(), requests);
    }

    // A reply time-out far beyond the test's limit: only sliced waits let
    // the reader go. A handshake cut short reports nothing.
    void deleteDuringHandshake()
    {
        BridgeFaultPlan plan;
        plan.fault = BridgeFault::Silence;
        plan.code = 7;
        m.emu->state().addFault(plan);
        tcpread::Timeouts timeouts = shortTimeouts();
        timeouts.replyMs = 3600 * 1000;
        m.start(timeouts);
        // Two logged requests mean that the identification was answered and the reader now waits
        // for the silent scheme reply.
        QTRY_COMPARE_WITH_TIMEOUT(m.emu->state().requestCount(), 2, kLongMs);
        m.reader.reset();
        QTRY_COMPARE_WITH_TIMEOUT(m.emu->openConnections(), 0, kLongMs);
        // Lets a wrongly queued report reach the probe before its absence is checked.
        QTest::qWait(50);
        QVERIFY(m.probe->reports.isEmpty());
        QCOMPARE(requestCodes(*m.emu), (QList<quint8>{5, 7}));
    }

    void bridgeEndpointSettings_data()
    {
        QTest::addColumn<QVariant>("address");
        QTest::addColumn<QVariant>("port");
        QTest::addColumn<QString>("expectedAddress");
        QTest::addColumn<int>("expectedPort");
        // An invalid QVariant stands for a missing key. Port 0 and 65536, the first value above
        // the 16-bit range, both lead to the default 64000, while 1 is accepted, even as text.
        QTest::newRow("nothing stored") << QVariant() << QVariant() << "127.0.0.1" << 64000;
        QTest::newRow("stored") << QVariant("127.0.0.9") << QVariant(50123) << "127.0.0.9" << 50123;
        QTest::newRow("port as text") << QVariant(" 127.0.0.1 ") << QVariant("1") << "127.0.0.1" << 1;
        QTest::newRow("empty address, port 0") << QVariant("") << QVariant(0) << "127.0.0.1" << 64000;
        QTest::newRow("port too large") << QVariant() << QVariant(65536) << "127.0.0.1" << 64000;
        QTest::newRow("port not a number") << QVariant() << QVariant("port") << "127.0.0.1" << 64000;
    }
    void bridgeEndpointSettings()
    {
        QFETCH(QVariant, address);
        QFETCH(QVariant, port);
        QFETCH(QString, expectedAddress);
        QFETCH(int, expectedPort);
        {
            QSettings settings(QStringLiteral("Korvanex"), QStringLiteral("ORQ_Quorvista"));
            // Both keys go first, or a row that stores nothing would see the values of the row
            // before. The enclosing block ends the QSettings object before bridgesettings reads.
            settings.remove(QStringLiteral("bridge_address"));
            settings.remove(QStringLiteral("bridge_port"));
            // isValid() separates a missing key from an empty one: QVariant("") is valid and gets
            // stored.
            if (address.isValid())
                settings.setValue(QStringLiteral("bridge_address"), address);
            if (port.isValid())
                settings.setValue(QStringLiteral("bridge_port"), port);
        }
        QCOMPARE(bridgesettings::address(), expectedAddress);
        QCOMPARE(int(bridgesettings::port()), expectedPort);
    }

private:
    BridgeReaderFixture m;
};

ORQ_REGISTER_TEST(TestTcpRead)
#include "test_tcpread.moc"
