// Firmware downloads into the emulated sensor: the image arrives byte for
// byte, and every failure returns its code after its lines.
#include "bootloader.h"
#include "firmware.h"
#include "orq7318.h"
#include "orqsleep.h"
#include "serialport.h"
#include "test_firmware_sensor.h"
#include "firmwaretestsupport.h"
#include "testregistry.h"

#include <QtTest>
#include <cstdio>

// Lets the struct be a column type for addColumn() and QFETCH. The macro has to stand at global
// scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(BootloaderFaults)

namespace {

// printf's "%f" is the reference; the comma of a decimal-comma locale aside.
QString progressLine(int sent, int size)
{
    // Six decimals, as "%f" prints them: 1024 of 2049 bytes gives 49.975598. In the format below
    // just %1 is a place marker; the "%)" stays as text.
    char value[32];
    std::snprintf(value, sizeof value, "%f", sent * 100.0 / size);
    return QString("INFO: transfer progress: %1 %)").arg(QString::fromLatin1(value).replace(',', '.'));
}

// The tests cut this list by position: mid(6) is the version and erase lines, mid(0, 4) ends at
// the start of communication. A line added or removed here shifts those cuts.
QStringList head(int size)
{
    return {"INFO: Checking firmware binary",
            "INFO: Checking firmware binary was successful",
            QString("INFO: Program contains %1 bytes").arg(size),
            "INFO: Starting communication with SBL",
            "INFO: Communication with SBL was successful",
            "INFO: Determining SBL version",
            "INFO: SBL Version v1.005 found.",
            "INFO: Erasing Flash (this can take a few seconds)"};
}

// Kept apart from head() because these lines follow the bootloader's acknowledge, so a download
// that fails there must end without them. failure_data() takes the last one with mid(2).
QStringList transferStart()
{
    return {"INFO: Erasing Flash was successful", "INFO: Sending firmware binary to sensor",
            "INFO: Start sending file using XMODEM"};
}

// Every line of a download, but those that depend on the line's timing
// (quiet polls, retransmissions for silence, stale bytes).
QStringList successLines(int size, int nakBlock, int nakCount)
{
    QStringList lines = head(size) + transferStart();
    // Rounds up to whole blocks: 2049 bytes give 3072 / 1024 = 3.
    const int blocks = (size + 1023) / 1024;
    for (int block = 1; block <= blocks; ++block) {
        // Blocks count from 1, so a nakBlock of 0 matches none. Each NAK adds two lines ahead of
        // the block's progress line, and the logged number wraps like the one sent: block 256 is
        // packet 0.
        for (int i = 0; block == nakBlock && i < nakCount; ++i)
            lines << "INFO: SBL send NAK" << QString("INFO: retransmit (NAK) packet # %1").arg(block % 256);
        // The last block counts image bytes without the padding, so progress ends at exactly 100.
        lines << progressLine(qMin(block * 1024, size), size);
    }
    // One arg() call fills both %1 markers with the size.
    lines << QString("INFO: File transfer finished with %1 of %1 bytes send").arg(size)
          << "INFO: Binary download successful" << "INFO: Firmware download and application start was successful";
    return lines;
}

// Retransmissions caused by a NAK stay in the list, because the faults fix their number. Tests
// that need the silent ones look at the unfiltered lines.
QStringList timingFree(const QStringList &lines)
{
    return withoutLines(withoutLines(withoutLines(lines, "INFO: No answer from SBL"),
                                     "INFO: retransmit (no answer)"),
                        "INFO: discarded bytes");
}

struct Download {
    // No row expects -1, so a result that was never set cannot pass for a real one.
    int result = -1;
    QStringList lines;  // both streams; standard output's alone when split
    QStringList errors; // standard error's, when split
};

// Runs the whole update from a file on disk. The directory is a local, so the file exists during
// the call and is removed on return. The capture is stopped before any comparison is made.
Download runDownload(const QByteArray &file, bool splitStreams = false)
{
    QTemporaryDir dir;
    const QByteArray path = writeFile(dir, "firmware.bin", file).toLocal8Bit();
    StdStreamCapture capture(splitStreams);
    Download download;
    download.result = ORQ7318_update_firmware(path.constData());
    download.lines = downloadLines(capture.stop());
    download.errors = downloadLines(capture.errorLines());
    return download;
}

} // namespace

class TestFirmwareDownload : public QObject {
    Q_OBJECT

private slots:
    // A hundredth of the real waits for the whole class. FirmwareTestSensor copies orqTimeScale()
    // into the emulator's options when it is built, so the scale has to be set before the first
    // sensor exists.
    void initTestCase() { m_scale.emplace(0.01); }
    void cleanupTestCase() { m_scale.reset(); }

    void detection_data();
    void detection();
    void version_data();
    void version();
    void download_data();
    void download();
    void failure_data();
    void failure();
    void streams_data();
    void streams();
    void bootloaderNeverStarts();
    void silenceEndsTheBlock();

private:
    // Optional, so that the scale takes effect in initTestCase() and ends in cleanupTestCase(),
    // not with the lifetime of the test object.
    std::optional<ScopedTimeScale> m_scale;
};

// The banner travels as an int and is cast back to BootBanner in the test, so the enum needs no
// metatype. The last two rows do send something, but it must not count as a bootloader.
void TestFirmwareDownload::detection_data()
{
    QTest::addColumn<int>("banner");
    QTest::addColumn<bool>("found");
    QTest::newRow("XWR6843 Bootloader") << int(BootBanner::Xwr6843) << true;
    QTest::newRow("tRUV-9174 Bootloader") << int(BootBanner::Truv9174) << true;
    QTest::newRow("XWR_SBL_UART") << int(BootBanner::XwrSblUart) << true;
    QTest::newRow("XWRL_SBL_UART") << int(BootBanner::XwrlSblUart) << true;
    QTest::newRow("only the word Bootloader") << int(BootBanner::WordOnly) << false;
    QTest::newRow("NUL before the banner") << int(BootBanner::NulBefore) << false;
}

void TestFirmwareDownload::detection()
{
    QFETCH(int, banner);
    QFETCH(bool, found);
    BootloaderSettings settings;
    settings.banner = BootBanner(banner);
    FirmwareTestSensor sensor(settings, true, true);
    QVERIFY(sensor.ready());
    bool flag = !found; // so that a flag left alone shows
    // Finding no bootloader is not an error: the call returns ORQ7318_OK in every row, and the
    // flag alone tells the cases apart.
    QCOMPARE(sblDetect(&flag), ORQ7318_OK);
    QCOMPARE(flag, found);
}

// An answer that cannot be read must give 1032, whether it is cut short or begins with a NUL.
void TestFirmwareDownload::version_data()
{
    QTest::addColumn<int>("banner");
    QTest::addColumn<bool>("truncated");
    QTest::addColumn<int>("result");
    QTest::newRow("full answer") << int(BootBanner::Truv9174) << false << 0;
    QTest::newRow("truncated answer") << int(BootBanner::Xwr6843) << true << 1032;
    QTest::newRow("NUL before the banner") << int(BootBanner::NulBefore) << false << 1032;
}

void TestFirmwareDownload::version()
{
    QFETCH(int, banner);
    BootloaderSettings settings;
    settings.banner = BootBanner(banner);
    QFETCH(bool, truncated);
    settings.faults.truncatedVersion = truncated;
    FirmwareTestSensor sensor(settings, true, true);
    QVERIFY(sensor.ready());
    uint16_kt major = 0, minorDigits = 0, minor = 0, value1 = 0, value2 = 0;
    QTEST(int(sblGetVersion(&major, &minorDigits, &minor, &value1, &value2)), "result");
    // The tag is compared with a QByteArray so that the text counts and not the pointer. The
    // outputs are checked for the complete answer alone; major 1, minor 5 and 3 digits are the
    // v1.005 of head().
    if (QTest::currentDataTag() == QByteArray("full answer")) {
        QCOMPARE(int(major), 1);
        QCOMPARE(int(minor), 5);
        QCOMPARE(int(minorDigits), 3);
        QCOMPARE(int(value1), 0x1A2B);
        QCOMPARE(int(value2), 0x3C4D);
    }
}

// Every row must end in success with the same sequence of lines. The sizes cover a last block with
// one byte (2049), partly filled ones (5000 leaves 904 bytes) and an exact fit without padding
// (4096).
void TestFirmwareDownload::download_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("banner");
    QTest::addColumn<bool>("startInBootloader");
    QTest::addColumn<BootloaderFaults>("faults");
    QTest::addColumn<bool>("decimalComma"); // the process's C locale

    BootloaderFaults none;
    QTest::newRow("three blocks") << 2049 << int(BootBanner::Xwr6843) << true << none << false;
    QTest::newRow("three blocks, decimal comma") << 2049 << int(BootBanner::Xwr6843) << true << none << true;
    // The sensor starts in its application, so the download itself has to bring up the bootloader.
    // It logs no extra line for that.
    QTest::newRow("from the application") << 5000 << int(BootBanner::Truv9174) << false << none << false;
    BootloaderFaults split;
    split.splitAnswers = true;
    QTest::newRow("answers split over polls") << 3000 << int(BootBanner::XwrSblUart) << true << split << false;
    // Three NAKs stay below the ten retransmissions a block is allowed, so the transfer recovers.
    BootloaderFaults nak;
    nak.nakBlock = 2;
    nak.nakCount = 3;
    QTest::newRow("NAKs") << 4096 << int(BootBanner::XwrlSblUart) << true << nak << false;
    // The acknowledge of block 2 comes after the sender has already repeated the block; the repeat
    // must not end up twice in the received image.
    BootloaderFaults late;
    late.lateAckBlock = 2;
    QTest::newRow("late ACK forces a repeat") << 4000 << int(BootBanner::Xwr6843) << true << late << false;
    // 512 KiB: block numbers wrap twice, and many progress values are exact halves.
    QTest::newRow("block numbers wrap") << 512 * 1024 << int(BootBanner::Xwr6843) << true << none << false;
}

void TestFirmwareDownload::download()
{
    QFETCH(int, size);
    QFETCH(int, banner);
    QFETCH(bool, startInBootloader);
    QFETCH(BootloaderFaults, faults);
    QFETCH(bool, decimalComma);
    // Declared at function scope so that the locale lasts through the download and the
    // comparisons, and created just for the row that asks for it.
    std::unique_ptr<CommaLocale> comma;
    if (decimalComma) {
        comma = std::make_unique<CommaLocale>();
        if (!comma->active())
            QSKIP("no locale with a decimal comma could be made", ); // Qt 5 takes a second, unused argument
    }
    BootloaderSettings settings;
    settings.banner = BootBanner(banner);
    settings.faults = faults;
    FirmwareTestSensor sensor(settings, true, startInBootloader);
    QVERIFY(sensor.ready());

    const QByteArray file = firmwareImage(size);
    const Download download = runDownload(file);
    QCOMPARE(download.result, 0);
    // The expected lines are built from the same fault settings the emulator got, so NAKs are
    // matched by block and count.
    QCOMPARE(timingFree(download.lines), successLines(size, faults.nakBlock, faults.nakCount));
    // Literal values, independent of progressLine(): 1024, 2048 and then all of the 2049 bytes.
    if (size == 2049) {
        QVERIFY(download.lines.contains("INFO: transfer progress: 49.975598 %)"));
        QVERIFY(download.lines.contains("INFO: transfer progress: 99.951196 %)"));
        QVERIFY(download.lines.contains("INFO: transfer progress: 100.000000 %)"));
    }
    // timingFree() drops this line, so the unfiltered list has to show that the silence really
    // forced a repeat.
    if (faults.lateAckBlock)
        QVERIFY(download.lines.contains(QString("INFO: retransmit (no answer) packet # %1").arg(faults.lateAckBlock)));

    const BootloaderReport report = sensor.device->report();
    QVERIFY(report.loadCompleted);
    // The receiver stores whole blocks: 2049 bytes arrive as 3072, the last 1023 of them zeros.
    const int blocks = (size + 1023) / 1024;
    QCOMPARE(report.image.size(), blocks * 1024);
    QCOMPARE(report.image.left(size), file);
    QCOMPARE(report.image.mid(size), QByteArray(blocks * 1024 - size, '\0'));

    // "start" returns to the application, which reports the loaded firmware.
    QCOMPARE(sblSendCommand(SBL_CMD_START), ORQ7318_OK);
    // The mode changes some time after the command is sent, so this waits for it. The
    // identification is asked for after that, when the application is there to answer.
    QTRY_COMPARE(sensor.emulator.mode(), EmulatorModeKind::Application);
    ORQ7318_Identification_kt identification{};
    QCOMPARE(ORQ7318_get_identification(&identification), ORQ7318_OK);
    QCOMPARE(identification.firmwareVersion.ui16_major, settings.loadedFirmware.ui16_major);
    QCOMPARE(identification.firmwareVersion.ui16_minor, settings.loadedFirmware.ui16_minor);
}

// Each row sets one fault and gives the code and last lines it must lead to. The EOT count tells
// how far the transfer came: 0 when it broke off before the end of the data, 1 when the failure
// came after it.
void TestFirmwareDownload::failure_data()
{
    QTest::addColumn<BootloaderFaults>("faults");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("tail"); // the last lines, in order
    QTest::addColumn<int>("eots");         // EOTs the bootloader saw, -1 unchecked

    // Must equal the image size used in failure(), because the progress lines in the tails are
    // computed from it.
    const int size = 5000;
    BootloaderFaults f;
    f.updateAck = BootAnswer::Missing;
    QTest::newRow("no update acknowledge")
        << f << 1025
        << QStringList(head(size).mid(6) << "ERROR: Starting firmware update failed (no acknowledge from SBL) ")
        << 0;
    // f is reset before each further row; otherwise the faults would add up. The row keeps its own
    // copy.
    f = BootloaderFaults();
    f.updateAck = BootAnswer::Error;
    QTest::newRow("error instead of the acknowledge")
        << f << 1025 << QStringList{"ERROR: Starting firmware update failed (no acknowledge from SBL) "} << 0;
    f = BootloaderFaults();
    f.transferStart = BootAnswer::Missing;
    QTest::newRow("no transfer announcement")
        << f << 1026
        << QStringList{"INFO: Erasing Flash (this can take a few seconds)",
                       "ERROR: Starting firmware download failed (Starting file transfer not received from SBL) "}
        << 0;
    // All data and the EOT got through here, so the download counts as successful and just the
    // application start fails.
    f = BootloaderFaults();
    f.loadComplete = BootAnswer::Missing;
    QTest::newRow("no completion text")
        << f << 1027
        << QStringList{"INFO: Binary download successful", "Firmware download and application start failed"} << 1;
    f = BootloaderFaults();
    f.loadComplete = BootAnswer::Error;
    QTest::newRow("error instead of completion")
        << f << 1027 << QStringList{"Firmware download and application start failed"} << 1;
    // Block 1 is acknowledged, which leaves one progress line of 1024 bytes; the CAN on block 2
    // then ends the transfer at once.
    f = BootloaderFaults();
    f.cancelBlock = 2;
    QTest::newRow("CAN") << f << 1034
                         << QStringList{progressLine(1024, size), "ERROR: XMODEM transfer canceled by SBL"} << 0;
    f = BootloaderFaults();
    f.nakBlock = 1;
    f.nakCount = 1000;
    // Ten NAKs are each answered by a retransmission and the eleventh ends the block, which makes
    // eleven NAK lines but ten repeats. The count of 1000 merely keeps the NAKs coming past that
    // limit.
    QStringList naks = transferStart().mid(2);
    for (int i = 0; i < 10; ++i)
        naks << "INFO: SBL send NAK" << "INFO: retransmit (NAK) packet # 1";
    naks << "INFO: SBL send NAK";
    QTest::newRow("endless NAKs") << f << 1035 << naks << 0;
    f = BootloaderFaults();
    f.nakEotCount = 1000;
    // The data is complete, so progress stands at 100. An EOT is sent ten times in all, and its
    // repeats are not logged, so the tenth NAK is the last line.
    QStringList eotNaks{progressLine(size, size)};
    for (int i = 0; i < 10; ++i)
        eotNaks << "INFO: SBL send NAK";
    QTest::newRow("EOT NAKed for ever") << f << 1035 << eotNaks << 10;
}

void TestFirmwareDownload::failure()
{
    QFETCH(BootloaderFaults, faults);
    QFETCH(QStringList, tail);
    QFETCH(int, eots);
    BootloaderSettings settings;
    settings.faults = faults;
    FirmwareTestSensor sensor(settings, true, true);
    QVERIFY(sensor.ready());

    const Download download = runDownload(firmwareImage(5000));
    QTEST(download.result, "result");
    const QStringList lines = timingFree(download.lines);
    // Keeps the start position for mid() below from going negative.
    QVERIFY2(lines.size() >= tail.size(), qPrintable(lines.join('\n')));
    // Just the end of the output is compared, so a tail may begin at whichever line matters for
    // its row.
    QCOMPARE(lines.mid(lines.size() - tail.size()), tail);
    if (eots >= 0)
        QTRY_COMPARE(sensor.device->report().eots, eots);
}

// The first two rows fail in the file check, the others in the exchange with the bootloader.
// Errors must reach standard error in both phases.
void TestFirmwareDownload::streams_data()
{
    QTest::addColumn<BootloaderFaults>("faults");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("errors"); // standard error's lines, in order

    // arg() returns a new string, so the template can be used for several codes.
    const QString failedRead = "ERROR: Reading firmware binary failed with error: %1";
    QTest::newRow("too long") << BootloaderFaults() << firmwareImage(925697) << 1030
                              << QStringList{"ERROR: Only binary files up to 925696 bytes allowed",
                                             failedRead.arg(1030)};
    QTest::newRow("wrong trailer") << BootloaderFaults() << firmwareImage(100, false) << 1031
                                   << QStringList{"ERROR: firmware binary failed CRC32 check", failedRead.arg(1031)};
    BootloaderFaults f;
    f.updateAck = BootAnswer::Missing;
    QTest::newRow("no update acknowledge")
        << f << firmwareImage(3000) << 1025
        << QStringList{"ERROR: Starting firmware update failed (no acknowledge from SBL) "};
    f = BootloaderFaults();
    f.cancelBlock = 1;
    QTest::newRow("CAN") << f << firmwareImage(3000) << 1034 << QStringList{"ERROR: XMODEM transfer canceled by SBL"};
    // The one line of a failure that goes to standard output.
    f = BootloaderFaults();
    f.loadComplete = BootAnswer::Missing;
    QTest::newRow("no completion text") << f << firmwareImage(3000) << 1027 << QStringList();
}

void TestFirmwareDownload::streams()
{
    QFETCH(BootloaderFaults, faults);
    QFETCH(QByteArray, file);
    BootloaderSettings settings;
    settings.faults = faults;
    FirmwareTestSensor sensor(settings, true, true);
    QVERIFY(sensor.ready());

    const Download download = runDownload(file, true);
    QTEST(download.result, "result");
    QTEST(download.errors, "errors");
    // Without this, an empty capture would pass the loop below unnoticed.
    QVERIFY(!download.lines.isEmpty());
    for (const QString &line : download.lines)
        QVERIFY2(line.startsWith("INFO: ") || line == "Firmware download and application start failed",
                 qPrintable(line));
    // Compares two booleans, so the line must appear with 1027 and must be absent with any other
    // result.
    QCOMPARE(download.lines.contains("Firmware download and application start failed"), download.result == 1027);
}

// The sensor stays in its application, so each attempt to reach the bootloader fails. The first
// try and four logged retries are made before the download gives up with 282.
void TestFirmwareDownload::bootloaderNeverStarts()
{
    // The start command is acknowledged, but there is no bootloader to start.
    FirmwareTestSensor sensor(BootloaderSettings(), false, false);
    QVERIFY(sensor.ready());
    const Download download = runDownload(firmwareImage(2000));
    QCOMPARE(download.result, 282);
    QStringList expected = head(2000).mid(0, 4);
    for (int attempt = 1; attempt <= 4; ++attempt)
        expected << QString("INFO: Retry starting firmware update: %1").arg(attempt);
    expected << "ERROR: Starting communication with SBL failed";
    // Compared without timingFree(), so no line about discarded bytes or quiet polls may appear
    // either.
    QCOMPARE(download.lines, expected);
}

void TestFirmwareDownload::silenceEndsTheBlock()
{
    BootloaderSettings settings;
    // Two of the five blocks go through before the receiver falls silent.
    settings.faults.stallBlock = 3;
    FirmwareTestSensor sensor(settings, true, true);
    QVERIFY(sensor.ready());
    const Download download = runDownload(firmwareImage(5000));
    // The same code as for endless NAKs; the lines tell the two apart.
    QCOMPARE(download.result, 1035);

    // Each retransmission clears the quiet-poll count: four empty polls
    // after each of the three, and the fourth after the third ends it.
    const QStringList lines = download.lines;
    // The quiet polls before the first retransmission depend on timing, so the comparison starts
    // here. From this point it runs to the end of the output: three times one retransmission and
    // four empty polls, 15 lines.
    const int first = lines.indexOf("INFO: retransmit (no answer) packet # 3");
    QVERIFY(first > 0);
    QStringList expected;
    for (int i = 0; i < 3; ++i) {
        expected << "INFO: retransmit (no answer) packet # 3";
        for (int quiet = 0; quiet < 4; ++quiet)
            expected << "INFO: No answer from SBL";
    }
    QCOMPARE(lines.mid(first), expected);
    // Just blocks 1 and 2 were stored; none of the repeats of block 3 was taken.
    QCOMPARE(sensor.device->report().image.size(), 2 * 1024);
}

ORQ_REGISTER_TEST(TestFirmwareDownload)
#include "test_firmwaredownload.moc"
