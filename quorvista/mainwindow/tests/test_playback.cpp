// Playback from the main window: a recording made by the recorder, loaded,
// played, stepped, sought and closed through the control bar with the real
// engine; the header in the device labels; the one set of connections; a
// live sensor or bridge disconnected first, and a live recording played back.
#include "bridgeemulator.h"
#include "bridgesettings.h"
#include "dialogseam.h"
#include "emulatedports.h"
#include "mainwindowhost.h"
#include "mycamera.h"
#include "playbackcontrol.h"
#include "playbackthread.h"
#include "plotcurves.h"
#include "qrecorddata.h"
#include "qvideodecoder.h"
#include "recfileheader.h"
#include "scopedtestenv.h"
#include "serialport.h"
#include "swplot.h"
#include "targetlistwindow.h"
#include "tcpread.h"
#include "testregistry.h"

#include <QComboBox>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <cstring>
#include <optional>

namespace {

const int kWait = 10000; // only a hung reader or engine runs into it

// Frame k (from 1) holds k points at 10k + i metres, so that every view
// tells which frame it shows.
QByteArray frame(int k)
{
    // Cleared as a whole, so the points beyond the first k are zero and the bytes written to disk
    // are defined.
    ORQ7318_PointCloud_kt cloud;
    std::memset(&cloud, 0, sizeof cloud);
    cloud.ui16_nrOfPoints = quint16(k);
    for (int i = 0; i < k; ++i) {
        // Frame 2, for example, has points at 20 and 21 m with velocity 2 and power 42.
        cloud.points[i].f32_range_m = float(10 * k + i);
        cloud.points[i].f32_velocity_mps = float(k);
        cloud.points[i].ui8_power_dB = quint8(40 + k);
    }
    ORQ7318_RangeProfile_kt profile;
    std::memset(&profile, 0, sizeof profile);
    // memset can fill the profile because its elements are single bytes; frame 1 holds 11 in all
    // bins.
    std::memset(profile.ui8_rangeProfile_dB, 10 + k, sizeof profile.ui8_rangeProfile_dB);
    // A recorded frame is the point cloud followed directly by the range profile, as raw struct
    // bytes.
    QByteArray bytes(reinterpret_cast<const char *>(&cloud), sizeof cloud);
    bytes.append(reinterpret_cast<const char *>(&profile), sizeof profile);
    return bytes;
}

recHeader_t headerWith(quint32 productCode, recVersion_t firmware, recVersion_t bootloader, quint64 serial,
                       float rangeOffset, quint32 column)
{
    recHeader_t header;
    std::memset(&header, 0, sizeof header);
    header.softwareMajor = 1;
    header.softwareMinorDigits = 3;
    header.softwareMinor = 9;
    header.productCode = productCode;
    header.firmwareVersion = firmware;
    header.bootloaderVersion = bootloader;
    header.serialNumber = serial;
    header.payloadLength = ORQ7318_FRAME_PAIR_SIZE;
    // The offset's bit pattern is copied, not its value converted: assigning 1.5f to the integer
    // slot would store 1.
    std::memcpy(&header.reserved[0], &rangeOffset, sizeof rangeOffset);
    header.reserved[1] = column;
    return header;
}

// How many connections a signal of any object has.
class receiverCount : public QObject
{
public:
    // receivers() is protected in QObject. Naming it through a derived class yields a member
    // pointer that can be applied to any QObject. The signal must be passed as SIGNAL() text.
    static int of(const QObject *sender, const char *signal) { return (sender->*(&receiverCount::receivers))(signal); }
};

// The frame the target list shows: its first range is 10 x the frame.
int listedFrame(MainWindow &w)
{
    const QStandardItemModel *model = MainWindowTestAccess::targetListWindow(w)->model;
    // An empty first cell means that no frame is listed and gives 0. Otherwise a first range of 30
    // gives frame 3.
    const QString first = model->index(0, 0).data().toString();
    return first.isEmpty() ? 0 : int(first.toFloat() / 10);
}

int listedRows(MainWindow &w)
{
    const QStandardItemModel *model = MainWindowTestAccess::targetListWindow(w)->model;
    int rows = 0;
    // Counts up to the first empty range cell, because the model may have more rows than the frame
    // has targets.
    while (rows < model->rowCount() && !model->index(rows, 0).data().toString().isEmpty())
        ++rows;
    return rows;
}

// The range profile's power markers (range, power) of the frame on screen.
QVector<QPointF> markers(MainWindowHost &w)
{
    // Curve 1 holds the markers; curve 0 of the same plot holds the bins.
    return pointsOf(curveOf(w.ui()->widgetRangeProfile, 1));
}

// The ranges of frame k as the markers and the radar view show them.
QVector<QPointF> markersOf(int k)
{
    // For k = 2 these are (20, 42) and (21, 42), the same numbers that frame() writes.
    QVector<QPointF> points;
    for (int i = 0; i < k; ++i)
        points << QPointF(10 * k + i, 40 + k);
    return points;
}

QVector<double> radarRanges(MainWindowHost &w)
{
    // y carries the range. Comparing the whole history with one frame's ranges also shows that
    // points of earlier frames are gone.
    QVector<double> ranges;
    for (const plotPoint_t &p : w->radarView->targetHistory)
        ranges << p.y;
    return ranges;
}

QVector<double> rangesOf(int k)
{
    QVector<double> ranges;
    for (int i = 0; i < k; ++i)
        ranges << 10 * k + i;
    return ranges;
}

template <typename T>
T *child(playbackControl *bar, const char *name)
{
    // qFatal() ends the program when the name is not found, so callers may use the result without
    // a null check.
    T *widget = bar->findChild<T *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no %s in the control bar", name);
    return widget;
}

// The button's text is the sign of a finished connection. Waiting runs the event loop, which the
// connecting objects need; after kWait the result is false.
bool waitConnected(MainWindowHost &w)
{
    return QTest::qWaitFor(
        [&] { return w.ui()->pushButtonSearchAndConnect->text() == QLatin1String("Disconnect"); }, kWait);
}

QString shownFrame(playbackControl *bar)
{
    return bar->findChild<QLabel *>(QStringLiteral("lActFrame"))->text();
}

} // namespace

class TestPlayback : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void recordingPlaysOnEveryView();
    void header_data();
    void header();
    void oneSetOfConnections();
    void closeWithNothingOpen();
    void cameraPaneMakesWayWhilePlaying();
    void windowGoesWithPlaybackOpen();
    void serialSensorDisconnectedFirst();
    void bridgeRecordingPlaysBack();

private:
    // Four frames played (the recorder's last record is never played).
    QString record(const recHeader_t &header, int frames = 5);

    // Forgets the control bar's recent files.
    static void clearRecentFiles() { QSettings(QStringLiteral("Korvanex GmbH"), QStringLiteral("Kelptromonic")).clear(); }

    QTemporaryDir dir;
    // An optional, so that init() can build it before a bar exists and cleanup() can destroy it
    // after the test, once per data row as well.
    std::optional<ScopedApplicationNames> names; // the control bar sets its own for good
};

void TestPlayback::init()
{
    names.emplace();
    clearRecentFiles();
}

void TestPlayback::cleanup()
{
    clearRecentFiles();
    names.reset();
}

QString TestPlayback::record(const recHeader_t &header, int frames)
{
    // Static, so that repeated calls get different files in the shared directory: drive1.bin,
    // drive2.bin and so on.
    static int count = 0;
    const QString path = dir.filePath(QStringLiteral("drive%1.bin").arg(++count));
    qRecordData recorder(header, nullptr);
    for (int k = 1; k <= frames; ++k) {
        const QByteArray bytes = frame(k);
        // A failed save gives an empty string, which callers have to check before they load the
        // path.
        if (!recorder.saveFrame(bytes.constData(), uint(bytes.size())))
            return QString();
    }
    return recorder.saveRecording(path);
}

// Follows one recording from file dialog to close and reopening. After a move the target list,
// markers and radar are compared with the numbers of the expected frame, so a view left behind is
// noticed.
void TestPlayback::recordingPlaysOnEveryView()
{
    // Firmware {2, 3, 7} is to be shown as 2.007 and bootloader {1, 2, 4} as 1.04. The serial
    // number is 2^32, one more than 32 bits can hold. Column 3 of product 7326 gives the bin width
    // 0.363196.
    const QString path = record(headerWith(7326, {2, 3, 7}, {1, 2, 4}, 4294967296ull, 1.5f, 3));
    QVERIFY(!path.isEmpty());
    MainWindowHost w;
    Ui::MainWindow *ui = w.ui();
    DialogScript script;
    qVideoDecoder *player = MainWindowTestAccess::videoDecoder(*w);

    ui->actionPlayback->trigger();
    // Closing deletes both objects at different moments. QPointer turns null when its object dies,
    // which the checks after close() rely on.
    QPointer<playbackControl> bar = MainWindowTestAccess::playbackCtrl(*w);
    QPointer<playbackThread> engine = MainWindowTestAccess::playbackEngine(*w);
    QVERIFY(bar);
    QVERIFY(engine);
    QVERIFY(bar->isVisible());
    QVERIFY(bar->isWindow());
    QVERIFY(!player->isVisible());

    // Choose File...: the engine's open dialog, then the first frame.
    script.answerFile(path);
    // The answer is queued first because the dialog is asked for during the click; nothing pending
    // afterwards shows that it was used.
    child<QPushButton>(bar, "bFile")->click();
    QCOMPARE(script.pending(), 0);
    QCOMPARE(child<QComboBox>(bar, "cbFile")->currentData().toString(), path);
    // Five frames were saved, and the bar counts four.
    QCOMPARE(bar->findChild<QLabel *>(QStringLiteral("lMaxFrames"))->text(), QStringLiteral("4"));
    QCOMPARE(shownFrame(bar), QStringLiteral("1"));
    QCOMPARE(listedFrame(*w), 1);
    QCOMPARE(listedRows(*w), 1);
    QCOMPARE(markers(w), markersOf(1));
    QCOMPARE(radarRanges(w), rangesOf(1));
    QCOMPARE(pointsOf(curveOf(ui->widgetHistogramRange, 0)).size(), 1);
    QCOMPARE(pointsOf(curveOf(ui->widgetHistogramRange, 0))[0].y(), 10.0);
    QCOMPARE(pointsOf(curveOf(ui->widgetHistogramVelocity, 0))[0].y(), 1.0);
    // Bins at the recording's width, from its range offset.
    const QVector<QPointF> bins = pointsOf(curveOf(ui->widgetRangeProfile, 0));
    QCOMPARE(bins.size(), 256);
    // Bin 2 lies at 2 x 0.363196 + 1.5 = 2.226392 m, and its height 11 is the fill value 10 + k of
    // frame 1.
    QCOMPARE(bins[2], QPointF(2 * double(0.363196f) + 1.5, 11));

    // The recorded sensor in the device labels; the connection untouched.
    QCOMPARE(ui->labelSensorFWVersionInformation->text(), QStringLiteral("2.007"));
    QCOMPARE(ui->labelSensorBootloaderVersionInformation->text(), QStringLiteral("1.04"));
    QCOMPARE(ui->labelSensorSerialNumberInformation->text(), QStringLiteral("4294967296"));
    QCOMPARE(ui->labelSensorVersionInformation->text(), QStringLiteral("7326"));
    QCOMPARE(MainWindowTestAccess::productCode(*w), 7326u);
    QCOMPARE(MainWindowTestAccess::rangeBinWidth(*w), 0.363196f);
    QCOMPARE(MainWindowTestAccess::rangeOffset(*w), 1.5f);
    QCOMPARE(MainWindowTestAccess::labelConnection(*w)->text(), QStringLiteral("Disconnected"));
    // In a Qt button text, && stands for one visible ampersand.
    QCOMPARE(ui->pushButtonSearchAndConnect->text(), QStringLiteral("Search && Connect"));

    // Step, play to the end, step back, seek.
    child<QPushButton>(bar, "bStepForward")->click();
    QCOMPARE(listedFrame(*w), 2);
    QCOMPARE(shownFrame(bar), QStringLiteral("2"));
    QCOMPARE(markers(w), markersOf(2));
    QCOMPARE(radarRanges(w), rangesOf(2));
    // The histogram keeps earlier frames, unlike the markers and the radar: one point from frame 1
    // and two from frame 2. A frame plotted twice would raise the sum.
    QCOMPARE(pointsOf(curveOf(ui->widgetHistogramRange, 0)).size(), 1 + 2);
    // The same button starts and pauses: the first click sets the engine's timer going, the second
    // one below stops it.
    child<QToolButton>(bar, "bStart")->click();
    QVERIFY(engine->playbackTimer().isActive());
    // The timer needs the event loop, which this waiting comparison runs. Frame 4 is the last one
    // that plays.
    QTRY_COMPARE_WITH_TIMEOUT(listedFrame(*w), 4, kWait);
    child<QToolButton>(bar, "bStart")->click();
    QVERIFY(!engine->playbackTimer().isActive());
    QCOMPARE(shownFrame(bar), QStringLiteral("4"));
    child<QPushButton>(bar, "bStepBack")->click();
    QCOMPARE(listedFrame(*w), 3);
    // The spin box holds the target and the button's click performs the jump, so the value is set
    // first.
    child<QSpinBox>(bar, "sbGoTo")->setValue(2);
    child<QPushButton>(bar, "pbGoToFrame")->click();
    QCOMPARE(listedFrame(*w), 2);
    QCOMPARE(listedRows(*w), 2);
    QCOMPARE(markers(w), markersOf(2));

    // Closing the bar's window: the engine goes at once, the bar once its
    // close event is over; the last frame stays on screen.
    player->show();
    // The player was shown just before, so that its being hidden by the close can be seen at all.
    QVERIFY(bar->close());
    QVERIFY(!engine);
    QVERIFY(!MainWindowTestAccess::playbackEngine(*w));
    QVERIFY(!MainWindowTestAccess::playbackCtrl(*w));
    QVERIFY(bar);
    QVERIFY(!bar->isVisible());
    // The bar is deleted through a deferred-delete event, which is delivered here by hand because
    // the test function does not return to an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!bar);
    QVERIFY(!player->isVisible());
    QCOMPARE(listedFrame(*w), 2);
    QCOMPARE(markers(w), markersOf(2));
    QCOMPARE(radarRanges(w), rangesOf(2));
    QCOMPARE(ui->labelSensorFWVersionInformation->text(), QStringLiteral("2.007"));

    // Reopened from the recent list of a new bar.
    ui->actionPlayback->trigger();
    // The guarded pointer is null after the deletion and must be given the new bar.
    bar = MainWindowTestAccess::playbackCtrl(*w);
    QVERIFY(bar);
    auto *combo = child<QComboBox>(bar, "cbFile");
    // Entry 0 is not a recording, so one remembered file makes a count of 2 and sits at index 1.
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemData(1).toString(), path);
    // Selecting the entry loads the file without a dialog, which the unchanged number of asked
    // dialogs confirms below.
    combo->setCurrentIndex(1);
    QCOMPARE(shownFrame(bar), QStringLiteral("1"));
    QCOMPARE(listedFrame(*w), 1);
    QCOMPARE(script.asked().size(), 1); // the one open dialog of Choose File...
    // The bar's own close button ends playback as closing its window does.
    child<QPushButton>(bar, "pushButton")->click();
    QVERIFY(!MainWindowTestAccess::playbackEngine(*w));
}

void TestPlayback::header_data()
{
    QTest::addColumn<quint32>("productCode");
    QTest::addColumn<QVector<int>>("firmware"); // major, minor digits, minor
    QTest::addColumn<QVector<int>>("bootloader");
    QTest::addColumn<quint64>("serial");
    QTest::addColumn<quint32>("column");
    QTest::addColumn<QString>("firmwareText");
    QTest::addColumn<QString>("bootloaderText");
    QTest::addColumn<float>("binWidth");

    using V = QVector<int>;
    // The middle number is the width to which the minor part is padded with zeros: {1, 2, 5} reads
    // 1.05 and {1, 3, 5} reads 1.005.
    QTest::newRow("two minor digits") << 7318u << V{1, 2, 5} << V{1, 3, 5} << quint64(7) << 0u << "1.05" << "1.005"
                                      << 0.04998752f;
    // The width is a minimum: 25 at width 1 stays 25.
    QTest::newRow("one digit, longer minor not cut")
        << 7318u << V{1, 1, 25} << V{0, 0, 3} << quint64(7) << 0u << "1.25" << "0.3" << 0.04998752f;
    // Widths of 65535 and 9 both end up as five digits, so a damaged header cannot produce an
    // endless label.
    QTest::newRow("damaged digit count pads to five")
        << 7318u << V{1, 65535, 5} << V{2, 9, 1} << quint64(7) << 0u << "1.00005" << "2.00001" << 0.04998752f;
    QTest::newRow("serial beyond 32 bits") << 7318u << V{1, 3, 5} << V{1, 3, 5} << quint64(4294967296ull) << 0u
                                           << "1.005" << "1.005" << 0.04998752f;
    // 2^64 - 1 would turn negative in a signed conversion.
    QTest::newRow("largest serial") << 7318u << V{1, 3, 5} << V{1, 3, 5} << quint64(18446744073709551615ull) << 0u
                                    << "1.005" << "1.005" << 0.04998752f;
    QTest::newRow("7326, column 3") << 7326u << V{1, 3, 5} << V{1, 3, 5} << quint64(7) << 3u << "1.005" << "1.005"
                                    << 0.363196f;
    // The same column as in the row before gives another width, so product and column together
    // select it.
    QTest::newRow("7334, column 3") << 7334u << V{1, 3, 5} << V{1, 3, 5} << quint64(7) << 3u << "1.005" << "1.005"
                                    << 0.174014f;
    // A column beyond the table falls back to column 0 of the same product, not to the width of
    // another product.
    QTest::newRow("7326, column 7 takes column 0")
        << 7326u << V{1, 3, 5} << V{1, 3, 5} << quint64(7) << 7u << "1.005" << "1.005" << 0.0439496f;
    // An unknown product gets the width of the 7318 rows, and the largest possible column must not
    // be used as an index. The code 4000000000 would also be negative as a signed int.
    QTest::newRow("other product, largest column")
        << 4000000000u << V{1, 3, 5} << V{1, 3, 5} << quint64(7) << 0xFFFFFFFFu << "1.005" << "1.005" << 0.04998752f;
}

// Hands the header straight to the window's slot, without a file or an engine, so that just its
// display and the stored range values are tested.
void TestPlayback::header()
{
    QFETCH(quint32, productCode);
    QFETCH(QVector<int>, firmware);
    QFETCH(QVector<int>, bootloader);
    QFETCH(quint64, serial);
    QFETCH(quint32, column);
    QFETCH(QString, firmwareText);
    QFETCH(QString, bootloaderText);
    QFETCH(float, binWidth);

    MainWindowHost w;
    Ui::MainWindow *ui = w.ui();
    // The table's order is the order of recVersion_t's members: major, minor digits, minor.
    const auto triple = [](const QVector<int> &v) {
        return recVersion_t{quint16(v[0]), quint16(v[1]), quint16(v[2])};
    };
    w->slotSetRecordingHeaderInGUI(headerWith(productCode, triple(firmware), triple(bootloader), serial, -2.25f,
                                              column));
    QCOMPARE(ui->labelSensorFWVersionInformation->text(), firmwareText);
    QCOMPARE(ui->labelSensorBootloaderVersionInformation->text(), bootloaderText);
    QCOMPARE(ui->labelSensorSerialNumberInformation->text(), QString::number(serial));
    QCOMPARE(ui->labelSensorVersionInformation->text(), QString::number(productCode));
    QCOMPARE(MainWindowTestAccess::productCode(*w), productCode);
    QCOMPARE(MainWindowTestAccess::rangeBinWidth(*w), binWidth);
    QCOMPARE(MainWindowTestAccess::rangeOffset(*w), -2.25f);
    // A recording's header describes a sensor without connecting one, so the connection texts must
    // stay as they were.
    QCOMPARE(MainWindowTestAccess::labelConnection(*w)->text(), QStringLiteral("Disconnected"));
    QCOMPARE(ui->pushButtonSearchAndConnect->text(), QStringLiteral("Search && Connect"));
    QCOMPARE(ui->pushButtonWifiConnect->text(), QStringLiteral("Wifi (Raspberry Pi) Connect"));
}

// Triggers playback twice and then counts receivers. With doubled connections a step would move
// two frames or plot one twice, which the end of the test checks by effect.
void TestPlayback::oneSetOfConnections()
{
    const QString path = record(headerWith(7318, {1, 3, 5}, {1, 3, 5}, 1, 0, 0));
    QVERIFY(!path.isEmpty());
    MainWindowHost w;
    DialogScript script;
    // The spy is itself a receiver of this signal; the table below counts it.
    QSignalSpy ready(&*w, SIGNAL(signalSetReadyForNextFrameFlag(bool)));
    w.ui()->actionPlayback->trigger();
    playbackControl *bar = MainWindowTestAccess::playbackCtrl(*w);
    playbackThread *engine = MainWindowTestAccess::playbackEngine(*w);
    // A second trigger must keep the existing bar and engine instead of building a new pair.
    w.ui()->actionPlayback->trigger();
    QCOMPARE(MainWindowTestAccess::playbackCtrl(*w), bar);
    QCOMPARE(MainWindowTestAccess::playbackEngine(*w), engine);
    // Every trigger asks for the next frame.
    QCOMPARE(ready.count(), 2);
    QVERIFY(engine->readyForNextFrameFlag());

    struct Wire {
        const QObject *sender;
        const char *signal;
        int receivers;
    };
    // Exact counts: a missing connection fails as well as a doubled one. The 0 states that this
    // signal is left unconnected.
    const Wire wires[] = {
        {bar, SIGNAL(signalChangeCycleTime(int)), 1},
        {bar, SIGNAL(signalSetFrameNr(int)), 1},
        {bar, SIGNAL(signalPlaybackStart()), 1},
        {bar, SIGNAL(signalPlaybackPause()), 1},
        {bar, SIGNAL(signalNextFrame()), 1},
        {bar, SIGNAL(signalPreviousFrame()), 1},
        {bar, SIGNAL(signalRewind()), 1},
        {bar, SIGNAL(signalSetAutoRewind(bool)), 1},
        {bar, SIGNAL(signalSameFrame()), 1},
        {bar, SIGNAL(signalChooseFile()), 1},
        {bar, SIGNAL(signalLoadFile(QString)), 1},
        {bar, SIGNAL(signalSetReadyForNextFrameFlag(bool)), 1},
        {bar, SIGNAL(signalPlaybackClose()), 1},
        {bar, SIGNAL(signalResetPostprocessing()), 0},
        {engine, SIGNAL(signalCurrentFrame(int)), 1},
        {engine, SIGNAL(signalFileLoaded(QString,bool)), 1},
        {engine, SIGNAL(signalSetFileInfo(int,int)), 1},
        {engine, SIGNAL(signalSetCycleTime(int)), 1},
        {engine, SIGNAL(signalPlotPointCloud(ORQ7318_PointCloud_kt,ORQ7318_RangeProfile_kt)), 2},
        {engine, SIGNAL(signalSetRecordingHeaderInGUI(recHeader_t)), 1},
        {w.operator->(), SIGNAL(signalSetReadyForNextFrameFlag(bool)), 2}, // the engine and the spy
        {w->radarView, SIGNAL(signalSetReadyForNextFrameFlag(bool)), 1},
    };
    for (const Wire &wire : wires)
        QVERIFY2(receiverCount::of(wire.sender, wire.signal) == wire.receivers, wire.signal);

    // One step moves one frame, and each frame is plotted once.
    script.answerFile(path);
    child<QPushButton>(bar, "bFile")->click();
    child<QPushButton>(bar, "bStepForward")->click();
    QCOMPARE(shownFrame(bar), QStringLiteral("2"));
    QCOMPARE(listedFrame(*w), 2);
    QCOMPARE(pointsOf(curveOf(w.ui()->widgetHistogramRange, 0)).size(), 1 + 2);
    QCOMPARE(markers(w), markersOf(2));
}

// The slot is invoked by name through the meta-object, with no bar or engine created, and has to
// cope with both being absent.
void TestPlayback::closeWithNothingOpen()
{
    MainWindowHost w;
    QVERIFY(QMetaObject::invokeMethod(&*w, "slotPlaybackClose"));
    QVERIFY(!MainWindowTestAccess::playbackCtrl(*w));
    QVERIFY(!MainWindowTestAccess::playbackEngine(*w));
    QVERIFY(!MainWindowTestAccess::videoDecoder(*w)->isVisible());
}

void TestPlayback::cameraPaneMakesWayWhilePlaying()
{
    MainWindowHost w;
    QPointer<myCamera> pane = new myCamera(nullptr);
    // The accessor gives a reference, so this assignment makes the pane the window's own. It must
    // then be hidden during playback and shown again afterwards.
    MainWindowTestAccess::cameraWidget(*w) = pane;
    pane->show();
    w.ui()->actionPlayback->trigger();
    QVERIFY(!pane->isVisible());
    MainWindowTestAccess::playbackCtrl(*w)->close();
    QVERIFY(pane->isVisible());
    // The window's own, deleted with it.
    w.destroy();
    QVERIFY(!pane);
}

// The window is destroyed while a file is loaded and the start button has been pressed, the case
// in which a leftover engine could still deliver frames to it.
void TestPlayback::windowGoesWithPlaybackOpen()
{
    const QString path = record(headerWith(7318, {1, 3, 5}, {1, 3, 5}, 1, 0, 0));
    QVERIFY(!path.isEmpty());
    MainWindowHost w;
    DialogScript script;
    w.ui()->actionPlayback->trigger();
    QPointer<playbackControl> bar = MainWindowTestAccess::playbackCtrl(*w);
    QPointer<playbackThread> engine = MainWindowTestAccess::playbackEngine(*w);
    script.answerFile(path);
    child<QPushButton>(bar, "bFile")->click();
    child<QToolButton>(bar, "bStart")->click();
    w.destroy();
    QVERIFY(!engine);
    QVERIFY(!bar);
}

void TestPlayback::serialSensorDisconnectedFirst()
{
    // Declared before the window and so destroyed after it: the emulated port outlasts whatever
    // the window still has open.
    EmulatedPorts ports;
    QVERIFY(ports.add(4, 115200));
    DialogScript script;
    MainWindowHost w;
    Ui::MainWindow *ui = w.ui();
    ui->pushButtonSearchAndConnect->click();
    QVERIFY(waitConnected(w));

    // What exists when the bar comes on screen.
    struct ShowWatch : QObject {
        MainWindow *window = nullptr;
        int shows = 0;
        bool readerGone = false;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            // Checked at the moment of the Show event: after trigger() returns, a reader removed
            // too late would look the same as one removed in time.
            if (event->type() == QEvent::Show && qobject_cast<playbackControl *>(watched)) {
                ++shows;
                readerGone = !MainWindowTestAccess::serialReader(*window);
            }
            // false lets the event go on to its receiver, so watching does not change what
            // happens.
            return false;
        }
    } watch;
    watch.window = &*w;
    // Installed on the application to see events of objects that do not exist yet, and removed
    // right after the trigger, before the local watch goes out of scope.
    qApp->installEventFilter(&watch);
    ui->actionPlayback->trigger();
    qApp->removeEventFilter(&watch);
    QCOMPARE(watch.shows, 1);
    QVERIFY(watch.readerGone);
    // The port must have no owner left, or the later connection could not open it.
    QCOMPARE(serialPortOwner(), static_cast<const void *>(nullptr));
    QCOMPARE(ui->pushButtonSearchAndConnect->text(), QStringLiteral("Search && Connect"));
    QCOMPARE(MainWindowTestAccess::labelConnection(*w)->text(), QStringLiteral("Disconnected"));
    QCOMPARE(ui->labelSensorFWVersionInformation->text(), QStringLiteral("0.0.0"));
    QVERIFY(MainWindowTestAccess::playbackEngine(*w));

    // Connecting again ends playback.
    QPointer<playbackControl> bar = MainWindowTestAccess::playbackCtrl(*w);
    // Engine and window pointers are gone as soon as the click returns; the bar object itself
    // lives until its deferred delete is delivered below.
    ui->pushButtonSearchAndConnect->click();
    QVERIFY(!MainWindowTestAccess::playbackEngine(*w));
    QVERIFY(!MainWindowTestAccess::playbackCtrl(*w));
    QVERIFY(waitConnected(w));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!bar);
    // Neither the disconnect nor the reconnect may have asked the user anything.
    QVERIFY(script.asked().isEmpty());
}

void TestPlayback::bridgeRecordingPlaysBack()
{
    BridgeEmulator bridge;
    QVERIFY(bridge.listen());
    // Scheme 3 with product 7326 gives the bin width 0.363196, the same pair as in the header
    // table, which the live check below expects.
    bridge.state().setModulationScheme(3);
    bridge.scene().setProductCode(7326);
    // The bridge's address and the recorder's temporary directory, given back at the end.
    struct Setup {
        // The old TMPDIR is saved in the initialiser list, before the body overwrites it. As an
        // object on the stack it is restored even when a failed QVERIFY returns early, and after
        // the window, which is declared later, is gone.
        Setup(quint16 port, const QString &tmp) : savedTmpDir(qgetenv("TMPDIR"))
        {
            QSettings settings(QStringLiteral("Korvanex"), QStringLiteral("ORQ_Quorvista"));
            settings.setValue(QLatin1String(bridgesettings::kAddressKey), QStringLiteral("127.0.0.1"));
            settings.setValue(QLatin1String(bridgesettings::kPortKey), port);
            qputenv("TMPDIR", QFile::encodeName(tmp));
        }
        ~Setup()
        {
            // Clears all settings stored under these names, not just the two keys written above.
            QSettings(QStringLiteral("Korvanex"), QStringLiteral("ORQ_Quorvista")).clear();
            qputenv("TMPDIR", savedTmpDir);
        }
        QByteArray savedTmpDir;
    } setup(bridge.port(), dir.path());
    DialogScript script;
    MainWindowHost w;
    Ui::MainWindow *ui = w.ui();

    ui->pushButtonWifiConnect->click();
    QVERIFY(QTest::qWaitFor(
        [&] { return ui->pushButtonWifiConnect->text() == QLatin1String("Wifi (Raspberry Pi) Disconnect"); }, kWait));
    // Kept before the disconnect resets the labels; the loaded recording has to bring back the
    // same four texts.
    const QStringList liveLabels = {ui->labelSensorFWVersionInformation->text(),
                                    ui->labelSensorBootloaderVersionInformation->text(),
                                    ui->labelSensorSerialNumberInformation->text(),
                                    ui->labelSensorVersionInformation->text()};
    const float liveWidth = MainWindowTestAccess::rangeBinWidth(*w);
    QCOMPARE(liveWidth, 0.363196f);

    // Record a few live frames and keep the stream (the exports too).
    ui->actionRecord->trigger();
    // The stream's name is taken while recording runs, so that the growth of the file can be
    // watched.
    const QString stream = MainWindowTestAccess::recorder(*w)->fileName();
    // Waits for 4 x 1500 = 6000 bytes beyond the header, measured on disk, so data that is still
    // buffered does not count.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(stream).size() >= recfile::HeaderSize + 4 * 1500, kWait);
    const QString saved = dir.filePath(QStringLiteral("live.bin"));
    script.answerFile(dir.filePath(QStringLiteral("cloud.csv")));
    script.answerFile(dir.filePath(QStringLiteral("profile.csv")));
    // Answers are used in the order they are given: point cloud export, profile export, then the
    // recording itself. All three must be queued before the second trigger, which stops the
    // recording and asks.
    script.answerFile(saved);
    ui->actionRecord->trigger();
    QCOMPARE(script.pending(), 0);
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ORQ7318_PointCloud_kt first;
    // The size is checked before the copy, so a short file fails here and is not read past its
    // end.
    QVERIFY(bytes.size() > recfile::HeaderSize + recfile::StampSize + int(sizeof first));
    // The first point cloud follows the file header and one stamp. memcpy is used because that
    // position need not be aligned for the struct.
    std::memcpy(&first, bytes.constData() + recfile::HeaderSize + recfile::StampSize, sizeof first);

    // Playback ends the bridge connection before it starts.
    ui->actionPlayback->trigger();
    QVERIFY(!MainWindowTestAccess::tcpReader(*w));
    QCOMPARE(ui->pushButtonWifiConnect->text(), QStringLiteral("Wifi (Raspberry Pi) Connect"));
    QCOMPARE(ui->labelSensorFWVersionInformation->text(), QStringLiteral("0.0.0"));
    playbackControl *bar = MainWindowTestAccess::playbackCtrl(*w);
    QVERIFY(bar);

    // The recording shows the sensor it was made with, and its first frame.
    script.answerFile(saved);
    child<QPushButton>(bar, "bFile")->click();
    // The labels read 0.0.0 a moment ago, so these texts can come from the recording's header
    // alone.
    QCOMPARE(QStringList({ui->labelSensorFWVersionInformation->text(),
                          ui->labelSensorBootloaderVersionInformation->text(),
                          ui->labelSensorSerialNumberInformation->text(),
                          ui->labelSensorVersionInformation->text()}),
             liveLabels);
    QCOMPARE(MainWindowTestAccess::rangeBinWidth(*w), liveWidth);
    QCOMPARE(shownFrame(bar), QStringLiteral("1"));
    // The list shows at most 100 targets, while a live frame may hold more points.
    QCOMPARE(listedRows(*w), qMin(int(first.ui16_nrOfPoints), 100));
    // Compares the displayed text, turned back into a number, with the range read directly from
    // the saved bytes.
    QCOMPARE(MainWindowTestAccess::targetListWindow(*w)->model->index(0, 0).data().toFloat(),
             first.points[0].f32_range_m);
    child<QPushButton>(bar, "pushButton")->click();
}

ORQ_REGISTER_TEST(TestPlayback)
#include "test_playback.moc"
