// What the recording reader asks of the player of a recording's video, so
// that playback can run against a logging fake in tests.
#ifndef QUORVISTA_RECORDINGVIDEOPLAYER_H
#define QUORVISTA_RECORDINGVIDEOPLAYER_H

#include <QString>

class recordingVideoPlayer
{
public:
    virtual ~recordingVideoPlayer() = default;
    // Opens the video beside the recording `fileName` (same name, ".avi").
    virtual void slotOpenFile(QString fileName) = 0;
    // Milliseconds of video per radar frame until the video's duration is known.
    virtual void slotSetCycleTimeMs(int videoCycleTime) = 0;
    // The recording's frame count; the video is stretched over it.
    virtual void slotSetNumberOfSensorFrames(int frames) = 0;
    // Video delay, counted in frames.
    virtual void slotSetVideoDelayInFrames(int delayMs) = 0;
    // Moves the paused video to radar frame `frame` (1-based); false without a video.
    virtual bool seekToFrame(int frame) = 0;
};

#endif
