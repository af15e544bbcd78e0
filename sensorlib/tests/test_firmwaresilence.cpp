// The XMODEM sender against a scripted receiver on its own thread; where
// the receiver answers only once the sender has logged its quiet polls, the
// count of empty polls is exact.
#include "firmware.h"
#include "orq7318.h"
#include "orqsleep.h"
#include "ptypeer.h"
#include "serialport.h"
#include "firmwaretestsupport.h"
#include "testregistry.h"

#include <QtTest>
#include <atomic>
#include <functional>
#include <thread>

namespace {

struct SenderRun {
    ORQ7318_Result_kt result = -1;
    QStringList lines;
};

// The receiver runs until it returns or the sender is done.
using Receiver = std::function<void(PtyPeer &peer, const StdStreamCapture &log, const std::atomic<bool> &done)>;

SenderRun runSender(PtyPeer &peer, int imageSize, const Receiver &play)
{
    const QByteArray image = firmwareImage(imageSize);
    StdStreamCapture capture;
    std::atomic<bool> done{false};
    std::thread receiver([&] { play(peer, capture, done); });
    SenderRun run;
    run.result = xmodemSendFile(reinterpret_cast<const uint8_kt *>(image.constData()), uint32_kt(image.size()));
    done = true;
    receiver.join();
    run.lines = downloadLines(capture.stop());
    return run;
}

void shortPause() { std::this_thread::sleep_for(std::chrono::microseconds(100)); }

} // namespace

class TestFirmwareSilence : public QObject {
    Q_OBJECT

private slots:
    void init() { m_savedScale = orqTimeScale(); }
    void cleanup()
    {
        serialPortClose();
        orqSetTimeScale(m_savedScale);
    }
    void quietPollsCarryOverBlocks();
    void chatterEndsTheBlock();
    void wrongTrailerNeverTouchesThePort();

private:
    double m_savedScale = 1.0;
};

void TestFirmwareSilence::quietPollsCarryOverBlocks()
{
    // Answer waits long enough for the receiver to answer between two polls.
    orqSetTimeScale(0.5);
    PtyPeer peer(24);
    QVERIFY(peer.isValid());
    QCOMPARE(serialPortOpen(peer.comNumber(), 115200), ORQ7318_OK);

    // Blocks 1 and 2 are acknowledged after one empty poll each; block 3
    // never is.
    const SenderRun run = runSender(peer, 3072, [](PtyPeer &line, const StdStreamCapture &log,
                                                   const std::atomic<bool> &done) {
        for (int block = 1; block <= 2 && !done; ++block) {
            while (!done && (line.received().size() < block * XMODEM_BLOCK_SIZE
                             || log.peek().count("INFO: No answer from SBL") < block))
                shortPause();
            line.send(QByteArray(1, char(XMODEM_ACK)));
        }
    });

    QCOMPARE(run.result, ORQ7318_ERR_FW_NO_ANSWER);
    QStringList expected{"INFO: Start sending file using XMODEM", "INFO: No answer from SBL",
                         "INFO: transfer progress: 33.333333 %)", "INFO: No answer from SBL",
                         "INFO: transfer progress: 66.666667 %)",
                         // two quiet polls carried over: the second empty poll here is the fourth
                         "INFO: No answer from SBL", "INFO: No answer from SBL"};
    for (int i = 0; i < 3; ++i) {
        expected << "INFO: retransmit (no answer) packet # 3";
        for (int quiet = 0; quiet < 4; ++quiet)
            expected << "INFO: No answer from SBL";
    }
    QCOMPARE(run.lines, expected);
    // Three blocks, then the third three times more.
    QCOMPARE(peer.received().size(), 6 * XMODEM_BLOCK_SIZE);
}

void TestFirmwareSilence::chatterEndsTheBlock()
{
    orqSetTimeScale(0.01);
    PtyPeer peer(24);
    QVERIFY(peer.isValid());
    QCOMPARE(serialPortOpen(peer.comNumber(), 115200), ORQ7318_OK);

    // Once the first block is in, the receiver only ever chatters.
    const SenderRun run = runSender(peer, 2000, [](PtyPeer &line, const StdStreamCapture &,
                                                   const std::atomic<bool> &done) {
        while (!done && line.received().size() < XMODEM_BLOCK_SIZE)
            shortPause();
        for (; !done; shortPause())
            line.send("x");
    });

    QCOMPARE(run.result, ORQ7318_ERR_FW_NO_ANSWER);
    // Quiet polls before the chatter starts depend on the line's timing.
    QCOMPARE(withoutLines(withoutLines(run.lines, "INFO: No answer from SBL"), "INFO: retransmit (no answer)"),
             QStringList{"INFO: Start sending file using XMODEM"});
}

void TestFirmwareSilence::wrongTrailerNeverTouchesThePort()
{
    PtyPeer peer(24);
    QVERIFY(peer.isValid());
    QCOMPARE(serialPortOpen(peer.comNumber(), 115200), ORQ7318_OK);
    QTemporaryDir dir;
    const QByteArray path = writeFile(dir, "fw.bin", firmwareImage(2049, false)).toLocal8Bit();
    StdStreamCapture capture;
    const ORQ7318_Result_kt result = ORQ7318_update_firmware(path.constData());
    capture.stop();
    QCOMPARE(result, ORQ7318_ERR_FW_FILE_CRC);
    QVERIFY(!peer.waitForReceived(1, 200));
}

ORQ_REGISTER_TEST(TestFirmwareSilence)
#include "test_firmwaresilence.moc"
