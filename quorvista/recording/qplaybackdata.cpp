#include "qplaybackdata.h"

#include "dialogseam.h"
#include "lastdirectory.h"
#include "orq7318.h"
#include "recfileheader.h"
#include "recfilescan.h"
#include "recordingvideoplayer.h"
#include "safefile.h"

#include <QFileInfo>
#include <QMutexLocker>

#include <cstring>
#include <limits>
#include <new>

namespace {
const char kDirectoryKey[] = "playback data dir";

// Truncation to a whole number that is 0 below zero and saturates above
// the int range. Time stamps may fall, so a mean interval may be negative:
// that plays at 0 ms.
int truncatedNonNegative(double value)
{
    if (!(value > 0.0))
        return 0;
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(value);
}

// The low 32 bits, as the getters of the interval extremes report them.
int low32(qint64 value)
{
    return int(quint32(quint64(value)));
}

QString versionText(const recVersion_t &version, int width)
{
    return QString::number(version.ui16_major) + QLatin1Char('.')
           + QStringLiteral("%1").arg(version.ui16_minor, width, 10, QLatin1Char('0'));
}
} // namespace

qPlaybackData::qPlaybackData(recordingVideoPlayer *videoDecoder_)
    : QThread(nullptr), videoDecoder(videoDecoder_)
{
}

qPlaybackData::~qPlaybackData()
{
    file.close();
}

QString qPlaybackData::chooseAndLoadFile(QString fileName)
{
    // The dialog runs before the lock is taken, so that nothing waits on
    // the reader while the user chooses.
    if (fileName.isEmpty() || !QFileInfo::exists(fileName)) {
        DialogSeam::Request request;
        request.caption = QStringLiteral("Choose playback file");
        request.directory = loadLastDirectory(QString::fromLatin1(kDirectoryKey));
        request.filter = tr("Logfiles (*.bin)");
        fileName = DialogSeam::openFile(request).file;
    }
    saveLastDirectory(QString::fromLatin1(kDirectoryKey), fileName);

    QMutexLocker lock(&mutex);
    if (!slotLoadFile(fileName))
        return QString();
    if (videoDecoder)
        videoDecoder->slotOpenFile(fileName);
    return fileName;
}

void qPlaybackData::resetToEmpty()
{
    loaded = false;
    loadedFileName.clear();
    numberOfFrames = 0;
    currentFrame = 0;
    meanCycleTime = 0.0f;
    minCycleTime = 100000000;
    maxCycleTime = -100000000;
    std::memset(&fileHeader, 0, sizeof fileHeader);
    file.close();
    recordLength = 0;
    recordBuffer.reset();
}

bool qPlaybackData::slotLoadFile(QString fileName)
{
    resetToEmpty();
    if (fileName.isEmpty())
        return false;
    // Unbuffered: a step reads exactly one record from the disk, so a file
    // changed under playback is noticed at the next step.
    if (!safefile::openRegularForReading(file, fileName, nullptr, QIODevice::Unbuffered))
        return false;
    const recFileScan_t scan = scanRecordingFile(file);
    // The engine splits 1492 payload bytes into the frame pair; a shorter
    // payload can never be shown. The getters count frames in an int.
    if (!scan.accepted || scan.header.payloadLength < ORQ7318_FRAME_PAIR_SIZE
        || scan.frames > std::numeric_limits<int>::max()) {
        resetToEmpty();
        return false;
    }
    // The scan accepted at least two whole records, so this is bounded by
    // the file's size.
    recordBuffer.reset(new (std::nothrow) char[size_t(scan.recordLength)]);
    if (!recordBuffer || !file.seek(recfile::HeaderSize)) {
        resetToEmpty();
        return false;
    }
    fileHeader = scan.header;
    recordLength = scan.recordLength;
    numberOfFrames = int(scan.frames);
    meanCycleTime = scan.meanInterval;
    minCycleTime = scan.minInterval;
    maxCycleTime = scan.maxInterval;
    if (videoDecoder) {
        videoDecoder->slotSetCycleTimeMs(truncatedNonNegative(meanCycleTime));
        videoDecoder->slotSetNumberOfSensorFrames(numberOfFrames);
    }
    loaded = true;
    loadedFileName = fileName;
    return true;
}

bool qPlaybackData::slotCloseFile()
{
    if (!file.isOpen())
        return false;
    resetToEmpty();
    return true;
}

void qPlaybackData::slotSetAutoRewindEnable(bool enable)
{
    autoRewind = enable;
}

QString qPlaybackData::fileName() const
{
    return loadedFileName;
}

recHeader_t qPlaybackData::getRecordingHeader()
{
    QMutexLocker lock(&mutex);
    recHeader_t header;
    std::memset(&header, 0, sizeof header);
    if (!loaded)
        return header;
    header = fileHeader;
    if (header.productCode == 9452 || header.productCode == 9418) {
        emit signalUpdateSystemInformation(QString::number(header.productCode),
                                           versionText(header.firmwareVersion, 3),
                                           versionText(header.bootloaderVersion,
                                                       header.bootloaderVersion.ui16_minorDigits),
                                           versionText(header.spareVersion2, 3),
                                           versionText(header.spareVersion1, 3));
    }
    emit signalResetAllTracks();
    return header;
}

int qPlaybackData::getNumberOfFrames()
{
    QMutexLocker lock(&mutex);
    return loaded ? numberOfFrames : -1;
}

int qPlaybackData::getCurrentFrame()
{
    QMutexLocker lock(&mutex);
    return loaded ? currentFrame : -1;
}

int qPlaybackData::getCycleTime()
{
    QMutexLocker lock(&mutex);
    return loaded ? truncatedNonNegative(meanCycleTime) : -1;
}

int qPlaybackData::getMinCycleTime()
{
    QMutexLocker lock(&mutex);
    return loaded ? low32(minCycleTime) : -1;
}

int qPlaybackData::getMaxCycleTime()
{
    QMutexLocker lock(&mutex);
    return loaded ? low32(maxCycleTime) : -1;
}

bool qPlaybackData::getFirmwareVersion(int &major, int &minorDigits, int &minor)
{
    QMutexLocker lock(&mutex);
    if (!loaded)
        return false;
    major = fileHeader.firmwareVersion.ui16_major;
    minorDigits = fileHeader.firmwareVersion.ui16_minorDigits;
    minor = fileHeader.firmwareVersion.ui16_minor;
    return true;
}

qint64 qPlaybackData::getSerialNumber()
{
    QMutexLocker lock(&mutex);
    return loaded ? qint64(fileHeader.serialNumber) : -1;
}

int qPlaybackData::getProductCode()
{
    QMutexLocker lock(&mutex);
    return loaded ? int(fileHeader.productCode) : -1;
}

qint64 qPlaybackData::recordOffset(uint frameNumber) const
{
    return recfile::HeaderSize + (qint64(frameNumber) - 1) * recordLength;
}

bool qPlaybackData::seekFrame(uint frameNumber)
{
    // Stepping on needs no seek while the file stands right behind the
    // current record (a whole read or a rewind left it there). After a
    // short read or a bare positioning it stands elsewhere: then every
    // frame, the current one included, is found from the start.
    const bool behindCurrent = file.pos() == recordOffset(uint(currentFrame) + 1);
    if (behindCurrent && frameNumber == uint(currentFrame) + 1) {
        currentFrame = int(frameNumber);
        return true;
    }
    currentFrame = 0;
    if (frameNumber == 0) {
        file.seek(recfile::HeaderSize);
        return false;
    }
    if (!file.seek(recordOffset(frameNumber)))
        return false;
    currentFrame = int(frameNumber);
    return true;
}

int qPlaybackData::readFrame(void *buffer, uint *size, bool followVideo)
{
    if (!loaded)
        return NothingLoaded;
    if (followVideo && videoDecoder)
        videoDecoder->seekToFrame(currentFrame);
    if (file.read(recordBuffer.get(), recordLength) != recordLength)
        return ShortRead;
    const qint64 payload = recordLength - recfile::StampSize;
    const uint capacity = (buffer && size) ? *size : 0;
    if (capacity > 0)
        std::memcpy(buffer, recordBuffer.get() + recfile::StampSize, size_t(qMin(payload, qint64(capacity))));
    if (payload < qint64(capacity))
        *size = uint(payload);
    return FrameDelivered;
}

int qPlaybackData::positionAndRead(uint frameNumber, void *buffer, uint *size, bool followVideo)
{
    if (!loaded || frameNumber == 0 || frameNumber > uint(numberOfFrames) || !seekFrame(frameNumber))
        return FrameNotAvailable;
    return readFrame(buffer, size, followVideo);
}

int qPlaybackData::getNextFrame(void *buffer, uint *size)
{
    QMutexLocker lock(&mutex);
    uint target = 1;
    if (uint(currentFrame) < uint(numberOfFrames)) {
        if (currentFrame == 0)
            emit signalResetAllTracks();
        else
            target = uint(currentFrame) + 1;
    } else if (autoRewind) {
        emit signalResetAllTracks();
    } else {
        emit signalPlaybackFileFinished(loadedFileName);
        return EndOfFile;
    }
    return positionAndRead(target, buffer, size, true);
}

int qPlaybackData::getPreviousFrame(void *buffer, uint *size)
{
    QMutexLocker lock(&mutex);
    uint target = 1;
    if (currentFrame <= 1)
        emit signalPlaybackFileRestart(loadedFileName);
    else
        target = uint(currentFrame) - 1;
    return positionAndRead(target, buffer, size, true);
}

int qPlaybackData::getSameFrame(void *buffer, uint *size)
{
    QMutexLocker lock(&mutex);
    // Before frame 1 there is no current frame to read again.
    if (currentFrame == 0)
        return FrameNotAvailable;
    return positionAndRead(uint(currentFrame), buffer, size, true);
}

int qPlaybackData::getFrame(uint frameNumber, void *buffer, uint *size, bool followVideo)
{
    QMutexLocker lock(&mutex);
    return positionAndRead(frameNumber, buffer, size, followVideo);
}

bool qPlaybackData::gotoFrame(uint frameNumber)
{
    if (!loaded || frameNumber > uint(numberOfFrames))
        return false;
    return seekFrame(frameNumber);
}

int qPlaybackData::rewindFile()
{
    if (!resetToStart())
        return EndOfFile;
    emit signalPlaybackFileRestart(loadedFileName);
    return FrameDelivered;
}

bool qPlaybackData::resetToStart()
{
    if (!loaded)
        return false;
    file.seek(recfile::HeaderSize);
    currentFrame = 0;
    return true;
}

int qPlaybackData::setVideoDelay(int delayMs)
{
    QMutexLocker lock(&mutex);
    if (!loaded || !videoDecoder)
        return NoVideoPlayer;
    // A mean of 0 or below gives no delay rather than a division by it.
    const double frames = meanCycleTime > 0.0f ? double(delayMs) / double(meanCycleTime) : 0.0;
    const int whole = frames < 0.0 ? -truncatedNonNegative(-frames) : truncatedNonNegative(frames);
    videoDecoder->slotSetVideoDelayInFrames(whole);
    return FrameDelivered;
}
