// "Search OnVif Cameras": probes for ONVIF cameras by WS-Discovery while
// open, lists every host that answers, and on Select reads from the chosen
// one, after a login, what the camera list needs: the stream address and
// the device information.
#ifndef QUORVISTA_SEARCHDIALOG_H
#define QUORVISTA_SEARCHDIALOG_H

#include "searchsettings.h"

#include <QDialog>
#include <QHostAddress>
#include <QString>
#include <QTimer>

class QUdpSocket;

namespace Ui {
class searchdialog;
}

class searchdialog : public QDialog
{
    Q_OBJECT
public:
    explicit searchdialog(QWidget *parent = nullptr);
    ~searchdialog() override;

    // Results of the last Select.
    QString deviceAddress;
    QString username;
    QString password;
    QString streamUri;
    QString manufacturer;
    QString model;
    QString firmwareVersion;
    QString serialNumber;
    QString hardwareId;

    // Tests shorten the probe period and the ONVIF waits.
    void setProbePeriodMs(int ms);
    int onvifWaitMs = 5000;

    // Adds a row for a sender not listed yet.
    void listSender(const QHostAddress &sender);

private slots:
    void slotReadPendingDatagrams();
    void slotSendDiscoveryMessage();
    void on_pushButtonCancel_clicked();
    void on_pushButtonSelect_clicked();

private:
    void initSocket();
    // Reads everything from the camera; false after a warning.
    bool queryCamera();
    void setBusy(bool busy);

    Ui::searchdialog *ui;
    SearchSettings settings;
    QUdpSocket *udpSocket = nullptr;
    QHostAddress multicastAddress;
    QTimer probeTimer;
};

#endif
