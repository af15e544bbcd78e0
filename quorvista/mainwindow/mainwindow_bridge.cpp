// The network-bridge connection: the Wifi button connects a bridge reader
// to the window and asks it to connect, or ends the connection. The
// reader's report arrives in the shared report slot.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "bridgesettings.h"
#include "tcpread.h"

#include <QApplication>

namespace {
const char kWifiConnectText[] = "Wifi (Raspberry Pi) Connect";
} // namespace

void MainWindow::on_pushButtonWifiConnect_clicked()
{
    if (ui->pushButtonWifiConnect->text() == QLatin1String(kWifiConnectText))
        connectBridge();
    else
        disconnectBridge();
}

void MainWindow::connectBridge()
{
    slotPlaybackClose();
    ui->pushButtonSearchAndConnect->setEnabled(false);
    ui->pushButtonWifiConnect->setEnabled(false);
    // The report slot restores it on every path.
    QApplication::setOverrideCursor(Qt::WaitCursor);

    delete tcpReader;
    tcpReader = new tcpread;

    connectReader(tcpReader, SIGNAL(signalInitTcp(QString)), SLOT(slotInitTCPSocket(QString)),
                  SIGNAL(signalCloseTcp()), SLOT(slotCloseTCPSocket()));

    // Read at every connect, so a changed setting takes effect without a restart.
    tcpReader->setBridgePort(bridgesettings::port());
    emit signalInitTcp(bridgesettings::address());
}

void MainWindow::disconnectBridge()
{
    if (refuseWhileRecording())
        return;
    ui->tabWidgetParameter->setEnabled(false);
    ui->pushButtonSendParameter->setEnabled(false);
    // Its destructor ends the thread and closes the connection.
    delete tcpReader;
    tcpReader = nullptr;
    showDisconnected();
    ui->pushButtonWifiConnect->setText(QLatin1String(kWifiConnectText));
    ui->pushButtonWifiConnect->setEnabled(true);
    ui->pushButtonSearchAndConnect->setEnabled(true);
}
