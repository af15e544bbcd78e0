// Playback wiring: the control bar, the engine and the header of the
// recording being played.
#include "mainwindow.h"

void MainWindow::on_actionPlayback_triggered(bool checked)
{
    // Setting up playback comes with the playback wiring.
}

void MainWindow::slotPlaybackClose()
{
    // Ending playback comes with the playback wiring.
}

void MainWindow::slotSetRecordingHeaderInGUI(recHeader_t recordingHeader)
{
    // The played recording's header in the labels comes with the playback wiring.
}

void MainWindow::deletePlayback()
{
    // The engine, then its control bar, are deleted here once playback exists.
}

void MainWindow::deleteCameraWidget()
{
    // Nothing in the program creates a camera pane; cameraWidget stays null.
}
