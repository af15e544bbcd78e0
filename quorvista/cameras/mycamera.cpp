/*
 * Switches the pane between a local and a network source, both created once and kept for its
 * lifetime. The combo box lists the local devices first and the network entry last; the activated
 * index decides which source is started and which page is shown. Recording calls from other
 * threads go by cameraMode to find their source, while networkUrl remembers the last opened stream
 * for a reconnect.
 */
#include "mycamera.h"

#include "camera.h"
#include "camerafailurebox.h"
#include "cameradirectory.h"
#include "ffmpegpicture.h"
#include "networkcamera.h"
#include "ui_mycamera.h"
#include "videolabelclass.h"

#include <QVariant>

namespace {
enum Mode { LocalMode = 0, NetworkMode = 1, NoSource = 2 };
}

myCamera::myCamera(QWidget *parent) : QWidget(parent), ui(new Ui::myCamera)
{
    ui->setupUi(this);
    showConnectControls(false);
    localCamera = new camera(nullptr);
    netCamera = new networkCamera(nullptr);
    cameraMode = NoSource;
    localCameraCount = 0;

    const QList<cameraDeviceInfo> devices = cameraDirectory::current().devices();
    localCameraCount = devices.size();
    for (const cameraDeviceInfo &info : devices)
        ui->comboBoxCameraSelection->addItem(info.description, QVariant(info.deviceName));
    ui->comboBoxCameraSelection->addItem(QStringLiteral("choose network camera..."));
    ui->comboBoxCameraSelection->setCurrentIndex(0);

    // The order of these two pages matters: the slots select the local label as index 0 and the
    // network picture as index 1.
    ui->stackedWidget->addWidget(localCamera->label);
    ui->stackedWidget->addWidget(netCamera->pictureWidget());
    // Setting the index in code does not emit activated, so the first device is started here; its
    // name was stored as the item's user data.
    localCamera->activateCamera(ui->comboBoxCameraSelection->currentData(Qt::UserRole));
    cameraMode = LocalMode;
}

myCamera::~myCamera()
{
    // The network source deletes its own picture, which is a child of the stacked widget by now.
    // This has to happen before the QWidget base destroys its children, or the picture would be
    // deleted twice.
    delete localCamera;
    delete netCamera;
    delete ui;
}

void myCamera::showConnectControls(bool show)
{
    ui->pushButtonReconnect->setEnabled(show);
    ui->pushButtonReconnect->setVisible(show);
    ui->pushButtonDisconnect->setEnabled(show);
    ui->pushButtonDisconnect->setVisible(show);
    ui->widgetCamConnect->setVisible(show);
}

void myCamera::slotSetCamera(int index)
{
    if (ui->stackedWidget->count() == 0)
        return;
    // With two local devices, indexes 0 and 1 are theirs and 2 is the network entry.
    if (index < localCameraCount) {
        netCamera->slotStopNetworkCamera();
        localCamera->activateCamera(ui->comboBoxCameraSelection->currentData(Qt::UserRole));
        ui->stackedWidget->setCurrentIndex(0);
        cameraMode = LocalMode;
        showConnectControls(false);
        return;
    }
    if (localCamera->active && localCamera->qcamera)
        localCamera->qcamera->stop();
    netCamera->slotStopNetworkCamera();
    if (!netCamera->openCameraManager())
        return;
    networkUrl = netCamera->currentAddress();
    ui->stackedWidget->setCurrentIndex(1);
    cameraMode = NetworkMode;
    showConnectControls(true);
}

bool myCamera::connectNetworkCamera(QString url)
{
    const bool ok = netCamera->slotInitNetworkStream(url);
    ui->stackedWidget->setCurrentIndex(1);
    cameraMode = NetworkMode;
    // A failed attempt leaves networkUrl alone, so it keeps the last address that opened.
    if (ok) {
        networkUrl = url;
        showConnectControls(true);
        emit signalShowConnectButton(false);
    }
    return ok;
}

bool myCamera::disconnectNetworkCamera()
{
    // Stopping a stream detaches the picture and waits for a running refresh, so no late frame can
    // reappear after the clearing.
    netCamera->slotStopNetworkCamera();
    netCamera->pictureWidget()->clearImage();
    cameraMode = NoSource;
    showConnectControls(false);
    return true;
}

void myCamera::slotStopEncoder(QString filename)
{
    switch (cameraMode) {
    case LocalMode:
        localCamera->slotStopEncoding(filename);
        break;
    case NetworkMode:
        netCamera->slotStopEncoding(filename);
        break;
    default:
        break;
    }
}

void myCamera::slotEncode()
{
    switch (cameraMode) {
    case LocalMode:
        localCamera->slotEncode();
        break;
    case NetworkMode:
        netCamera->slotEncode();
        break;
    default:
        break;
    }
}

void myCamera::slotStopCamera()
{
    netCamera->slotStopNetworkCamera();
    if (localCamera->active && localCamera->qcamera)
        localCamera->qcamera->stop();
}

void myCamera::on_comboBoxCameraSelection_activated(int index)
{
    slotSetCamera(index);
}

void myCamera::on_pushButtonReconnect_clicked()
{
    if (networkUrl.isEmpty())
        return;
    // The disconnect does not reset networkUrl, so the same stream can be opened again.
    disconnectNetworkCamera();
    if (connectNetworkCamera(networkUrl))
        return;
    showCameraFailureBox();
}

void myCamera::on_pushButtonDisconnect_clicked()
{
    disconnectNetworkCamera();
    emit signalShowConnectButton(true);
}
