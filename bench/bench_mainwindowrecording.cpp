// Recording from the main window with a live reader, serial (the sensor
// emulator paced at 1.25 Mbaud on a pseudo-terminal) or bridge (the bridge
// emulator on 127.0.0.1). Figures, as counters:
//   start_median_ms, start_max_ms   GUI-thread time of the record action's start
//   stop_median_ms, stop_max_ms     and of its stop, save dialogs scripted
//   x_cycle                         the larger maximum over the 50 ms poll cycle
// and for a long recording at the live rate (20 frames/s):
//   frames_file                     (file size - 168) / 1500
//   rows_pointcloud, rows_profile   data rows of the two CSV exports
//   expected                        seconds recorded x 20
//   rss_start_KiB, rss_end_KiB      resident memory at start and end
#include "bridgeemulator.h"
#include "bridgesettings.h"
#include "dialogseam.h"
#include "mainwindow.h"
#include "privatehome.h"
#include "residentmemory.h"
#include "sensoremulator.h"
#include "serialread.h"
#include "tcpread.h"

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

// The window's private members this benchmark drives.
struct MainWindowTestAccess {
    static serialread *&serialReader(MainWindow &w) { return w.serialReader; }
    static tcpread *&tcpReader(MainWindow &w) { return w.tcpReader; }
    static qRecordData *&recorder(MainWindow &w) { return w.recorder; }
};

namespace {

enum class Link { Serial, Bridge };

void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitFor(const std::atomic<int> &frames, int count, int ms)
{
    QElapsedTimer t;
    t.start();
    while (frames.load() < count && t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    return frames.load() >= count;
}

// A main window with a reader delivering live frames.
struct Rig {
    QTemporaryDir dir;
    std::unique_ptr<SensorEmulator> sensor;
    std::unique_ptr<BridgeEmulator> bridge;
    std::unique_ptr<MainWindow> window;
    std::atomic<int> frames{0};
    QString error;

    QAction *record() const { return window->findChild<QAction *>(QStringLiteral("actionRecord")); }

    bool start(Link link)
    {
        QDir(dir.path()).mkpath(QStringLiteral("ports"));
        QDir(dir.path()).mkpath(QStringLiteral("tmp"));
        qputenv("ORQ_COMPORT_DIR", QFile::encodeName(dir.filePath(QStringLiteral("ports"))));
        qputenv("TMPDIR", QFile::encodeName(dir.filePath(QStringLiteral("tmp"))));
        window = std::make_unique<MainWindow>();
        if (link == Link::Serial) {
            sensor = std::make_unique<SensorEmulator>();
            SensorEmulator::Options options;
            options.portDir = dir.filePath(QStringLiteral("ports"));
            options.port = 3;
            options.baudRate = 1250000;
            options.paced = true;
            if (!sensor->start(options)) {
                error = sensor->errorString();
                return false;
            }
            auto *reader = new serialread;
            MainWindowTestAccess::serialReader(*window) = reader;
            QObject::connect(reader, &serialread::signalPlotPointCloud, window.get(), [this] { ++frames; });
            QMetaObject::invokeMethod(reader, "slotInitSerial", Qt::QueuedConnection,
                                      Q_ARG(QString, QStringLiteral("COM3")),
                                      Q_ARG(ORQ7318_Baudrate_kt, ORQ7318_Baudrate_kt(1250000)));
        } else {
            bridge = std::make_unique<BridgeEmulator>();
            if (!bridge->listen()) {
                error = bridge->errorString();
                return false;
            }
            QSettings settings(QStringLiteral("Korvanex"), QStringLiteral("ORQ_Quorvista"));
            settings.setValue(QLatin1String(bridgesettings::kAddressKey), QStringLiteral("127.0.0.1"));
            settings.setValue(QLatin1String(bridgesettings::kPortKey), bridge->port());
            settings.sync();
            window->findChild<QPushButton *>(QStringLiteral("pushButtonWifiConnect"))->click();
            tcpread *reader = MainWindowTestAccess::tcpReader(*window);
            if (!reader) {
                error = QStringLiteral("no bridge reader");
                return false;
            }
            QObject::connect(reader, &tcpread::signalPlotPointCloud, window.get(), [this] { ++frames; });
        }
        if (!waitFor(frames, 5, 20000)) {
            error = QStringLiteral("no frames from the reader");
            return false;
        }
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        record()->setEnabled(true); // as the connection report does
        return true;
    }
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

void startAndStop(benchmark::State &state, Link link)
{
    privateHome home;
    Rig rig;
    if (!rig.start(link)) {
        state.SkipWithError(qPrintable(rig.error));
        return;
    }
    std::vector<double> starts;
    std::vector<double> stops;
    QElapsedTimer t;
    for (auto _ : state) {
        DialogScript script;
        const QString base = rig.dir.filePath(QStringLiteral("kept"));
        script.answerFile(base + QStringLiteral(".pc.csv"));
        script.answerFile(base + QStringLiteral(".rp.csv"));
        script.answerFile(base + QStringLiteral(".bin"));
        t.start();
        rig.record()->trigger();
        starts.push_back(double(t.nsecsElapsed()) / 1e6);
        runFor(500);
        t.start();
        rig.record()->trigger();
        stops.push_back(double(t.nsecsElapsed()) / 1e6);
        runFor(100);
    }
    state.counters["start_median_ms"] = median(starts);
    state.counters["start_max_ms"] = *std::max_element(starts.begin(), starts.end());
    state.counters["stop_median_ms"] = median(stops);
    state.counters["stop_max_ms"] = *std::max_element(stops.begin(), stops.end());
    state.counters["x_cycle"] = std::max(state.counters["start_max_ms"].value, state.counters["stop_max_ms"].value) / 50.0;
}

int dataRows(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return std::max(0, int(file.readAll().count('\n')) - 1);
}

void longRecording(benchmark::State &state, Link link)
{
    privateHome home;
    const int seconds = int(state.range(0));
    for (auto _ : state) {
        Rig rig;
        if (!rig.start(link)) {
            state.SkipWithError(qPrintable(rig.error));
            return;
        }
        const QString base = rig.dir.filePath(QStringLiteral("long"));
        DialogScript script;
        script.answerFile(base + QStringLiteral(".pc.csv"));
        script.answerFile(base + QStringLiteral(".rp.csv"));
        script.answerFile(base + QStringLiteral(".bin"));
        const long rssStart = residentKiB();
        QElapsedTimer t;
        t.start();
        rig.record()->trigger();
        runFor(seconds * 1000);
        const long rssEnd = residentKiB();
        rig.record()->trigger();
        const double recorded = double(t.elapsed()) / 1000.0;
        const qint64 size = QFileInfo(base + QStringLiteral(".bin")).size();
        state.counters["frames_file"] = double((size - 168) / 1500);
        state.counters["rows_pointcloud"] = dataRows(base + QStringLiteral(".pc.csv"));
        state.counters["rows_profile"] = dataRows(base + QStringLiteral(".rp.csv"));
        state.counters["expected"] = recorded * 20.0;
        state.counters["rss_start_KiB"] = double(rssStart);
        state.counters["rss_end_KiB"] = double(rssEnd);
    }
}

void BM_StartStopSerial(benchmark::State &state) { startAndStop(state, Link::Serial); }
void BM_StartStopBridge(benchmark::State &state) { startAndStop(state, Link::Bridge); }
void BM_LongRecordingSerial(benchmark::State &state) { longRecording(state, Link::Serial); }
void BM_LongRecordingBridge(benchmark::State &state) { longRecording(state, Link::Bridge); }

} // namespace

BENCHMARK(BM_StartStopSerial)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartStopBridge)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();
// Half a minute for a quick look, then ten minutes at the live rate.
BENCHMARK(BM_LongRecordingSerial)->Arg(30)->Arg(600)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_LongRecordingBridge)->Arg(30)->Arg(600)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return orqRunBenchmarks(argc, argv);
}
