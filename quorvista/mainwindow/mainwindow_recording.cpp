// Recording control: the record action, the recording header and the file
// size shown while recording.
#include "mainwindow.h"

void MainWindow::on_actionRecord_triggered(bool checked)
{
    // Starting and stopping a recording come with the recording control.
}

void MainWindow::slotSetFileSize()
{
    // The recording's size in the status bar comes with the recording control.
}
