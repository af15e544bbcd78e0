/*
 * Maps each video frame presented to it into memory and emits it as a QImage. It offers just RGB
 * formats that QImage can hold as they are, so no conversion is needed.
 */
#include "cameraframegrabber.h"

CameraFrameGrabber::CameraFrameGrabber(QObject *parent) : QAbstractVideoSurface(parent) {}

QList<QVideoFrame::PixelFormat> CameraFrameGrabber::supportedPixelFormats(
    QAbstractVideoBuffer::HandleType handleType) const
{
    if (handleType != QAbstractVideoBuffer::NoHandle)
        return {};
    return {QVideoFrame::Format_RGB32, QVideoFrame::Format_ARGB32, QVideoFrame::Format_ARGB32_Premultiplied,
            QVideoFrame::Format_RGB565, QVideoFrame::Format_RGB555};
}

bool CameraFrameGrabber::present(const QVideoFrame &frame)
{
    if (!frame.isValid())
        return false;
    // map() needs a non-const frame; this copy shares the original's buffer, so no pixels are
    // duplicated here.
    QVideoFrame copy(frame);
    if (!copy.map(QAbstractVideoBuffer::ReadOnly))
        return false;
    const QImage::Format format = QVideoFrame::imageFormatFromPixelFormat(copy.pixelFormat());
    bool shown = false;
    if (format != QImage::Format_Invalid) {
        const QImage wrapped(copy.bits(), copy.width(), copy.height(), copy.bytesPerLine(), format);
        emit frameAvailable(wrapped.copy());
        shown = true;
    }
    copy.unmap();
    return shown;
}
