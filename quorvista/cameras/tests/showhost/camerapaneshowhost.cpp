// Test equipment: the camera pane on its own at 640 x 480, showing the
// loopback RTSP server's 1280 x 720 stream, so that it can be looked at
// (scripts/screenshot.sh). With "disconnected" it presses Disconnect once
// the first picture shows.
#include "fakecameras.h"
#include "ffmpegpicture.h"
#include "mycamera.h"
#include "networkcamera.h"
#include "rtspemulator.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const bool disconnect = argc > 1 && QByteArray(argv[1]) == "disconnected";
    RtspEmulator server;
    server.setPictureRate(100);
    server.setPictureSize(QSize(1280, 720));
    if (!server.start())
        return 1;
    fakecameras::Directory directory(QList<cameraDeviceInfo>{{"fake0", "Built-in camera"}});
    myCamera pane(nullptr);
    pane.resize(640, 480);
    pane.findChild<QComboBox *>(QStringLiteral("comboBoxCameraSelection"))->setCurrentIndex(pane.localCameras());
    const QString url = server.url(QStringLiteral("/h264"));
    if (!pane.connectNetworkCamera(url) && !pane.connectNetworkCamera(url))
        return 1;
    // Shown once the picture is there: the screenshot waits for a window.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (pane.networkSource()->pictureWidget()->currentImage().isNull()) {
            pane.show();
            return;
        }
        poll.stop();
        if (disconnect)
            pane.findChild<QPushButton *>(QStringLiteral("pushButtonDisconnect"))->click();
    });
    poll.start(30);
    return app.exec();
}
