// The firmware group (disabled in the form, reached only through the meta-object).
#include "benchdialogs.h"
#include "mainwindow.h"
#include "orqsleep.h"
#include "ui_mainwindow.h"

#include <QDebug>
#include <QFileInfo>

namespace {
const char kFirmwareKey[] = "FirmwareLastPath";
} // namespace

void MainWindow::on_pushButton_firmwareFile_clicked()
{
    const QString key = QLatin1String(kFirmwareKey);
    // Opens in the directory of the last chosen file, or in the home directory if that is gone.
    const QString file = BenchDialogs::openFile(tr("Select firmware file"), lastPath(key), tr("Firmwarefile (*.bin)"));
    if (file.isEmpty())
        return;
    // Only the folder is remembered; a cancelled dialog has returned above and leaves both setting
    // and text field alone.
    saveLastPath(QFileInfo(file).absolutePath(), key);
    ui->lineEdit_firmwareFile->setText(file);
}

void MainWindow::on_pushButton_firmwareUpdate_clicked()
{
    const QString buttonText = ui->pushButton_firmwareUpdate->text();
    ui->pushButton_firmwareUpdate->setText(QStringLiteral("...Update running..."));
    // The download holds the GUI thread: paint the new text before it starts.
    ui->pushButton_firmwareUpdate->repaint();
    // Held in a variable because constData points into it and must stay valid during the whole
    // update.
    const QByteArray path = ui->lineEdit_firmwareFile->text().toUtf8();
    const ORQ7318_Result_kt r = ORQ7318_update_firmware(path.constData());
    QMessageBox::Icon icon = QMessageBox::Information;
    QString text;
    if (r != ORQ7318_OK) {
        qDebug() << "firmware update failed: " << r;
        icon = QMessageBox::Warning;
        text = QStringLiteral("Firmware update failed: ") + QString::number(r);
    } else {
        // Order matters: the port is closed, the sensor gets one second, and connect then searches
        // for the rate again and reads the product code anew.
        on_pushButton_disconnect_clicked();
        orqSleepMs(1000);
        on_pushButton_connect_clicked();
        text = QStringLiteral("Firmware update finished");
    }
    // Blocks until the box is closed, so the button gets its old text back only after that.
    BenchDialogs::message(icon, QStringLiteral("Firmware Update"), text);
    ui->pushButton_firmwareUpdate->setText(buttonText);
}
