/*
 * Finds cameras by sending discovery probes over UDP on a timer and listing the senders of
 * whatever comes back. Select takes a typed address or a listed one, asks for a login and queries
 * the camera over ONVIF. The results land in the public fields, which the caller reads after the
 * dialog is accepted. A failed query shows a warning and leaves the dialog open for another try.
 */
#include "searchdialog.h"

#include "dialogseam.h"
#include "logindialog.h"
#include "onvif.h"
#include "ui_searchdialog.h"
#include "wsdiscovery.h"

#include <QDebug>
#include <QNetworkDatagram>
#include <QUdpSocket>

namespace {

const QString title = QStringLiteral("Network Camera Manager");
const QString noAddress = QStringLiteral("0.0.0.0");

} // namespace

// The socket and target address must exist before the first probe. That probe is sent directly,
// since the timer first fires only after a full interval.
searchdialog::searchdialog(QWidget *parent)
    : QDialog(parent), ui(new Ui::searchdialog), settings(SearchSettings::load())
{
    ui->setupUi(this);
    initSocket();
    slotSendDiscoveryMessage();
    probeTimer.setInterval(5000);
    connect(&probeTimer, &QTimer::timeout, this, &searchdialog::slotSendDiscoveryMessage);
    probeTimer.start();
    ui->lineEditIpAddress->setText(noAddress);
}

searchdialog::~searchdialog()
{
    // The timer's slot writes to the socket, so it is stopped before the socket goes. Deleting ui
    // frees only the generated holder; the widgets belong to the dialog.
    probeTimer.stop();
    udpSocket->close();
    delete udpSocket;
    delete ui;
}

void searchdialog::setProbePeriodMs(int ms)
{
    probeTimer.setInterval(ms);
}

void searchdialog::initSocket()
{
    udpSocket = new QUdpSocket(this);
    multicastAddress = settings.discoveryAddress;
    // Port 0 lets the system pick a free port, and answers come back to it. If binding fails,
    // readyRead stays unconnected and the list remains empty, but an address can still be typed.
    if (!udpSocket->bind(settings.bindAddress, 0)) {
        qDebug() << "searchdialog: cannot bind the discovery socket:" << udpSocket->errorString();
        return;
    }
    // A unicast target (a test's responder) has no group to join.
    if (multicastAddress.isMulticast())
        udpSocket->joinMulticastGroup(multicastAddress);
    connect(udpSocket, &QUdpSocket::readyRead, this, &searchdialog::slotReadPendingDatagrams);
}

void searchdialog::slotSendDiscoveryMessage()
{
    for (int type = 0; type < wsdiscovery::probeTypes; ++type) {
        // Every probe type goes out as its own datagram with a fresh message id.
        udpSocket->writeDatagram(wsdiscovery::probe(type, wsdiscovery::newMessageId()), multicastAddress,
                                 settings.discoveryPort);
        udpSocket->flush();
    }
    qDebug() << "Discovery Message sent!";
}

void searchdialog::slotReadPendingDatagrams()
{
    qDebug() << "Received Datagrams!";
    // Reads until the queue is empty, because QUdpSocket does not signal readyRead again while a
    // datagram is left unread.
    while (udpSocket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = udpSocket->receiveDatagram();
        // Answers are not parsed: any datagram names a host that answered.
        listSender(datagram.senderAddress());
    }
}

void searchdialog::listSender(const QHostAddress &sender)
{
    bool ok = false;
    // An IPv4 sender may appear in IPv6-mapped form, ::ffff:a.b.c.d. Reducing it to a.b.c.d keeps
    // one host from getting two rows. The row check below is needed because hosts answer each
    // round of probes again.
    const QHostAddress v4(sender.toIPv4Address(&ok));
    const QString text = ok ? v4.toString() : sender.toString();
    for (int row = 0; row < ui->listWidgetDeviceList->count(); ++row) {
        if (ui->listWidgetDeviceList->item(row)->text() == text)
            return;
    }
    ui->listWidgetDeviceList->addItem(text);
}

void searchdialog::on_pushButtonCancel_clicked()
{
    reject();
}

void searchdialog::on_pushButtonSelect_clicked()
{
    const QString typed = ui->lineEditIpAddress->text();
    const bool addressTyped = !typed.isEmpty() && typed != noAddress;
    const QList<QListWidgetItem *> selected = ui->listWidgetDeviceList->selectedItems();
    if (selected.isEmpty() && !addressTyped)
        return;

    logindialog login;
    // Cancelling the login returns before any result field is changed.
    if (DialogSeam::runDialog(login) != QDialog::Accepted)
        return;
    // Keeps a click handled during the query from starting a second one or closing the dialog.
    setBusy(true);
    deviceAddress = addressTyped ? typed : selected.first()->text();
    username = login.username;
    password = login.password;
    const bool done = queryCamera();
    setBusy(false);
    if (done)
        accept();
}

bool searchdialog::queryCamera()
{
    onvif client;
    client.waitMs = onvifWaitMs;
    // Only the clock falls back to the next endpoint; the one that answered
    // serves everything after it.
    QString endpoint;
    // Ports are tried in the order of the settings and the first answer ends the search: with 8080
    // and 0, the default port is asked only when 8080 stays silent.
    for (const int port : settings.onvifPorts) {
        const QString url = onvifEndpoint(deviceAddress, port, settings.onvifPath);
        if (!url.isEmpty() && client.getSystemDateAndTime(url)) {
            endpoint = url;
            break;
        }
    }
    if (endpoint.isEmpty()) {
        DialogSeam::warning(title, QStringLiteral("Unable to receive Camera DateTime Information! No connection or "
                                                  "connection refused."));
        return false;
    }
    if (!client.getProfiles(endpoint, username, password)) {
        DialogSeam::warning(title, QStringLiteral("Unable to receive Camera Profile Information! No connection or "
                                                  "connection refused."));
        return false;
    }
    streamUri = client.getStreamUri(endpoint, username, password);
    // Another scheme would let a camera make us open local files or
    // other protocols: counted as no address.
    if (!isStreamAddress(streamUri))
        streamUri.clear();
    // The outcome is not checked, so missing device details do not stop the dialog from being
    // accepted. The same goes for an empty stream address.
    client.getDeviceInformation(endpoint, username, password, &manufacturer, &model, &firmwareVersion,
                                &serialNumber, &hardwareId);
    return true;
}

void searchdialog::setBusy(bool busy)
{
    ui->pushButtonSelect->setEnabled(!busy);
    ui->pushButtonCancel->setEnabled(!busy);
}
