// Runs one firmware download away from the GUI thread, with the download's
// log lines redirected into the firmware log.
#ifndef FIRMWAREUPDATETHREAD_H
#define FIRMWAREUPDATETHREAD_H

#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>

class firmwareUpdateThread : public QObject
{
    Q_OBJECT
public:
    firmwareUpdateThread(const QString &portName, const QString &firmwarePath);
    ~firmwareUpdateThread() override;

    // The log file of the running or last download; empty before it exists.
    // Safe to call from any thread.
    QString logFilePath() const;

signals:
    void signalFirmwareUpdateSuccess(bool success, QString message);

public slots:
    void slotExecuteFirmwareUpdate();

private:
    void setLogFilePath(const QString &path);

    QString m_portName;
    QString m_firmwarePath;
    QThread m_thread;
    mutable QMutex m_logMutex;
    QString m_logFilePath;
};

#endif
