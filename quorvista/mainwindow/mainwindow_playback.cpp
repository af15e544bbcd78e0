// Playback wiring: the control bar, the engine and the header of the
// recording being played.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "mycamera.h"
#include "playbackcontrol.h"
#include "playbackthread.h"
#include "qvideodecoder.h"
#include "rangebinwidth.h"
#include "swplot.h"
#include "targetlistwindow.h"
#include "versiontext.h"

#include <cstring>

namespace {

// Shared by the firmware and bootloader labels, so both spell a version the same way.
QString versionText(const recVersion_t &version)
{
    return sensorVersionText(version.ui16_major, version.ui16_minor, version.ui16_minorDigits);
}

} // namespace

// Brings playback up in a fixed order: live readers off, camera pane hidden, bar, engine,
// connections, ready flag. Bar and engine are created only when missing, so triggering the action
// again while the bar is open reuses them and the connections are not made twice, which would
// deliver each frame twice.
void MainWindow::on_actionPlayback_triggered(bool checked)
{
    // Whether playback is open is read from playbackCtrl, not from the action's check mark.
    Q_UNUSED(checked);
    // A live reader goes before the engine starts drawing.
    if (ui->pushButtonSearchAndConnect->text() == QLatin1String("Disconnect"))
        on_pushButtonSearchAndConnect_clicked();
    // The caption doubles as the connection state, so this text must match what the button shows
    // while connected. If only one of the two were changed, the reader would keep plotting
    // alongside the engine.
    if (ui->pushButtonWifiConnect->text() == QLatin1String("Wifi (Raspberry Pi) Disconnect"))
        on_pushButtonWifiConnect_clicked();

    // The program creates no camera pane; a host that sets one gets it back on close.
    if (cameraWidget)
        cameraWidget->hide();

    if (!playbackCtrl) {
        playbackCtrl = new playbackControl;
        playbackCtrl->show();
        connect(playbackCtrl, SIGNAL(signalPlaybackClose()), this, SLOT(slotPlaybackClose()));
    }

    // The engine comes after the bar because the connections below name playbackCtrl as sender and
    // receiver.
    if (!playbackEngine) {
        playbackEngine = new playbackThread(videoDecoder);
        // Signatures in SIGNAL() and SLOT() are compared as text at run time: a mismatch still
        // compiles and only logs a warning, so a changed parameter list has to be changed here
        // too.
        connect(playbackCtrl, SIGNAL(signalChangeCycleTime(int)), playbackEngine, SLOT(slotChangeCycleTime(int)));
        connect(playbackCtrl, SIGNAL(signalSetFrameNr(int)), playbackEngine, SLOT(slotSetFrameNr(int)));
        connect(playbackCtrl, SIGNAL(signalPlaybackStart()), playbackEngine, SLOT(slotPlaybackStart()));
        connect(playbackCtrl, SIGNAL(signalPlaybackPause()), playbackEngine, SLOT(slotPlaybackPause()));
        connect(playbackCtrl, SIGNAL(signalNextFrame()), playbackEngine, SLOT(slotNextFrame()));
        connect(playbackCtrl, SIGNAL(signalPreviousFrame()), playbackEngine, SLOT(slotPreviousFrame()));
        connect(playbackCtrl, SIGNAL(signalRewind()), playbackEngine, SLOT(slotRewind()));
        connect(playbackCtrl, SIGNAL(signalSetAutoRewind(bool)), playbackEngine, SLOT(slotSetAutoRewind(bool)));
        connect(playbackCtrl, SIGNAL(signalSameFrame()), playbackEngine, SLOT(slotSameFrame()));
        connect(playbackCtrl, SIGNAL(signalChooseFile()), playbackEngine, SLOT(slotChooseFile()));
        connect(playbackCtrl, SIGNAL(signalLoadFile(QString)), playbackEngine, SLOT(slotLoadFile(QString)));
        connect(playbackCtrl, SIGNAL(signalSetReadyForNextFrameFlag(bool)), playbackEngine,
                SLOT(slotSetReadyForNextFrameFlag(bool)));
        connect(playbackEngine, SIGNAL(signalCurrentFrame(int)), playbackCtrl, SLOT(slotSetCurrentFrame(int)));
        connect(playbackEngine, SIGNAL(signalFileLoaded(QString,bool)), playbackCtrl,
                SLOT(slotFileValid(QString,bool)));
        connect(playbackEngine, SIGNAL(signalSetFileInfo(int,int)), playbackCtrl, SLOT(slotSetFileInfo(int,int)));
        connect(playbackEngine, SIGNAL(signalSetCycleTime(int)), playbackCtrl, SLOT(slotSetCycleTime(int)));
        // Each frame goes to two receivers: this window for its plots, and the target list window.
        connect(playbackEngine, SIGNAL(signalPlotPointCloud(ORQ7318_PointCloud_kt,ORQ7318_RangeProfile_kt)), this,
                SLOT(slotPlotPointCloud(ORQ7318_PointCloud_kt,ORQ7318_RangeProfile_kt)));
        connect(playbackEngine, SIGNAL(signalPlotPointCloud(ORQ7318_PointCloud_kt,ORQ7318_RangeProfile_kt)),
                targetListWindow, SLOT(slotUpdateTargetList(ORQ7318_PointCloud_kt,ORQ7318_RangeProfile_kt)));
        // The header sets the range offset and bin width that slotPlotPointCloud() uses to place
        // the range bins, so it must arrive before the frames it belongs to.
        connect(playbackEngine, SIGNAL(signalSetRecordingHeaderInGUI(recHeader_t)), this,
                SLOT(slotSetRecordingHeaderInGUI(recHeader_t)));
        // The ready flag reaches the engine from three senders: the bar, this window and the radar
        // view.
        connect(this, SIGNAL(signalSetReadyForNextFrameFlag(bool)), playbackEngine,
                SLOT(slotSetReadyForNextFrameFlag(bool)));
        connect(radarView, SIGNAL(signalSetReadyForNextFrameFlag(bool)), playbackEngine,
                SLOT(slotSetReadyForNextFrameFlag(bool)));
    }

    // Emitted after the connections are made, so an engine created just now receives it as well.
    emit signalSetReadyForNextFrameFlag(true);
}

// Undoes on_actionPlayback_triggered(), except that the readers stay disconnected. The engine is
// deleted at once, the bar only when control is back in the event loop.
void MainWindow::slotPlaybackClose()
{
    // No frame comes after the engine is gone; the last one stays on screen.
    delete playbackEngine;
    playbackEngine = nullptr;
    // The bar's close event is still running when it asks for this.
    if (playbackCtrl)
        playbackCtrl->deleteLater();
    // Cleared at once although the bar still exists for a moment: the next Playback action then
    // builds a new bar instead of reusing one about to be deleted.
    playbackCtrl = nullptr;

    // The decoder was passed to the engine's constructor and is used here after the engine's
    // deletion, so it must outlive the engine.
    videoDecoder->hide();
    if (cameraWidget)
        cameraWidget->show();
}

// Puts the recording's values where a live connection's would be: startRecording() and the plots
// read the same members and labels.
void MainWindow::slotSetRecordingHeaderInGUI(recHeader_t recordingHeader)
{
    const QString firmware = versionText(recordingHeader.firmwareVersion);
    const QString bootloader = versionText(recordingHeader.bootloaderVersion);

    // Copied as raw bytes, so the bit pattern arrives unchanged; an assignment could convert the
    // value instead.
    std::memcpy(&rangeOffset, &recordingHeader.reserved[0], sizeof rangeOffset);
    productCode = recordingHeader.productCode;
    // Needs the productCode assigned just above. The second reserved entry selects the column,
    // which is the modulation scheme of the recording.
    rangeBinWidth = rangeBinWidthFor(productCode, recordingHeader.reserved[1]);

    ui->labelSensorFWVersionInformation->setText(firmware);
    ui->labelSensorBootloaderVersionInformation->setText(bootloader);
    ui->labelSensorSerialNumberInformation->setText(QString::number(recordingHeader.serialNumber));
    ui->labelSensorVersionInformation->setText(QString::number(recordingHeader.productCode));
}

// Deletes the bar immediately, unlike slotPlaybackClose(), so it must not run from one of the
// bar's own event handlers. With both pointers null it does nothing.
void MainWindow::deletePlayback()
{
    // The engine first: it must not emit into a bar that is gone.
    delete playbackEngine;
    playbackEngine = nullptr;
    delete playbackCtrl;
    playbackCtrl = nullptr;
}

void MainWindow::deleteCameraWidget()
{
    delete cameraWidget;
    // The null pointer makes the checks in the playback slots skip the pane.
    cameraWidget = nullptr;
}
