/*
 * Turns button presses, slider moves and list choices into request signals, and shows what the
 * public slots are told. The `playing` flag is the bar's own record of the state and flips only in
 * the start button's handler, so handlers that need a pause click that button instead of emitting
 * the signal themselves. slotSetFileInfo has to run before slotSetCurrentFrame, because it sets
 * the slider maximum and frame time used there. Recent paths are kept in QSettings and offered in
 * the file list.
 */
#include "playbackcontrol.h"
#include "ui_playbackcontrol.h"

#include "dialogseam.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QKeySequence>
#include <QSettings>
#include <QSignalBlocker>
#include <QTime>

const char playbackControl::organisationDomain[] = "korvanex.example";

namespace {

const char recentFilesKey[] = "playbackfiles";

// Whole seconds of a duration, shown as a time of day: hours count modulo 24.
QString timeText(double ms)
{
    // As a double, 0.001f lies just above 0.001, so exact seconds do not truncate downwards.
    // 90000000 ms give 90000 s; modulo 86400 that leaves 3600, shown as 01:00:00.
    const auto seconds = qint64(ms * double(0.001f));
    return QTime(0, 0).addSecs(int(seconds % 86400)).toString(QStringLiteral("hh:mm:ss"));
}

// The recent list lives under these names; they stay set for the rest of
// the process.
void setProcessNames()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Korvanex GmbH"));
    QCoreApplication::setOrganizationDomain(QString::fromLatin1(playbackControl::organisationDomain));
    QCoreApplication::setApplicationName(QStringLiteral("Kelptromonic"));
}

} // namespace

playbackControl::playbackControl()
    : QWidget(nullptr), ui(new Ui::playbackControl)
{
    ui->setupUi(this);

    ui->bRewind->setToolTip(QStringLiteral("Rewind file"));
    ui->bStart->setToolTip(QStringLiteral("Start playback"));
    ui->bStepForward->setToolTip(QStringLiteral("Step one frame forward"));
    ui->bStepBack->setToolTip(QStringLiteral("Step one frame back"));

    fillFileCombo();

    ui->bStepForward->setShortcut(QKeySequence(QStringLiteral("n")));
    ui->bStepBack->setShortcut(QKeySequence(QStringLiteral("b")));
}

playbackControl::~playbackControl()
{
    // Frees only the struct of pointers; the child widgets go with the QWidget base.
    delete ui;
}

void playbackControl::slotSetFileInfo(int frames, int cycleTime)
{
    {
        // A lower maximum can clamp the slider's value and raise valueChanged; the blocker keeps
        // that quiet. 600 frames at 200 ms make 120000 ms, an end time of 00:02:00.
        const QSignalBlocker blocker(ui->sPosition);
        ui->sPosition->setMaximum(frames);
        frameTimeMs = cycleTime;
        // 64 bits: a long recording at a slow cycle passes 2^31 ms (about 24.8 days).
        ui->lEndTime->setText(timeText(double(qint64(frames) * qint64(cycleTime))));
    }
    ui->lMaxFrames->setText(QString::number(frames));
    ui->sbGoTo->setMaximum(frames);
}

void playbackControl::slotSetCurrentFrame(int frameNumber)
{
    const QSignalBlocker blocker(ui->sPosition);
    // A number past the maximum leaves the display untouched. Otherwise the elapsed time is frame
    // times cycle: frame 10 at 200 ms shows 00:00:02.
    if (frameNumber > ui->sPosition->maximum()) {
        qDebug() << "that shouldnt happen";
        return;
    }
    ui->lActTime->setText(timeText(frameNumber * frameTimeMs));
    ui->sPosition->setValue(frameNumber);
    ui->lActFrame->setText(QString::number(frameNumber));
}

void playbackControl::slotFileValid(QString fileName, bool valid)
{
    if (!valid) {
        DialogSeam::warning(QStringLiteral("Playback"), QStringLiteral("File is not a valid playback file."));
        return;
    }
    {
        // A path loaded again gets a second item; the list below holds it once.
        const QSignalBlocker blocker(ui->cbFile);
        ui->cbFile->insertItem(0, QFileInfo(fileName).baseName(), fileName);
        // Unblocked, this index change would run on_cbFile_currentIndexChanged and request the
        // file that was just loaded.
        ui->cbFile->setCurrentIndex(0);
    }
    addRecentFile(fileName);
    emit signalResetPostprocessing();
}

void playbackControl::slotSetCycleTime(int ms)
{
    // setValue does not raise editingFinished, so a reported cycle time is not sent back as a
    // request.
    ui->cycleTime->setValue(ms);
}

void playbackControl::closeEvent(QCloseEvent *event)
{
    emit signalPlaybackClose();
    event->accept();
}

void playbackControl::on_bStart_clicked()
{
    emit signalSetReadyForNextFrameFlag(true);
    if (playing) {
        ui->bStart->setToolTip(QStringLiteral("Start playback"));
        emit signalPlaybackPause();
    } else {
        ui->bStart->setToolTip(QStringLiteral("Pause playback"));
        emit signalPlaybackStart();
    }
    playing = !playing;
}

void playbackControl::on_sPosition_sliderMoved(int position)
{
    // Frames count from 1, so a slider at 0 requests nothing.
    if (position < 1 || position > ui->sPosition->maximum())
        return;
    emit signalSetFrameNr(position);
    ui->lActFrame->setText(QString::number(position));
}

void playbackControl::on_bStepBack_clicked()
{
    emit signalSetReadyForNextFrameFlag(true);
    emit signalPreviousFrame();
}

void playbackControl::on_bStepForward_clicked()
{
    emit signalSetReadyForNextFrameFlag(true);
    emit signalNextFrame();
}

void playbackControl::on_bRewind_clicked()
{
    emit signalSetReadyForNextFrameFlag(true);
    emit signalRewind();
}

void playbackControl::on_cycleTime_editingFinished()
{
    emit signalChangeCycleTime(ui->cycleTime->value());
}

void playbackControl::on_bFile_clicked()
{
    // click() runs on_bStart_clicked before it returns: the pause signal is out, and flag and
    // tooltip are updated, before a file is asked for.
    if (playing)
        ui->bStart->click();
    emit signalChooseFile();
}

void playbackControl::on_pushButton_clicked()
{
    close();
}

void playbackControl::on_cbFile_currentIndexChanged(int index)
{
    Q_UNUSED(index);
    const QString fileName = ui->cbFile->currentData().toString();
    // The blank first item carries an empty path and ends here.
    if (fileName.isEmpty())
        return;
    if (playing)
        ui->bStart->click();
    ui->bRewind->click();
    emit signalLoadFile(fileName);
}

void playbackControl::on_pbGoToFrame_clicked()
{
    // Setting the value in code does not raise sliderMoved unless the handle is held down, so the
    // handler is called directly to send the seek.
    ui->sPosition->setValue(ui->sbGoTo->value());
    on_sPosition_sliderMoved(ui->sbGoTo->value());
}

void playbackControl::on_cbAutoRewind_clicked(bool checked)
{
    emit signalSetAutoRewind(checked);
}

void playbackControl::addRecentFile(const QString &fileName)
{
    QStringList files = readRecentFiles();
    // Removing before prepending keeps each path once, newest first: loading B with the list A, B
    // stores B, A.
    files.removeAll(fileName);
    files.prepend(fileName);
    // A default-constructed QSettings picks its store by the process names, which readRecentFiles
    // has set by now.
    QSettings().setValue(QString::fromLatin1(recentFilesKey), files);
}

QStringList playbackControl::readRecentFiles()
{
    setProcessNames();
    const QSettings settings;
    return settings.value(QString::fromLatin1(recentFilesKey)).toStringList();
}

void playbackControl::fillFileCombo()
{
    const QStringList files = readRecentFiles();
    // setupUi has already connected the slots by name, and the first item added to an empty combo
    // box becomes current. Without the blocker that would request a load during construction.
    const QSignalBlocker blocker(ui->cbFile);
    for (const QString &file : files) {
        // Gone files stay listed until they are loaded again.
        if (QFileInfo::exists(file))
            ui->cbFile->addItem(QFileInfo(file).baseName(), file);
    }
    // Inserted last, the blank item pushes the real files down by one and is then selected, so
    // choosing any file is an index change.
    ui->cbFile->insertItem(0, QString(), QString());
    ui->cbFile->setCurrentIndex(0);
}
