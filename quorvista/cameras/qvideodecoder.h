// Plays the video that belongs to a data-stream recording and keeps it on
// the radar frame being played back. The player stays paused; every seek
// presents one picture, which goes to the (unplaced) video label.
#ifndef QUORVISTA_QVIDEODECODER_H
#define QUORVISTA_QVIDEODECODER_H

#include "recordingvideoplayer.h"

#include <QImage>
#include <QMutex>
#include <QPixmap>
#include <QSize>
#include <QWidget>

class CameraFrameGrabber;
class QMediaPlayer;
class videolabelclass;

class qVideoDecoder : public QWidget, public recordingVideoPlayer
{
    Q_OBJECT
public:
    explicit qVideoDecoder(int videoCycleTime);
    ~qVideoDecoder() override;

    // Like seekToFrame, but a frame outside the video unloads it.
    void seekToFrameInRange(int frame);

    bool isVideoLoaded() const;
    double frameTime() const;
    videolabelclass *label() const { return videoLabel; }
    QMediaPlayer *mediaPlayer() const { return player; }

signals:
    void signalDecodedImage(QPixmap image);
    void signalActualFrame(int frame);
    void signalMaxFrames(int frames);

public slots:
    void slotOpenFile(QString fileName) override;
    void slotCloseFile();
    void slotSetImageSize(QSize size);
    void slotMirrorHorizontal(bool mirror);
    void slotMirrorVertical(bool mirror);
    void slotVideoRewind();
    void durationChanged(qint64 duration);
    void slotSetCycleTimeMs(int videoCycleTime) override;
    void slotSetNumberOfSensorFrames(int frames) override;
    void slotSetVideoDelayInFrames(int delayMs) override;
    void slotReceiveImage(QImage Image);
    bool seekToFrame(int frame) override;

private:
    QMediaPlayer *player;
    CameraFrameGrabber *grabber;
    videolabelclass *videoLabel;
    bool videoLoaded = false;
    mutable QMutex mutex;
    double frameTimeMs;
    int numberOfSensorFrames = -1;
    int offsetMs = 0;
    QSize imageSize = QSize(-1, -1);
    bool mirrorHorizontal = false;
    bool mirrorVertical = false;
};

#endif
