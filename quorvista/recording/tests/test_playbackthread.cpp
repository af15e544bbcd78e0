/*
 * Drives playbackThread through its slots with recordings written to a temporary directory, and
 * compares what comes out. engineLog turns the engine's signals into text lines in the order of
 * emission, while loggingPlayer notes the calls made on the attached player. A load shows frame 1
 * by itself, so steps count from there, and a file of n records plays n - 1 frames. Where timer
 * ticks are needed, QTRY_VERIFY runs the event loop; elsewhere the tests step by hand.
 */
#include "dialogseam.h"
#include "playbackfixture.h"
#include "playbackthread.h"
#include "qplaybackdata.h"
#include "qrecorddata.h"
#include "recordingfixture.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cstddef>
#include <sys/stat.h>

namespace {
// Compared as a whole, double spaces included; 9452 and 3 are the values unsupportedProduct puts
// into the header.
const QString kUnsupported = QStringLiteral(
    "Playback File not supported. Unkown product code:  9452  and/or reserved[0] Flag:  3");

// Everything the engine tells its receivers, one line per signal, in order.
class engineLog : public QObject
{
public:
    // The log is the context object of its connections, so they end with it. Tests declare it
    // after the engine, in the same thread, so it dies first and gets the signals directly, in
    // order.
    explicit engineLog(playbackThread &engine)
    {
        connect(&engine, &playbackThread::signalFileLoaded, this,
                [this](QString name, bool valid) { lines << QStringLiteral("loaded %1 %2").arg(name, valid ? "true" : "false"); });
        connect(&engine, &playbackThread::signalSetFileInfo, this,
                [this](int frames, int cycle) { lines << QStringLiteral("info %1 %2").arg(frames).arg(cycle); });
        connect(&engine, &playbackThread::signalCurrentFrame, this,
                [this](int frame) { lines << QStringLiteral("current %1").arg(frame); });
        connect(&engine, &playbackThread::signalSetCycleTime, this,
                [this](int cycle) { lines << QStringLiteral("cycle %1").arg(cycle); });
        connect(&engine, &playbackThread::signalPlotPointCloud, this,
                [this](ORQ7318_PointCloud_kt pc, ORQ7318_RangeProfile_kt rp) {
                    // The two structs are joined as raw bytes, cloud before profile, so a pair can
                    // be compared directly with the payload that went into the file.
                    QByteArray pair(reinterpret_cast<const char *>(&pc), sizeof pc);
                    pair.append(reinterpret_cast<const char *>(&rp), sizeof rp);
                    pairs << pair;
                    points << pc.ui16_nrOfPoints;
                    lines << QStringLiteral("plot %1").arg(playfix::frameOf(pair));
                });
        connect(&engine, &playbackThread::signalSetRecordingHeaderInGUI, this,
                [this](recHeader_t h) { lines << QStringLiteral("header %1").arg(h.productCode); });
    }
    // Empties the text lines only; pairs and points keep growing over the life of the log.
    QStringList take()
    {
        const QStringList out = lines;
        lines.clear();
        return out;
    }
    QStringList lines;
    QList<QByteArray> pairs;
    QList<int> points;
};
} // namespace

class TestPlaybackThread : public QObject
{
    Q_OBJECT
private slots:
    void playsWhatTheRecorderWrote();
    void refusals_data();
    void refusals();
    void playerFollowsFrames();
    void signalOrderAfterLoad();
    void cycleTimeOfRecording_data();
    void cycleTimeOfRecording();
    void cycleTimeRule_data();
    void cycleTimeRule();
    void unsupportedProduct();
    void frameSplit_data();
    void frameSplit();
    void unicodePath();
    void stepsAndEnds();
    void loadsKeepTimerState();
    void readyFlagIsStoredOnly();
    void noFrameAfterDeletion();

private:
    QString write(const QString &name, const QByteArray &image)
    {
        const QString path = dir.filePath(name);
        return playfix::writeFile(path, image) ? path : QString();
    }
    QTemporaryDir dir;
};

void TestPlaybackThread::playsWhatTheRecorderWrote()
{
    const QString path = dir.filePath("recorded.bin");
    QList<QByteArray> frames;
    {
        // The block ends the recorder before the engine opens the file.
        qRecordData recorder(fixture::sampleHeader(), nullptr);
        for (quint32 i = 0; i < 4; ++i) {
            frames << fixture::frame(1, i);
            QVERIFY(recorder.saveFrame(frames.last().constData(), uint(frames.last().size())));
        }
        QCOMPARE(recorder.saveRecording(path), path);
    }
    playbackThread engine(nullptr);
    engineLog log(engine);
    engine.slotLoadFile(path);
    // The interval between frames saved in a loop depends on the machine, so the expected mean is
    // read back from the engine's reader.
    QCOMPARE(log.lines.mid(0, 2), QStringList({"loaded " + path + " true", QStringLiteral("info 3 %1")
                                                   .arg(engine.recordingReader()->getCycleTime())}));
    // The load has shown frame 1. Two steps show 2 and 3; the last one finds no further frame and
    // adds nothing.
    engine.slotNextFrame();
    engine.slotNextFrame();
    engine.slotNextFrame();
    // The last record is never played.
    QCOMPARE(log.pairs, frames.mid(0, 3));
}

void TestPlaybackThread::refusals_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("bad magic") << "magic";
    QTest::newRow("last record cut short") << "cut";
    QTest::newRow("one record") << "one";
    QTest::newRow("header only") << "header";
    QTest::newRow("payload 1491") << "short payload";
    // With the 8-byte stamp a record takes 0xFFFFFFF8 + 8 = 0x100000000 bytes, which is 0 in 32
    // bits. Computed that way, a record would have no length to check the file size against.
    QTest::newRow("payload 0xFFFFFFF8") << "wrapping payload";
    QTest::newRow("fifo") << "fifo";
    QTest::newRow("directory") << "directory";
}

void TestPlaybackThread::refusals()
{
    QFETCH(QString, kind);
    playfix::Recording r;
    QByteArray image = r.image();
    if (kind == "magic") {
        image[157] = char(image[157] ^ 1);
    } else if (kind == "cut") {
        // One missing byte refuses the whole file, not just its last record.
        image.chop(1);
    } else if (kind == "one") {
        r.stamps = {playfix::kStart};
        image = r.image();
    } else if (kind == "header") {
        image = image.left(168);
    } else if (kind == "short payload") {
        r.header.payloadLength = 1491;
        image = r.image();
    } else if (kind == "wrapping payload") {
        r.header.payloadLength = 0xFFFFFFF8u;
        image = r.image().left(168) + QByteArray(3000, '\1');
    }
    QString path = dir.filePath("refused_" + kind);
    // Opening a fifo for reading normally blocks until a writer appears, so this row would hang if
    // the engine simply opened the path.
    if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == "directory")
        QVERIFY(QDir(dir.path()).mkpath(path));
    else
        QVERIFY(playfix::writeFile(path, image));

    DialogScript script;   // a missing file would ask: answered by cancel
    playfix::loggingPlayer player;
    playbackThread engine(&player);
    engineLog log(engine);
    engine.slotLoadFile(path);
    // A refusal is a single signal: no info, header or cycle time follows, and the player below
    // has not been called.
    QCOMPARE(log.take(), QStringList("loaded " + path + " false"));
    QVERIFY(engine.recordingReader()->fileName().isEmpty());
    QCOMPARE(engine.recordingReader()->getNumberOfFrames(), -1);
    QVERIFY(player.calls.isEmpty());
    QVERIFY(script.asked().isEmpty());
}

// The player gets cycle time and frame count before it opens the recording, and a load ends with a
// seek to frame 1. After that a step causes one seek, even slotSameFrame, which repeats the
// current number.
void TestPlaybackThread::playerFollowsFrames()
{
    const QString path = write("three.bin", playfix::Recording().image());
    playfix::loggingPlayer player;
    playbackThread engine(&player);
    engine.slotLoadFile(path);
    QCOMPARE(player.calls, QStringList({"cycle 50", "frames 2", "open " + path, "seek 1"}));
    player.calls.clear();
    engine.slotNextFrame();
    engine.slotPreviousFrame();
    engine.slotSameFrame();
    engine.slotSetFrameNr(2);
    engine.slotRewind();
    QCOMPARE(player.calls, QStringList({"seek 2", "seek 1", "seek 1", "seek 2", "seek 1"}));
}

void TestPlaybackThread::signalOrderAfterLoad()
{
    playfix::Recording r;
    // The mean is cut to 199 for the file info, and 199 then falls in the range that the timer
    // rule turns into 200.
    r.stamps = {playfix::kStart, playfix::kStart + 199, playfix::kStart + 399};   // mean 199.5
    const QString path = write("order.bin", r.image());
    playbackThread engine(nullptr);
    engineLog log(engine);
    playfix::debugLines debug;
    engine.slotLoadFile(path);
    // Header and cycle time arrive before the first frame, and the plot of a frame before its
    // number.
    QCOMPARE(log.take(), QStringList({"loaded " + path + " true", "info 2 199", "header 7318", "cycle 200",
                                      "plot 1", "current 1"}));
    QCOMPARE(debug.lines(), QStringList("set cycle time to 200"));
    QVERIFY(!engine.playbackTimer().isActive());
    QCOMPARE(engine.playbackTimer().interval(), 200);
}

void TestPlaybackThread::cycleTimeOfRecording_data()
{
    // The sum of ten intervals, so that the mean has one decimal.
    QTest::addColumn<qint64>("sum");
    QTest::addColumn<int>("mean");
    QTest::addColumn<int>("timer");
    QTest::newRow("50.7") << qint64(507) << 50 << 50;
    QTest::newRow("199.4") << qint64(1994) << 199 << 200;
    // Cut to 219, the mean is in the range 181 to 219 and gives 200; rounded to 220, it would have
    // been left alone.
    QTest::newRow("219.9") << qint64(2199) << 219 << 200;
    QTest::newRow("220") << qint64(2200) << 220 << 220;
    // Stamps that run backwards give -500 / 10 = -50, which is held at 0 in the info and for the
    // timer.
    QTest::newRow("falling clock") << qint64(-500) << 0 << 0;
}

void TestPlaybackThread::cycleTimeOfRecording()
{
    QFETCH(qint64, sum);
    QFETCH(int, mean);
    QFETCH(int, timer);
    playfix::Recording r;
    r.stamps = playfix::stampsWithSum(11, sum);
    const QString path = write("cycle.bin", r.image());
    playfix::loggingPlayer player;
    playbackThread engine(&player);
    engineLog log(engine);
    playfix::debugLines debug;
    engine.slotLoadFile(path);
    const QStringList lines = log.take();
    QCOMPARE(lines.mid(1, 3), QStringList({QStringLiteral("info 10 %1").arg(mean), "header 7318",
                                           QStringLiteral("cycle %1").arg(timer)}));
    QCOMPARE(engine.playbackTimer().interval(), timer);
    // The player gets the mean, not the timer's value: for 199.4 it is told 199 while the timer is
    // set to 200.
    QCOMPARE(player.calls.first(), QStringLiteral("cycle %1").arg(mean));
    QCOMPARE(debug.lines().contains("set cycle time to 200"), timer == 200);
    // Playback runs at that interval, 0 included.
    engine.slotPlaybackStart();
    QVERIFY(engine.playbackTimer().isActive());
    // Waits in the event loop until a timer tick has made the step from frame 1 to frame 2.
    QTRY_VERIFY(log.lines.contains("current 2"));
}

void TestPlaybackThread::cycleTimeRule_data()
{
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("used");
    QTest::newRow("180") << 180 << 180;
    QTest::newRow("181") << 181 << 200;
    QTest::newRow("219") << 219 << 200;
    QTest::newRow("220") << 220 << 220;
    QTest::newRow("negative") << -30 << 0;
}

void TestPlaybackThread::cycleTimeRule()
{
    QFETCH(int, asked);
    QFETCH(int, used);
    playbackThread engine(nullptr);
    QSignalSpy spy(&engine, &playbackThread::signalSetCycleTime);
    playfix::debugLines debug;
    // Started first to show that a new interval does not stop the timer. No file is loaded and a
    // tick without one is silent, so the debug lines hold the rule's message alone.
    engine.slotPlaybackStart();
    engine.slotChangeCycleTime(asked);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toInt(), used);
    QCOMPARE(engine.playbackTimer().interval(), used);
    QVERIFY(engine.playbackTimer().isActive());
    QCOMPARE(debug.lines(), used == 200 ? QStringList("set cycle time to 200") : QStringList());
}

void TestPlaybackThread::unsupportedProduct()
{
    playfix::Recording r;
    // An unsupported product code does not refuse the file. Its frames are counted and stepped
    // through, with their numbers signalled, but not plotted.
    r.header.productCode = 9452;
    r.header.reserved[0] = 3;
    r.header.firmwareVersion = {4, 3, 7};
    const QString path = write("9452.bin", r.image());
    playbackThread engine(nullptr);
    engineLog log(engine);
    QSignalSpy info(engine.recordingReader(), &qPlaybackData::signalUpdateSystemInformation);
    playfix::debugLines debug;
    engine.slotLoadFile(path);
    QCOMPARE(log.take(), QStringList({"loaded " + path + " true", "info 2 50", "header 9452", "cycle 50",
                                      "current 1"}));
    engine.slotNextFrame();
    engine.slotSetFrameNr(1);
    QCOMPARE(log.take(), QStringList({"current 2", "current 1"}));
    // One message for each frame shown: by the load, the step to 2 and the jump back to 1.
    QCOMPARE(debug.lines(), QStringList({kUnsupported, kUnsupported, kUnsupported}));
    // Sent once for the load, not again per frame. Firmware {4, 3, 7} means major 4, three minor
    // digits, minor 7, so 7 is padded to 007.
    QCOMPARE(info.count(), 1);
    QCOMPARE(info.first().at(1).toString(), QStringLiteral("4.007"));
}

void TestPlaybackThread::frameSplit_data()
{
    QTest::addColumn<uint>("payloadLength");
    QTest::newRow("1492") << 1492u;
    // The pair takes 1492 bytes; the 108 bytes behind it must not reach the receivers.
    QTest::newRow("1600, the pair first") << 1600u;
}

void TestPlaybackThread::frameSplit()
{
    QFETCH(uint, payloadLength);
    playfix::Recording r;
    r.header.payloadLength = payloadLength;
    QList<QByteArray> pairs;
    for (int k = 0; k < 3; ++k) {
        QByteArray pair(ORQ7318_FRAME_PAIR_SIZE, '\0');
        // The first byte numbers the frame and the others depend on position and frame, so a split
        // at a wrong offset shows in the comparison.
        pair[0] = char(k + 1);
        for (int i = 1; i < pair.size(); ++i)
            pair[i] = char((i * 31 + k) & 0xff);
        // The largest point count the field holds passes unchanged.
        const int at = int(offsetof(ORQ7318_PointCloud_kt, ui16_nrOfPoints));
        // Both bytes are 0xff, so the count is 65535 in either byte order.
        pair[at] = pair[at + 1] = char(0xff);
        pairs << pair;
        r.payloads << pair + QByteArray(int(payloadLength) - pair.size(), char(0xee));
    }
    const QString path = write("split.bin", r.image());
    playbackThread engine(nullptr);
    engineLog log(engine);
    engine.slotLoadFile(path);
    engine.slotNextFrame();
    QCOMPARE(log.pairs, pairs.mid(0, 2));
    QCOMPARE(log.points, QList<int>({65535, 65535}));
}

void TestPlaybackThread::unicodePath()
{
    // UTF-8 names, one character outside Latin-1.
    const QString path = write(QString::fromUtf8("r\u00e9sum\u00e9_\u20ac.bin"), playfix::Recording().image());
    QVERIFY(!path.isEmpty());
    playbackThread engine(nullptr);
    engineLog log(engine);
    engine.slotLoadFile(path);
    QCOMPARE(log.lines.first(), "loaded " + path + " true");
    QVERIFY(log.lines.contains("plot 1"));
}

void TestPlaybackThread::stepsAndEnds()
{
    playbackThread engine(nullptr);
    engineLog log(engine);
    playfix::debugLines debug;
    // Nothing loaded: the tick is silent, explicit steps complain.
    engine.slotNextFrame();
    engine.slotSameFrame();
    engine.slotPreviousFrame();
    engine.slotSetFrameNr(1);
    QVERIFY(log.take().isEmpty());
    QCOMPARE(debug.lines(), QStringList({"playback error", "playback error", "playback error"}));

    engine.slotLoadFile(write("three.bin", playfix::Recording().image()));
    log.take();
    engine.slotNextFrame();
    engine.slotNextFrame();   // beyond the last frame: nothing, no message
    // Three records give two frames, so 3 is out of range although a third record is in the file.
    engine.slotSetFrameNr(3);
    engine.slotSetFrameNr(-1);
    engine.slotRewind();
    // From here the step after frame 2 leads back to frame 1 instead of doing nothing.
    engine.slotSetAutoRewind(true);
    engine.slotNextFrame();
    engine.slotNextFrame();
    QCOMPARE(log.take(), QStringList({"plot 2", "current 2", "plot 1", "current 1", "plot 2", "current 2",
                                      "plot 1", "current 1"}));
    QCOMPARE(debug.lines().mid(3), QStringList({"playback error", "playback error"}));
}

void TestPlaybackThread::loadsKeepTimerState()
{
    playfix::Recording fast;
    fast.stamps = playfix::stampsWithSum(3, 60);
    const QString a = write("a.bin", playfix::Recording().image());
    const QString b = write("b.bin", fast.image());
    DialogScript script;
    script.answerCancel();
    playbackThread engine(nullptr);
    engineLog log(engine);
    engine.slotLoadFile(a);
    engine.slotPlaybackStart();
    // A load brings the new file's interval but leaves the running state alone: a running timer
    // goes on at 30 ms, and a paused one stays paused at 50.
    engine.slotLoadFile(b);
    QVERIFY(engine.playbackTimer().isActive());
    QCOMPARE(engine.playbackTimer().interval(), 30);
    engine.slotPlaybackPause();
    engine.slotLoadFile(a);
    QVERIFY(!engine.playbackTimer().isActive());
    QCOMPARE(engine.playbackTimer().interval(), 50);

    // A cancelled choice and a refused file change neither the timer nor
    // show anything.
    engine.slotPlaybackStart();
    log.take();
    engine.slotChooseFile();
    // 200 bytes are enough for a header, so this file is refused for its content and not for its
    // size.
    engine.slotLoadFile(write("bad.bin", QByteArray(200, 'x')));
    // A cancelled choice is reported as a load with an empty name, hence the two spaces.
    QCOMPARE(log.take(), QStringList({"loaded  false", "loaded " + dir.filePath("bad.bin") + " false"}));
    QVERIFY(engine.playbackTimer().isActive());
    QCOMPARE(engine.playbackTimer().interval(), 50);
    playfix::debugLines debug;
    // No recording is loaded any more after these two: an explicit step complains and the
    // next-frame step is silent.
    engine.slotSameFrame();
    engine.slotNextFrame();
    QVERIFY(log.take().isEmpty());
    QCOMPARE(debug.lines(), QStringList("playback error"));
}

void TestPlaybackThread::readyFlagIsStoredOnly()
{
    playbackThread engine(nullptr);
    engineLog log(engine);
    engine.slotSetReadyForNextFrameFlag(true);
    QVERIFY(engine.readyForNextFrameFlag());
    engine.slotSetReadyForNextFrameFlag(false);
    QVERIFY(!engine.readyForNextFrameFlag());
    engine.slotLoadFile(write("three.bin", playfix::Recording().image()));
    // The flag was left at false, and the step to frame 2 is plotted all the same.
    engine.slotNextFrame();
    QVERIFY(log.lines.contains("plot 2"));
}

void TestPlaybackThread::noFrameAfterDeletion()
{
    playfix::Recording r;
    // Equal stamps make an interval of 0, so the timer fires as often as the event loop comes
    // round.
    r.stamps = playfix::stampsWithSum(3, 0);   // plays at 0 ms
    const QString path = write("zero.bin", r.image());
    playfix::loggingPlayer player;
    // On the heap so that it can be deleted while its timer runs. Player and receiver live on, so
    // a late tick would still be counted.
    auto *engine = new playbackThread(&player);
    int frames = 0;
    QObject receiver;
    connect(engine, &playbackThread::signalCurrentFrame, &receiver, [&frames] { ++frames; });
    // Two frames would be over after one step; rewinding keeps them coming, and the setting
    // survives the load.
    engine->slotSetAutoRewind(true);
    engine->slotLoadFile(path);
    engine->slotPlaybackStart();
    QTRY_VERIFY(frames > 5);
    delete engine;
    const int seen = frames;
    const int calls = player.calls.size();
    // Gives an event still waiting for the engine the chance to be delivered.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(frames, seen);
    QCOMPARE(player.calls.size(), calls);
}

ORQ_REGISTER_TEST(TestPlaybackThread)
#include "test_playbackthread.moc"
