/*
 * Drives playback from a timer and from single requests, both on the same reader. Loading a file
 * sizes one buffer to its payload length; each step offers that capacity to the reader, and only a
 * completely filled buffer goes on to emitCurrentFrame, which splits it and emits the data, then
 * the frame number. Timer ticks, single steps forward and rewinds share slotGetFrame, which
 * ignores failures silently, while the other steps log them through showStepResult.
 */
#include "playbackthread.h"

#include "qplaybackdata.h"

#include <QDebug>
#include <QMutexLocker>

#include <cstring>
#include <new>

namespace {
// The recording's mean interval is jittery around the sensor's 200 ms
// cycle; anything close to it plays at exactly 200 ms.
constexpr int kSnapLow = 181;
// Both bounds are inclusive: 181 and 219 become 200, while 180 and 220 stay as they are.
constexpr int kSnapHigh = 219;
constexpr int kSnappedCycle = 200;

// Decides only whether a payload is split and plotted; for other codes stepping still works and
// the frame number is still reported.
bool playableProduct(uint32_kt productCode)
{
    return productCode == 7318 || productCode == 7326 || productCode == 7334;
}
} // namespace

playbackThread::playbackThread(recordingVideoPlayer *videoDecoder)
    : QObject(nullptr), reader(new qPlaybackData(videoDecoder))
{
    registerQuorvistaMetaTypes();
    frameTimer.setInterval(100);
    connect(&frameTimer, &QTimer::timeout, this, &playbackThread::slotGetFrame);
}

playbackThread::~playbackThread()
{
    frameTimer.stop();
    frameBuffer.reset();
    delete reader;
}

void playbackThread::slotChangeCycleTime(int ms)
{
    // QTimer refuses a negative interval and would then play nothing.
    ms = qMax(0, ms);
    if (ms >= kSnapLow && ms <= kSnapHigh) {
        ms = kSnappedCycle;
        qDebug() << "set cycle time to 200";
    }
    // A running timer continues with the new interval, a stopped one stays stopped. The signal
    // carries the applied value: a request for 190 is reported as 200, one for -5 as 0.
    frameTimer.setInterval(ms);
    emit signalSetCycleTime(ms);
}

void playbackThread::slotSetFrameNr(int frameNumber)
{
    uint size = frameBufferSize;
    // A negative number wraps to a huge uint (-1 to 4294967295), which the reader refuses as
    // beyond the last frame.
    const int result = reader->getFrame(uint(frameNumber), frameBuffer.get(), &size, true);
    showStepResult(result, size);
}

void playbackThread::slotPlaybackStart()
{
    frameTimer.start();
}

void playbackThread::slotPlaybackPause()
{
    // The reader keeps its position, so a later start goes on with the following frame.
    frameTimer.stop();
}

void playbackThread::slotNextFrame()
{
    slotGetFrame();
}

void playbackThread::slotPreviousFrame()
{
    uint size = frameBufferSize;
    // At frame 1 the reader delivers frame 1 again.
    const int result = reader->getPreviousFrame(frameBuffer.get(), &size);
    showStepResult(result, size);
}

void playbackThread::slotRewind()
{
    // Leaves the reader before frame 1, so the step below shows the first frame at once, even
    // while paused.
    reader->rewindFile();
    slotGetFrame();
}

void playbackThread::slotSameFrame()
{
    uint size = frameBufferSize;
    const int result = reader->getSameFrame(frameBuffer.get(), &size);
    showStepResult(result, size);
}

void playbackThread::slotSetAutoRewind(bool enable)
{
    reader->slotSetAutoRewindEnable(enable);
}

void playbackThread::slotSetReadyForNextFrameFlag(bool state)
{
    readyForNextFrame = state;
}

void playbackThread::slotChooseFile()
{
    // The empty name makes the reader ask the user. A cancelled choice and a refused file both
    // return empty, and the previous recording is unloaded either way.
    const QString loaded = reader->chooseAndLoadFile(QString());
    if (loaded.isEmpty())
        emit signalFileLoaded(QString(), false);
    else
        fileLoaded(loaded);
}

void playbackThread::slotLoadFile(QString fileName)
{
    // A path that no longer exists also opens the dialog, so the loaded name can differ from the
    // requested one.
    const QString loaded = reader->chooseAndLoadFile(fileName);
    if (loaded.isEmpty())
        emit signalFileLoaded(fileName, false);
    else
        fileLoaded(loaded);
}

void playbackThread::slotGetFrame()
{
    uint size = frameBufferSize;
    if (reader->getNextFrame(frameBuffer.get(), &size) == qPlaybackData::FrameDelivered
        && size == frameBufferSize)
        emitCurrentFrame();
}

void playbackThread::fileLoaded(const QString &name)
{
    const recHeader_t header = reader->getRecordingHeader();
    // The reader accepted the file, so its records exist on disk and this
    // size is bounded by the file; an allocation can still fail.
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[header.payloadLength]());
    if (!buffer) {
        // Keeps the reader from stepping through a file that is reported as invalid.
        reader->slotCloseFile();
        emit signalFileLoaded(name, false);
        return;
    }
    // Header, buffer and size change together, and only once the allocation has succeeded.
    recordingHeader = header;
    frameBuffer = std::move(buffer);
    frameBufferSize = header.payloadLength;

    // The frame count has to go out before the first frame, because the control bar drops numbers
    // above its maximum.
    emit signalFileLoaded(name, true);
    emit signalSetFileInfo(reader->getNumberOfFrames(), reader->getCycleTime());
    emit signalSetRecordingHeaderInGUI(recordingHeader);
    slotChangeCycleTime(reader->getCycleTime());
    slotGetFrame();
}

void playbackThread::showStepResult(int result, uint size)
{
    if (result != qPlaybackData::FrameDelivered)
        qDebug() << "playback error";
    else if (size != frameBufferSize)
        qDebug() << "playback error 1";
    else
        emitCurrentFrame();
}

void playbackThread::emitCurrentFrame()
{
    // QMutex is not recursive by default: a directly connected receiver must not call a stepping
    // slot while these signals are being delivered.
    QMutexLocker lock(&mutex);
    // The reader refuses payloads shorter than the frame pair; the check
    // keeps the split inside the buffer all the same.
    if (playableProduct(recordingHeader.productCode) && frameBufferSize >= uint(ORQ7318_FRAME_PAIR_SIZE)) {
        ORQ7318_PointCloud_kt pointCloud;
        ORQ7318_RangeProfile_kt rangeProfile;
        // The point cloud comes first in the payload and the range profile follows directly.
        // Copying avoids any alignment demand on the char buffer.
        std::memcpy(&pointCloud, frameBuffer.get(), sizeof pointCloud);
        std::memcpy(&rangeProfile, frameBuffer.get() + sizeof pointCloud, sizeof rangeProfile);
        emit signalPlotPointCloud(pointCloud, rangeProfile);
    } else {
        qDebug() << "Playback File not supported. Unkown product code: " << recordingHeader.productCode
                 << " and/or reserved[0] Flag: " << recordingHeader.reserved[0];
    }
    emit signalCurrentFrame(reader->getCurrentFrame());
}
