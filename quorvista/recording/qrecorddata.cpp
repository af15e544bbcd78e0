#include "qrecorddata.h"

#include "camerarecordinghooks.h"
#include "dialogseam.h"
#include "lastdirectory.h"
#include "recfileheader.h"
#include "recordwriter.h"
#include "safefile.h"
#include "videoname.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

namespace {
const char kDirectoryKey[] = "recording_data_dir";
const char kTitle[] = "ORQ Quorvista";
} // namespace

qRecordData::qRecordData(recHeader_t header_, cameraRecordingHooks *cameraPane_,
                         const recordSinkWrapper &wrapSink)
    : QObject(nullptr), cameraPane(cameraPane_), header(header_)
{
    // An unusable TMPDIR gives an empty temp path: never fall back to "/".
    const QString tempDir = QDir::tempPath();
    const QString stem = tempDir + QDir::separator()
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss"))
                         + QLatin1Char('_') + QString::number(header.productCode);
    const QString tail = QStringLiteral("_dataStream.bin");
    tempFileName = stem + tail;

    // Exclusive and private: a planted link or a second recording in the
    // same second can never be truncated; a clash takes the next number.
    auto *file = new QFile;
    QString error = QStringLiteral("no temporary directory");
    const QString created = tempDir.isEmpty()
                                ? QString()
                                : safefile::createUnique(*file, stem, tail, 99, &error, QIODevice::Unbuffered);
    if (created.isEmpty()) {
        qDebug() << "qRecordData: cannot create" << tempFileName << error;
        delete file;
        finished = true;
        return;
    }
    tempFileName = created;
    recordSink *sink = new fileRecordSink(file);
    if (wrapSink)
        sink = wrapSink(sink);

    const QByteArray image = recfile::writeHeader(header);
    if (sink->write(image.constData(), image.size()) != image.size()) {
        qDebug() << "qRecordData: header not written" << sink->errorString();
        sink->finish();
        delete sink;
        QFile::remove(tempFileName);
        finished = true;
        return;
    }
    writer = new recordWriter(sink, image.size(), MaxQueuedBytes);
    writer->start();
}

qRecordData::~qRecordData()
{
    saveRecording(QString());
    delete writer;
}

bool qRecordData::saveFrame(const char *pStartData, uint nrOfBytes)
{
    // A frame of another length would misalign every later record.
    if (!writer || !pStartData || nrOfBytes != header.payloadLength || nrOfBytes > uint(MaxQueuedBytes))
        return false;
    const recordWriter::Append result = writer->append(pStartData, int(nrOfBytes));
    if (result == recordWriter::Append::Refused)
        return false;
    // The video follows every frame that goes into the file.
    if (cameraPane)
        cameraPane->slotEncode();
    return result == recordWriter::Append::Queued;
}

void qRecordData::slotSaveFrame(char *pStartData, uint nrOfBytes)
{
    saveFrame(pStartData, nrOfBytes);
}

QString qRecordData::fileName() const
{
    QMutexLocker lock(&mutex);
    return tempFileName;
}

bool qRecordData::isActive() const
{
    return writer && writer->isAccepting();
}

void qRecordData::setActive(bool active)
{
    QMutexLocker lock(&mutex);
    if (writer && !finished)
        writer->setAccepting(active);
}

void qRecordData::waitForWriter()
{
    if (writer)
        writer->drain();
}

bool qRecordData::closeFile()
{
    {
        QMutexLocker lock(&mutex);
        if (finished)
            return false;
        finished = true;
    }
    if (!writer->stop()) {
        const QString error = writer->errorString();
        qDebug() << "qRecordData: recording not written completely:" << error;
        DialogSeam::warning(QString::fromLatin1(kTitle),
                            tr("The recording could not be written completely (%1). "
                               "It holds every frame up to the failure.")
                                .arg(error));
    }
    return true;
}

void qRecordData::stopEncoder(const QString &recording)
{
    if (!cameraPane)
        return;
    cameraPane->slotStopEncoder(recording.isEmpty()
                                    ? QString()
                                    : companionVideoName(QFileInfo(recording).absoluteFilePath()));
}

QString qRecordData::moveTo(const QString &target)
{
    QString error;
    const bool staysTemporary = safefile::sameFile(tempFileName, target);
    if (!safefile::replaceByMove(tempFileName, target, &error)) {
        // The temporary file holds the only copy: keep it and say where.
        qDebug() << "qRecordData: cannot move" << tempFileName << "to" << target << error;
        DialogSeam::warning(QString::fromLatin1(kTitle),
                            tr("The recording could not be saved as %1 (%2).\nIt is kept as %3.")
                                .arg(QDir::toNativeSeparators(target), error,
                                     QDir::toNativeSeparators(tempFileName)));
        stopEncoder(tempFileName);
        return tempFileName;
    }
    // Private only while it lay in the shared temporary directory.
    if (!staysTemporary && !safefile::applyUsualMode(target))
        qDebug() << "qRecordData: cannot set the mode of" << target;
    stopEncoder(target);
    saveLastDirectory(QString::fromLatin1(kDirectoryKey), target);
    return target;
}

QString qRecordData::saveRecording(QString targetName)
{
    if (!closeFile())
        return QString();

    QString target = targetName;
    if (target.isEmpty()) {
        DialogSeam::Request request;
        request.caption = tr("Choose file name for stream data...");
        request.directory = loadLastDirectory(QString::fromLatin1(kDirectoryKey));
        request.selectedFile = tempFileName.mid(tempFileName.lastIndexOf(QDir::separator()) + 1);
        request.defaultSuffix = QStringLiteral("bin");
        const DialogSeam::FileAnswer answer = DialogSeam::saveFile(request);
        if (!answer.accepted) {
            stopEncoder(QString());
            QFile::remove(tempFileName);
            return QString();
        }
        target = answer.file;
        if (target.isEmpty())
            target = QDir::homePath() + QDir::separator()
                     + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss"))
                     + QLatin1Char('_') + QString::number(header.productCode) + QStringLiteral(".bin");
    }
    return moveTo(target);
}

QString qRecordData::renameRecording(QString directory, QString baseName)
{
    if (!closeFile())
        return QString();
    const QString dir = QFileInfo(directory).isDir() ? directory : QDir::currentPath();
    QString candidate = dir + QDir::separator() + baseName;
    QString result;
    for (int i = 1; i <= 9; ++i) {
        const QFileInfo info(candidate);
        if (!info.exists() && !info.isSymLink()) {
            result = candidate;
            break;
        }
        candidate = info.absolutePath() + QDir::separator() + info.completeBaseName() + QLatin1Char('_')
                    + QString::number(i) + QStringLiteral(".bin");
    }
    if (result.isEmpty()) {
        DialogSeam::warning(QString::fromLatin1(kTitle),
                            tr("No free file name for the recording in %1.\nIt is kept as %2.")
                                .arg(QDir::toNativeSeparators(dir), QDir::toNativeSeparators(tempFileName)));
        stopEncoder(QString());
        return QString();
    }
    return moveTo(result);
}
