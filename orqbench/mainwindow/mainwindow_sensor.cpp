// The sensor group: identification, RF temperatures, baud rate, error table.
#include "benchdialogs.h"
#include "benchlog.h"
#include "errorhandlingtable.h"
#include "mainwindow.h"
#include "numtext.h"
#include "ui_mainwindow.h"

#include <QDebug>

namespace {
QString versionText(const ORQ7318_Version_kt &version)
{
    // The number of minor digits comes from the sensor and is capped at 4: a reported 9 is
    // formatted as 4, a reported 2 stays 2.
    return orqFormatVersion(version.ui16_major, version.ui16_minor, qMin<quint16>(version.ui16_minorDigits, 4));
}
} // namespace

void MainWindow::on_pushButton_get_identification_clicked()
{
    ORQ7318_Identification_kt identification{};
    const ORQ7318_Result_kt r = ORQ7318_get_identification(&identification);
    if (r != ORQ7318_OK) {
        qDebug() << " ORQ7318_read_identification - error " << r;
        // The labels keep the values of the last successful read.
        return;
    }
    const QString firmware = versionText(identification.firmwareVersion);
    const QString bootloader = versionText(identification.bootloaderVersion);
    // The die words are joined by slashes, so words 12 and 7 read "12/7". The loop follows the
    // array's size and needs no change if that grows.
    QStringList die;
    for (uint32_kt word : identification.ui32_die)
        die << QString::number(word);
    const QString dieText = die.join(QLatin1Char('/'));
    const QString product = QString::number(identification.ui32_productCode);
    const QString serial = QString::number(identification.ui32_serialNumber);
    const QString dmc = QString::number(identification.ui32_dmcCode);
    ui->label_identification_product->setText(product);
    ui->label_identification_serial->setText(serial);
    ui->label_identification_dmc->setText(dmc);
    ui->label_identification_die->setText(dieText);
    ui->label_identification_firmwareVersion->setText(firmware);
    ui->label_identification_bootloaderVersion->setText(bootloader);
    const QString summary = QStringList({product, serial, dmc, dieText, firmware, bootloader}).join(" - ");
    qDebug() << " ORQ7318_read_identification " << summary;
}

void MainWindow::on_pushButton_get_Rf_temperature_clicked()
{
    ORQ7318_RfTemperature_kt temperature{};
    const ORQ7318_Result_kt r = ORQ7318_get_rfTemperature(&temperature);
    // Logs success and failure alike, so the return below needs no message of its own.
    logCommand("ORQ7318_get_rfTemperature", r);
    if (r != ORQ7318_OK)
        return;
    ui->spinBox_tempRx0->setValue(temperature.si16_tempRx0);
    ui->spinBox_tempTx0->setValue(temperature.si16_tempTx0);
    ui->spinBox_tempDig0->setValue(temperature.si16_tempDig0);
    ui->spinBox_tempPm->setValue(temperature.si16_tempPm);
}

void MainWindow::on_pushButton_get_baudrate_clicked()
{
    // Starts at 0 so that it has a defined value whatever the call does.
    ORQ7318_Baudrate_kt rate = 0;
    const ORQ7318_Result_kt r = ORQ7318_get_baudRate(&rate);
    // The read names the write command in its lines, as it always has.
    if (r != ORQ7318_OK) {
        qDebug() << " ORQ7318_set_baudRate - error " << r;
        return;
    }
    qDebug() << " ORQ7318_set_baudRate passed - value " << rate;
    // Capped while still unsigned, because a very large rate would not fit an int. A reported
    // 2000000 therefore shows as 1250000 in the spin box, while the debug line and the combo box
    // get the rate as read.
    ui->spinBox_baudrate->setValue(int(qMin<ORQ7318_Baudrate_kt>(rate, 1250000)));
    ui->comboBox_setBaudRate->setCurrentText(QString::number(rate));
}

void MainWindow::on_pushButton_set_baudrate_clicked()
{
    // Text that is not a number becomes 0 and is passed on; the result of the command then decides
    // what happens.
    const ORQ7318_Baudrate_kt rate = ui->comboBox_setBaudRate->currentText().toUInt();
    const ORQ7318_Result_kt r = ORQ7318_set_baudRate(rate);
    if (r != ORQ7318_OK) {
        qDebug() << " ORQ7318_set_baudRate - error " << r;
        return;
    }
    qDebug() << " ORQ7318_set_baudRate passed - re-connect at baudrate " << rate;
    // The open port still runs at the old rate, so it is closed and opened again. Connect does not
    // use the chosen rate directly: it tries 1250000 and then 115200, and updates the rate widgets
    // to the one that answers.
    on_pushButton_disconnect_clicked();
    on_pushButton_connect_clicked();
}

void MainWindow::on_pushButton_getErrorTable_clicked()
{
    // Lives on the stack, which works because runDialog returns only when the dialog is finished.
    ErrorHandlingTable dialog;
    ORQ7318_ErrorHandlingTable_kt table{};
    if (ORQ7318_get_errorHandlingTable(&table) != ORQ7318_OK)
        qDebug() << "ORQ7318_get_errorHandlingTable failed";
    else
        qDebug() << "ORQ7318_get_errorHandlingTable passed";
    // Filled and shown even after a failed read. The record starts zeroed, so if the call wrote
    // nothing the dialog opens with headers and no rows.
    dialog.setErrorTable(&table);
    BenchDialogs::runDialog(dialog);
}
