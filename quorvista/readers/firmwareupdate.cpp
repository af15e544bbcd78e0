/*
 * Drives one flashing run from the GUI thread. Choosing a file stores its path and enables the
 * flash button, which builds a worker with that path and the port name and starts it through a
 * signal. While the download runs, m_busy blocks closing and resetting, and a timer copies the log
 * file into the text view. The worker's result signal ends the run: it tears down worker and
 * timer, shows the outcome and closes the window. Closing resets the form, port name included, so
 * setPortName() must be called again before the next run.
 */
#include "firmwareupdate.h"
#include "ui_firmwareupdate.h"

#include "dialogseam.h"
#include "firmwarelog.h"
#include "firmwareupdatethread.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHideEvent>
#include <QSettings>
#include <QShowEvent>
#include <QTimer>

namespace {
const char *const kOrganisation = "Korvanex GmbH";
const char *const kFirmwarePathKey = "FirmwarePath";
const int kLogIntervalMs = 200;
} // namespace

FirmwareUpdate::FirmwareUpdate(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::FirmwareUpdate)
{
    ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/icons/tRUV.ico")));
    ui->lineEditFirmware->setReadOnly(true);
    ui->labelStatusFlashing->clear();
    setWindowModality(Qt::WindowModal);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
}

FirmwareUpdate::~FirmwareUpdate()
{
    deleteWorker();
    // The timer is created without a parent, so nothing else deletes it when the window goes away
    // in the middle of a run.
    delete m_logTimer;
    delete ui;
}

void FirmwareUpdate::setPortName(const QString &portName)
{
    m_portName = portName;
}

void FirmwareUpdate::setProductCode(int productCode)
{
    m_productCode = productCode;
}

void FirmwareUpdate::setClampedOption(quint8 option)
{
    // Values outside 2..127 fall back to the default instead of the nearest limit: 1 and 128 both
    // become 100, while 2 and 127 are kept.
    m_option = (option >= 2 && option <= 127) ? option : 100;
}

void FirmwareUpdate::enableButtons()
{
    ui->pushbuttonFirmware->setEnabled(true);
    ui->pushButtonFlashFirmware->setEnabled(true);
}

// Without a stored path, the Firmware_Updates folder beside the program is used if it exists, else
// the home directory. With a stored path that still exists, that folder still wins and the stored
// path comes second. A stored path that is empty or gone leads straight to the home directory,
// even when the folder exists.
QString FirmwareUpdate::startDirectory()
{
    QSettings settings(QString::fromLatin1(kOrganisation), QCoreApplication::applicationName());
    const QString besideProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/Firmware_Updates");
    const bool haveBeside = QDir(besideProgram).exists();
    if (settings.contains(QLatin1String(kFirmwarePathKey))) {
        const QString stored = settings.value(QLatin1String(kFirmwarePathKey)).toString();
        if (stored.isEmpty() || !QDir(stored).exists())
            return QDir::homePath();
        return haveBeside ? besideProgram : stored;
    }
    return haveBeside ? besideProgram : QDir::homePath();
}

void FirmwareUpdate::on_pushbuttonFirmware_clicked()
{
    DialogSeam::Request request;
    request.caption = tr("choose firmware file");
    request.directory = startDirectory();
    request.filter = tr("Firmware (*.bin)");
    m_firmwarePath = DialogSeam::openFile(request).file;

    const QFileInfo info(m_firmwarePath);
    if (m_firmwarePath.isEmpty() || !info.exists())
        return;
    QSettings settings(QString::fromLatin1(kOrganisation), QCoreApplication::applicationName());
    // The directory is stored rather than the file, because startDirectory() checks the value with
    // QDir.
    settings.setValue(QLatin1String(kFirmwarePathKey), info.absolutePath());
    settings.sync();
    ui->lineEditFirmware->setText(info.fileName());
    ui->pushButtonFlashFirmware->setEnabled(true);
}

void FirmwareUpdate::on_pushButtonFlashFirmware_clicked()
{
    // A worker left from an earlier run is joined and deleted first, so that m_worker never refers
    // to more than one download.
    deleteWorker();
    if (m_firmwarePath.isEmpty())
        return;
    ui->pushbuttonFirmware->setEnabled(false);
    ui->pushButtonFlashFirmware->setEnabled(false);
    ui->labelStatusFlashing->clear();
    // The old log goes before the worker starts, so that the default name is free when the worker
    // creates its own log.
    firmwareLog::remove(firmwareLog::defaultPath());

    m_worker = new firmwareUpdateThread(m_portName, m_firmwarePath);
    // The worker lives in its own thread, so both connections are queued. The result slot can
    // therefore run only after this method has returned to the event loop, when m_logTimer is
    // already set.
    connect(m_worker, SIGNAL(signalFirmwareUpdateSuccess(bool,QString)),
            this, SLOT(slotFirmwareUpdateSuccess(bool,QString)));
    connect(this, SIGNAL(signalExecuteFirmwareUpdate()), m_worker, SLOT(slotExecuteFirmwareUpdate()));
    m_busy = true;
    emit signalExecuteFirmwareUpdate();

    m_logTimer = new QTimer;
    m_logTimer->setInterval(kLogIntervalMs);
    connect(m_logTimer, SIGNAL(timeout()), this, SLOT(slotReadLogFile()));
    m_logTimer->start();
}

void FirmwareUpdate::slotReadLogFile()
{
    // The path is asked for anew at each time-out, because the worker sets it only after it has
    // opened the port.
    if (m_worker)
        showLogFile(m_worker->logFilePath());
}

void FirmwareUpdate::showLogFile(const QString &path)
{
    QString text;
    if (!firmwareLog::readTail(path, &text))
        return;
    ui->plainTextEditStatus->setPlainText(text);
    ui->plainTextEditStatus->centerCursor();
}

void FirmwareUpdate::slotFirmwareUpdateSuccess(bool success, QString message)
{
    ui->labelStatusFlashing->setText(message);
    // Cleared before close() below, since closeEvent() refuses to close while it is set.
    m_busy = false;
    if (m_logTimer)
        m_logTimer->stop();
    // One last look, so the failure details are on screen with the result.
    slotReadLogFile();
    // Copied while the worker still exists; after deleteWorker() the path of the log to remove
    // would be lost.
    const QString logPath = m_worker ? m_worker->logFilePath() : QString();
    deleteWorker();
    delete m_logTimer;
    m_logTimer = nullptr;
    firmwareLog::remove(logPath);

    DialogSeam::Request box;
    box.icon = QMessageBox::NoIcon;
    box.windowIcon = QStringLiteral(":/pictures/tRUV.ico");
    box.buttons = QMessageBox::Ok;
    box.defaultButton = QMessageBox::Ok;
    if (success) {
        box.text = QStringLiteral("<b>Firmware Update successful !!! Please restart your sensor!<b>");
    } else {
        box.text = QStringLiteral("<b>Flashing Sensor Failed  !!!<b>");
        box.informativeText = message;
    }
    DialogSeam::message(box);

    ui->pushbuttonFirmware->setEnabled(true);
    ui->plainTextEditStatus->clear();
    qDebug() << "close pFirmware";
    close();
}

void FirmwareUpdate::closeEvent(QCloseEvent *event)
{
    if (m_busy) {
        event->ignore();
        return;
    }
    event->accept();
    resetForm();
}

void FirmwareUpdate::hideEvent(QHideEvent *event)
{
    // Minimising leaves the window "visible"; a hide during a download must
    // not touch the running worker either.
    if (isVisible() || m_busy)
        return;
    // After a normal close this is the second reset, following the one in closeEvent(). Repeating
    // it changes nothing, as deleteWorker() returns at once without a worker.
    resetForm();
    QWidget::hideEvent(event);
}

void FirmwareUpdate::showEvent(QShowEvent *event)
{
    qDebug() << "ShowEvent";
    QWidget::showEvent(event);
}

void FirmwareUpdate::resetForm()
{
    ui->lineEditFirmware->clear();
    ui->pushButtonFlashFirmware->setEnabled(false);
    ui->labelStatusFlashing->clear();
    m_firmwarePath.clear();
    m_portName = QString(QLatin1String(""));
    deleteWorker();
}

void FirmwareUpdate::deleteWorker()
{
    if (!m_worker)
        return;
    // Cut in both directions before the delete, so that a result emitted while the destructor
    // waits for the worker's thread no longer reaches this window. The delete itself blocks until
    // a running download has returned.
    disconnect(m_worker, nullptr, this, nullptr);
    disconnect(this, nullptr, m_worker, nullptr);
    delete m_worker;
    m_worker = nullptr;
}
