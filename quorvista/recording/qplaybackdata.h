// Reads a data-stream recording frame by frame for playback: accepts or
// refuses the file, counts its frames and measures their intervals, hands
// out one payload at a time by 1-based frame number and keeps the recorded
// video on the current frame. Everything runs in the caller's (GUI) thread;
// the thread base is never started.
#ifndef QUORVISTA_QPLAYBACKDATA_H
#define QUORVISTA_QPLAYBACKDATA_H

#include "recheader.h"

#include <QFile>
#include <QMutex>
#include <QString>
#include <QThread>

#include <memory>

class recordingVideoPlayer;

class qPlaybackData : public QThread
{
    Q_OBJECT
public:
    // Result codes of the frame operations.
    enum : int {
        FrameDelivered = 0,
        NothingLoaded = 1,
        EndOfFile = 2,        // also: nothing loaded, for rewind
        ShortRead = 5,
        FrameNotAvailable = 6,
        NoVideoPlayer = 7
    };

    // videoDecoder follows the current frame; not owned, may be null.
    explicit qPlaybackData(recordingVideoPlayer *videoDecoder);
    ~qPlaybackData() override;

    // Asks for a file when fileName is empty or names no existing file, then
    // loads it. Returns the loaded name, or "" (cancelled or refused).
    QString chooseAndLoadFile(QString fileName);

    // Header of the loaded file (all zero when nothing is loaded).
    recHeader_t getRecordingHeader();
    // The getters answer -1 when nothing is loaded.
    int getNumberOfFrames();
    int getCurrentFrame();
    int getCycleTime();          // mean interval in whole ms, 0 for a mean under 0
    int getMinCycleTime();       // low 32 bits of the smallest interval
    int getMaxCycleTime();       // low 32 bits of the largest interval
    bool getFirmwareVersion(int &major, int &minorDigits, int &minor);
    qint64 getSerialNumber();
    int getProductCode();
    QString fileName() const;

    // Frame operations. *size holds the buffer's capacity on entry; the
    // payload is copied up to it, and *size becomes the payload length when
    // that is shorter.
    int getNextFrame(void *buffer, uint *size);
    int getPreviousFrame(void *buffer, uint *size);
    int getSameFrame(void *buffer, uint *size);
    int getFrame(uint frameNumber, void *buffer, uint *size, bool followVideo);
    // Positions on a frame without reading it.
    bool gotoFrame(uint frameNumber);
    int rewindFile();
    // Like rewindFile, without the signal.
    bool resetToStart();
    int setVideoDelay(int delayMs);

signals:
    void signalPlaybackFileRestart(QString fileName);
    void signalPlaybackFileFinished(QString fileName);
    void signalResetAllTracks();
    void signalUpdateSystemInformation(QString Productcode, QString JetsonApp, QString CudaApp,
                                       QString DSPVersion, QString FPGAVersion);

public slots:
    void slotSetAutoRewindEnable(bool enable);
    bool slotCloseFile();

private slots:
    bool slotLoadFile(QString fileName);

private:
    void resetToEmpty();
    bool seekFrame(uint frameNumber);
    int readFrame(void *buffer, uint *size, bool followVideo);
    int positionAndRead(uint frameNumber, void *buffer, uint *size, bool followVideo);
    qint64 recordOffset(uint frameNumber) const;

    recordingVideoPlayer *videoDecoder;
    QMutex mutex;                // not recursive: no locked operation calls another
    bool loaded = false;
    bool autoRewind = false;
    QString loadedFileName;
    int numberOfFrames = 0;
    int currentFrame = 0;        // 0 = before frame 1
    float meanCycleTime = 0.0f;
    qint64 minCycleTime = 100000000;
    qint64 maxCycleTime = -100000000;
    recHeader_t fileHeader {};
    QFile file;
    qint64 recordLength = 0;
    std::unique_ptr<char[]> recordBuffer;
};

#endif
