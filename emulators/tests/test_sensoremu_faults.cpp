// The emulated sensor's faults: what each does to the reply's bytes, and
// how "once", "always" and "any command" are used up.
#include "applicationmode.h"
#include "sensorfaults.h"
#include "testregistry.h"

#include <QtTest>

Q_DECLARE_METATYPE(SensorFault)
Q_DECLARE_METATYPE(FaultRepeat)

class TestSensorEmuFaults : public QObject {
    Q_OBJECT

private slots:
    // The reply to 0x15D4 (the rate, 115200) with one fault.
    void replyBytes_data()
    {
        QTest::addColumn<int>("fault"); // -1: none
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QByteArray>("hex");
        QTest::newRow("none") << -1 << qint64(0) << QByteArray("6804000000040000006800d41500c201008416");
        QTest::newRow("address one") << int(SensorFault::AddressOne) << qint64(0)
                                     << QByteArray("6804000000040000006801d41500c201008516");
        QTest::newRow("error reply 9") << int(SensorFault::ErrorReply) << qint64(9)
                                       << QByteArray("6804000000040000006800fd0009000000de16");
        QTest::newRow("error reply, high byte") << int(SensorFault::ErrorReplyHighByte) << qint64(0)
                                                << QByteArray("6804000000040000006800fd0105000000db16");
        QTest::newRow("error reply, short") << int(SensorFault::ErrorReplyShort) << qint64(0)
                                            << QByteArray("6802000000020000006800fd000700d816");
        QTest::newRow("one byte more") << int(SensorFault::WrongLength) << qint64(0)
                                       << QByteArray("6805000000050000006800d41500c20100ab3116");
        QTest::newRow("two bytes less") << int(SensorFault::WrongLength) << qint64(-2)
                                        << QByteArray("6802000000020000006800d41500c27f16");
        QTest::newRow("echo low") << int(SensorFault::WrongEchoLow) << qint64(0)
                                  << QByteArray("6804000000040000006800d51500c201008516");
        QTest::newRow("echo high") << int(SensorFault::WrongEchoHigh) << qint64(0)
                                   << QByteArray("6804000000040000006800d41400c201008316");
        QTest::newRow("leading garbage") << int(SensorFault::LeadingGarbage) << qint64(0)
                                         << QByteArray("00112233446804000000040000006800d41500c201008416");
        QTest::newRow("trailing bytes") << int(SensorFault::TrailingBytes) << qint64(0)
                                        << QByteArray("6804000000040000006800d41500c201008416aabbcc");
        QTest::newRow("bad checksum") << int(SensorFault::BadChecksum) << qint64(0)
                                      << QByteArray("6804000000040000006800d41500c201008516");
        QTest::newRow("bad stop") << int(SensorFault::BadStop) << qint64(0)
                                  << QByteArray("6804000000040000006800d41500c201008417");
        QTest::newRow("unequal lengths") << int(SensorFault::UnequalLengths) << qint64(0)
                                         << QByteArray("6804000000050000006800d41500c201008516");
    }
    void replyBytes()
    {
        QFETCH(int, fault);
        QFETCH(qint64, value);
        QFETCH(QByteArray, hex);
        QVector<FaultSpec> faults;
        if (fault >= 0)
            faults.append({SensorFault(fault), FaultRepeat::Once, value});
        const SensorReply reply{0, QByteArray::fromHex("00c20100"), {}};
        QCOMPARE(ApplicationMode::replyBytes({0, 0x15D4, {}}, reply, faults).toHex(), hex);
    }

    void floodOverfillsAnyReceiveBuffer()
    {
        const QByteArray bytes =
            ApplicationMode::replyBytes({0, 0x06D4, {}}, {0, QByteArray(1228, 'p'), {}}, {{SensorFault::Flood}});
        QVERIFY(bytes.size() > 4111);
    }

    void countsBeyondTheRecord()
    {
        const QByteArray cloud(1228, '\0');
        const QByteArray bytes = ApplicationMode::replyBytes(
            {0, 0x06D4, {}}, {0, cloud, {}}, {{SensorFault::TooManyPoints, FaultRepeat::Once, 0x1234}});
        QCOMPARE(bytes.mid(13 + 8, 2), QByteArray("\x34\x12", 2));
        const QByteArray table = ApplicationMode::replyBytes(
            {0, 0x04D2, {}}, {0, QByteArray(388, '\0'), {}}, {{SensorFault::TooManyEntries, FaultRepeat::Once, 0}});
        QCOMPARE(table.mid(13 + 384, 4), QByteArray("\x28\x00\x00\x00", 4));
    }

    void repeat_data()
    {
        QTest::addColumn<int>("armedFor");
        QTest::addColumn<FaultRepeat>("repeat");
        QTest::addColumn<QVector<int>>("takenPerCall"); // for 0x01D2, 0x06D4, 0x01D2, 0x06D4
        QTest::newRow("once") << 0x01D2 << FaultRepeat::Once << QVector<int>{1, 0, 0, 0};
        QTest::newRow("always") << 0x01D2 << FaultRepeat::Always << QVector<int>{1, 0, 1, 0};
        QTest::newRow("any command, once") << FaultTable::kAnyCommand << FaultRepeat::Once << QVector<int>{1, 0, 0, 0};
        QTest::newRow("any command, always") << FaultTable::kAnyCommand << FaultRepeat::Always
                                             << QVector<int>{1, 1, 1, 1};
    }
    void repeat()
    {
        QFETCH(int, armedFor);
        QFETCH(FaultRepeat, repeat);
        QFETCH(QVector<int>, takenPerCall);
        FaultTable table;
        table.arm(armedFor, {SensorFault::Silence, repeat, 0});
        const quint16 calls[] = {0x01D2, 0x06D4, 0x01D2, 0x06D4};
        QVector<int> taken;
        for (quint16 command : calls)
            taken.append(table.take(command).size());
        QCOMPARE(taken, takenPerCall);
        table.clear();
        QVERIFY(table.take(0x01D2).isEmpty());
    }
};

ORQ_REGISTER_TEST(TestSensorEmuFaults)
#include "test_sensoremu_faults.moc"
