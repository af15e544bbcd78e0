// Plays a data-stream recording back through the same frame signal as a
// live sensor reader: steps on a timer or on request, splits each payload
// into the point cloud and the range profile, and reports file, position
// and cycle time to the playback control bar. A plain QObject of the GUI
// thread, whatever its name says.
#ifndef QUORVISTA_PLAYBACKTHREAD_H
#define QUORVISTA_PLAYBACKTHREAD_H

#include "metatypes.h"
#include "recheader.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class qPlaybackData;
class recordingVideoPlayer;

class playbackThread : public QObject
{
    Q_OBJECT
public:
    // videoDecoder is handed to the reader; not owned, may be null.
    explicit playbackThread(recordingVideoPlayer *videoDecoder);
    ~playbackThread() override;

    // For inspection; the engine keeps ownership.
    qPlaybackData *recordingReader() const { return reader; }
    const QTimer &playbackTimer() const { return frameTimer; }
    bool readyForNextFrameFlag() const { return readyForNextFrame; }

signals:
    void signalFileLoaded(QString filename, bool valid);
    void signalSetFileInfo(int frames, int cycleTime);
    void signalCurrentFrame(int frameNumber);
    void signalSetCycleTime(int cycleTime);
    void signalPlotPointCloud(ORQ7318_PointCloud_kt pointCloud, ORQ7318_RangeProfile_kt rangeProfile);
    void signalSetRecordingHeaderInGUI(recHeader_t recordingHeader);

public slots:
    void slotChangeCycleTime(int ms);
    void slotSetFrameNr(int frameNumber);
    void slotPlaybackStart();
    void slotPlaybackPause();
    void slotNextFrame();
    void slotPreviousFrame();
    void slotRewind();
    void slotSameFrame();
    void slotSetAutoRewind(bool enable);
    // Stored only: pacing does not depend on it.
    void slotSetReadyForNextFrameFlag(bool state);
    void slotChooseFile();
    void slotLoadFile(QString fileName);

private slots:
    void slotGetFrame();

private:
    void fileLoaded(const QString &name);
    // Runs an explicit step's result: the frame, or a debug line.
    void showStepResult(int result, uint size);
    void emitCurrentFrame();

    qPlaybackData *reader;
    recHeader_t recordingHeader {};
    QTimer frameTimer;
    std::unique_ptr<char[]> frameBuffer;
    uint frameBufferSize = 0;
    QMutex mutex;                // held while a frame is emitted
    bool readyForNextFrame = false;
};

#endif
