/*
 * Runs the video encoder against real files and has ffprobe read back what was written. Each test
 * gets its own scratch folder with TMPDIR pointing into it, so temporary files can be counted
 * apart from finished videos. The usual course is to encode pictures, the first of which starts a
 * video, then to call stopEncoding with a target name and compare the size, frame count or codec
 * that probe returns. Other tests make the start or the store fail, use several encoders or
 * threads, or play the result through the decoder.
 */
#include "qvideodecoder.h"
#include "qvideoencoder.h"
#include "testregistry.h"
#include "videolabelclass.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <functional>

extern "C" {
#include <libavutil/log.h>
}

#include <sys/stat.h>

namespace {

// What ffprobe reads of a video's first stream, counting its frames.
struct VideoFacts {
    // Until ffprobe reports something, ok is false and the numbers are -1, so a value that was not
    // read cannot pass for a real count.
    bool ok = false;
    QString codec;
    QSize size;
    QString rate;
    int frames = -1;
    double duration = -1;
    int streams = -1;
};

// ok stays false for a program that does not start, a timeout, a non-zero exit code or output
// without a codec name. With -count_frames ffprobe decodes the stream, so frames counts the
// pictures that can be read, not what a header claims.
VideoFacts probe(const QString &path)
{
    VideoFacts facts;
    QProcess p;
    p.start(QStandardPaths::findExecutable("ffprobe"),
            {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
             "stream=codec_name,width,height,r_frame_rate,nb_read_frames:format=duration,nb_streams", "-of",
             "default=noprint_wrappers=1", path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return facts;
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
        // A line looks like r_frame_rate=25/1: the key is the part before the first equals sign
        // and the value all that follows. An empty last line gives an empty key, which matches
        // nothing.
        const QString key = line.section('=', 0, 0), value = line.section('=', 1);
        if (key == "codec_name")
            facts.codec = value;
        else if (key == "width")
            facts.size.setWidth(value.toInt());
        else if (key == "height")
            facts.size.setHeight(value.toInt());
        else if (key == "r_frame_rate")
            facts.rate = value;
        else if (key == "nb_read_frames")
            facts.frames = value.toInt();
        else if (key == "duration")
            facts.duration = value.toDouble();
        else if (key == "nb_streams")
            facts.streams = value.toInt();
    }
    facts.ok = !facts.codec.isEmpty();
    return facts;
}

// A picture that changes with `seed`, in the format both camera sources hand over.
QImage picture(const QSize &size, int seed = 0)
{
    QImage image(size, QImage::Format_RGB888);
    for (int y = 0; y < size.height(); ++y) {
        // Rows are fetched one by one because QImage pads them to four bytes: at width 479 the
        // pixels take 1437 bytes, the row 1440.
        uchar *line = image.scanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            // The cast keeps the low eight bits, so with seed 0 column 300 gets 44.
            line[3 * x] = uchar(x + seed);
            line[3 * x + 1] = uchar(2 * y);
            line[3 * x + 2] = uchar(7 * seed);
        }
    }
    return image;
}

// Feeds one unchanging picture count times; each call must still add a frame, which the frame
// counts in the tests rely on.
void encode(qVideoEncoder &encoder, const QSize &size, int count, int seed = 0)
{
    const QImage image = picture(size, seed);
    for (int i = 0; i < count; ++i)
        encoder.encodeImage(image);
}

// A failed stat gives all bits set, which no mode masked with 0777 can equal.
mode_t fileMode(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 0777) : mode_t(~0u);
}

// The mode any new file gets here.
mode_t usualMode(const QString &probePath)
{
    // Creating a file and reading its mode takes the umask into account, as a fixed value such as
    // 0644 would not. The file stays behind, so the name must be one no other check uses.
    QFile f(probePath);
    return f.open(QIODevice::WriteOnly) ? fileMode(probePath) : mode_t(~0u);
}

// A file that cannot be opened reads as empty, so only a comparison with non-empty contents also
// proves that the file is there.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY and QCOMPARE return from the function they stand in, without a value, so this helper has
// to return void.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(data), qint64(data.size()));
}

} // namespace

// This is a macro because QSKIP returns from the function it stands in: inside a helper it would
// leave the helper and the test would go on.
#define REQUIRE_FFPROBE()                                                                                    \
    do {                                                                                                     \
        if (QStandardPaths::findExecutable("ffprobe").isEmpty())                                             \
            QSKIP("the ffprobe program is not installed: the videos cannot be checked");                    \
    } while (0)

// Qt Test calls a slot ending in _data first, to fill the table for the slot it is named after.
// init and cleanup run around each row of such a table, so rows share no files.
class TestVideoEncoder : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firstPictureSizes_data();
    void firstPictureSizes();
    void bitRateCap();
    void tenPicturesBecomeTheVideo();
    void discardsAndIgnores();
    void plantedNamesAreNeverTruncated();
    void twoEncodersInTheSameSecond();
    void laterPicturesOfAnotherSize();
    void failedReplaceKeepsEverything_data();
    void failedReplaceKeepsEverything();
    void unusableTempDirectory();
    void nonLatin1Paths();
    void threeThreadsAtOnce();
    void roundTripThroughThePlayer();

private:
    QScopedPointer<QTemporaryDir> m_dir;
    // TMPDIR as init found it, so that one test's folder does not become the parent of the next
    // one's.
    QByteArray m_oldTmp;
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // QDir::System adds special entries such as broken links, which a listing of plain files would
    // miss as leftovers.
    QStringList tempFiles() const { return QDir(path("tmp")).entryList(QDir::Files | QDir::System); }
};

void TestVideoEncoder::initTestCase()
{
    // The output description FFmpeg prints at every start is noise here.
    av_log_set_level(AV_LOG_ERROR);
}

void TestVideoEncoder::init()
{
    // Created before TMPDIR changes, so the scratch folder lies in the usual temporary place and
    // not inside itself.
    m_dir.reset(new QTemporaryDir);
    QVERIFY(QDir(m_dir->path()).mkdir("tmp"));
    m_oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(path("tmp")));
}

void TestVideoEncoder::cleanup()
{
    // Put back before the folder is deleted, so TMPDIR does not name a folder that has just gone.
    qputenv("TMPDIR", m_oldTmp);
    m_dir.reset();
}

void TestVideoEncoder::firstPictureSizes_data()
{
    QTest::addColumn<QSize>("first");
    QTest::addColumn<QSize>("video");
    QTest::addColumn<qint64>("bitRate");
    // The expected sizes fit the picture into 640x360 with its shape kept and an even width. The
    // rates are width squared x 50 / 3, rounded: 480 x 480 x 50 / 3 = 3840000.
    QTest::newRow("4:3") << QSize(640, 480) << QSize(480, 360) << qint64(3840000);
    QTest::newRow("1080p") << QSize(1920, 1080) << QSize(640, 360) << qint64(6826667);
    // 1360 x 360 / 768 = 637.5, which is cut to 637 and then lowered to the even 636.
    QTest::newRow("fit gives an odd width") << QSize(1360, 768) << QSize(636, 360) << qint64(6741600);
    QTest::newRow("odd width kept by the fit") << QSize(479, 360) << QSize(478, 360) << qint64(3808067);
    QTest::newRow("wide") << QSize(2000, 1000) << QSize(640, 320) << qint64(6826667);
    QTest::newRow("portrait") << QSize(1080, 1920) << QSize(202, 360) << qint64(680067);
    // Only the width has to be even: the height of 359 is expected unchanged.
    QTest::newRow("odd height") << QSize(640, 359) << QSize(640, 359) << qint64(6826667);
    // 1 x 360 / 400 = 0.9 would leave no width at all, so the smallest even width, 2, is expected.
    QTest::newRow("one pixel wide") << QSize(1, 400) << QSize(2, 360) << qint64(67);
}

void TestVideoEncoder::firstPictureSizes()
{
    REQUIRE_FFPROBE();
    QFETCH(QSize, first);
    QFETCH(QSize, video);
    QFETCH(qint64, bitRate);
    QCOMPARE(qVideoEncoder::videoSizeFor(first), video);
    QCOMPARE(qVideoEncoder::bitRateForWidth(video.width()), bitRate);

    // The 100x50 given here must not shape the video, whose size comes from the first picture. The
    // requested size, in contrast, follows the latest picture, here to 640x360.
    qVideoEncoder encoder(nullptr, 100, 50);
    encode(encoder, first, 1);
    QVERIFY(encoder.isStarted()); // an odd fitted width must not refuse the start
    encoder.encodeImage(picture(QSize(640, 360)));
    QCOMPARE(encoder.requestedSize(), QSize(640, 360));
    encoder.stopEncoding(path("v.avi"));
    const VideoFacts facts = probe(path("v.avi"));
    QVERIFY(facts.ok);
    QCOMPARE(facts.size, video);
    QCOMPARE(facts.frames, 2);
}

void TestVideoEncoder::bitRateCap()
{
    QCOMPARE(qVideoEncoder::bitRateForWidth(0), qint64(0));
    // 8026 is the last width below the cap: 8026 x 8026 x 50 / 3 is 1073611267, while 8027 would
    // give 1073878817, above 2^30 = 1073741824.
    QCOMPARE(qVideoEncoder::bitRateForWidth(8026), qint64(1073611267));
    QCOMPARE(qVideoEncoder::bitRateForWidth(8027), qint64(1) << 30);
    QCOMPARE(qVideoEncoder::bitRateForWidth(100000), qint64(1) << 30);
}

void TestVideoEncoder::tenPicturesBecomeTheVideo()
{
    REQUIRE_FFPROBE();
    const QString target = path("run.avi");
    writeFile(target, "an older video");
    // The old target and the temporary file both have mode 0600, so the later comparison with
    // usualMode shows whether the stored video got the mode of an ordinary new file instead of
    // inheriting theirs.
    QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    qVideoEncoder encoder(nullptr, 640, 480);
    for (int i = 0; i < 10; ++i) {
        // The time is taken before and after the first picture because the second may change
        // during the start; either name is then right.
        const QDateTime before = QDateTime::currentDateTime();
        encoder.encodeImage(picture(QSize(640, 480), i));
        if (i == 0) {
            // Private while it is written, named after the start's local time.
            const QString temp = encoder.temporaryFileName();
            const QDateTime after = QDateTime::currentDateTime();
            QCOMPARE(QFileInfo(temp).absolutePath(), QFileInfo(path("tmp")).absoluteFilePath());
            // In Qt's format ms does not mean milliseconds but minute and second without leading
            // zeros: at 14:05:09 the name ends in 14-05-09-59.avi. The quotes keep the a of .avi
            // from being read as an AM/PM mark.
            const QString format = "dd-MM-yyyy-hh-mm-ss-ms'.avi'";
            QVERIFY2(QFileInfo(temp).fileName() == before.toString(format)
                         || QFileInfo(temp).fileName() == after.toString(format),
                     qPrintable(temp));
            QCOMPARE(fileMode(temp), mode_t(0600));
        }
    }
    encoder.stopEncoding(target);
    QVERIFY(!encoder.isStarted());
    QVERIFY(encoder.temporaryFileName().isEmpty());
    QVERIFY(tempFiles().isEmpty());
    QCOMPARE(fileMode(target), usualMode(path("fresh")));

    const VideoFacts facts = probe(target);
    QVERIFY(facts.ok);
    QCOMPARE(facts.codec, QString("wmv2"));
    QCOMPARE(facts.streams, 1);
    QCOMPARE(facts.size, QSize(480, 360));
    QCOMPARE(facts.frames, 10);
    QCOMPARE(facts.rate, QString("25/1"));
    // 10 frames at 25 per second last 0.4 s: the duration follows from the frame count, not from
    // the time that passed between the calls.
    QCOMPARE(facts.duration, 0.4);

    // The next picture starts a new video, counted from its first frame.
    encode(encoder, QSize(320, 180), 3);
    encoder.stopEncoding(path("second.avi"));
    QCOMPARE(probe(path("second.avi")).frames, 3);
    // 320x180 comes out as 640x360, so small pictures are scaled up, not just large ones down.
    QCOMPARE(probe(path("second.avi")).size, QSize(640, 360));
}

void TestVideoEncoder::discardsAndIgnores()
{
    REQUIRE_FFPROBE();
    const QString target = path("kept.avi");
    writeFile(target, "untouched");
    qVideoEncoder encoder(nullptr, 640, 480);

    // A stop with no picture does nothing, not even to an existing file.
    encoder.stopEncoding(target);
    QCOMPARE(readAll(target), QByteArray("untouched"));

    // A null picture neither starts a video nor adds a frame.
    encoder.encodeImage(QImage());
    QVERIFY(!encoder.isStarted());
    QVERIFY(tempFiles().isEmpty());
    QCOMPARE(encoder.requestedSize(), QSize(640, 480));

    // An empty name discards the video and its temporary file.
    encode(encoder, QSize(320, 240), 4);
    QCOMPARE(tempFiles().size(), 1);
    encoder.stopEncoding(QString());
    QVERIFY(tempFiles().isEmpty());
    // The filter lists files only, so the tmp folder does not appear and any stray video would.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"kept.avi"});

    encode(encoder, QSize(320, 240), 3);
    encoder.encodeImage(QImage());
    encode(encoder, QSize(320, 240), 2);
    encoder.stopEncoding(path("five.avi"));
    // 3 + 2 frames: the null picture between them neither counts nor ends the running video.
    QCOMPARE(probe(path("five.avi")).frames, 5);

    // A video in progress goes with its encoder.
    {
        qVideoEncoder doomed(nullptr, 640, 480);
        encode(doomed, QSize(320, 240), 2);
        QCOMPARE(tempFiles().size(), 1);
    }
    QVERIFY(tempFiles().isEmpty());
}

void TestVideoEncoder::plantedNamesAreNeverTruncated()
{
    REQUIRE_FFPROBE();
    // Links under the names of this second and the next lead to a file
    // that must survive the start.
    const QString victim = path("victim");
    writeFile(victim, "precious");
    const QDateTime now = QDateTime::currentDateTime();
    // The names change once a second, so three links cover a start up to two seconds after now was
    // read.
    for (int s = 0; s < 3; ++s) {
        const QString name = now.addSecs(s).toString("dd-MM-yyyy-hh-mm-ss-ms") + ".avi";
        QVERIFY(QFile::link(victim, path("tmp/" + name)));
    }
    qVideoEncoder encoder(nullptr, 640, 480);
    encode(encoder, QSize(640, 480), 2);
    QVERIFY(encoder.isStarted());
    // The encoder must have made a file of its own under another name; opening the planted link
    // for writing would have emptied the victim.
    QVERIFY(!QFileInfo(encoder.temporaryFileName()).isSymLink());
    encoder.stopEncoding(path("v.avi"));
    QCOMPARE(readAll(victim), QByteArray("precious"));
    QCOMPARE(probe(path("v.avi")).frames, 2);
}

void TestVideoEncoder::twoEncodersInTheSameSecond()
{
    REQUIRE_FFPROBE();
    qVideoEncoder a(nullptr, 640, 480), b(nullptr, 640, 480);
    // Two starts this close usually ask for the same name, as it resolves to seconds. The
    // different picture sizes would reveal frames that ended up in the other video.
    a.encodeImage(picture(QSize(640, 480), 1));
    b.encodeImage(picture(QSize(1920, 1080), 2));
    QVERIFY(a.isStarted() && b.isStarted());
    QVERIFY(a.temporaryFileName() != b.temporaryFileName());
    encode(a, QSize(640, 480), 4, 3);
    encode(b, QSize(1920, 1080), 2, 4);
    a.stopEncoding(path("a.avi"));
    b.stopEncoding(path("b.avi"));
    const VideoFacts fa = probe(path("a.avi")), fb = probe(path("b.avi"));
    QVERIFY(fa.ok && fb.ok);
    // 1 + 4 frames here and 1 + 2 in the other, although the calls to the two encoders alternate.
    QCOMPARE(fa.frames, 5);
    QCOMPARE(fa.size, QSize(480, 360));
    QCOMPARE(fb.frames, 3);
    QCOMPARE(fb.size, QSize(640, 360));
    QVERIFY(tempFiles().isEmpty());
}

void TestVideoEncoder::laterPicturesOfAnotherSize()
{
    REQUIRE_FFPROBE();
    qVideoEncoder encoder(nullptr, 640, 480);
    encoder.encodeImage(picture(QSize(640, 480)));
    // Bigger, smaller, odd, of another shape and format: each becomes one
    // frame of the first picture's size, read only within its own rows.
    encoder.encodeImage(picture(QSize(1920, 1080)));
    encoder.encodeImage(picture(QSize(1, 1)));
    encoder.encodeImage(picture(QSize(479, 361)));
    encoder.encodeImage(picture(QSize(100, 2000)));
    encoder.encodeImage(picture(QSize(480, 360)).convertToFormat(QImage::Format_ARGB32));
    // The video's own size with rows longer than the picture's pixels.
    QByteArray padded(1500 * 360, '\x55');
    // 480 RGB888 pixels take 1440 bytes, but rows here start 1500 bytes apart, so code that
    // assumes tight rows would read a skewed picture. QImage wraps the buffer without copying it,
    // so padded must outlive the image.
    encoder.encodeImage(QImage(reinterpret_cast<const uchar *>(padded.constData()), 480, 360, 1500,
                               QImage::Format_RGB888));
    encoder.stopEncoding(path("mixed.avi"));
    const VideoFacts facts = probe(path("mixed.avi"));
    QVERIFY(facts.ok);
    QCOMPARE(facts.size, QSize(480, 360));
    QCOMPARE(facts.frames, 7);
}

void TestVideoEncoder::failedReplaceKeepsEverything_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("deleteTemporary");
    // In this row the temporary file survives and must be kept; in the next one the source of the
    // replacement is gone, and the older video must survive.
    QTest::newRow("target in a missing folder") << "missing/run.avi" << false;
    QTest::newRow("temporary file deleted") << "run.avi" << true;
}

void TestVideoEncoder::failedReplaceKeepsEverything()
{
    REQUIRE_FFPROBE();
    QFETCH(QString, target);
    QFETCH(bool, deleteTemporary);
    const QString old = path("run.avi");
    writeFile(old, "the older video");

    // Declared outside the block because the kept file is checked again after the encoder is
    // destroyed.
    QString kept;
    {
        qVideoEncoder encoder(nullptr, 640, 480);
        encode(encoder, QSize(640, 480), 3);
        kept = encoder.temporaryFileName();
        if (deleteTemporary) {
            QVERIFY(QFile::remove(kept));
            // The expectation must be registered before stopEncoding logs; a message announced
            // here that does not come fails the test.
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^qVideoEncoder: video not stored as \""
                                                                + QRegularExpression::escape(path(target))
                                                                + "\" - .*"));
        } else {
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression("kept in \"" + QRegularExpression::escape(kept)
                                                                + "\"$"));
        }
        encoder.stopEncoding(path(target));
        QCOMPARE(readAll(old), QByteArray("the older video"));
        QVERIFY(encoder.temporaryFileName().isEmpty());
        // Neither the next video nor the destructor touches the kept file.
        encode(encoder, QSize(640, 480), 2);
        // A deleted temporary file frees its name, which a start in the same second may use again,
        // so the names are compared only when the file was kept.
        if (!deleteTemporary)
            QVERIFY(encoder.temporaryFileName() != kept);
    }
    QCOMPARE(readAll(old), QByteArray("the older video"));
    if (deleteTemporary) {
        QVERIFY(tempFiles().isEmpty());
    } else {
        QCOMPARE(tempFiles(), QStringList{QFileInfo(kept).fileName()});
        // All three frames are readable, so the video was completed before the attempt to store it
        // failed.
        QCOMPARE(probe(kept).frames, 3);
    }
}

void TestVideoEncoder::unusableTempDirectory()
{
    qputenv("TMPDIR", QFile::encodeName(path("missing")));
    // The messages expected below depend on this: a TMPDIR that names no existing folder gives an
    // empty temporary path.
    QVERIFY(QDir::tempPath().isEmpty());
    qVideoEncoder encoder(nullptr, 640, 480);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^qVideoEncoder: cannot create .*no temporary directory"));
    // Registered twice because each call accounts for one message, and both pictures try to start
    // a video and fail.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^qVideoEncoder: cannot create .*no temporary directory"));
    encode(encoder, QSize(640, 480), 2);
    QVERIFY(!encoder.isStarted());
    encoder.stopEncoding(path("run.avi"));
    QVERIFY(!QFile::exists(path("run.avi")));
    QVERIFY(QDir(m_dir->path()).entryList(QDir::Files).isEmpty());
}

void TestVideoEncoder::nonLatin1Paths()
{
    REQUIRE_FFPROBE();
    // The folder name mixes scripts outside Latin-1 with a space and %d, so a lossy conversion or
    // use as a format pattern would lead to a different path.
    const QString tmp = path(QString::fromUtf8("Видео_録画 %d"));
    const QString target = path(QString::fromUtf8("запись_€_録画.avi"));
    QVERIFY(QDir().mkpath(tmp));
    qputenv("TMPDIR", QFile::encodeName(tmp));
    qVideoEncoder encoder(nullptr, 640, 480);
    encode(encoder, QSize(640, 480), 2);
    QCOMPARE(QFileInfo(encoder.temporaryFileName()).absolutePath(), tmp);
    QVERIFY(QFile::exists(encoder.temporaryFileName()));
    encoder.stopEncoding(target);
    QCOMPARE(probe(target).frames, 2);
    QVERIFY(QDir(tmp).isEmpty());
}

void TestVideoEncoder::threeThreadsAtOnce()
{
    REQUIRE_FFPROBE();
    constexpr int kPictures = 300;
    constexpr int kMaxStops = 15;
    qVideoEncoder encoder(nullptr, 640, 480);
    QAtomicInt encoded(0);
    QAtomicInt stops(0);
    const QImage image = picture(QSize(320, 240));

    QScopedPointer<QThread> encoding(QThread::create([&] {
        for (int i = 0; i < kPictures; ++i) {
            encoder.encodeImage(image);
            // Counted after encodeImage returns, so a count of 300 means that every picture has
            // been handed over; the other two threads end on it.
            encoded.fetchAndAddOrdered(1);
        }
    }));
    QScopedPointer<QThread> stopping(QThread::create([&] {
        while (encoded.loadAcquire() < kPictures && stops.loadAcquire() < kMaxStops) {
            QThread::msleep(10);
            // fetchAndAddOrdered returns the old value, giving v0, v1 and so on. A repeated name
            // would replace an earlier video and its frames would be missing from the sum.
            encoder.stopEncoding(path(QString("v%1.avi").arg(stops.fetchAndAddOrdered(1))));
        }
    }));
    QScopedPointer<QThread> sizing(QThread::create([&] {
        for (int i = 0; encoded.loadAcquire() < kPictures; ++i) {
            // Widths from 100 to 149 are requested while videos start and stop; the videos must
            // still get 480x360, the size that follows from the 320x240 pictures.
            encoder.slotSetImageSize(100 + i % 50, 100);
            QThread::yieldCurrentThread();
        }
    }));
    encoding->start();
    stopping->start();
    sizing->start();
    QVERIFY(encoding->wait(120000));
    QVERIFY(stopping->wait(120000));
    QVERIFY(sizing->wait(120000));
    // Collects the pictures encoded since the last stop, so it must come after all three threads
    // have finished.
    encoder.stopEncoding(path("last.avi"));

    // Every picture is in exactly one valid video.
    int frames = 0;
    const QStringList videos = QDir(m_dir->path()).entryList({"*.avi"}, QDir::Files);
    QVERIFY(!videos.isEmpty());
    for (const QString &name : videos) {
        const VideoFacts facts = probe(path(name));
        // A stop that falls between two videos writes no file, hence no video with zero frames is
        // accepted.
        QVERIFY2(facts.ok && facts.codec == "wmv2" && facts.frames > 0, qPrintable(name));
        QCOMPARE(facts.size, QSize(480, 360));
        frames += facts.frames;
    }
    QCOMPARE(frames, kPictures);
    QVERIFY(tempFiles().isEmpty());
}

void TestVideoEncoder::roundTripThroughThePlayer()
{
    REQUIRE_FFPROBE();
    // Red on the left, blue on the right, a green bar that moves with the frame.
    const QSize size(1360, 768);
    qVideoEncoder encoder(nullptr, 640, 480);
    for (int i = 0; i < 100; ++i) {
        QImage image(size, QImage::Format_RGB888);
        image.fill(Qt::blue);
        for (int y = 0; y < size.height(); ++y) {
            uchar *line = image.scanLine(y);
            for (int x = 0; x < size.width() / 2; ++x) {
                line[3 * x] = 255;
                line[3 * x + 1] = 0;
                line[3 * x + 2] = 0;
            }
        }
        // Painted after the two halves so that it covers them. For i = 99 it spans columns 1287 to
        // 1346, still inside the 1360 of the picture.
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
                image.setPixelColor(qMin(size.width() - 1, i * 13 + x), size.height() - 1 - y, Qt::green);
        encoder.encodeImage(image);
    }
    encoder.stopEncoding(path("run.avi"));
    QCOMPARE(probe(path("run.avi")).frames, 100);

    qVideoDecoder decoder(120);
    QSignalSpy maxFrames(&decoder, &qVideoDecoder::signalMaxFrames);
    decoder.slotSetNumberOfSensorFrames(100);
    // No run.bin exists here: the name stands for the recording, and the video expected to load is
    // run.avi beside it.
    decoder.slotOpenFile(path("run.bin"));
    if (!decoder.isVideoLoaded())
        QSKIP("the media service is not available here (no Qt Multimedia back end)");
    QTRY_VERIFY_WITH_TIMEOUT(!maxFrames.isEmpty(), 30000);
    QCOMPARE(maxFrames.last()[0].toInt(), 100);
    // 100 frames at 25 per second last 4000 ms, and 4000 / 100 sensor frames = 40 ms.
    QCOMPARE(decoder.frameTime(), 40.0);

    QImage previous;
    for (int frame : {1, 50, 99}) {
        QVERIFY(decoder.seekToFrame(frame));
        // The picture arrives later through the event loop, so the test waits for a change. The
        // moving bar makes the chosen frames differ; the first wait compares with a null image.
        QTRY_VERIFY_WITH_TIMEOUT(decoder.label()->frameImage != previous, 30000);
        const QImage shown = decoder.label()->frameImage;
        QCOMPARE(shown.size(), QSize(636, 360));
        // Columns 100 and 536 lie on either side of the colour border at 318, and the limits leave
        // room for the losses of the codec.
        const QColor left = shown.pixelColor(100, 100), right = shown.pixelColor(536, 100);
        QVERIFY2(left.red() > 200 && left.blue() < 60, qPrintable(left.name()));
        QVERIFY2(right.blue() > 200 && right.red() < 60, qPrintable(right.name()));
        // The bar is at the bottom, where this frame put it: upright, in step.
        const QColor bar = shown.pixelColor((frame * 13 + 30) * 636 / 1360, 345);
        QVERIFY2(bar.green() > 200 && bar.red() < 60 && bar.blue() < 60, qPrintable(bar.name()));
        previous = shown;
    }
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
ORQ_REGISTER_TEST(TestVideoEncoder)
#include "test_videoencoder.moc"
