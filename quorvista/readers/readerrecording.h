// What the serial and the network-bridge reader share while a recording
// runs: the recorder they hand each frame to, the two CSV exports beside
// the recording, and the offer of those exports in save dialogs when the
// recording stops.
//
// Locking: ReaderRecording is guarded by its reader's mutex. handOver()
// and record() run under that mutex; the returned offers are shown by
// offerExports() after the mutex is released, so polling goes on and a new
// hand-over cannot deadlock while a dialog is open.
#ifndef QUORVISTA_READERRECORDING_H
#define QUORVISTA_READERRECORDING_H

#include "csvexport.h"
#include "orq7318.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <functional>
#include <memory>

// What a reader needs of the data-stream recorder; see linkRecorder().
struct RecorderLink {
    const void *recorder = nullptr;     // identity only, never dereferenced here
    QString dataStreamPath;             // the recorder's temporary file
    std::function<bool(const char *bytes, unsigned count)> saveFrame;
};

// Built outside the reader's lock from a qRecordData (or null).
template <class Recorder>
RecorderLink linkRecorder(Recorder *recorder)
{
    RecorderLink link;
    if (!recorder)
        return link;
    link.recorder = recorder;
    link.dataStreamPath = recorder->fileName();
    link.saveFrame = [recorder](const char *bytes, unsigned count) {
        return recorder->saveFrame(bytes, count);
    };
    return link;
}

// One closed export waiting for its save dialog.
struct ExportOffer {
    QString temporaryPath;   // empty: the export was never created
    QString failure;         // why it stopped early or was not created; empty when fine
};

class ReaderRecording
{
public:
    ReaderRecording();
    ~ReaderRecording();

    // Starts (a recorder) or stops (a null link) recording. The exports of a
    // running recording are closed and returned for offerExports(), the
    // point cloud first; a new recorder gets two fresh exports. Returns
    // false when an export of the new recording could not be created.
    bool handOver(const RecorderLink &link, QList<ExportOffer> *offers);

    bool isRecording() const { return m_link.recorder != nullptr; }
    const void *recorder() const { return m_link.recorder; }
    QString pointCloudPath() const;
    QString rangeProfilePath() const;

    struct Outcome {
        bool recorded = false;       // the recorder took the frame
        bool statusError = false;    // show "Recording Error..."
    };
    // Hands one frame pair to the recorder and writes one row to each
    // export. Without a recorder nothing happens.
    Outcome record(const ORQ7318_PointCloud_kt &cloud, const ORQ7318_RangeProfile_kt &profile);

    // The temporary export paths of a recorder's data-stream path.
    static QString exportStem(const QString &dataStreamPath, const char *part);

private:
    QList<ExportOffer> closeExports();

    RecorderLink m_link;
    std::unique_ptr<CsvExport> m_pointCloud;
    std::unique_ptr<CsvExport> m_rangeProfile;
    bool m_failureShown = false;
    char m_frame[ORQ7318_FRAME_PAIR_SIZE];
};

// The status text of a refused frame or a stopped export.
extern const char kRecordingErrorText[];

// setRecorder() of both readers, in the owner's thread: the hand-over under
// `mutex`, then the dialogs for the finished exports without it.
void handOverRecorder(ReaderRecording &recording, QMutex &mutex, const RecorderLink &link,
                      const char *context);

// Shows the save dialogs for the offers, in order, without holding any
// lock: a failure is reported first, then the export is moved to the chosen
// name (the target is replaced only by a successful move; on failure the
// temporary export is kept and its path shown) or, when cancelled, deleted.
// `context` is the reader's class name for the translated caption.
void offerExports(const QList<ExportOffer> &offers, const char *context);

#endif
