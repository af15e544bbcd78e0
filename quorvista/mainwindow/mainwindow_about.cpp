// The about box and the firmware update entry.
#include "mainwindow.h"

void MainWindow::on_actionAbout_triggered()
{
    // The about box comes with the about box.
}

void MainWindow::slotFirmwareUpdate()
{
    // The firmware update entry comes with the about box.
}

void MainWindow::deleteAboutDialog()
{
    // The about box is deleted here once it exists; until then it is never created.
}
