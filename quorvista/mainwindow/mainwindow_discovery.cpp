// Sensor discovery and the serial connection: Search && Connect across the
// COM ports and both baud rates, the readers' connection report, Disconnect.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "connectiondialog.h"
#include "dialogseam.h"
#include "rangebinwidth.h"
#include "serialread.h"
#include "serialsearch.h"
#include "targetlistwindow.h"
#include "tcpread.h"
#include "versiontext.h"

#include <QApplication>
#include <QLabel>

namespace {

const QString messageTitle = QStringLiteral("ORQ Quorvista");
// Caption and state in one: the click handler searches only while the button shows exactly this
// text. text() returns both ampersands, though the button paints one.
const QString searchText = QStringLiteral("Search && Connect");

// Painting and timers go on, clicks wait: a click during the search could
// otherwise start playback or a firmware download on the port being probed.
void paintPending()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Neither connection exists or is being made.
void enableConnectButtons(Ui::MainWindow *ui)
{
    ui->pushButtonSearchAndConnect->setEnabled(true);
    ui->pushButtonWifiConnect->setEnabled(true);
}

} // namespace

void MainWindow::on_pushButtonSearchAndConnect_clicked()
{
    if (ui->pushButtonSearchAndConnect->text() == searchText)
        searchAndConnect();
    else
        disconnectSerial();
}

// Probes the ports, picks a sensor and hands its port and baud rate to a new reader. It ends
// without a connection yet: slotReportConnection later sets the captions and buttons and restores
// the cursor. Each early return has to enable both buttons itself.
void MainWindow::searchAndConnect()
{
    slotPlaybackClose();
    ui->labelSearchStatus->show();
    ui->pushButtonWifiConnect->setEnabled(false);
    ui->pushButtonSearchAndConnect->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Shows the label and the disabled buttons before the search occupies this thread.
    paintPending();

    // The claim is given up again before a reader can want the port.
    const QList<SerialDeviceEntry> devices = searchSerialDevices(orqListPorts(), this, [this](const QString &name) {
        ui->labelSearchStatus->setText(QStringLiteral("Searching device on ") + name);
        paintPending();
    });
    ui->labelSearchStatus->hide();

    int index = 0;
    // The cursor is restored before the message opens, or the wait cursor would stay over a dialog
    // that needs a click.
    if (devices.isEmpty()) {
        QApplication::restoreOverrideCursor();
        DialogSeam::information(messageTitle, QStringLiteral("Can not find ORQ devices!"));
        enableConnectButtons(ui);
        return;
    }
    // With a single device no dialog appears and index stays 0.
    if (devices.size() > 1) {
        QApplication::restoreOverrideCursor();
        connectiondialog chooser(nullptr, &devices);
        const int result = DialogSeam::runDialog(chooser);
        index = chooser.selectedIndex;
        // Accepting without a usable selection counts as cancelling: for two devices only 0 and 1
        // pass. The cursor is already restored here, so just the buttons are left to reset.
        if (result != QDialog::Accepted || index < 0 || index >= devices.size()) {
            enableConnectButtons(ui);
            return;
        }
    }
    // One sensor: the wait cursor stays on until the reader reports.
    const SerialDeviceEntry &device = devices.at(index);

    // A leftover reader goes first; its connections to this window end with it, so the signal
    // below reaches the new reader alone.
    delete serialReader;
    serialReader = new serialread;
    connectSerialReader();
    // Has to follow connectSerialReader(): a signal emitted before its connection exists is lost,
    // and the reader would never get the port.
    emit signalInitSerial(device.portName, ORQ7318_Baudrate_kt(device.baudrate));
}

void MainWindow::connectSerialReader()
{
    // These signatures are matched as text at run time, so a mismatch still compiles and shows
    // only as a warning and a dead connection.
    connectReader(serialReader, SIGNAL(signalInitSerial(QString,ORQ7318_Baudrate_kt)),
                  SLOT(slotInitSerial(QString,ORQ7318_Baudrate_kt)), SIGNAL(signalCloseSerial()),
                  SLOT(slotCloseSerial()));
}

void MainWindow::disconnectSerial()
{
    // A refusal returns before anything changes, so the reader and the Disconnect caption stay as
    // they were.
    if (refuseWhileRecording())
        return;
    // Emitted while the reader still exists; after the delete nothing would receive it.
    emit signalCloseSerial();
    ui->tabWidgetParameter->setEnabled(false);
    ui->pushButtonSendParameter->setEnabled(false);
    // Its destructor closes the port in the reader's own thread.
    delete serialReader;
    // Cleared because the next search and the window's destructor delete this pointer again.
    serialReader = nullptr;
    showDisconnected();
    ui->pushButtonSearchAndConnect->setText(searchText);
    ui->pushButtonWifiConnect->setEnabled(true);
}

// Both kinds of connection end here, told apart by interf. A failure discards the reader and
// leaves the captions alone, so the next click tries again; a success copies the sensor's data
// into the form and turns the matching button into Disconnect.
void MainWindow::slotReportConnection(ORQ7318_Identification_kt identification, ORQ7318_Result_kt errorcode,
                                      QString Portname, ORQ7318_ModulationScheme_kt ModulationScheme,
                                      float32_kt RangeOffset, ORQ7318_PointCloudFilterParm_kt FilterParams,
                                      interface_t interf, ORQ7318_Baudrate_kt Baudrate)
{
    if (errorcode != ORQ7318_OK) {
        QApplication::restoreOverrideCursor();
        DialogSeam::critical(messageTitle,
                             QStringLiteral("Error connecting to ORQ device! Errorcode ") + QString::number(errorcode));
        // Both, because either kind of attempt disabled both.
        enableConnectButtons(ui);
        if (interf == INTERFACE_ETH) {
            delete tcpReader;
            tcpReader = nullptr;
        } else if (interf == INTERFACE_SERIAL) {
            delete serialReader;
            serialReader = nullptr;
        }
        return;
    }

    // The serial reader reports the port number alone.
    const QString port = interf == INTERFACE_SERIAL ? QStringLiteral("COM") + Portname : Portname;
    const ORQ7318_Version_kt &firmware = identification.firmwareVersion;
    const ORQ7318_Version_kt &bootloader = identification.bootloaderVersion;
    ui->labelSensorFWVersionInformation->setText(
        sensorVersionText(firmware.ui16_major, firmware.ui16_minor, firmware.ui16_minorDigits));
    // The bootloader's own digit count is not used.
    ui->labelSensorBootloaderVersionInformation->setText(
        sensorVersionText(bootloader.ui16_major, bootloader.ui16_minor, 3));
    ui->labelSensorSerialNumberInformation->setText(QString::number(identification.ui32_serialNumber));
    ui->labelSensorVersionInformation->setText(QString::number(identification.ui32_productCode));
    labelConnection->setText(QStringLiteral("Connected to Port: ") + port);

    ui->actionRecord->setEnabled(true);
    productCode = identification.ui32_productCode;
    // Any other rate leaves the box at its previous choice.
    if (Baudrate == 115200 || Baudrate == 1250000)
        ui->comboBoxBaudrate->setCurrentText(QString::number(Baudrate));
    reportedModulationScheme = ModulationScheme;
    // Needs the product code stored just above, as the width depends on both it and the modulation
    // scheme.
    rangeBinWidth = rangeBinWidthFor(productCode, ModulationScheme);
    ui->tabWidgetParameter->setEnabled(true);
    ui->pushButtonSendParameter->setEnabled(true);
    rangeOffset = RangeOffset;

    // The sensor's filter type is used directly as the row, so the order of the box's entries must
    // follow those values.
    ui->comboBoxSingleTargetFilter->setCurrentIndex(FilterParams.ui16_singleTargetFilterType);
    ui->checkBoxMinMaxFilter->setChecked(FilterParams.ui8_minMaxFilterEnable != 0);
    ui->checkBoxSingleTargetFilter->setChecked(FilterParams.ui8_singleTargetFilterEnable != 0);
    // Millimetres to metres: 12500 becomes 12.5. The divisor is a double because integer division
    // would give 12.
    ui->doubleSpinBoxRangeFilterMin->setValue(FilterParams.ui16_rangeMin_mm / 1000.0);
    ui->doubleSpinBoxRangeFilterMax->setValue(FilterParams.ui16_rangeMax_mm / 1000.0);
    // The velocity limits are shown as the sensor gives them.
    ui->doubleSpinBoxVelocityMin->setValue(FilterParams.si16_velocityMin_mmps);
    ui->doubleSpinBoxVelocityMax->setValue(FilterParams.si16_velocityMax_mmps);

    // The connected button becomes the way to disconnect and the other is locked, so one
    // connection exists at a time. The click handlers and slotFirmwareUpdate read these captions
    // as the connection state.
    if (interf == INTERFACE_SERIAL) {
        ui->pushButtonSearchAndConnect->setText(QStringLiteral("Disconnect"));
        ui->pushButtonSearchAndConnect->setEnabled(true);
        ui->pushButtonWifiConnect->setEnabled(false);
    } else {
        ui->pushButtonWifiConnect->setText(QStringLiteral("Wifi (Raspberry Pi) Disconnect"));
        ui->pushButtonWifiConnect->setEnabled(true);
        ui->pushButtonSearchAndConnect->setEnabled(false);
    }
    // Ends the wait cursor set when connecting began. After the chooser dialog it is already gone,
    // and Qt ignores a restore with none set.
    QApplication::restoreOverrideCursor();
}
