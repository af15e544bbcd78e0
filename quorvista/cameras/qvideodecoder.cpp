/*
 * Maps radar frames to positions in a companion video and has QMediaPlayer show the picture there.
 * Opening a recording loads the video. The player then reports its duration, from which the time
 * per frame is derived, and seeks turn a frame number, that time and the delay offset into a
 * position. Pictures come back through the grabber to the label. One non-recursive mutex guards
 * the loaded flag, frame time, sensor frame count and offset.
 */
#include "qvideodecoder.h"

#include "cameraframegrabber.h"
#include "videoframemap.h"
#include "videolabelclass.h"
#include "videoname.h"

#include <QFileInfo>
#include <QMediaPlayer>
#include <QMutexLocker>
#include <QUrl>

qVideoDecoder::qVideoDecoder(int videoCycleTime)
    : QWidget(nullptr), frameTimeMs(videoCycleTime)
{
    // Grabber and label get no parent, so the destructor has to delete them itself.
    grabber = new CameraFrameGrabber(nullptr);
    player = new QMediaPlayer(this);
    videoLabel = new videolabelclass(nullptr);
    videoLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    videoLabel->setAlignment(Qt::AlignCenter);
    player->setVideoOutput(grabber);
    connect(grabber, &CameraFrameGrabber::frameAvailable, this, &qVideoDecoder::slotReceiveImage);
    connect(player, &QMediaPlayer::durationChanged, this, &qVideoDecoder::durationChanged);
}

qVideoDecoder::~qVideoDecoder()
{
    // The player goes before the grabber, which is its video output. Deleting it here also takes
    // it off this widget's child list, so it is not deleted twice.
    player->stop();
    delete videoLabel;
    delete player;
    delete grabber;
}

bool qVideoDecoder::isVideoLoaded() const
{
    QMutexLocker lock(&mutex);
    return videoLoaded;
}

double qVideoDecoder::frameTime() const
{
    QMutexLocker lock(&mutex);
    return frameTimeMs;
}

// The player is only called outside the lock: it may emit durationChanged
// from within setMedia, and that slot takes the lock too.
void qVideoDecoder::slotOpenFile(QString fileName)
{
    {
        QMutexLocker lock(&mutex);
        videoLoaded = false;
    }
    // Only the file name's suffix is replaced: a dot in a folder stays.
    const QString video = companionVideoName(fileName);
    // Without such a file the flag stays false and seeks return without moving the player.
    if (!QFileInfo::exists(video))
        return;
    player->setMedia(QUrl::fromLocalFile(QFileInfo(video).absoluteFilePath()));
    const bool available = player->isAvailable();
    if (available) {
        // Play followed at once by pause leaves the player paused rather than stopped, ready for
        // seeks.
        player->play();
        player->pause();
    }
    QMutexLocker lock(&mutex);
    videoLoaded = available;
}

void qVideoDecoder::slotCloseFile()
{
    {
        QMutexLocker lock(&mutex);
        videoLoaded = false;
    }
    player->setMedia(QMediaContent());
}

void qVideoDecoder::slotSetImageSize(QSize size)
{
    QMutexLocker lock(&mutex);
    imageSize = size;
}

void qVideoDecoder::slotMirrorHorizontal(bool mirror)
{
    mirrorHorizontal = mirror;
}

void qVideoDecoder::slotMirrorVertical(bool mirror)
{
    mirrorVertical = mirror;
}

void qVideoDecoder::slotVideoRewind()
{
    seekToFrame(1);
}

void qVideoDecoder::durationChanged(qint64 duration)
{
    int frames;
    {
        QMutexLocker lock(&mutex);
        // The new frame time must be stored first, because the frame count below is computed from
        // it.
        frameTimeMs = videoframemap::frameTimeForDuration(duration, numberOfSensorFrames);
        frames = videoframemap::framesInVideo(duration, frameTimeMs);
    }
    // Emitted after the lock is released, so a directly connected slot may call frameTime()
    // without deadlocking.
    emit signalMaxFrames(frames);
}

void qVideoDecoder::slotSetCycleTimeMs(int videoCycleTime)
{
    QMutexLocker lock(&mutex);
    // Holds only until the next durationChanged, which replaces it with a value derived from the
    // video.
    frameTimeMs = videoCycleTime;
}

void qVideoDecoder::slotSetNumberOfSensorFrames(int frames)
{
    QMutexLocker lock(&mutex);
    // Does not recompute the frame time; the count is used when the next durationChanged arrives.
    numberOfSensorFrames = frames;
}

void qVideoDecoder::slotSetVideoDelayInFrames(int delayMs)
{
    qint64 position = -1;
    {
        QMutexLocker lock(&mutex);
        const int offset = videoframemap::offsetForDelay(delayMs, frameTimeMs);
        // Swaps the old offset for the new one, so the video shifts without knowing the current
        // frame: at 1000 ms, going from offset 200 to 500 gives 1300 before clamping. Without a
        // video, position stays -1 and only the offset is stored for later seeks.
        if (videoLoaded)
            position = videoframemap::clampPosition(player->position() - offsetMs + offset, player->duration());
        offsetMs = offset;
    }
    if (position >= 0)
        player->setPosition(position);
}

void qVideoDecoder::slotReceiveImage(QImage Image)
{
    videoLabel->setPicture(Image);
}

bool qVideoDecoder::seekToFrame(int frame)
{
    qint64 position;
    {
        QMutexLocker lock(&mutex);
        if (!videoLoaded)
            return false;
        position = videoframemap::positionForFrame(frame, frameTimeMs, offsetMs, player->duration());
    }
    player->setPosition(position);
    return true;
}

void qVideoDecoder::seekToFrameInRange(int frame)
{
    qint64 position;
    {
        QMutexLocker lock(&mutex);
        if (!videoLoaded)
            return;
        if (!videoframemap::frameInVideo(frame, player->duration(), frameTimeMs)) {
            // From here on seeks do nothing until slotOpenFile loads a video again.
            videoLoaded = false;
            return;
        }
        position = videoframemap::positionForFrame(frame, frameTimeMs, offsetMs, player->duration());
    }
    player->setPosition(position);
}
