// The camera pane: one video source at a time, a local camera or a network
// camera from the camera list, with its live picture. The recorder given the
// pane gets the companion video of a recording through the two hooks, which
// go to the source active at the moment of each call.
#ifndef QUORVISTA_MYCAMERA_H
#define QUORVISTA_MYCAMERA_H

#include "camerarecordinghooks.h"

#include <QString>
#include <QWidget>

#include <atomic>

class camera;
class networkCamera;

namespace Ui {
class myCamera;
}

class myCamera : public QWidget, public cameraRecordingHooks
{
    Q_OBJECT
public:
    explicit myCamera(QWidget *parent);
    ~myCamera() override;

    bool connectNetworkCamera(QString url);
    bool disconnectNetworkCamera();

    // For hosts and tests.
    int mode() const { return cameraMode; }
    int localCameras() const { return localCameraCount; }
    camera *localSource() const { return localCamera; }
    networkCamera *networkSource() const { return netCamera; }

signals:
    void signalShowConnectButton(bool enable);

public slots:
    void slotSetCamera(int index);
    // From the thread that finishes the recording.
    void slotStopEncoder(QString filename) override;
    // From the thread that saves sensor frames.
    void slotEncode() override;
    void slotStopCamera();

private slots:
    void on_comboBoxCameraSelection_activated(int index);
    void on_pushButtonReconnect_clicked();
    void on_pushButtonDisconnect_clicked();

private:
    void showConnectControls(bool show);

    Ui::myCamera *ui;
    camera *localCamera;
    networkCamera *netCamera;
    // 0 local, 1 network, 2 none; read by the recording threads.
    std::atomic<int> cameraMode {2};
    int localCameraCount = 0;
    QString networkUrl;
};

#endif
