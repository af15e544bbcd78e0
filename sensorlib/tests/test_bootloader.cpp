// The bootloader's texts: banners, version answers, answers split over polls.
#include "bootloader.h"
#include "orq7318.h"
#include "ptypeer.h"
#include "serialport.h"
#include "firmwaretestsupport.h"
#include "testregistry.h"

#include <QtTest>
#include <atomic>
#include <chrono>
#include <thread>

// Checks the bootloader's text functions, partly on fixed strings and partly over a port whose far
// end is a PtyPeer. The string tests cover the banner search, the version parser and the scan that
// looks for a text across several polls. The port tests check what a command puts on the line and
// that draining the input comes to an end. Slots ending in _data fill a table, and QtTest runs the
// slot of the same name once for each row. The port functions take no handle, so the tests share
// one port and each opens and closes it for itself.
class TestBootloaderText : public QObject {
    Q_OBJECT

private slots:
    void commandTable();
    void unknownCommandWritesNothing();
    void drainEndsOnAChatteringLine();
    void commandsGoOutBare_data();
    void commandsGoOutBare();
    void bannerSearch_data();
    void bannerSearch();
    void versionAnswer_data();
    void versionAnswer();
    void versionReadsTheSameWithADecimalComma();
    void textScan_data();
    void textScan();
};

// Entry i must carry id i, so that an id can serve directly as an index into the table.
void TestBootloaderText::commandTable()
{
    // The order follows the ids, and the loop reads one name for each id below SBL_COMMAND_COUNT.
    // A new command therefore needs its name here and in the same list of commandsGoOutBare_data.
    const char *names[] = {"update", "version", "start", "reset", "help", "sblMessage"};
    for (int id = 0; id < SBL_COMMAND_COUNT; ++id) {
        QCOMPARE(sblCommandTable[id].id, id);
        QCOMPARE(QByteArray(sblCommandTable[id].name), QByteArray(names[id]));
    }
}

void TestBootloaderText::unknownCommandWritesNothing()
{
    // No port: a command that were written would answer 257.
    serialPortClose();
    // The first id past the table, and below it -1: both ends of the range are refused.
    QCOMPARE(sblSendCommand(SBL_COMMAND_COUNT), ORQ7318_ERR_FW_UNKNOWN_CMD);
    QCOMPARE(sblSendCommand(-1), ORQ7318_ERR_FW_UNKNOWN_CMD);
    // The counter-check: a valid id gets as far as the closed port and fails there, so the two ids
    // above were refused before any write.
    QCOMPARE(sblSendCommand(SBL_CMD_VERSION), ORQ7318_ERR_NO_PORT);
}

// The drain has to give up by itself, since the noise stops only after it has returned.
void TestBootloaderText::drainEndsOnAChatteringLine()
{
    PtyPeer peer(26);
    QVERIFY(peer.isValid());
    QCOMPARE(serialPortOpen(peer.comNumber(), 115200), ORQ7318_OK);
    // Written by this thread and read by the noise thread, hence atomic.
    std::atomic<bool> chatter{true};
    std::thread noise([&] {
        // Faster than the drain polls: the line never goes quiet.
        while (chatter) {
            peer.send(QByteArray(512, 'x'));
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    // The result is kept and compared last. A failing QCOMPARE returns from the function at once,
    // and destroying a thread that has not been joined ends the whole process.
    const ORQ7318_Result_kt result = sblFlushInput();
    chatter = false;
    noise.join();
    serialPortClose();
    QCOMPARE(result, ORQ7318_OK);
}

void TestBootloaderText::commandsGoOutBare_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("bytes");
    const char *names[] = {"update", "version", "start", "reset", "help", "sblMessage"};
    for (int id = 0; id < SBL_COMMAND_COUNT; ++id)
        QTest::newRow(names[id]) << id << QByteArray(names[id]);
}

void TestBootloaderText::commandsGoOutBare()
{
    // The name's characters only: no NUL, no line end.
    QFETCH(int, id);
    QFETCH(QByteArray, bytes);
    PtyPeer peer(25);
    QVERIFY(peer.isValid());
    QCOMPARE(serialPortOpen(peer.comNumber(), 115200), ORQ7318_OK);
    QCOMPARE(sblSendCommand(id), ORQ7318_OK);
    QVERIFY(peer.waitForReceived(bytes.size()));
    // Waits for one byte too many and wants that wait to fail. For "reset" a sixth byte would be a
    // NUL or a line end.
    QVERIFY(!peer.waitForReceived(bytes.size() + 1, 100));
    QCOMPARE(peer.received(), bytes);
    serialPortClose();
}

void TestBootloaderText::bannerSearch_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("id"); // -1: none

    QTest::newRow("first") << QByteArray("\r\nXWR6843 Bootloader\r\n") << 0;
    QTest::newRow("second") << QByteArray("tRUV-9174 Bootloader") << 1;
    QTest::newRow("third") << QByteArray("..XWR_SBL_UART..") << 2;
    QTest::newRow("fourth") << QByteArray("XWRL_SBL_UART") << 3;
    // The second name stands first in the text, yet id 0 is wanted: the search goes by table
    // order, not by position.
    QTest::newRow("table order wins") << QByteArray("XWRL_SBL_UART XWR6843 Bootloader") << 0;
    // Part of a banner is not enough, and the next row shows that upper and lower case matter.
    QTest::newRow("only the word") << QByteArray("Bootloader") << -1;
    QTest::newRow("lower case") << QByteArray("xwr6843 bootloader") << -1;
}

void TestBootloaderText::bannerSearch()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, id);
    int32_t found = -1;
    const char *at = sblFindBanner(answer.constData(), &found);
    // The pointer tells a hit from a miss. The id is compared only after a hit, so its value after
    // a miss is left open.
    QCOMPARE(at != nullptr, id >= 0);
    if (at)
        QCOMPARE(int(found), id);
}

// Rows with result 1032 are refusals. Their four numbers are fillers, as versionAnswer returns
// before it compares them.
void TestBootloaderText::versionAnswer_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("value1");
    QTest::addColumn<int>("value2");

    // The minor number is the fraction in thousandths: .005 gives 5, .010 gives 10, .250 gives 250
    // and .1 gives 100. The two values behind it are hexadecimal.
    QTest::newRow("emulator form") << QByteArray("XWR6843 Bootloader v1.005 rev:1A2B 3C4Dk\r\n") << 0 << 1 << 5
                                   << 0x1A2B << 0x3C4D;
    // The four characters before the first value are skipped unread. Here they are hex digits
    // themselves and must still not count as part of 0x1A2B.
    QTest::newRow("any four characters") << QByteArray("XWR6843 Bootloader v2.010 abcd1A2B 3C4Dk") << 0 << 2
                                         << 10 << 0x1A2B << 0x3C4D;
    QTest::newRow("0x prefixes") << QByteArray("XWRL_SBL_UART v3.250 rev:0x00ff 0XBEEFk") << 0 << 3 << 250
                                 << 0xFF << 0xBEEF;
    // "12zz" gives 0x12, and the rest up to the blank is passed over, so that the second value is
    // still found as 0x34.
    QTest::newRow("hex stops at a non-digit") << QByteArray("tRUV-9174 Bootloader v1.1 rev:12zz 34k") << 0 << 1
                                              << 100 << 0x12 << 0x34;
    QTest::newRow("nothing behind the number") << QByteArray("XWR6843 Bootloader v2.010") << 1032 << 0 << 0 << 0
                                               << 0;
    QTest::newRow("fewer than four behind") << QByteArray("XWR6843 Bootloader v2.010 rev") << 1032 << 0 << 0
                                            << 0 << 0;
    QTest::newRow("no first value") << QByteArray("XWR6843 Bootloader v2.010 rev: ") << 1032 << 0 << 0 << 0 << 0;
    QTest::newRow("no second value") << QByteArray("XWR6843 Bootloader v2.010 rev:1A2B ") << 1032 << 0 << 0
                                     << 0 << 0;
    QTest::newRow("no v") << QByteArray("XWR6843 Bootloader 1.005 rev:1A2B 3C4Dk") << 1032 << 0 << 0 << 0 << 0;
    QTest::newRow("no banner") << QByteArray("Bootloader v1.005 rev:1A2B 3C4Dk") << 1032 << 0 << 0 << 0 << 0;
    QTest::newRow("not a number") << QByteArray("XWR6843 Bootloader vx.y rev:1A2B 3C4Dk") << 1032 << 0 << 0 << 0
                                  << 0;
    QTest::newRow("negative") << QByteArray("XWR6843 Bootloader v-1.5 rev:1A2B 3C4Dk") << 1032 << 0 << 0 << 0
                              << 0;
    // 70000 does not fit 16 bits. It must be refused and not wrapped round to 70000 - 65536 =
    // 4464.
    QTest::newRow("beyond 16 bits") << QByteArray("XWR6843 Bootloader v70000.1 rev:1A2B 3C4Dk") << 1032 << 0 << 0
                                    << 0 << 0;
}

void TestBootloaderText::versionAnswer()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, result);
    uint16_kt major = 0, minorDigits = 0, minor = 0, value1 = 0, value2 = 0;
    QCOMPARE(int(sblParseVersion(answer.constData(), &major, &minorDigits, &minor, &value1, &value2)), result);
    if (result != 0)
        return;
    QTEST(int(major), "major");
    QTEST(int(minor), "minor");
    // Three in each good row, even for "v1.1", where only one digit is written: it tells the scale
    // of minor, not the length of the text.
    QCOMPARE(int(minorDigits), 3);
    QTEST(int(value1), "value1");
    QTEST(int(value2), "value2");
}

void TestBootloaderText::versionReadsTheSameWithADecimalComma()
{
    // C library functions that read numbers by the locale would stop at the point in "2.010" here
    // and lose the 10, so the parser must not depend on the locale.
    CommaLocale comma;
    if (!comma.active())
        QSKIP("no locale with a decimal comma could be made", ); // Qt 5 takes a second, unused argument
    uint16_kt major = 0, minorDigits = 0, minor = 0, value1 = 0, value2 = 0;
    QCOMPARE(sblParseVersion("XWR6843 Bootloader v2.010 rev:1A2B 3C4Dk", &major, &minorDigits, &minor, &value1,
                             &value2),
             ORQ7318_OK);
    QCOMPARE(int(major), 2);
    QCOMPARE(int(minor), 10);
}

void TestBootloaderText::textScan_data()
{
    QTest::addColumn<QList<QByteArray>>("polls");
    QTest::addColumn<int>("decidedAt"); // poll index that decides, -1 never
    QTest::addColumn<bool>("wanted");

    // Long enough to make the first poll of the row that uses it 241 bytes, so the scan has to
    // carry over the end of a long poll and not its beginning.
    const QByteArray filler(230, '.');
    QTest::newRow("whole") << QList<QByteArray>{"x", "load firmware completed\r\n"} << 1 << true;
    QTest::newRow("split over two polls") << QList<QByteArray>{"load firmware com", "pleted\r\n"} << 1 << true;
    QTest::newRow("split behind a full poll")
        << QList<QByteArray>{filler + "load firmwa", "re completed"} << 1 << true;
    QTest::newRow("split over three polls") << QList<QByteArray>{"load ", "firmware ", "completed"} << 2 << true;
    QTest::newRow("error split") << QList<QByteArray>{"Err", "or: flash"} << 1 << false;
    // Both texts arrive in one poll, and the wanted one decides.
    QTest::newRow("both: the text wins") << QList<QByteArray>{"Error load firmware completed"} << 0 << true;
    // The length is given because the text starts with a NUL: one byte plus the 23 characters
    // behind it.
    QTest::newRow("NUL hides the rest") << QList<QByteArray>{QByteArray("\0load firmware completed", 24)} << -1
                                        << false;
    QTest::newRow("NUL breaks the join")
        << QList<QByteArray>{"load firmware", QByteArray("\0", 1), " completed"} << -1 << false;
    // Joined without blanks these make "loadfirmwarecompleted", which is not the text looked for.
    QTest::newRow("other text") << QList<QByteArray>{"load", "firmware", "completed"} << -1 << false;
}

void TestBootloaderText::textScan()
{
    QFETCH(QList<QByteArray>, polls);
    QFETCH(int, decidedAt);
    sblTextScan scan;
    // The scan carries text from one poll to the next, so it is reset once for each row and not
    // between polls.
    sblTextScanReset(&scan);
    for (int i = 0; i < polls.size(); ++i) {
        bool wanted = false, error = false;
        sblTextScanFeed(&scan, "load firmware completed", reinterpret_cast<const uint8_kt *>(polls[i].constData()),
                        size_t(polls[i].size()), &wanted, &error);
        if (i == decidedAt) {
            // For an error row wanted must be false, and the next check then requires the error
            // flag. Polls behind the deciding one are not fed.
            QTEST(wanted, "wanted");
            QVERIFY(wanted || error);
            return;
        }
        QVERIFY2(!wanted && !error, qPrintable(QString("decided early at poll %1").arg(i)));
    }
    // Reached only when no poll decided, which is right only for rows with -1.
    QCOMPARE(decidedAt, -1);
}

ORQ_REGISTER_TEST(TestBootloaderText)
#include "test_bootloader.moc"
