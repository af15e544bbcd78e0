/*
 * Checks which pixel formats the grabber offers for which kind of buffer, and that a presented
 * frame leaves it through frameAvailable as an image with memory of its own.
 */
#include "cameraframegrabber.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QVideoFrame>
#include <QtTest>

class TestCameraFrameGrabber : public QObject
{
    Q_OBJECT
private slots:
    void formats();
    void presentsDeepCopies();
};

void TestCameraFrameGrabber::formats()
{
    CameraFrameGrabber grabber;
    const QList<QVideoFrame::PixelFormat> expected = {
        QVideoFrame::Format_RGB32, QVideoFrame::Format_ARGB32, QVideoFrame::Format_ARGB32_Premultiplied,
        QVideoFrame::Format_RGB565, QVideoFrame::Format_RGB555};
    // NoHandle means frames in ordinary memory. The comparison covers the order of the formats
    // too.
    QCOMPARE(grabber.supportedPixelFormats(QAbstractVideoBuffer::NoHandle), expected);
    QVERIFY(grabber.supportedPixelFormats(QAbstractVideoBuffer::GLTextureHandle).isEmpty());
}

void TestCameraFrameGrabber::presentsDeepCopies()
{
    CameraFrameGrabber grabber;
    QSignalSpy spy(&grabber, &CameraFrameGrabber::frameAvailable);
    // An invalid frame is refused, and no signal goes out for it.
    QVERIFY(!grabber.present(QVideoFrame()));
    QCOMPARE(spy.size(), 0);

    QImage picture(33, 17, QImage::Format_RGB32); // odd width: lines are not packed
    picture.fill(qRgb(10, 20, 30));
    // The far corner gets its own colour, so a wrong line length or a missing last line would
    // show.
    picture.setPixel(32, 16, qRgb(200, 100, 50));
    {
        // The frame shares the picture's pixels. It must be gone before the fill below, which
        // would otherwise detach and leave the shared memory unchanged.
        const QVideoFrame frame(picture);
        QVERIFY(grabber.present(frame));
    }
    picture.fill(Qt::black); // the frame's memory is gone or changed now
    QCOMPARE(spy.size(), 1);
    const QImage got = spy[0][0].value<QImage>();
    QCOMPARE(got.size(), QSize(33, 17));
    QCOMPARE(got.pixel(0, 0), qRgb(10, 20, 30));
    QCOMPARE(got.pixel(32, 16), qRgb(200, 100, 50));
}

ORQ_REGISTER_TEST(TestCameraFrameGrabber)
#include "test_cameraframegrabber.moc"
