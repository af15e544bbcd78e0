// The Wifi button against the bridge emulator on 127.0.0.1, and recording
// the live frames: connect and disconnect, the failures, the record action
// with the reader's hand-over and the save dialogs, the header in the saved
// file, and a recording that cannot start.
#include "bridgeemulator.h"
#include "bridgesettings.h"
#include "dialogseam.h"
#include "mainwindowhost.h"
#include "qrecorddata.h"
#include "recfileheader.h"
#include "recordingheader.h"
#include "tcpread.h"
#include "testregistry.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// Upper limit in milliseconds for each wait. It has to stay above the roughly 5 s that the silent
// listener case needs to report its failure.
constexpr int kLongMs = 15000;
const QString kConnect = QStringLiteral("Wifi (Raspberry Pi) Connect");
const QString kDisconnect = QStringLiteral("Wifi (Raspberry Pi) Disconnect");
// The bridge emulator's scheme as the header's word 1 carries it.
const quint32 kSchemeInHeader = 3;

// How many connections a signal of any object has.
struct SignalPeek : QObject {
    // QObject::receivers() is protected. Named through this derived class it is accessible, and
    // the resulting pointer is a member pointer of QObject itself, so it can be called on an
    // object of any other class. The signal is given in the SIGNAL() form.
    static int count(const QObject &object, const char *signal)
    {
        using Receivers = int (QObject::*)(const char *) const;
        const Receivers receiversOf = &SignalPeek::receivers;
        return (object.*receiversOf)(signal);
    }
};

// Stores the address where the main window looks it up. The local QSettings writes its changes out
// when it is destroyed, so call this before the connect click that should use it.
void setBridge(const QString &address, quint16 port)
{
    QSettings settings(QStringLiteral("Korvanex"), QStringLiteral("ORQ_Quorvista"));
    settings.setValue(QLatin1String(bridgesettings::kAddressKey), address);
    settings.setValue(QLatin1String(bridgesettings::kPortKey), port);
}

// A file that cannot be opened gives an empty array, the same as an empty file; callers check the
// size before they rely on the contents.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each test gets its own emulator, settings and temporary directory from init(), and most begin
// with connectBridge(). Recordings go wherever TMPDIR points, which lets the tests see what is
// left behind there.
class TestBridgeRecording : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void connectsAndDisconnects();
    void failedConnection_data();
    void failedConnection();
    void recordStopThreeTimes();
    void disconnectRefusedWhileRecording();
    void recordingThatCannotStart();
    void closingWhileRecordingAsksEverything();

private:
    // WaitCursorLeft is kept apart from the connection's result, so that a window which reports
    // but leaves the wait cursor on fails with a value of its own. NoReport covers both a missing
    // reader and a wait that ran out.
    enum class Outcome { Connected, Failed, WaitCursorLeft, NoReport };
    // Clicks Connect and waits for the report's outcome.
    Outcome connectBridge(MainWindowHost &w);
    QString tempPath(const QString &name) const { return tmp->filePath(name); }

    std::unique_ptr<BridgeEmulator> emu;
    std::unique_ptr<QTemporaryDir> tmp;
    QByteArray savedTmpDir;
};

void TestBridgeRecording::init()
{
    emu = std::make_unique<BridgeEmulator>();
    QVERIFY(emu->listen());
    // Must agree with kSchemeInHeader, which recordStopThreeTimes() expects to find in the saved
    // header.
    emu->state().setModulationScheme(3);
    tmp = std::make_unique<QTemporaryDir>();
    // Kept for cleanup(), because recordingThatCannotStart() changes the variable once more.
    savedTmpDir = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(tmp->path()));
    // Comes after listen(), as the port is known from then on.
    setBridge(QStringLiteral("127.0.0.1"), emu->port());
}

void TestBridgeRecording::cleanup()
{
    // Override cursors are stacked and each restore takes off one, so a test that failed in the
    // middle of connecting cannot pass its wait cursor on to the next.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    QSettings(QStringLiteral("Korvanex"), QStringLiteral("ORQ_Quorvista")).clear();
    qputenv("TMPDIR", savedTmpDir);
    emu.reset();
    // Deletes the directory with whatever the test saved in it, once TMPDIR no longer points
    // there.
    tmp.reset();
}

// Clicks the button, then waits for the reader's report with the event loop running. The result is
// judged in a fixed order: no report, wait cursor still on, then the error code.
TestBridgeRecording::Outcome TestBridgeRecording::connectBridge(MainWindowHost &w)
{
    w.ui()->pushButtonWifiConnect->click();
    // The click makes the reader at once, so it can be fetched here. This has to happen before the
    // wait, since a failed connection removes the reader again.
    tcpread *reader = MainWindowTestAccess::tcpReader(*w);
    if (!reader)
        return Outcome::NoReport;
    // Queued after the window's own connection, so the window has handled
    // the report when this one arrives.
    int code = -1;
    connect(reader, &tcpread::signalReportConnection, this,
            [&code](ORQ7318_Identification_kt, ORQ7318_Result_kt errorcode) { code = errorcode; });
    // The code starts at -1 for no report so far; any value from 0 up ends the wait.
    if (!QTest::qWaitFor([&] { return code >= 0; }, kLongMs))
        return Outcome::NoReport;
    // Lets events that the report has posted run before the cursor is looked at.
    QCoreApplication::processEvents();
    if (QApplication::overrideCursor())
        return Outcome::WaitCursorLeft;
    return code == ORQ7318_OK ? Outcome::Connected : Outcome::Failed;
}

// Connects and disconnects twice with one window. The second round shows that the first left no
// connection behind: a leftover would raise the receiver counts from 1 to 2.
void TestBridgeRecording::connectsAndDisconnects()
{
    MainWindowHost w;
    Ui::MainWindow *ui = w.ui();
    DialogScript script;
    for (int round = 0; round < 2; ++round) {
        // Both buttons wait for the report, under the wait cursor.
        connect(ui->pushButtonWifiConnect, &QPushButton::clicked, this, [ui] {
            // Connected after the window's own handler and so called after it, within the same
            // click. A check that fails here leaves the lambda, not the test, but still marks the
            // test as failed.
            QVERIFY(!ui->pushButtonWifiConnect->isEnabled());
            QVERIFY(!ui->pushButtonSearchAndConnect->isEnabled());
            QVERIFY(QApplication::overrideCursor());
        });
        const Outcome outcome = connectBridge(w);
        // Must go before the next click: that one disconnects and leaves both buttons enabled, so
        // the checks in the lambda would fail.
        ui->pushButtonWifiConnect->disconnect(this);
        QCOMPARE(int(outcome), int(Outcome::Connected));
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(MainWindowTestAccess::labelConnection(*w)->text(), QStringLiteral("Connected to Port: ETH"));
        QVERIFY(ui->pushButtonWifiConnect->isEnabled());
        // While the bridge is connected the serial button stays locked; the disconnect below frees
        // it.
        QVERIFY(!ui->pushButtonSearchAndConnect->isEnabled());
        QVERIFY(ui->actionRecord->isEnabled());

        // One reader, connected once: a new connection replaced the old one.
        tcpread *reader = MainWindowTestAccess::tcpReader(*w);
        QVERIFY(reader);
        QCOMPARE(reader->bridgePort(), emu->port());
        QCOMPARE(MainWindowTestAccess::receivers(*w, SIGNAL(signalInitTcp(QString))), 1);
        QCOMPARE(MainWindowTestAccess::receivers(*w, SIGNAL(signalCloseTcp())), 1);
        QCOMPARE(MainWindowTestAccess::receivers(
                     *w, SIGNAL(signalSendSettingsToSensor(ORQ7318_ModulationScheme_kt,
                                                           ORQ7318_PointCloudFilterParm_kt, ORQ7318_Baudrate_kt))),
                 1);
        // Two receivers are expected for the point cloud, unlike the single one for each of the
        // signals that follow.
        QCOMPARE(SignalPeek::count(*reader, SIGNAL(signalPlotPointCloud(ORQ7318_PointCloud_kt,
                                                                            ORQ7318_RangeProfile_kt))),
                 2);
        for (const char *signal : {SIGNAL(signalWriteStatusbar(QString)),
                                   SIGNAL(signalWriteElapsedTimePointCloud(uint32_t)),
                                   SIGNAL(signalReportSendSettings(ORQ7318_Result_kt))})
            QCOMPARE(SignalPeek::count(*reader, signal), 1);
        QCOMPARE(MainWindowTestAccess::receivers(*w, SIGNAL(signalShowTargets(bool))), 0);

        // The same button now disconnects. This takes effect within the click, so the checks below
        // need no wait.
        ui->pushButtonWifiConnect->click();
        QCOMPARE(MainWindowTestAccess::tcpReader(*w), static_cast<tcpread *>(nullptr));
        QCOMPARE(ui->pushButtonWifiConnect->text(), kConnect);
        QVERIFY(ui->pushButtonWifiConnect->isEnabled());
        QVERIFY(ui->pushButtonSearchAndConnect->isEnabled());
        QVERIFY(!ui->actionRecord->isEnabled());
        QVERIFY(!ui->tabWidgetParameter->isEnabled());
        QVERIFY(!ui->pushButtonSendParameter->isEnabled());
        QCOMPARE(MainWindowTestAccess::labelConnection(*w)->text(), QStringLiteral("Disconnected"));
        // The labels fall back to their placeholders, so a recording header can be rebuilt from
        // them only while the sensor is connected.
        QCOMPARE(QStringList({ui->labelSensorFWVersionInformation->text(),
                              ui->labelSensorSerialNumberInformation->text(),
                              ui->labelSensorBootloaderVersionInformation->text(),
                              ui->labelSensorVersionInformation->text()}),
                 QStringList({"0.0.0", "0.0.0", "0.0.0", "0000"}));
        QCOMPARE(MainWindowTestAccess::receivers(*w, SIGNAL(signalInitTcp(QString))), 0);
    }
    QVERIFY(script.asked().isEmpty());
    // The emulator notices the closed sockets through the event loop, hence the wait.
    QTRY_COMPARE_WITH_TIMEOUT(emu->openConnections(), 0, kLongMs);
    // One connection for each of the two rounds: the window has neither tried again nor opened a
    // second socket.
    QCOMPARE(emu->state().connectionCount(), 2);
}

namespace {
// After a failed connect: the error box with the code, nothing connected.
void checkFailed(MainWindowHost &w, const DialogScript &script, int code)
{
    // A copy of the list, so the reference to its first entry stays valid. The size is compared
    // before that entry is read, which ends the helper early when no box was shown.
    const QList<DialogSeam::Request> asked = script.asked();
    QCOMPARE(asked.size(), 1);
    const DialogSeam::Request &box = asked[0];
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.caption, QStringLiteral("ORQ Quorvista"));
    QCOMPARE(box.text, QStringLiteral("Error connecting to ORQ device! Errorcode %1").arg(code));
    QCOMPARE(MainWindowTestAccess::tcpReader(*w), static_cast<tcpread *>(nullptr));
    QCOMPARE(w.ui()->pushButtonWifiConnect->text(), kConnect);
    QVERIFY(w.ui()->pushButtonWifiConnect->isEnabled());
    QVERIFY(w.ui()->pushButtonSearchAndConnect->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(MainWindowTestAccess::labelConnection(*w)->text(), QStringLiteral("Disconnected"));
}
} // namespace

void TestBridgeRecording::failedConnection_data()
{
    QTest::addColumn<QString>("bridge");
    QTest::newRow("refused port") << "refused";
    // The wait in connectBridge() allows 15 s, so the report still comes in time.
    QTest::newRow("silent listener") << "silent"; // the reply time-out ends it, after about 5 s
    QTest::newRow("address that is no IP") << "localhost";
}

// Three ways to fail that must end alike: one error box with code 282 and a window ready for
// another attempt.
void TestBridgeRecording::failedConnection()
{
    QFETCH(QString, bridge);
    QTcpServer silent; // takes the connection and never answers
    if (bridge == QLatin1String("refused")) {
        // The settings still name the port that init() stored.
        emu->close(); // nothing listens there now
    } else if (bridge == QLatin1String("silent")) {
        // No port is given, so the system picks a free one, which is then stored in place of the
        // emulator's.
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        setBridge(QStringLiteral("127.0.0.1"), silent.serverPort());
    } else {
        setBridge(bridge, emu->port());
    }
    MainWindowHost w;
    // In place before the click, because the error box opens while connectBridge() is still
    // waiting.
    DialogScript script;
    const Outcome outcome = connectBridge(w);
    // A name is refused before any traffic.
    QCOMPARE(emu->state().connectionCount(), 0);
    // Compared as int, as the enum class has no text form for Qt Test to print.
    QCOMPARE(int(outcome), int(Outcome::Failed));
    checkFailed(w, script, 282);
}

// Records and stops three times over one connection. Each round must give back all it took: the
// recorder, the timer's connection, the texts of label and action, and the temporary stream file.
void TestBridgeRecording::recordStopThreeTimes()
{
    MainWindowHost w;
    Ui::MainWindow *ui = w.ui();
    QCOMPARE(int(connectBridge(w)), int(Outcome::Connected));
    QTimer &sizeTimer = MainWindowTestAccess::fileSizeTimer(*w);
    QCOMPARE(SignalPeek::count(sizeTimer, SIGNAL(timeout())), 0);

    for (int round = 0; round < 3; ++round) {
        // A new script for each round, so that the requests are counted from 0 again.
        DialogScript script;
        ui->actionRecord->trigger();
        QVERIFY(ui->actionRecord->isChecked());
        qRecordData *recorder = MainWindowTestAccess::recorder(*w);
        QVERIFY(recorder);
        // The window watches the same file the recorder writes.
        QCOMPARE(MainWindowTestAccess::recordingFile(*w).fileName(), recorder->fileName());
        QVERIFY(recorder->fileName().startsWith(tmp->path()));
        QCOMPARE(MainWindowTestAccess::labelMiddle(*w)->text(), QStringLiteral("Recording active: 0.0 MB"));
        QCOMPARE(ui->actionRecord->text(), QStringLiteral("Stop Recording"));
        QVERIFY(!ui->actionPlayback->isEnabled());
        QVERIFY(sizeTimer.isActive());
        QCOMPARE(sizeTimer.interval(), 1000);
        // One connection while recording and none after the stop. If the stop left it in place,
        // the second round would count 2 here.
        QCOMPARE(SignalPeek::count(sizeTimer, SIGNAL(timeout())), 1);

        const QString stream = recorder->fileName();
        // Waits for the header and at least three blocks of 1500 bytes, 4500 in all, so that the
        // saved file has real content to check.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(stream).size() >= recfile::HeaderSize + 3 * 1500, kLongMs);

        const QString cloudCsv = tempPath(QStringLiteral("cloud%1.csv").arg(round));
        const QString profileCsv = tempPath(QStringLiteral("profile%1.csv").arg(round));
        const QString saved = tempPath(QStringLiteral("stream%1.bin").arg(round));
        // Answers are used in the order they are queued: the point cloud, the range profile, then
        // the stream. They must be queued before the trigger, because the dialogs open inside it.
        script.answerFile(cloudCsv);
        script.answerFile(profileCsv);
        script.answerFile(saved);
        ui->actionRecord->trigger();
        QVERIFY(!ui->actionRecord->isChecked());
        QCOMPARE(MainWindowTestAccess::recorder(*w), static_cast<qRecordData *>(nullptr));

        // The reader's two exports, point cloud first, then the data stream.
        QCOMPARE(script.asked().size(), 3);
        QCOMPARE(script.asked()[0].caption, QStringLiteral("Choose file name for csv data..."));
        QVERIFY(script.asked()[0].selectedFile.contains(QStringLiteral("PointCloud")));
        QVERIFY(script.asked()[1].selectedFile.contains(QStringLiteral("RangeProfile")));
        QCOMPARE(script.asked()[2].caption, QStringLiteral("Choose file name for stream data..."));
        QVERIFY(QFileInfo::exists(cloudCsv) && QFileInfo::exists(profileCsv));
        // The data now stands under the chosen name and the temporary stream is gone.
        QVERIFY(!QFileInfo::exists(stream));

        // The saved file starts with the header the labels gave.
        RecordingHeaderSource source;
        // Rebuilds the header from what the window shows. This works because the bridge is still
        // connected; after a disconnect the labels would read 0.0.0.
        source.firmwareText = ui->labelSensorFWVersionInformation->text();
        source.bootloaderText = ui->labelSensorBootloaderVersionInformation->text();
        source.serialNumberText = ui->labelSensorSerialNumberInformation->text();
        source.productCode = MainWindowTestAccess::productCode(*w);
        source.rangeOffset = MainWindowTestAccess::rangeOffset(*w);
        source.modulationScheme = kSchemeInHeader;
        const QByteArray bytes = fileBytes(saved);
        QVERIFY(bytes.size() > recfile::HeaderSize);
        // After the header come whole blocks of 1500 bytes: no block may be cut off when the
        // recording stops.
        QCOMPARE((bytes.size() - recfile::HeaderSize) % 1500, 0);
        // The saved header must match the rebuilt one byte for byte. Reading it back afterwards
        // shows that readHeader() accepts it too.
        QCOMPARE(bytes.left(recfile::HeaderSize), recfile::writeHeader(buildRecordingHeader(source)));
        recHeader_t header;
        QVERIFY(recfile::readHeader(bytes.constData(), bytes.size(), &header));
        QCOMPARE(header.reserved[1], kSchemeInHeader);
        QCOMPARE(header.payloadLength, 1492u);

        QCOMPARE(MainWindowTestAccess::labelMiddle(*w)->text(), QString());
        QCOMPARE(ui->actionRecord->text(), QStringLiteral("Start Recording"));
        QVERIFY(ui->actionPlayback->isEnabled());
        QVERIFY(!sizeTimer.isActive());
        QCOMPARE(SignalPeek::count(sizeTimer, SIGNAL(timeout())), 0);
    }
}

// A click on Disconnect during a recording must change nothing but show a message: the reader
// stays, the button still offers the disconnect, and the file keeps growing.
void TestBridgeRecording::disconnectRefusedWhileRecording()
{
    MainWindowHost w;
    Ui::MainWindow *ui = w.ui();
    QCOMPARE(int(connectBridge(w)), int(Outcome::Connected));
    DialogScript script;
    ui->actionRecord->trigger();
    // The name is noted now, since the recorder is gone after the stop.
    const QString stream = MainWindowTestAccess::recorder(*w)->fileName();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(stream).size() > recfile::HeaderSize, kLongMs);

    ui->pushButtonWifiConnect->click();
    QCOMPARE(script.asked().size(), 1);
    QCOMPARE(script.asked()[0].icon, QMessageBox::Information);
    QCOMPARE(script.asked()[0].caption, QStringLiteral("ORQ Quorvista"));
    QCOMPARE(script.asked()[0].text, QStringLiteral("Please stop your active recording first!"));
    QVERIFY(MainWindowTestAccess::tcpReader(*w));
    QCOMPARE(ui->pushButtonWifiConnect->text(), kDisconnect);
    // The recording goes on.
    const qint64 size = QFileInfo(stream).size();
    // Growth shows that frames still arrive and are written, which the button's text alone would
    // not prove.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(stream).size() > size, kLongMs);

    // Clears the refusal, so the count below covers just the save dialogs of the stop.
    script.clear();
    ui->actionRecord->trigger(); // every save dialog cancelled
    QCOMPARE(script.asked().size(), 3);
    // With the last dialog cancelled as well, the recording is thrown away instead of staying in
    // the temporary directory.
    QVERIFY(!QFileInfo::exists(stream));
}

// Points TMPDIR at a directory that does not exist, so the stream file cannot be created. The
// window must report this once and be idle again, with the record action unchecked.
void TestBridgeRecording::recordingThatCannotStart()
{
    MainWindowHost w;
    Ui::MainWindow *ui = w.ui();
    QCOMPARE(int(connectBridge(w)), int(Outcome::Connected));
    const QString missing = tempPath(QStringLiteral("gone"));
    // Changed after connecting, so the recording alone meets the bad path; cleanup() puts the
    // variable back.
    qputenv("TMPDIR", QFile::encodeName(missing));
    DialogScript script;
    ui->actionRecord->trigger();

    QCOMPARE(script.asked().size(), 1);
    QCOMPARE(script.asked()[0].icon, QMessageBox::Critical);
    QCOMPARE(script.asked()[0].caption, QStringLiteral("ORQ Quorvista"));
    // The message has to name the path, so that the user can tell which directory is the trouble.
    QVERIFY2(script.asked()[0].text.contains(missing), qPrintable(script.asked()[0].text));
    QCOMPARE(MainWindowTestAccess::recorder(*w), static_cast<qRecordData *>(nullptr));
    QVERIFY(!ui->actionRecord->isChecked());
    // Not the text a finished recording leaves, which is Start Recording in
    // recordStopThreeTimes().
    QCOMPARE(ui->actionRecord->text(), QStringLiteral("Start Record"));
    QVERIFY(ui->actionPlayback->isEnabled());
    QCOMPARE(SignalPeek::count(MainWindowTestAccess::fileSizeTimer(*w), SIGNAL(timeout())), 0);
    QCOMPARE(MainWindowTestAccess::labelMiddle(*w)->text(), QString());

    // Idle indeed: a disconnect is not refused, and nothing was left behind.
    script.clear();
    // A recording still counted as active would make this click show the refusal and stay
    // connected.
    ui->pushButtonWifiConnect->click();
    QVERIFY(script.asked().isEmpty());
    QCOMPARE(ui->pushButtonWifiConnect->text(), kConnect);
    // The failed start must not create the directory either.
    QVERIFY(!QFileInfo::exists(missing));
}

// Destroys the window in the middle of a recording. The close must go through the same three save
// dialogs as a normal stop, so no data is lost without a question.
void TestBridgeRecording::closingWhileRecordingAsksEverything()
{
    MainWindowHost w;
    QCOMPARE(int(connectBridge(w)), int(Outcome::Connected));
    DialogScript script;
    w.ui()->actionRecord->trigger();
    const QString stream = MainWindowTestAccess::recorder(*w)->fileName();
    // Waits for two full blocks, so the exports and the stream have something to save.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(stream).size() >= recfile::HeaderSize + 2 * 1500, kLongMs);

    const QString cloudCsv = tempPath(QStringLiteral("cloud.csv"));
    const QString profileCsv = tempPath(QStringLiteral("profile.csv"));
    const QString saved = tempPath(QStringLiteral("stream.bin"));
    script.answerFile(cloudCsv);
    script.answerFile(profileCsv);
    script.answerFile(saved);
    // The answers must be queued by now, since the dialogs open while the window goes down.
    w.destroy();

    QCOMPARE(script.asked().size(), 3);
    QCOMPARE(script.asked()[2].caption, QStringLiteral("Choose file name for stream data..."));
    QVERIFY(QFileInfo::exists(cloudCsv) && QFileInfo::exists(profileCsv) && QFileInfo::exists(saved));
    // Nothing is left in the temporary directory but what we saved there.
    QCOMPARE(QDir(tmp->path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
             QStringList({"cloud.csv", "profile.csv", "stream.bin"}));
}

ORQ_REGISTER_TEST(TestBridgeRecording)
#include "test_bridgerecording.moc"
