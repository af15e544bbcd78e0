/*
 * Writes small recordings into a temporary directory, opens them with the playback reader and
 * checks the frames, return codes, derived times and signals it gives back. The fixture fills each
 * payload with its frame number, so a test can tell from the bytes which frame was delivered. A
 * recording with N records offers N - 1 frames, counted from 1, and position 0 means that no frame
 * has been reached yet. Return codes are compared as plain numbers, with 0 for success. The last
 * used directory is kept in settings shared by all tests, so it is removed before each one.
 */
#include "dialogseam.h"
#include "lastdirectory.h"
#include "playbackfixture.h"
#include "qplaybackdata.h"
#include "testregistry.h"

#include <QDir>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <limits>

namespace {
// Must be the key under which the reader remembers its directory, since the tests both preset and
// read the value through it.
const char kDirectoryKey[] = "playback data dir";

// Five records give frames 1 to 4, enough to have a first frame, a last one and a middle.
QByteArray fiveRecords()
{
    playfix::Recording r;
    r.stamps = playfix::stampsWithSum(5, 200);
    return r.image();
}

// Reads the signals a reader emitted since the last call, as one letter
// each: R reset all tracks, F finished, S restart.
class signalLetters
{
public:
    // All three signals append to one string, so their relative order is kept as well as their
    // number.
    explicit signalLetters(qPlaybackData &reader)
    {
        QObject::connect(&reader, &qPlaybackData::signalResetAllTracks, [this] { letters += 'R'; });
        QObject::connect(&reader, &qPlaybackData::signalPlaybackFileFinished, [this] { letters += 'F'; });
        QObject::connect(&reader, &qPlaybackData::signalPlaybackFileRestart, [this] { letters += 'S'; });
    }
    // Returns the letters and forgets them, which ties each letter to the operation that caused
    // it.
    QString take()
    {
        const QString out = letters;
        letters.clear();
        return out;
    }

private:
    QString letters;
};
} // namespace

class TestPlaybackData : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void emptyReader();
    void gettersAfterLoad();
    void intervalExtremes();
    void stepping_data();
    void stepping();
    void bufferConvention();
    void fileCutUnderPlayback();
    void systemInformation_data();
    void systemInformation();
    void choosingAFile_data();
    void choosingAFile();
    void videoDelay_data();
    void videoDelay();
    void closeAndReload();

private:
    QTemporaryDir dir;
};

// Removes just this one key and leaves other settings in the same store alone.
void TestPlaybackData::init()
{
    QSettings(QStringLiteral("Korvanex"), QStringLiteral("Trelvanomedia")).remove(kDirectoryKey);
}

// Every call has to be harmless before a file is loaded: number getters give -1, and the reading
// calls return a code and leave the buffer size as it was.
void TestPlaybackData::emptyReader()
{
    qPlaybackData reader(nullptr);
    QSignalSpy reset(&reader, &qPlaybackData::signalResetAllTracks);
    QCOMPARE(reader.getNumberOfFrames(), -1);
    QCOMPARE(reader.getCurrentFrame(), -1);
    QCOMPARE(reader.getCycleTime(), -1);
    QCOMPARE(reader.getMinCycleTime(), -1);
    QCOMPARE(reader.getMaxCycleTime(), -1);
    QCOMPARE(reader.getSerialNumber(), qint64(-1));
    QCOMPARE(reader.getProductCode(), -1);
    // The three 9s show whether the outputs were touched: their sum stays 27 only if a failing
    // call writes none of them.
    int a = 9, b = 9, c = 9;
    QVERIFY(!reader.getFirmwareVersion(a, b, c));
    QCOMPARE(a + b + c, 27);
    const recHeader_t header = reader.getRecordingHeader();
    QCOMPARE(header.productCode, 0u);
    QCOMPARE(header.payloadLength, 0u);
    QCOMPARE(reset.count(), 0);

    char buffer[16];
    uint size = sizeof buffer;
    // Without a file, asking for the next frame gives 2, while the other ways of reading a frame
    // give 6.
    QCOMPARE(reader.getNextFrame(buffer, &size), 2);
    QCOMPARE(reader.getPreviousFrame(buffer, &size), 6);
    QCOMPARE(reader.getSameFrame(buffer, &size), 6);
    QCOMPARE(reader.getFrame(1, buffer, &size, true), 6);
    QVERIFY(!reader.gotoFrame(1));
    QCOMPARE(reader.rewindFile(), 2);
    QVERIFY(!reader.resetToStart());
    QCOMPARE(reader.setVideoDelay(100), 7);
    QVERIFY(!reader.slotCloseFile());
    QCOMPARE(size, uint(sizeof buffer));
}

// The fixture's default recording has three records, so two frames and two intervals.
void TestPlaybackData::gettersAfterLoad()
{
    const QString path = dir.filePath("three.bin");
    playfix::Recording r;
    QVERIFY(playfix::writeFile(path, r.image()));
    qPlaybackData reader(nullptr);
    QCOMPARE(reader.chooseAndLoadFile(path), path);
    QCOMPARE(reader.fileName(), path);
    QCOMPARE(reader.getNumberOfFrames(), 2);
    // Loading does not deliver a frame; the reader stands before frame 1.
    QCOMPARE(reader.getCurrentFrame(), 0);
    // The intervals are 50 and 51, so the mean is 50.5 and its fraction is dropped.
    QCOMPARE(reader.getCycleTime(), 50);
    QCOMPARE(reader.getMinCycleTime(), 50);
    QCOMPARE(reader.getMaxCycleTime(), 51);
    QCOMPARE(reader.getSerialNumber(), qint64(123456));
    QCOMPARE(reader.getProductCode(), 7318);
    int major = 0, digits = 0, minor = 0;
    QVERIFY(reader.getFirmwareVersion(major, digits, minor));
    QCOMPARE(QList<int>({major, digits, minor}), QList<int>({1, 3, 5}));
    const recHeader_t header = reader.getRecordingHeader();
    // Compares the whole structure byte by byte, so it also covers fields that have no getter of
    // their own.
    QCOMPARE(std::memcmp(&header, &r.header, sizeof header), 0);
    QCOMPARE(loadLastDirectory(kDirectoryKey), dir.path());
}

void TestPlaybackData::intervalExtremes()
{
    // A clock jump forward by more than 32 bits, then a step back.
    const QString path = dir.filePath("jump.bin");
    playfix::Recording r;
    // The cast has to come before the shift, as shifting a plain int by 32 bits is undefined.
    const qint64 jump = (qint64(1) << 32) + 7;
    r.stamps = {0, jump, jump - 5};
    QVERIFY(playfix::writeFile(path, r.image()));
    playfix::loggingPlayer player;
    qPlaybackData reader(&player);
    QVERIFY(!reader.chooseAndLoadFile(path).isEmpty());
    // Single intervals are kept in 32 bits: 2^32 + 7 comes out as 7, and the step back stays -5.
    QCOMPARE(reader.getMaxCycleTime(), 7);
    QCOMPARE(reader.getMinCycleTime(), -5);
    // The mean is beyond the int range: it saturates instead of wrapping.
    QCOMPARE(reader.getCycleTime(), std::numeric_limits<int>::max());
    // The player is given the same limited value, and before any other call.
    QCOMPARE(player.calls.first(), QStringLiteral("cycle %1").arg(std::numeric_limits<int>::max()));
}

void TestPlaybackData::stepping_data()
{
    // Five records, frames 1 to 4. Operations: n next, p previous, s same,
    // gN get frame N, tN go to frame N, r rewind, a auto rewind on.
    // Results: the frame delivered or cN for code N; t/f for go-to; ok for
    // a rewind; followed by the signals emitted (R reset, F finished, S restart).
    QTest::addColumn<QString>("ops");
    QTest::addColumn<QString>("results");
    // The end is reported on every further attempt, not only on the first one.
    QTest::newRow("to the end") << "n n n n n n" << "1R 2 3 4 c2F c2F";
    // With auto rewind the step after frame 4 delivers frame 1 again, with R but without F or S.
    QTest::newRow("auto rewind") << "a n n n n n" << "- 1R 2 3 4 1R";
    // Going back from the start delivers frame 1 and reports a restart. The reader then stands on
    // frame 1, so the following next gives 2.
    QTest::newRow("previous before any frame") << "p p n" << "1S 1S 2";
    QTest::newRow("previous from the middle") << "g3 p p p" << "3 2 1 1S";
    QTest::newRow("same") << "s n s s n" << "c6 1R 1 1 2";
    // Frames 5 and 0 do not exist and give code 6. Neither moves the reader away from frame 4, so
    // the last step runs into the end of the file.
    QTest::newRow("jumps") << "g3 n p g4 g5 g0 n" << "3 4 3 4 c6 c6 c2F";
    // A go-to only sets the position. After t3, "same" delivers frame 3, whereas after t2 "next"
    // moves on and delivers frame 3.
    QTest::newRow("go to, then same and next") << "n t3 s n t2 n" << "1R t 3 4 t 3";
    QTest::newRow("go to, then previous") << "t4 p" << "t 3";
    // The two failures differ: after t5 the reader is still on frame 1, but after t0 it stands
    // before the first frame, where "same" has nothing to deliver.
    QTest::newRow("go to beyond or before") << "n t5 s t0 s" << "1R f 1 f c6";
    // A rewind delivers no frame itself; the next step gives frame 1, again with R.
    QTest::newRow("rewind") << "n n r n" << "1R 2 okS 1R";
}

void TestPlaybackData::stepping()
{
    QFETCH(QString, ops);
    QFETCH(QString, results);
    const QString path = dir.filePath("five.bin");
    QVERIFY(playfix::writeFile(path, fiveRecords()));
    qPlaybackData reader(nullptr);
    QVERIFY(!reader.chooseAndLoadFile(path).isEmpty());
    QCOMPARE(reader.getNumberOfFrames(), 4);
    // Attached after loading, so only the operations of the row add letters.
    signalLetters letters(reader);

    QStringList got;
    for (const QString &op : ops.split(' ')) {
        // A new zeroed buffer for every operation, so bytes left from an earlier frame cannot pass
        // for a delivered one.
        QByteArray buffer(ORQ7318_FRAME_PAIR_SIZE, '\0');
        uint size = uint(buffer.size());
        // Stays -1 for operations that set their token directly, which keeps them out of both
        // branches below.
        int code = -1;
        // "g3" gives 3. For operations of a single letter the rest is empty and n is 0, which they
        // do not use.
        const uint n = op.mid(1).toUInt();
        QString token;
        switch (op[0].toLatin1()) {
        case 'n': code = reader.getNextFrame(buffer.data(), &size); break;
        case 'p': code = reader.getPreviousFrame(buffer.data(), &size); break;
        case 's': code = reader.getSameFrame(buffer.data(), &size); break;
        case 'g': code = reader.getFrame(n, buffer.data(), &size, true); break;
        case 't': token = reader.gotoFrame(n) ? "t" : "f"; break;
        case 'r': token = reader.rewindFile() == 0 ? "ok" : "c2"; break;
        case 'a': reader.slotSetAutoRewindEnable(true); token = "-"; break;
        }
        if (code == 0) {
            QCOMPARE(size, uint(ORQ7318_FRAME_PAIR_SIZE));
            // Every byte of the payload belongs to the same frame.
            QCOMPARE(buffer, QByteArray(buffer.size(), buffer[0]));
            QCOMPARE(reader.getCurrentFrame(), playfix::frameOf(buffer));
            token = QString::number(playfix::frameOf(buffer));
        } else if (code > 0) {
            token = QStringLiteral("c%1").arg(code);
        }
        // Joins result and signals: frame 1 delivered with a reset becomes "1R".
        got << token + letters.take();
    }
    QCOMPARE(got.join(' '), results);
}

// The size is both input and output: it tells the reader how much room there is and, when the
// whole payload fits, comes back as the payload size.
void TestPlaybackData::bufferConvention()
{
    const QString path = dir.filePath("three.bin");
    QVERIFY(playfix::writeFile(path, playfix::Recording().image()));
    qPlaybackData reader(nullptr);
    QVERIFY(!reader.chooseAndLoadFile(path).isEmpty());

    // Larger than the payload: the whole payload, and the size says how much.
    QByteArray big(2000, 'x');
    uint size = uint(big.size());
    QCOMPARE(reader.getFrame(1, big.data(), &size, false), 0);
    QCOMPARE(size, uint(ORQ7318_FRAME_PAIR_SIZE));
    // 1492 payload bytes and 508 untouched ones make up the 2000 of the buffer.
    QCOMPARE(big, QByteArray(1492, '\1') + QByteArray(508, 'x'));

    // Smaller: only what fits, the size unchanged.
    QByteArray small(10, 'x');
    // These five bytes lie behind the ten that are offered, so writing too far would change them.
    small.append("guard");
    size = 10;
    QCOMPARE(reader.getFrame(2, small.data(), &size, false), 0);
    QCOMPARE(size, 10u);
    QCOMPARE(small, QByteArray(10, '\2') + "guard");

    // No room at all, or no buffer: positioned, nothing copied.
    size = 0;
    QCOMPARE(reader.getFrame(1, small.data(), &size, false), 0);
    QCOMPARE(reader.getSameFrame(nullptr, nullptr), 0);
    // Still 1, because the call with size 0 moved to frame 1 although it copied nothing.
    QCOMPARE(reader.getCurrentFrame(), 1);
}

void TestPlaybackData::fileCutUnderPlayback()
{
    const QString path = dir.filePath("cut.bin");
    const QByteArray whole = fiveRecords();
    QVERIFY(playfix::writeFile(path, whole));
    qPlaybackData reader(nullptr);
    QVERIFY(!reader.chooseAndLoadFile(path).isEmpty());
    QByteArray buffer(ORQ7318_FRAME_PAIR_SIZE, '\0');
    uint size = uint(buffer.size());
    QCOMPARE(reader.getNextFrame(buffer.data(), &size), 0);

    // Cut in the middle of the second record.
    QVERIFY(QFile::resize(path, 168 + 1500 + 700));
    // An incomplete record gives code 5, yet the position moves on to 2. The second failing step
    // below takes it to 3, which is where reading resumes once the file is whole.
    QCOMPARE(reader.getNextFrame(buffer.data(), &size), 5);
    QCOMPARE(reader.getCurrentFrame(), 2);
    QCOMPARE(reader.getSameFrame(buffer.data(), &size), 5);
    QCOMPARE(reader.getNextFrame(buffer.data(), &size), 5);

    // Restored: every step lands on whole records again.
    QVERIFY(playfix::writeFile(path, whole));
    // Pointers to member functions let one loop call the three readers. Starting from position 3,
    // the steps have to deliver 3, 2, 3 and 4.
    const struct {
        int (qPlaybackData::*step)(void *, uint *);
        int frame;
    } steps[] = {{&qPlaybackData::getSameFrame, 3}, {&qPlaybackData::getPreviousFrame, 2},
                 {&qPlaybackData::getNextFrame, 3}, {&qPlaybackData::getNextFrame, 4}};
    for (const auto &step : steps) {
        // Cleared before each step, so the comparison cannot succeed on the bytes of the step
        // before.
        buffer.fill('\0');
        QCOMPARE((reader.*step.step)(buffer.data(), &size), 0);
        QCOMPARE(buffer, QByteArray(buffer.size(), char(step.frame)));
    }
}

// An empty list means that no system information signal is expected for that product code.
void TestPlaybackData::systemInformation_data()
{
    QTest::addColumn<uint>("product");
    QTest::addColumn<QStringList>("texts");
    // The different first numbers tell which header field each text comes from: firmware,
    // bootloader, spareVersion2, then spareVersion1. {4, 3, 7} becomes "4.007", and {2, 5, 10}
    // becomes "2.00010" with its minor number padded to five digits.
    const QStringList versions = {"4.007", "2.00010", "3.042", "0.000"};
    QTest::newRow("9452") << 9452u << (QStringList("9452") + versions);
    QTest::newRow("9418") << 9418u << (QStringList("9418") + versions);
    QTest::newRow("7318") << 7318u << QStringList();
}

void TestPlaybackData::systemInformation()
{
    QFETCH(uint, product);
    QFETCH(QStringList, texts);
    playfix::Recording r;
    r.header.productCode = product;
    r.header.firmwareVersion = {4, 3, 7};
    r.header.spareVersion1 = {0, 1, 0};
    r.header.spareVersion2 = {3, 3, 42};
    r.header.bootloaderVersion = {2, 5, 10};   // its own width: 5 digits
    const QString path = dir.filePath("product.bin");
    QVERIFY(playfix::writeFile(path, r.image()));
    qPlaybackData reader(nullptr);
    QVERIFY(!reader.chooseAndLoadFile(path).isEmpty());
    // The spies are attached after loading because it is getRecordingHeader() below that emits the
    // signals, besides returning the header.
    QSignalSpy info(&reader, &qPlaybackData::signalUpdateSystemInformation);
    QSignalSpy reset(&reader, &qPlaybackData::signalResetAllTracks);
    QCOMPARE(reader.getRecordingHeader().productCode, product);
    // The reset is emitted for every product code in the table, the system information for two of
    // the three.
    QCOMPARE(reset.count(), 1);
    QCOMPARE(info.count(), texts.isEmpty() ? 0 : 1);
    if (!texts.isEmpty()) {
        QStringList got;
        for (const QVariant &v : info.first())
            got << v.toString();
        QCOMPARE(got, texts);
    }
}

void TestPlaybackData::choosingAFile_data()
{
    // name: "file" an existing recording, "missing" a name that does not
    // exist, "" none. answer: what the dialog answers ("cancel", "file",
    // "refused" a file that is not a recording).
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<bool>("loads");
    QTest::newRow("existing name") << "file" << "" << false << true;
    QTest::newRow("no name") << "" << "file" << true << true;
    // A name that does not exist is treated like none at all: the dialog opens and its answer is
    // loaded.
    QTest::newRow("missing name") << "missing" << "file" << true << true;
    QTest::newRow("cancelled") << "" << "cancel" << true << false;
    // The dialog is shown once only; a refused file does not bring it up again.
    QTest::newRow("refused file") << "" << "refused" << true << false;
}

void TestPlaybackData::choosingAFile()
{
    QFETCH(QString, name);
    QFETCH(QString, answer);
    QFETCH(bool, asks);
    QFETCH(bool, loads);
    // A directory separate from the preset one, so the final check can tell whether the remembered
    // directory was changed.
    QTemporaryDir place;
    // The name holds characters outside ASCII, one of them outside Latin-1 too, so a lossy
    // conversion of the path would keep the file from loading.
    const QString good = place.filePath(QString::fromUtf8("aufnahme_\u00e4_\u20ac.bin"));
    const QString refused = place.filePath("refused.bin");
    QVERIFY(playfix::writeFile(good, playfix::Recording().image()));
    QVERIFY(playfix::writeFile(refused, QByteArray(400, 'z')));
    // A file name is passed but only its directory is remembered; the file itself need not exist.
    saveLastDirectory(kDirectoryKey, dir.filePath("x.bin"));

    DialogScript script;
    if (answer == "cancel")
        script.answerCancel();
    else if (!answer.isEmpty())
        script.answerFile(answer == "file" ? good : refused);
    playfix::loggingPlayer player;
    qPlaybackData reader(&player);
    const QString asked = name == "file" ? good : name == "missing" ? place.filePath("gone.bin") : QString();
    const QString loaded = reader.chooseAndLoadFile(asked);

    QCOMPARE(script.asked().size(), asks ? 1 : 0);
    if (asks) {
        const DialogSeam::Request request = script.asked().first();
        QCOMPARE(request.kind, DialogSeam::Kind::OpenFile);
        QVERIFY(request.parent == nullptr);
        QCOMPARE(request.caption, QStringLiteral("Choose playback file"));
        QCOMPARE(request.filter, QStringLiteral("Logfiles (*.bin)"));
        // The dialog starts in the directory remembered earlier, also when a missing name in
        // another directory was passed in.
        QCOMPARE(request.directory, dir.path());
    }
    QCOMPARE(loaded, loads ? good : QString());
    QCOMPARE(reader.fileName(), loaded);
    // The directory is remembered for any name given or chosen, loaded or not.
    QCOMPARE(loadLastDirectory(kDirectoryKey), answer == "cancel" ? dir.path() : place.path());
    if (loads) {
        // The player hears of a load in this fixed order: cycle time, number of frames, then the
        // file name.
        QCOMPARE(player.calls, QStringList({"cycle 50", "frames 2", "open " + good}));
        QByteArray buffer(ORQ7318_FRAME_PAIR_SIZE, '\0');
        uint size = uint(buffer.size());
        QCOMPARE(reader.getNextFrame(buffer.data(), &size), 0);
        QCOMPARE(playfix::frameOf(buffer), 1);
    } else {
        QVERIFY(player.calls.isEmpty());
    }
}

// Three stamps make two intervals, so the mean is half the sum and the delay in frames is delayMs
// divided by that mean.
void TestPlaybackData::videoDelay_data()
{
    QTest::addColumn<qint64>("sum");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<int>("frames");
    // 1000 / 50.5 is 19.8, cut to 19. Dividing by a mean already cut to 50 would give 20, so the
    // fraction has to be kept until the end.
    QTest::newRow("mean 50.5") << qint64(101) << 1000 << 19;
    // -19.8 becomes -19: the fraction is cut towards zero.
    QTest::newRow("negative delay") << qint64(101) << -1000 << -19;
    // A mean of zero or below gives a delay of 0 frames, so there is no division by zero.
    QTest::newRow("mean 0") << qint64(0) << 1000 << 0;
    QTest::newRow("negative mean") << qint64(-100) << 1000 << 0;
    // The mean is 0.5, so the quotient is twice the largest int and is limited to that int.
    QTest::newRow("huge quotient") << qint64(1) << std::numeric_limits<int>::max()
                                   << std::numeric_limits<int>::max();
}

void TestPlaybackData::videoDelay()
{
    QFETCH(qint64, sum);
    QFETCH(int, delayMs);
    QFETCH(int, frames);
    playfix::Recording r;
    r.stamps = playfix::stampsWithSum(3, sum);
    const QString path = dir.filePath("delay.bin");
    QVERIFY(playfix::writeFile(path, r.image()));
    playfix::loggingPlayer player;
    qPlaybackData reader(&player);
    QVERIFY(!reader.chooseAndLoadFile(path).isEmpty());
    // Loading has already made calls to the player; without them only the delay is left to
    // compare.
    player.calls.clear();
    QCOMPARE(reader.setVideoDelay(delayMs), 0);
    QCOMPARE(player.calls, QStringList(QStringLiteral("delay %1").arg(frames)));
}

void TestPlaybackData::closeAndReload()
{
    const QString five = dir.filePath("five.bin");
    const QString three = dir.filePath("three.bin");
    QVERIFY(playfix::writeFile(five, fiveRecords()));
    QVERIFY(playfix::writeFile(three, playfix::Recording().image()));
    qPlaybackData reader(nullptr);
    QVERIFY(!reader.chooseAndLoadFile(five).isEmpty());
    QByteArray buffer(ORQ7318_FRAME_PAIR_SIZE, '\0');
    uint size = uint(buffer.size());
    // Moves away from the start, so that a position carried over into the next file would show.
    QCOMPARE(reader.getFrame(3, buffer.data(), &size, false), 0);

    // A further load starts before frame 1 of the new file.
    QVERIFY(!reader.chooseAndLoadFile(three).isEmpty());
    QCOMPARE(reader.getCurrentFrame(), 0);
    QCOMPARE(reader.getNumberOfFrames(), 2);
    // Frame 3 existed in the first file but not in this one, so the limit has to come from the new
    // file.
    QCOMPARE(reader.getFrame(3, buffer.data(), &size, false), 6);

    QVERIFY(reader.slotCloseFile());
    // The second close finds nothing open and says so; from here on the reader answers like one
    // that never had a file.
    QVERIFY(!reader.slotCloseFile());
    QCOMPARE(reader.getNumberOfFrames(), -1);
    QVERIFY(reader.fileName().isEmpty());
    QCOMPARE(reader.getNextFrame(buffer.data(), &size), 2);
}

ORQ_REGISTER_TEST(TestPlaybackData)
#include "test_playbackdata.moc"
