// The about box and the firmware update entry.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "aboutdialog.h"
#include "comdialog.h"
#include "dialogseam.h"
#include "firmwareupdate.h"
#include "targetlistwindow.h"

#include <QGuiApplication>
#include <QScreen>

void MainWindow::on_actionAbout_triggered()
{
    if (targetListWindow->isVisible())
        targetListWindow->close();
    // Built once and kept, so the signal is connected once; a second connection would run the
    // firmware slot twice per click.
    if (!aboutDialog) {
        aboutDialog = new AboutDialog(nullptr);
        connect(aboutDialog, SIGNAL(signalFirmwareUpdate()), this, SLOT(slotFirmwareUpdate()));
    }
    const QRect screen = QGuiApplication::screens().first()->geometry();
    aboutDialog->move((screen.width() - aboutDialog->width()) / 2, (screen.height() - aboutDialog->height()) / 2);
    // Starts from this window's flags, not the dialog's, and flips both hint bits: a set one is
    // cleared. Changing the flags hides a widget, so show() has to stay last.
    aboutDialog->setWindowFlags(windowFlags() ^ (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    aboutDialog->setFixedSize(aboutDialog->width(), aboutDialog->height());
    aboutDialog->setWindowModality(Qt::ApplicationModal);
    aboutDialog->show();
}

void MainWindow::slotFirmwareUpdate()
{
    COMDialog chooser(nullptr);
    // Frees the port for the bootloader. A disconnect refused while recording
    // does not end the entry: the flash then finds the port held.
    if (ui->pushButtonSearchAndConnect->text() == QLatin1String("Disconnect"))
        on_pushButtonSearchAndConnect_clicked();
    // Compared with the caption slotReportConnection sets on success; a change to that text must
    // be made here too.
    if (ui->pushButtonWifiConnect->text() == QLatin1String("Wifi (Raspberry Pi) Disconnect"))
        on_pushButtonWifiConnect_clicked();
    if (DialogSeam::runDialog(chooser) != QDialog::Accepted)
        return;
    // Kept for later updates, so port and product code are set anew each time. Until a sensor has
    // connected, productCode is still its initial 7318.
    if (!firmwareUpdate)
        firmwareUpdate = new FirmwareUpdate(nullptr);
    firmwareUpdate->setPortName(chooser.portName);
    firmwareUpdate->setClampedOption(100);
    firmwareUpdate->setWindowModality(Qt::ApplicationModal);
    firmwareUpdate->setProductCode(int(productCode));
    firmwareUpdate->show();
}

void MainWindow::deleteAboutDialog()
{
    delete aboutDialog;
    aboutDialog = nullptr;
}
