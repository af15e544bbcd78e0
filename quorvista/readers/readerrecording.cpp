/*
 * Feeds each frame pair to the linked recorder and to two CSV exports, and later turns the
 * finished exports into save dialogs. handOver() swaps the link: it closes the old exports into a
 * list of offers and creates new ones if a recorder arrives. record() then runs once per frame.
 * handOverRecorder() joins both halves, holding the reader's mutex for the swap but not for the
 * dialogs.
 */
#include "readerrecording.h"

#include "csvformat.h"
#include "dialogseam.h"
#include "lastdirectory.h"
#include "safefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <cstring>

const char kRecordingErrorText[] = "Recording Error...";

namespace {

const char kDirectoryKey[] = "recording_data_dir";
const char kMessageTitle[] = "ORQ Quorvista";

ExportOffer offerOf(CsvExport &csv)
{
    ExportOffer offer;
    // Closed before its state is read, so that the offer describes the export as it finally
    // stands.
    csv.close();
    if (csv.created())
        offer.temporaryPath = csv.path();
    if (csv.failed())
        offer.failure = csv.error();
    return offer;
}

void reportFailure(const ExportOffer &offer)
{
    const QString text = offer.temporaryPath.isEmpty()
        ? QStringLiteral("A CSV export of the recording could not be created (%1).").arg(offer.failure)
        : QStringLiteral("The CSV export %1 stopped at a write error (%2); it holds the rows written before.")
              .arg(QDir::toNativeSeparators(offer.temporaryPath), offer.failure);
    DialogSeam::warning(QString::fromLatin1(kMessageTitle), text);
}

void offerOne(const ExportOffer &offer, const char *context)
{
    // An export can have both a failure and a file: the failure is reported, and the rows written
    // so far are still offered. Without a file there is nothing to save.
    if (!offer.failure.isEmpty())
        reportFailure(offer);
    if (offer.temporaryPath.isEmpty())
        return;

    DialogSeam::Request request;
    request.caption = QCoreApplication::translate(context, "Choose file name for csv data...");
    request.directory = loadLastDirectory(QString::fromLatin1(kDirectoryKey));
    request.selectedFile = QFileInfo(offer.temporaryPath).fileName();
    request.defaultSuffix = QStringLiteral("csv");
    const DialogSeam::FileAnswer answer = DialogSeam::saveFile(request);
    if (!answer.accepted || answer.file.isEmpty()) {
        QFile::remove(offer.temporaryPath);
        return;
    }
    QString error;
    // Asked before the move, because afterwards the temporary name may no longer exist to compare
    // with.
    const bool staysTemporary = safefile::sameFile(offer.temporaryPath, answer.file);
    if (!safefile::replaceByMove(offer.temporaryPath, answer.file, &error)) {
        DialogSeam::warning(QString::fromLatin1(kMessageTitle),
                            QStringLiteral("The CSV export could not be saved as %1 (%2). It was kept as %3.")
                                .arg(QDir::toNativeSeparators(answer.file), error,
                                     QDir::toNativeSeparators(offer.temporaryPath)));
        return;
    }
    // Private only while it lay in the shared temporary directory.
    if (!staysTemporary)
        safefile::applyUsualMode(answer.file);
    // Remembered only after a successful move, so a cancelled or failed save leaves the last
    // directory as it was.
    saveLastDirectory(QString::fromLatin1(kDirectoryKey), answer.file);
}

} // namespace

ReaderRecording::ReaderRecording()
{
    std::memset(m_frame, 0, sizeof m_frame);
}

ReaderRecording::~ReaderRecording() = default;

// Replaces the recorder's file name with the part's name and keeps whatever stands before it:
// "/tmp/a_dataStream.bin" with "recPointCloud" gives "/tmp/a_recPointCloud".
QString ReaderRecording::exportStem(const QString &dataStreamPath, const char *part)
{
    QString base = dataStreamPath;
    base.remove(QStringLiteral("dataStream.bin"));
    return base + QLatin1String(part);
}

QString ReaderRecording::pointCloudPath() const
{
    return m_pointCloud ? m_pointCloud->path() : QString();
}

QString ReaderRecording::rangeProfilePath() const
{
    return m_rangeProfile ? m_rangeProfile->path() : QString();
}

QList<ExportOffer> ReaderRecording::closeExports()
{
    QList<ExportOffer> offers;
    if (m_pointCloud)
        offers << offerOf(*m_pointCloud);
    if (m_rangeProfile)
        offers << offerOf(*m_rangeProfile);
    // Reset only after both offers have copied the path and error out of the exports.
    m_pointCloud.reset();
    m_rangeProfile.reset();
    return offers;
}

bool ReaderRecording::handOver(const RecorderLink &link, QList<ExportOffer> *offers)
{
    // A running recording is finished first, whether a null or another recorder arrives.
    const QList<ExportOffer> closed = closeExports();
    if (offers)
        *offers = closed;
    // A non-null recorder in m_link goes together with two existing export objects, which record()
    // relies on when it dereferences them unchecked. Both change within this one call, under the
    // caller's mutex.
    m_link = link;
    m_failureShown = false;
    if (!link.recorder)
        return true;

    m_rangeProfile.reset(new CsvExport);
    m_pointCloud.reset(new CsvExport);
    // An unusable TMPDIR leaves the recorder's name without a directory: never write to "/".
    if (QDir::tempPath().isEmpty()) {
        // The refused exports stay in place and the link stays set, so frames still reach the
        // recorder although false is returned.
        m_rangeProfile->refuse(QStringLiteral("no temporary directory"));
        m_pointCloud->refuse(QStringLiteral("no temporary directory"));
        return false;
    }
    const bool profileOk = m_rangeProfile->create(exportStem(link.dataStreamPath, "recRangeProfile"),
                                                  csvformat::rangeProfileHeader());
    // Created in a statement of its own, so that a failed range profile does not keep the point
    // cloud from being tried.
    const bool cloudOk = m_pointCloud->create(exportStem(link.dataStreamPath, "recPointCloud"),
                                              csvformat::pointCloudHeader());
    return profileOk && cloudOk;
}

ReaderRecording::Outcome ReaderRecording::record(const ORQ7318_PointCloud_kt &cloud,
                                                 const ORQ7318_RangeProfile_kt &profile)
{
    Outcome outcome;
    if (!m_link.recorder)
        return outcome;
    // The two structures lie back to back in one buffer, the cloud first, and go to the recorder
    // as one block. Their sizes must add up to ORQ7318_FRAME_PAIR_SIZE; a change to either
    // structure has to keep that sum.
    std::memcpy(m_frame, &cloud, sizeof cloud);
    std::memcpy(m_frame + sizeof cloud, &profile, sizeof profile);
    // The first test keeps an empty std::function from being called, which would throw; such a
    // link counts as a refused frame.
    outcome.recorded = m_link.saveFrame && m_link.saveFrame(m_frame, sizeof m_frame);
    // A refused frame raises the status error each time, whereas a stopped export raises it once
    // per recording, through m_failureShown.
    outcome.statusError = !outcome.recorded;

    m_pointCloud->append(csvformat::pointCloudRow(cloud));
    m_rangeProfile->append(csvformat::rangeProfileRow(profile));
    // An export that stopped (or never started) is shown once in the status bar.
    if (!m_failureShown && (m_pointCloud->failed() || m_rangeProfile->failed())) {
        m_failureShown = true;
        outcome.statusError = true;
    }
    return outcome;
}

void offerExports(const QList<ExportOffer> &offers, const char *context)
{
    for (const ExportOffer &offer : offers)
        offerOne(offer, context);
}

void handOverRecorder(ReaderRecording &recording, QMutex &mutex, const RecorderLink &link,
                      const char *context)
{
    QList<ExportOffer> offers;
    {
        // The inner block ends the lock before the dialogs open; the offers hold copies of all
        // they need.
        QMutexLocker lock(&mutex);
        recording.handOver(link, &offers);
    }
    offerExports(offers, context);
}
