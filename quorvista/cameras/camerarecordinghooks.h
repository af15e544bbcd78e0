// What the recorder calls on a camera pane whose video is recorded alongside
// a data-stream file. The pane (myCamera) implements it; the recorder only
// holds a pointer and never owns it.
#ifndef QUORVISTA_CAMERARECORDINGHOOKS_H
#define QUORVISTA_CAMERARECORDINGHOOKS_H

#include <QString>

class cameraRecordingHooks
{
public:
    virtual ~cameraRecordingHooks() = default;
    // After every stored frame, from the thread that stores frames: add the
    // latest picture to the video (nothing without a source or picture).
    virtual void slotEncode() = 0;
    // Once at the end, from the GUI thread: finish the video and keep it under
    // `filename`, or drop it when the name is empty.
    virtual void slotStopEncoder(QString filename) = 0;
};

#endif
