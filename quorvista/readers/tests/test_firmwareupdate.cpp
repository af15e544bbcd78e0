// The firmware worker and window against the emulated sensor's bootloader,
// through the real library and QSerialPort, at a small time scale.
#include "bootloaderdevice.h"
#include "dialogseam.h"
#include "firmwarelog.h"
#include "firmwaretestsupport.h"
#include "firmwareupdate.h"
#include "firmwareupdatethread.h"
#include "orq7318.h"
#include "orqsleep.h"
#include "sensoremulator.h"
#include "serialport.h"
#include "testregistry.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The tests spell this port as COM23, so both have to change together.
const int kPort = 23;

// The emulated sensor as COM23 in a port directory of its own, and a temp
// directory of its own for the log.
class Bench {
public:
    Bench()
        : m_savedPortDir(qgetenv("ORQ_COMPORT_DIR"))
        , m_savedTmp(qgetenv("TMPDIR"))
    {
        // The directories are members, created before this body runs, so they lie under the former
        // TMPDIR. A path worked out from TMPDIR after this, such as the log's default path, falls
        // into tempDir.
        qputenv("ORQ_COMPORT_DIR", portDir.path().toLocal8Bit());
        qputenv("TMPDIR", tempDir.path().toLocal8Bit());
        device->setScene(&emulator.scene());
        emulator.setBootloaderFactory(device->modeFactory());
    }
    // Stops the emulator while its port directory still exists. The temporary directories are
    // deleted after this body, when the members are destroyed.
    ~Bench()
    {
        emulator.stop();
        qputenv("ORQ_COMPORT_DIR", m_savedPortDir);
        qputenv("TMPDIR", m_savedTmp);
    }
    bool start()
    {
        SensorEmulator::Options options;
        options.portDir = portDir.path();
        options.port = kPort;
        // The emulator gets the scale the worker runs at, so that device delays and worker
        // timeouts shrink together. initTestCase has to set it before a bench starts.
        options.timeScale = orqTimeScale();
        return emulator.start(options);
    }
    // Firmware files have a directory apart from the port and the log, which lets a test compare
    // it with the directory the window stores.
    QString writeFirmware(const QByteArray &content, const QString &name = QStringLiteral("firmware.bin"))
    {
        const QString path = files.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
        return path;
    }

    QTemporaryDir portDir;
    QTemporaryDir tempDir;
    QTemporaryDir files;
    std::shared_ptr<BootloaderDevice> device = BootloaderDevice::create();
    SensorEmulator emulator;

private:
    QByteArray m_savedPortDir;
    QByteArray m_savedTmp;
};

// If finished is false the worker sent no result in time, and the other fields still hold their
// defaults.
struct Outcome {
    bool finished = false;
    bool success = false;
    QString message;
    QString logPath;
    QString log;
};

// Runs one download on the calling thread, inside the event loop of spy.wait, and collects the
// result and the log text.
Outcome runWorker(const QString &portName, const QString &firmware)
{
    Outcome outcome;
    firmwareUpdateThread worker(portName, firmware);
    QSignalSpy spy(&worker, SIGNAL(signalFirmwareUpdateSuccess(bool,QString)));
    // Queued, so the slot starts once wait is running. A direct call could send the signal before
    // that, and wait would then sit out its 60 seconds for a second one.
    QMetaObject::invokeMethod(&worker, "slotExecuteFirmwareUpdate", Qt::QueuedConnection);
    outcome.finished = spy.wait(60000);
    if (!outcome.finished)
        return outcome;
    outcome.success = spy.at(0).at(0).toBool();
    outcome.message = spy.at(0).at(1).toString();
    outcome.logPath = worker.logFilePath();
    QFile log(outcome.logPath);
    // The path is empty when the worker gave up before it opened a log.
    if (!outcome.logPath.isEmpty() && log.open(QIODevice::ReadOnly))
        outcome.log = QString::fromLocal8Bit(log.readAll());
    return outcome;
}

} // namespace

class TestFirmwareUpdate : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_savedScale = orqTimeScale();
        // At 0.01 a wait of 30000 ms takes 300 ms. cleanupTestCase puts the former scale back, so
        // tests that run later in the same process are not sped up.
        orqSetTimeScale(0.01);
    }
    void cleanupTestCase() { orqSetTimeScale(m_savedScale); }

    void workerMessages_data();
    void workerMessages();
    void checksumFailureKeepsItsLog();
    void streamsWorkAfterwardsAndTwice();
    void plantedLinkIsNotFollowed();
    void portHeldByAnotherOwner();
    void startDirectory_data();
    void startDirectory();
    void windowFlashesAndReports();
    void windowFailureBoxAndBusyWindow();
    void clampedOption_data();
    void clampedOption();
    void logShowsItsTail_data();
    void logShowsItsTail();

private:
    double m_savedScale = 1.0;
};

// Four names fail as names. COM9 is well formed, but the bench offers COM23 alone, so it fails on
// opening. In these five rows no log may appear.
void TestFirmwareUpdate::workerMessages_data()
{
    QTest::addColumn<QString>("portName");
    QTest::addColumn<bool>("emulated");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("logCreated");
    QTest::newRow("no COM") << "ttyUSB0" << true << false << "no valid serial port" << false;
    QTest::newRow("no number") << "COM" << true << false << "no valid serial port" << false;
    QTest::newRow("COM300") << "COM300" << true << false << "no valid serial port" << false;
    QTest::newRow("COM0") << "COM0" << true << false << "no valid serial port" << false;
    QTest::newRow("port does not open") << "COM9" << true << false << "can not open serialport" << false;
    QTest::newRow("success") << "COM23" << true << true << "firmware successfully flashed" << true;
}

void TestFirmwareUpdate::workerMessages()
{
    QFETCH(QString, portName);
    QFETCH(bool, emulated);
    Bench bench;
    QVERIFY(!emulated || bench.start());
    const QByteArray image = firmwareImage(3000);
    const Outcome outcome = runWorker(portName, bench.writeFirmware(image));
    QVERIFY(outcome.finished);
    QTEST(outcome.success, "success");
    QTEST(outcome.message, "message");
    QFETCH(bool, logCreated);
    QCOMPARE(!outcome.logPath.isEmpty() && QFile::exists(outcome.logPath), logCreated);
    // The default path lies in the bench's own temp directory, so a log from an earlier test can't
    // affect this check.
    QCOMPARE(QFile::exists(firmwareLog::defaultPath()), logCreated);
    if (outcome.success) {
        QVERIFY(bench.device->report().loadCompleted);
        // XMODEM sends whole blocks of 128 or 1024 bytes, and 3000 is a multiple of neither, so
        // the received image can carry padding behind the file's bytes.
        QCOMPARE(bench.device->report().image.left(image.size()), image);
        const QStringList lines = outcome.log.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.first(), QString("INFO: Checking firmware binary"));
        QCOMPARE(lines.last(), QString("INFO: Firmware download and application start was successful"));
        // The flash has to be erased before the first block goes out, and the order of the log
        // lines shows it.
        QVERIFY(lines.indexOf("INFO: Start sending file using XMODEM") > lines.indexOf("INFO: Erasing Flash was successful"));
    }
    // Whatever the result, the worker must give the port back, or the next claim would fail.
    QCOMPARE(serialPortOwner(), static_cast<const void *>(nullptr));
}

// The false argument yields an image that fails the CRC32 check. The worker finds this before
// sending, so the device gets no block. The user sees a general message, and the cause stays in
// the log.
void TestFirmwareUpdate::checksumFailureKeepsItsLog()
{
    Bench bench;
    QVERIFY(bench.start());
    const Outcome outcome = runWorker("COM23", bench.writeFirmware(firmwareImage(2048, false)));
    QVERIFY(outcome.finished);
    QCOMPARE(outcome.success, false);
    QCOMPARE(outcome.message, QString("firmware update error"));
    const QStringList lines = outcome.log.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines, QStringList({"INFO: Checking firmware binary", "ERROR: firmware binary failed CRC32 check",
                                 "ERROR: Reading firmware binary failed with error: 1031"}));
    QCOMPARE(bench.device->report().blockTransmissions, 0);
}

void TestFirmwareUpdate::streamsWorkAfterwardsAndTwice()
{
    Bench bench;
    QVERIFY(bench.start());
    // Standard error on a pipe, as a terminal or a log collector would see it.
    int pipeFds[2];
    QCOMPARE(::pipe(pipeFds), 0);
    // Keeps the real standard error reachable while the pipe takes its place.
    const int savedErr = ::dup(STDERR_FILENO);
    ::dup2(pipeFds[1], STDERR_FILENO);

    const QString firmware = bench.writeFirmware(firmwareImage(1500));
    const Outcome first = runWorker("COM23", firmware);
    const Outcome second = runWorker("COM23", firmware);
    // This line reaches the pipe only if two downloads have left stderr open and pointing where it
    // did before.
    std::fputs("still here\n", stderr);
    std::fflush(stderr);

    ::dup2(savedErr, STDERR_FILENO);
    ::close(savedErr);
    ::close(pipeFds[1]);
    ::fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
    QByteArray seen;
    char chunk[4096];
    // Once the write ends are closed, read returns 0 when the pipe is drained. If one were still
    // open elsewhere, O_NONBLOCK makes read return -1 instead of waiting, which ends the loop as
    // well.
    for (ssize_t n; (n = ::read(pipeFds[0], chunk, sizeof chunk)) > 0;)
        seen.append(chunk, int(n));
    ::close(pipeFds[0]);

    // The checks wait until stderr is restored, because a failing QVERIFY returns at once and
    // would leave it on the pipe.
    QVERIFY(first.success);
    QVERIFY(second.success);
    QVERIFY(second.log.startsWith("INFO: Checking firmware binary"));
    QCOMPARE(second.log.count("INFO: Checking firmware binary\n"), 1); // a fresh log per download
    QVERIFY(seen.contains("still here"));
    // The progress lines belong in the log file and must not show up on the program's standard
    // error.
    QVERIFY(!seen.contains("INFO: "));
}

void TestFirmwareUpdate::plantedLinkIsNotFollowed()
{
    Bench bench;
    QVERIFY(bench.start());
    const QString victim = bench.files.filePath("victim.txt");
    {
        QFile file(victim);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("precious");
    }
    // Puts a symbolic link where the log would go. Opening that path for writing in the usual way
    // would follow the link and overwrite the victim.
    QVERIFY(QFile::link(victim, firmwareLog::defaultPath()));
    const Outcome outcome = runWorker("COM23", bench.writeFirmware(firmwareImage(1100)));
    QVERIFY(outcome.success);
    QFile file(victim);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("precious"));
    QVERIFY(!QFileInfo(outcome.logPath).isSymLink());
    QVERIFY(outcome.log.contains("INFO: Binary download successful"));
    // Keeps just the two read bits of the log's permissions, and both must be clear: neither the
    // group nor others may read it.
    QCOMPARE(QFileInfo(outcome.logPath).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
             QFileDevice::Permissions());
}

void TestFirmwareUpdate::portHeldByAnotherOwner()
{
    Bench bench;
    QVERIFY(bench.start());
    int reader = 0;
    // The address of the local variable identifies the owner, so claim and release have to pass
    // the same one.
    QVERIFY(serialPortClaim(&reader));
    const Outcome outcome = runWorker("COM23", bench.writeFirmware(firmwareImage(1100)));
    // Released before the checks, since a failing one returns early and would leave the port
    // claimed for later tests.
    serialPortRelease(&reader);
    QVERIFY(outcome.finished);
    QCOMPARE(outcome.message, QString("can not open serialport"));
    QCOMPARE(bench.device->report().blockTransmissions, 0);
}

void TestFirmwareUpdate::startDirectory_data()
{
    QTest::addColumn<QString>("stored");   // "", "existing", "missing"
    QTest::addColumn<bool>("beside");      // Firmware_Updates beside the program
    QTest::addColumn<QString>("expected"); // "home", "stored", "beside"
    QTest::newRow("nothing stored, no folder") << "" << false << "home";
    QTest::newRow("nothing stored, folder") << "" << true << "beside";
    QTest::newRow("stored, no folder") << "existing" << false << "stored";
    QTest::newRow("stored, folder") << "existing" << true << "beside";
    // A stored directory that no longer exists leads to the home directory even though the folder
    // beside the program is there. With nothing stored, or with a stored directory that exists,
    // that folder wins.
    QTest::newRow("stored dir deleted") << "missing" << true << "home";
}

void TestFirmwareUpdate::startDirectory()
{
    QFETCH(QString, stored);
    QFETCH(bool, beside);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QSettings settings("Korvanex GmbH", QCoreApplication::applicationName());
    settings.remove("FirmwarePath");
    if (stored == "existing")
        settings.setValue("FirmwarePath", dir.path());
    else if (stored == "missing")
        settings.setValue("FirmwarePath", dir.filePath("gone"));
    settings.sync();
    const QString besideDir = QCoreApplication::applicationDirPath() + "/Firmware_Updates";
    if (beside)
        QVERIFY(QDir().mkpath(besideDir));
    const QString start = FirmwareUpdate::startDirectory();
    // Cleaned up before the comparison, because a failing QCOMPARE returns and would leave the
    // folder and the setting to the next row.
    QDir(besideDir).removeRecursively();
    settings.remove("FirmwarePath");
    const QString want = expected == "home" ? QDir::homePath() : expected == "stored" ? dir.path() : besideDir;
    QCOMPARE(start, want);
}

void TestFirmwareUpdate::windowFlashesAndReports()
{
    Bench bench;
    BootloaderSettings slow = bench.device->settings();
    slow.timing.eraseMs = 30000; // 300 ms at the test's scale: time for the log to show
    bench.device->setSettings(slow);
    QVERIFY(bench.start());
    const QString firmware = bench.writeFirmware(firmwareImage(40 * 1024));

    DialogScript script;
    // Answers are queued in the order the window asks: the file dialog first, then the message box
    // at the end.
    script.answerFile(firmware);
    script.answerButton(QMessageBox::Ok);

    FirmwareUpdate window;
    window.setPortName("COM23");
    window.show();
    auto *ui = window.findChild<QPushButton *>("pushbuttonFirmware");
    auto *flash = window.findChild<QPushButton *>("pushButtonFlashFirmware");
    auto *log = window.findChild<QPlainTextEdit *>("plainTextEditStatus");
    auto *name = window.findChild<QLineEdit *>("lineEditFirmware");
    QVERIFY(ui && flash && log && name);
    QVERIFY(!flash->isEnabled());
    QTest::mouseClick(ui, Qt::LeftButton);
    QCOMPARE(name->text(), QString("firmware.bin"));
    QVERIFY(flash->isEnabled());
    // The directory is stored as soon as a file is picked, before anything is flashed.
    QCOMPARE(QSettings("Korvanex GmbH", QCoreApplication::applicationName()).value("FirmwarePath").toString(),
             bench.files.path());

    QTest::mouseClick(flash, Qt::LeftButton);
    // Busy must be set by the time the click returns, or a second click could start another
    // download.
    QVERIFY(window.isBusy());
    QVERIFY(!ui->isEnabled() && !flash->isEnabled());
    // The log has to appear in the window during the download. Without the longer erase it could
    // be over before the text is seen.
    QTRY_VERIFY_WITH_TIMEOUT(log->toPlainText().contains("INFO: Erasing Flash"), 20000);
    window.close(); // refused while busy
    QVERIFY(window.isVisible());
    window.hide(); // so is a hide
    // Hiding an idle window clears its fields, as the end of this test shows. The port name is
    // still there, so the clearing was skipped while busy.
    QCOMPARE(window.portName(), QString("COM23"));
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(!window.isBusy(), 60000);

    const auto asked = script.asked();
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.at(0).caption, QString("choose firmware file"));
    QCOMPARE(asked.at(0).filter, QString("Firmware (*.bin)"));
    QCOMPARE(asked.at(1).text, QString("<b>Firmware Update successful !!! Please restart your sensor!<b>"));
    QVERIFY(asked.at(1).informativeText.isEmpty());
    // Once the box is answered the window closes by itself, which may take another turn of the
    // event loop.
    QTRY_VERIFY(!window.isVisible());
    QVERIFY(window.firmwarePath().isEmpty());
    QVERIFY(window.portName().isEmpty());
    QVERIFY(name->text().isEmpty());
    QVERIFY(log->toPlainText().isEmpty());
    // The window removes the log when it closes. The worker alone leaves it in place, as
    // workerMessages checks.
    QVERIFY(!QFile::exists(firmwareLog::defaultPath()));
    QVERIFY(bench.device->report().loadCompleted);
}

void TestFirmwareUpdate::windowFailureBoxAndBusyWindow()
{
    Bench bench;
    QVERIFY(bench.start());
    const QString firmware = bench.writeFirmware(firmwareImage(2000, false));
    DialogScript script;
    script.answerFile(firmware);
    script.answerButton(QMessageBox::Ok);

    FirmwareUpdate window;
    window.setPortName("COM23");
    window.show();
    // invokeMethod finds the slots by name and, on the same thread, runs them at once. A renamed
    // slot would still compile, but the call would do nothing.
    QMetaObject::invokeMethod(&window, "on_pushbuttonFirmware_clicked");
    QMetaObject::invokeMethod(&window, "on_pushButtonFlashFirmware_clicked");
    QTRY_VERIFY_WITH_TIMEOUT(!window.isBusy(), 30000);
    const auto asked = script.asked();
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.at(1).text, QString("<b>Flashing Sensor Failed  !!!<b>"));
    // The worker's message goes into the box unchanged, below the general text.
    QCOMPARE(asked.at(1).informativeText, QString("firmware update error"));
    QTRY_VERIFY(!window.isVisible());
}

// Values from 2 to 127 are kept. Outside that range the result is 100 and not the nearest limit,
// so 1 and 128 both give 100.
void TestFirmwareUpdate::clampedOption_data()
{
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("stored");
    QTest::newRow("1") << 1 << 100;
    QTest::newRow("2") << 2 << 2;
    QTest::newRow("127") << 127 << 127;
    QTest::newRow("128") << 128 << 100;
}

void TestFirmwareUpdate::clampedOption()
{
    QFETCH(int, given);
    FirmwareUpdate window;
    // The column is an int, and the setter takes 8 bits, so test values have to stay within 0 to
    // 255.
    window.setClampedOption(quint8(given));
    QTEST(int(window.clampedOption()), "stored");
}

void TestFirmwareUpdate::logShowsItsTail_data()
{
    QTest::addColumn<QByteArray>("log");    // empty: no log file
    QTest::addColumn<QString>("shown");
    // The line has 17 bytes. 1048576 / 17 + 1 = 61681 repeats give 1048577 bytes, and right() cuts
    // the one too many, so the text starts with NFO.
    const QByteArray mib = QByteArray("INFO: block 0123\n").repeated(1024 * 1024 / 17 + 1).right(1024 * 1024);
    QTest::newRow("small log whole") << QByteArray("INFO: one\nERROR: two\n") << "INFO: one\nERROR: two\n";
    QTest::newRow("exactly 1 MiB") << mib << QString::fromLatin1(mib);
    // Five bytes over the limit: HEAD and its newline must be missing, and the rest must be shown
    // in full.
    QTest::newRow("only the last MiB") << QByteArray("HEAD\n") + mib << QString::fromLatin1(mib);
    QTest::newRow("no log: text stays") << QByteArray() << "before";
}

void TestFirmwareUpdate::logShowsItsTail()
{
    QFETCH(QByteArray, log);
    QTemporaryDir dir;
    const QString path = dir.filePath("fw.log");
    // For the empty row no file is written, so showLogFile gets a path that doesn't exist and must
    // leave the earlier text alone.
    if (!log.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(log), qint64(log.size()));
    }
    FirmwareUpdate window;
    auto *text = window.findChild<QPlainTextEdit *>(QStringLiteral("plainTextEditStatus"));
    QVERIFY(text);
    text->setPlainText(QStringLiteral("before"));
    window.showLogFile(path);
    QTEST(text->toPlainText(), "shown");
}

ORQ_REGISTER_TEST(TestFirmwareUpdate)
#include "test_firmwareupdate.moc"
