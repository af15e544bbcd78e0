// Writes the input to a file, loads it with the playback engine and steps
// through it. Beyond not crashing or hanging: the engine accepts exactly
// what the acceptance scan accepts with a payload that holds the frame
// pair, and every frame it shows is the bytes of the record it names.
#include "playbackthread.h"
#include "qplaybackdata.h"
#include "recfileheader.h"
#include "recfilescan.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {
QTemporaryDir *workDir = nullptr;

void dropMessages(QtMsgType, const QMessageLogContext &, const QString &) {}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The reader remembers its directory in the settings: keep them here.
    QStandardPaths::setTestModeEnabled(true);
    // Every input is a file write and a settings write: memory is faster.
    workDir = QDir(QStringLiteral("/dev/shm")).exists()
                  ? new QTemporaryDir(QStringLiteral("/dev/shm/fuzz_playback-XXXXXX"))
                  : new QTemporaryDir;
    std::atexit([] { delete workDir; });
    qputenv("HOME", workDir->path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", QByteArray(workDir->path().toLocal8Bit() + "/config"));
    // Unsupported products log a line per frame.
    qInstallMessageHandler(dropMessages);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    const QString path = workDir->filePath(QStringLiteral("input.bin"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(input) != input.size())
            std::abort();
    }

    QByteArray copy = input;
    QBuffer device(&copy);
    device.open(QIODevice::ReadOnly);
    const recFileScan_t scan = scanRecordingFile(device);
    const bool playable = scan.accepted && scan.header.payloadLength >= uint(ORQ7318_FRAME_PAIR_SIZE);

    playbackThread engine(nullptr);
    bool loaded = false;
    QByteArray shown;
    QObject::connect(&engine, &playbackThread::signalFileLoaded, [&](QString, bool valid) { loaded = valid; });
    QObject::connect(&engine, &playbackThread::signalPlotPointCloud,
                     [&](ORQ7318_PointCloud_kt pc, ORQ7318_RangeProfile_kt rp) {
                         shown = QByteArray(reinterpret_cast<const char *>(&pc), sizeof pc)
                                 + QByteArray(reinterpret_cast<const char *>(&rp), sizeof rp);
                     });
    QObject::connect(&engine, &playbackThread::signalCurrentFrame, [&](int frame) {
        if (shown.isEmpty())
            return;
        if (frame < 1 || frame > scan.frames)
            std::abort();
        const qint64 at = recfile::HeaderSize + (frame - 1) * scan.recordLength + recfile::StampSize;
        if (input.mid(int(at), ORQ7318_FRAME_PAIR_SIZE) != shown)
            std::abort();
        shown.clear();
    });

    engine.slotLoadFile(path);
    if (loaded != playable)
        std::abort();
    // A walk that takes every kind of step, driven by the last input byte.
    const uint8_t pattern = size ? data[size - 1] : 0;
    engine.slotSetAutoRewind(pattern & 1);
    for (int i = 0; i < 24; ++i) {
        switch ((pattern >> (i % 8)) & 3) {
        case 0: engine.slotNextFrame(); break;
        case 1: engine.slotPreviousFrame(); break;
        case 2: engine.slotSameFrame(); break;
        default: engine.slotSetFrameNr(i % 5); break;
        }
    }
    engine.slotRewind();
    return 0;
}
