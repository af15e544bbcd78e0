// A video surface that hands every presented frame on as a QImage.
#ifndef QUORVISTA_CAMERAFRAMEGRABBER_H
#define QUORVISTA_CAMERAFRAMEGRABBER_H

#include <QAbstractVideoSurface>
#include <QImage>

class CameraFrameGrabber : public QAbstractVideoSurface
{
    Q_OBJECT
public:
    explicit CameraFrameGrabber(QObject *parent = nullptr);

    QList<QVideoFrame::PixelFormat> supportedPixelFormats(
        QAbstractVideoBuffer::HandleType handleType = QAbstractVideoBuffer::NoHandle) const override;
    bool present(const QVideoFrame &frame) override;

signals:
    // A deep copy: the frame's memory is released when present() returns,
    // and the receiver may sit in another thread.
    void frameAvailable(QImage frame);
};

#endif
