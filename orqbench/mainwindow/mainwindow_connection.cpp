// The COM-port list, connecting (1250000 baud, then 115200) and disconnecting.
#include "mainwindow.h"
#include "portnames.h"
#include "ui_mainwindow.h"

#include <QDebug>
#include <QRegularExpression>

QStringList MainWindow::availablePorts() const
{
    QStringList names;
    for (const OrqPortInfo &port : orqListPorts())
        names << port.name;
    return names;
}

int MainWindow::comPortNumber(const QString &portName) const
{
    // Takes the first number in the name: "COM12" gives 12. The pattern also accepts decimals, so
    // "COM1.5" yields "1.5", which toInt rejects, and the result is 0.
    static const QRegularExpression number(QStringLiteral("(-?\\d+(?:[\\.,]\\d+(?:e\\d+)?)?)"));
    const QRegularExpressionMatch match = number.match(portName);
    if (!match.hasMatch())
        return 0;
    bool ok = false;
    const int value = match.captured(0).toInt(&ok, 10);
    return ok ? value : 0;
}

void MainWindow::on_pushButton_comPortRefresh_clicked()
{
    // Without clearing, each refresh would append the ports to the old list.
    ui->comboBox_comPort->clear();
    ui->comboBox_comPort->addItems(availablePorts());
}

void MainWindow::on_pushButton_connect_clicked()
{
    const int number = comPortNumber(ui->comboBox_comPort->currentText());
    // The library takes a byte: COM300 would open COM44. A number out of that
    // range opens nothing, and like a failed open leaves no port behind.
    const bool inRange = number >= 0 && number <= 255;
    // A rate counts only when the port opens and the sensor also answers the identification;
    // otherwise the next rate is tried. If both fail, the controls keep the state they had.
    for (const ORQ7318_Baudrate_kt rate : {ORQ7318_Baudrate_kt(1250000), ORQ7318_Baudrate_kt(115200)}) {
        const ORQ7318_Result_kt opened = inRange ? ORQ7318_Init(uint8_kt(number), rate)
                                                 : (ORQ7318_deInit(), ORQ7318_ERR_PORT_OPEN);
        if (opened != ORQ7318_OK) {
            qDebug() << "init comport failed";
            continue;
        }
        ORQ7318_Identification_kt identification{};
        if (ORQ7318_get_identification(&identification) != ORQ7318_OK) {
            qDebug() << "failed to get product number with baudrate" << rate;
            continue;
        }
        // A code of 0xFFFFFFFF is not taken over: productCode keeps its previous value, which is
        // 7318 if no other code has been read.
        if (identification.ui32_productCode != 0xFFFFFFFFu)
            productCode = identification.ui32_productCode;
        enableControls(true);
        ui->spinBox_baudrate->setValue(int(rate));
        ui->comboBox_setBaudRate->setCurrentText(QString::number(rate));
        qDebug() << "connected with sensor at baudrate" << rate;
        return;
    }
}

void MainWindow::on_pushButton_disconnect_clicked()
{
    if (ORQ7318_deInit() != ORQ7318_OK) {
        qDebug() << "exit comport failed";
        // The controls stay in the connected state, so the user can try to disconnect again.
        return;
    }
    enableControls(false);
}
