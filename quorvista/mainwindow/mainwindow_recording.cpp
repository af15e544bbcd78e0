// Recording control: the record action, the recording header and the file
// size shown while recording.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "dialogseam.h"
#include "qrecorddata.h"
#include "recordingheader.h"
#include "serialread.h"
#include "tcpread.h"

#include <QDir>
#include <QLabel>

void MainWindow::on_actionRecord_triggered(bool checked)
{
    if (recorder)
        stopRecording();
    if (checked)
        startRecording();
}

void MainWindow::detachRecorder()
{
    if (!recorder)
        return;
    disconnect(&fileSizeTimer, SIGNAL(timeout()), this, SLOT(slotSetFileSize()));
    fileSizeTimer.stop();
    // The reader offers its CSV exports here.
    if (tcpReader)
        tcpReader->setRecorder(nullptr);
    else if (serialReader)
        serialReader->setRecorder(nullptr);
}

void MainWindow::stopRecording()
{
    if (!recorder)
        return;
    // The reader lets go first; only then may the recorder go, which asks
    // for the data stream's name.
    detachRecorder();
    delete recorder;
    recorder = nullptr;
    labelMiddle->setText(QString());
    ui->actionRecord->setText(QStringLiteral("Start Recording"));
    ui->actionPlayback->setEnabled(true);
}

void MainWindow::startRecording()
{
    RecordingHeaderSource source;
    source.firmwareText = ui->labelSensorFWVersionInformation->text();
    source.bootloaderText = ui->labelSensorBootloaderVersionInformation->text();
    source.serialNumberText = ui->labelSensorSerialNumberInformation->text();
    source.productCode = productCode;
    source.rangeOffset = rangeOffset;
    // Playback picks the range-bin width's column from it.
    source.modulationScheme = reportedModulationScheme;
    const recHeader_t header = buildRecordingHeader(source);

    // No camera pane in this program: recordings carry no video.
    recorder = new qRecordData(header, nullptr);
    if (!recorder->isActive()) {
        // Nothing would be kept and nothing asked at the end: say so now.
        const QString tempPath = QDir::tempPath();
        const QString where = tempPath.isEmpty()
                                  ? QStringLiteral("TMPDIR (%1)").arg(QString::fromLocal8Bit(qgetenv("TMPDIR")))
                                  : QDir::toNativeSeparators(tempPath);
        delete recorder;
        recorder = nullptr;
        ui->actionRecord->setChecked(false);
        DialogSeam::critical(QStringLiteral("ORQ Quorvista"),
                             QStringLiteral("The recording could not be started: no file can be created in the "
                                            "temporary directory %1.")
                                 .arg(where));
        return;
    }
    recordingFile.setFileName(recorder->fileName());
    if (tcpReader)
        tcpReader->setRecorder(recorder);
    else if (serialReader)
        serialReader->setRecorder(recorder);
    labelMiddle->setText(QStringLiteral("Recording active: 0.0 MB"));
    fileSizeTimer.setInterval(1000);
    connect(&fileSizeTimer, SIGNAL(timeout()), this, SLOT(slotSetFileSize()));
    fileSizeTimer.start();
    ui->actionRecord->setText(QStringLiteral("Stop Recording"));
    ui->actionPlayback->setEnabled(false);
}

void MainWindow::slotSetFileSize()
{
    if (!recordingFile.exists())
        return;
    const double megabytes = double(recordingFile.size()) / 1048576.0;
    labelMiddle->setText(QStringLiteral("Recording active: ") + QString::number(megabytes, 'f', 1)
                         + QStringLiteral(" MB"));
}
