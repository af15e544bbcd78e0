// A recording made with the camera pane gets its companion video: the pane
// connects through the camera list to the loopback server, a recorder given
// the pane saves frames from a thread of its own, and playback follows.
#include "cameralisttestsupport.h"
#include "dialogseam.h"
#include "dialogtestsupport.h"
#include "fakecameras.h"
#include "ffmpegpicture.h"
#include "mycamera.h"
#include "networkcamera.h"
#include "networkcameratestsupport.h"
#include "qrecorddata.h"
#include "qvideodecoder.h"
#include "recheader.h"
#include "rtspemulator.h"
#include "testregistry.h"
#include "videolabelclass.h"
#include "videoname.h"

#include <QDir>
#include <QListWidget>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cstring>

using networkcameratest::connectRow;
using networkcameratest::waitFor;

namespace {

const QString user = QStringLiteral("us@er");
const QString password = QStringLiteral("p@ss:w/rd%");
constexpr uint payload = 64;

recHeader_t header()
{
    recHeader_t h;
    std::memset(&h, 0, sizeof h);
    h.productCode = 7318;
    h.payloadLength = payload;
    return h;
}

// Saves `frames` sensor frames from a thread of its own, as a reader does.
int saveFrames(qRecordData &recorder, int frames)
{
    std::atomic<int> saved {0};
    QThread *reader = QThread::create([&] {
        QByteArray frame(int(payload), '\0');
        for (int i = 0; i < frames; ++i) {
            std::memcpy(frame.data(), &i, sizeof i);
            if (recorder.saveFrame(frame.constData(), payload))
                ++saved;
            QThread::msleep(2);
        }
    });
    reader->start();
    while (!reader->wait(10))
        QCoreApplication::processEvents();
    delete reader;
    recorder.waitForWriter();
    return saved;
}

// Frames ffprobe counts in the video's first stream; -1 when it cannot.
int videoFrames(const QString &path)
{
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("ffprobe")),
            {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries", "stream=nb_read_frames",
             "-of", "default=noprint_wrappers=1:nokey=1", path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return -1;
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed().toInt();
}

} // namespace

class TestCameraRecording : public QObject
{
    Q_OBJECT
private slots:
    void recordingGetsItsVideo();
};

void TestCameraRecording::recordingGetsItsVideo()
{
    cameralisttest::StoreFolder folder;
    QTemporaryDir dir;
    RtspEmulator server;
    server.setPictureRate(rtsptest::testRate);
    server.setCredentials(RtspEmulator::Auth::Digest, user, password);
    QVERIFY(server.start());
    QVERIFY(cameraliststore::save(
        {cameralisttest::entry(QStringLiteral("Gate"), server.url(QStringLiteral("/h264")), user, password)}));

    fakecameras::Directory directory;
    myCamera pane(nullptr);
    pane.resize(640, 480);
    pane.show();
    networkcameratest::countStreams(*pane.networkSource());
    DialogScript script;
    script.answerDialog(connectRow(0));
    script.answerDialog(connectRow(0));
    pane.slotSetCamera(pane.localCameras());
    // Once more on FFmpeg's rare early end of the analysis (rtsptest::open).
    if (pane.mode() != 1)
        pane.slotSetCamera(pane.localCameras());
    QCOMPARE(pane.mode(), 1);
    script.clear();
    QVERIFY(waitFor([&pane] { return !pane.networkSource()->pictureWidget()->currentImage().isNull(); }));

    // Kept under a chosen name: the video beside it has one picture per frame.
    const QString recording = dir.filePath(QStringLiteral("run.bin"));
    {
        qRecordData recorder(header(), &pane);
        QCOMPARE(saveFrames(recorder, 250), 250);
        script.answerFile(recording);
        QCOMPARE(recorder.saveRecording(QString()), recording);
    }
    const QString video = companionVideoName(recording);
    QVERIFY(QFile::exists(video));
    if (QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty())
        QSKIP("the ffprobe program is not installed: the video cannot be counted");
    QCOMPARE(videoFrames(video), 250);

    // Discarded: no video and no temporary file stay behind.
    {
        qRecordData recorder(header(), &pane);
        QCOMPARE(saveFrames(recorder, 20), 20);
        const QString temporary = pane.networkSource()->encoderTemporaryFile();
        QVERIFY(!temporary.isEmpty());
        QVERIFY(QFile::exists(temporary));
        script.answerCancel();
        QVERIFY(recorder.saveRecording(QString()).isEmpty());
        QVERIFY(!QFile::exists(temporary));
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"run.avi", "run.bin"}));

    // Playback follows the video.
    qVideoDecoder decoder(40);
    QSignalSpy maxFrames(&decoder, &qVideoDecoder::signalMaxFrames);
    decoder.slotSetNumberOfSensorFrames(250);
    decoder.slotOpenFile(recording);
    if (!decoder.isVideoLoaded())
        QSKIP("the media service is not available here (no Qt Multimedia back end)");
    QTRY_VERIFY_WITH_TIMEOUT(!maxFrames.isEmpty(), 30000);
    QCOMPARE(maxFrames.last().first().toInt(), 250);
    QVERIFY(decoder.seekToFrame(125));
    QTRY_VERIFY_WITH_TIMEOUT(!decoder.label()->frameImage.isNull(), 30000);
}

ORQ_REGISTER_TEST(TestCameraRecording)
#include "test_camerarecording.moc"
