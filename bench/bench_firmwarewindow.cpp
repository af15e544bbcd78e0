// One refresh of the firmware window's log view with the complete log of a
// largest-size image (904 blocks), against the window's 200 ms refresh tick.
#include "firmwareupdate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include "benchmain.h"

#include <benchmark/benchmark.h>

namespace {

// Builds the log text of a complete successful update in memory, with one progress line per block,
// so the view gets its full length without a transfer.
QByteArray fullLog()
{
    const int size = 925696;
    // Rounds up to whole blocks; 925696 / 1024 is exactly 904.
    const int blocks = (size + 1023) / 1024;
    QByteArray log = "INFO: Checking firmware binary\nINFO: Checking firmware binary was successful\n"
                     "INFO: Program contains 925696 bytes\nINFO: Starting communication with SBL\n"
                     "INFO: Communication with SBL was successful\nINFO: Determining SBL version\n"
                     "INFO: SBL Version v1.005 found.\nINFO: Erasing Flash (this can take a few seconds)\n"
                     "INFO: Erasing Flash was successful\nINFO: Sending firmware binary to sensor\n"
                     "INFO: Start sending file using XMODEM\n";
    // Block 1 gives 0.110619 and block 904 gives 100.000000. The qMin would hold a partly filled
    // last block at 100.
    for (int block = 1; block <= blocks; ++block)
        log += "INFO: transfer progress: " + QByteArray::number(qMin(block * 1024, size) * 100.0 / size, 'f', 6)
            + " %)\n";
    log += "INFO: File transfer finished with 925696 of 925696 bytes send\nINFO: Binary download successful\n"
           "INFO: Firmware download and application start was successful\n";
    return log;
}

void BM_LogRefresh(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("quorvista_fw.log");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    const QByteArray log = fullLog();
    file.write(log);
    // Closing writes out buffered data, so the window reads the whole log.
    file.close();
    FirmwareUpdate window;
    // A hidden widget isn't painted, so the window must be shown for the refresh to include
    // drawing.
    window.show();
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state) {
        window.showLogFile(path);
        // Handles the pending layout and paint events inside the timed loop.
        QApplication::processEvents();
    }
    const double perRefreshMs = double(clock.nsecsElapsed()) / 1e6 / double(state.iterations());
    state.counters["log_bytes"] = log.size();
    // A refresh of 10 ms would give 5 percent.
    state.counters["percent_of_200ms_tick"] = perRefreshMs / 200.0 * 100.0;
}
BENCHMARK(BM_LogRefresh)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must be set before the QApplication exists, which picks its platform plugin on construction.
    // A value already set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return orqBenchmarkMain<QApplication>(argc, argv);
}
