// Records the live frame stream of one sensor into a data-stream file: a
// private temporary file from the start, frames handed in from any thread,
// and at the end a save dialog that decides where the file is kept.
#ifndef QUORVISTA_QRECORDDATA_H
#define QUORVISTA_QRECORDDATA_H

#include "recheader.h"
#include "recordsink.h"

#include <QMutex>
#include <QObject>
#include <QString>

class cameraRecordingHooks;
class recordWriter;

class qRecordData : public QObject
{
    Q_OBJECT
public:
    // Frames waiting for the disk at the most: minutes of the live rate.
    static constexpr qint64 MaxQueuedBytes = 4 * 1024 * 1024;

    // cameraPane is not owned and may be null. wrapSink lets tests and
    // benchmarks put a sink of their own in front of the file.
    qRecordData(recHeader_t header, cameraRecordingHooks *cameraPane,
                const recordSinkWrapper &wrapSink = recordSinkWrapper());
    // Finishes the recording (save dialog) unless that was done already.
    ~qRecordData() override;

    // From any thread: queues the time stamp and the frame and returns at
    // once. False when the recorder is not active, the frame does not have
    // the header's payload length or the queue is full (the frame is
    // dropped), and once after a failed write (this frame is still queued).
    bool saveFrame(const char *pStartData, uint nrOfBytes);
    // The temporary file's full path, for the recorder's whole life.
    QString fileName() const;
    bool isActive() const;
    void setActive(bool active);

    // Ends the recording and moves it to targetName, or asks for a name when
    // it is empty. Returns where the recording is now, or "" when it was
    // discarded or nothing was recorded.
    QString saveRecording(QString targetName);
    // Ends the recording and keeps it under directory/baseName, or the first
    // free numbered name (a_1.bin, a_1_2.bin, ...), nine tries.
    QString renameRecording(QString directory, QString baseName);

    // Blocks until every accepted frame has reached the file.
    void waitForWriter();

public slots:
    void slotSaveFrame(char *pStartData, uint nrOfBytes);

private:
    // Stops the writer and closes the file; tells the user when that failed.
    bool closeFile();
    QString moveTo(const QString &target);
    void stopEncoder(const QString &recording);

    cameraRecordingHooks *cameraPane;
    const recHeader_t header;
    QString tempFileName;
    mutable QMutex mutex;         // guards finished; never held across a dialog
    bool finished = false;
    recordWriter *writer = nullptr;
};

#endif
