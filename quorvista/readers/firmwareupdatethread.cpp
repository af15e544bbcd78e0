/*
 * Performs a firmware download as a single slot call in a thread the object owns. The slot claims
 * the serial port, opens it, redirects the standard streams into a fresh log, flashes, and undoes
 * these steps before it emits the result. The port name and file path are fixed before the thread
 * starts and need no lock; the log path is written by the worker while other threads read it, so
 * it goes through m_logMutex.
 */
#include "firmwareupdatethread.h"

#include "firmwarelog.h"
#include "orq7318.h"
#include "portnames.h"
#include "serialport.h"
#include "stdstreamredirect.h"

#include <QDebug>
#include <QFile>
#include <QMutexLocker>

#ifdef _WIN32
#include <io.h>
#define orqCloseFd _close
#else
#include <unistd.h>
#define orqCloseFd ::close
#endif

firmwareUpdateThread::firmwareUpdateThread(const QString &portName, const QString &firmwarePath)
    : QObject(nullptr)
    , m_portName(portName)
    , m_firmwarePath(firmwarePath)
{
    // From here on, slots reached through queued connections run in m_thread. The object must be
    // deleted from another thread, because the destructor waits for this one.
    moveToThread(&m_thread);
    m_thread.start(QThread::InheritPriority);
}

firmwareUpdateThread::~firmwareUpdateThread()
{
    // A running download is never cut short: a half-written flash leaves the
    // sensor without firmware. Its own time-outs bound the wait.
    m_thread.quit();
    // quit() ends the event loop only once the running slot has returned, so the deleting thread
    // blocks here for the rest of the download.
    m_thread.wait();
}

QString firmwareUpdateThread::logFilePath() const
{
    QMutexLocker lock(&m_logMutex);
    return m_logFilePath;
}

void firmwareUpdateThread::setLogFilePath(const QString &path)
{
    QMutexLocker lock(&m_logMutex);
    m_logFilePath = path;
}

void firmwareUpdateThread::slotExecuteFirmwareUpdate()
{
    // Only "COM" with a port number 1..255; anything else would run the
    // download on whatever port the library still holds.
    quint8 portNumber = 0;
    if (!orqParseComPort(m_portName, &portNumber)) {
        emit signalFirmwareUpdateSuccess(false, QStringLiteral("no valid serial port"));
        return;
    }
    if (!serialPortClaim(this)) {
        qDebug() << "Error: serial port is in use by another part of the program";
        emit signalFirmwareUpdateSuccess(false, QStringLiteral("can not open serialport"));
        return;
    }
    if (ORQ7318_Init(portNumber, 115200) != 0) {
        qDebug() << "Error: ORQ7318_Init()";
        // Every exit after a successful claim has to give it back, or later claims by other
        // workers would find the port taken.
        serialPortRelease(this);
        emit signalFirmwareUpdateSuccess(false, QStringLiteral("can not open serialport"));
        return;
    }

    QString logPath;
    const int logFd = firmwareLog::create(&logPath);
    setLogFilePath(logPath);

    StdStreamRedirect redirect;
    // Without a log file the download still runs; its output is just not captured.
    if (logFd >= 0)
        redirect.begin(logFd);

    // Kept in a named variable, because constData() points into it for the whole download.
    const QByteArray path = QFile::encodeName(m_firmwarePath);
    const ORQ7318_Result_kt result = ORQ7318_update_firmware(path.constData());

    // The port is closed before the claim is given up, so that this call cannot close a port the
    // next owner has just opened.
    ORQ7318_deInit();
    serialPortRelease(this);

    // The streams are restored before the descriptor they were redirected to is closed.
    redirect.end();
    if (logFd >= 0)
        orqCloseFd(logFd);

    if (result == 0)
        emit signalFirmwareUpdateSuccess(true, QStringLiteral("firmware successfully flashed"));
    else
        emit signalFirmwareUpdateSuccess(false, QStringLiteral("firmware update error"));
}
