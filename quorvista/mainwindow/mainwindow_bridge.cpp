// The network-bridge connection.
#include "mainwindow.h"

void MainWindow::on_pushButtonWifiConnect_clicked()
{
    // Connecting and disconnecting the bridge come with the bridge connection.
}
