/*
 * Takes qRecordData through whole recordings: creating the temporary file, handing frames to
 * saveFrame for a writer thread to store, and finishing, which moves the file to its place, leaves
 * it where it is or deletes it. init() sets up a temporary directory and scripted dialogs, so an
 * answer has to be queued before the call or destructor that asks. Failures are injected by sinks
 * wrapped around the file, and waitForWriter() settles the moment when such a failure is known.
 * Finished files are read back record by record.
 */
#include "camerarecordinghooks.h"
#include "dialogseam.h"
#include "fakesinks.h"
#include "qrecorddata.h"
#include "recfilescan.h"
#include "recordingfixture.h"
#include "testregistry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {
const char kCaption[] = "Choose file name for stream data...";

// The counter is atomic and the list locked because a recorder may be fed from several threads.
// Tests read stops without the lock once the recording is finished.
class fakeCamera : public cameraRecordingHooks
{
public:
    void slotEncode() override { encodes.ref(); }
    void slotStopEncoder(QString filename) override
    {
        QMutexLocker lock(&mutex);
        stops << filename;
    }
    QAtomicInt encodes;
    QMutex mutex;
    QStringList stops;
};

// The frame's buffer is gone when this returns, while the writer may not have run yet, so
// saveFrame must have taken its own copy.
bool save(qRecordData &rec, quint32 source, quint32 sequence)
{
    const QByteArray f = fixture::frame(source, sequence);
    return rec.saveFrame(f.constData(), uint(f.size()));
}

bool accepted(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && scanRecordingFile(f).accepted;
}

// Damage shows in the list itself: 0xffffffff marks a record that is not intact, and a single
// 0xdead a file that could not be read. One comparison thus covers content, order and count.
QList<quint32> sequences(const QString &path)
{
    bool ok = false;
    QList<quint32> seq;
    for (const auto &r : fixture::readRecords(path, &ok))
        seq << (r.intact ? r.sequence : 0xffffffffu);
    return ok ? seq : QList<quint32>{0xdeadu};
}

int modeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// A umask of the test's choosing, given back at the end of the scope.
struct umaskGuard {
    // umask() changes the mask of the whole process and returns the previous one, which must be
    // given back even when a check leaves the test early.
    explicit umaskGuard(mode_t mask) : old(::umask(mask)) {}
    ~umaskGuard() { ::umask(old); }
    mode_t old;
};

QString stemFor(const QDateTime &t, const QString &dir)
{
    // The time goes down to the second, so recorders started within the same second share this
    // stem.
    return dir + QDir::separator() + t.toString("yyyyMMdd_hhmmss") + "_7318";
}
} // namespace

class TestRecorder : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void twoThreadsLandWholeAndInOrder();
    void finishing_data();
    void finishing();
    void clashWithinOneSecond();
    void shortWriteIsCutBack_data();
    void shortWriteIsCutBack();
    void fileSizeLimit();
    void closeFailureIsShown();
    void dialogRunsWithoutTheLock();
    void fullQueueRefusesWithoutBlocking();
    void nonLatin1Paths();
    void refusals();
    void unusableTempDirectory();
    void headerWriteFailure();
    void numberedFinishing_data();
    void numberedFinishing();

private:
    QScopedPointer<QTemporaryDir> m_dir;
    QScopedPointer<DialogScript> m_script; // no real dialog, even when a check bails out early
    QByteArray m_oldTmp;
    QString path(const QString &name) const { return m_dir->filePath(name); }
};

void TestRecorder::init()
{
    m_dir.reset(new QTemporaryDir);
    m_script.reset(new DialogScript);
    QVERIFY(QDir(m_dir->path()).mkdir("tmp"));
    m_oldTmp = qgetenv("TMPDIR");
    // The recorder takes its directory from TMPDIR when it is created, so this must be in place
    // before a test builds one.
    qputenv("TMPDIR", path("tmp").toLocal8Bit());
    // A directory remembered from an earlier recording would change where the save dialog starts.
    QSettings("Korvanex", "Trelvanomedia").remove("recording_data_dir");
}

void TestRecorder::cleanup()
{
    // QtTest runs this after a failed test too. TMPDIR is put back before the directory it pointed
    // to goes away.
    qputenv("TMPDIR", m_oldTmp);
    m_script.reset();
    m_dir.reset();
}

void TestRecorder::twoThreadsLandWholeAndInOrder()
{
    fakeCamera camera;
    QScopedPointer<qRecordData> rec(new qRecordData(fixture::sampleHeader(), &camera));
    QVERIFY(rec->isActive());
    const int perThread = 500;
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    QAtomicInt refused;
    auto feed = [&](quint32 source) {
        for (int i = 0; i < perThread; ++i)
            if (!save(*rec, source, quint32(i)))
                refused.ref();
    };
    QScopedPointer<QThread> a(QThread::create(feed, 1u)), b(QThread::create(feed, 2u));
    a->start();
    b->start();
    QVERIFY(a->wait(60000) && b->wait(60000));
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    QCOMPARE(int(refused), 0);

    DialogScript &script = *m_script;
    script.answerFile(path("two.bin"));
    // Deleting the recorder finishes the recording and asks the dialog answered above.
    rec.reset();

    bool ok = false;
    const auto records = fixture::readRecords(path("two.bin"), &ok);
    QVERIFY(ok);
    QCOMPARE(records.size(), 2 * perThread);
    // Next expected sequence by source, with index 0 unused. The threads may interleave in any
    // way, but within a source no number may be missing or out of place.
    quint32 next[3] = {0, 0, 0};
    // Stamps must not fall and must lie between before and after. Records may still be waiting for
    // the writer when after is taken, so a stamp made at writing time could exceed it.
    qint64 lastStamp = before;
    for (const auto &r : records) {
        QVERIFY(r.intact);
        QVERIFY(r.source == 1 || r.source == 2);
        QCOMPARE(r.sequence, next[r.source]++);
        QVERIFY(r.stamp >= lastStamp && r.stamp <= after);
        lastStamp = r.stamp;
    }
    QCOMPARE(int(camera.encodes), 2 * perThread);
    QCOMPARE(camera.stops, QStringList{path("two.avi")});
}

void TestRecorder::finishing_data()
{
    QTest::addColumn<QString>("answer");    // "cancel", "<temp>", or a name in the test dir ("" = none)
    QTest::addColumn<QString>("storedDir"); // "" none, else a name in the test dir
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<QString>("expected");  // "", "<temp>", "<home>", or a name in the test dir
    QTest::addColumn<int>("warnings");

    QTest::newRow("cancel") << "cancel" << "" << false << "" << 0;
    QTest::newRow("new path") << "out/run.bin" << "out" << false << "out/run.bin" << 0;
    QTest::newRow("suffix added") << "out/run" << "" << false << "out/run.bin" << 0;
    QTest::newRow("own suffix kept") << "out/run.dat" << "" << false << "out/run.dat" << 0;
    QTest::newRow("dot in the name") << "out/run.1.bin" << "" << false << "out/run.1.bin" << 0; // video run.1.avi
    QTest::newRow("existing target") << "out/run.bin" << "" << true << "out/run.bin" << 0;
    QTest::newRow("target is the temp file") << "<temp>" << "" << false << "<temp>" << 0;
    QTest::newRow("stored directory missing") << "out/run.bin" << "gone" << false << "out/run.bin" << 0;
    // The folder does not exist and is not created for the move, so the recording stays in its
    // temporary file and a warning names it.
    QTest::newRow("move failure") << "nofolder/run.bin" << "" << false << "<temp>" << 1;
    // A dialog accepted with no name keeps the recording in the home directory under a generated
    // name.
    QTest::newRow("accepted without file") << "" << "" << false << "<home>" << 0;
}

void TestRecorder::finishing()
{
    QFETCH(QString, answer);
    QFETCH(QString, storedDir);
    QFETCH(bool, targetExists);
    QFETCH(QString, expected);
    QFETCH(int, warnings);

    QVERIFY(QDir(m_dir->path()).mkdir("out"));
    if (!storedDir.isEmpty())
        QSettings("Korvanex", "Trelvanomedia").setValue("recording_data_dir", path(storedDir));
    if (targetExists)
        fixture::writeAll(path(answer), "old");

    // A file created with 0666 gets 0666 & ~027 = 0640 under this mask, which tells the usual mode
    // apart from the private 0600.
    const umaskGuard mask(027);
    fakeCamera camera;
    QScopedPointer<qRecordData> rec(new qRecordData(fixture::sampleHeader(), &camera));
    const QString temp = rec->fileName();
    for (quint32 i = 0; i < 3; ++i)
        QVERIFY(save(*rec, 0, i));

    DialogScript &script = *m_script;
    if (answer == "cancel")
        script.answerCancel();
    else
        script.answerFile(answer == "<temp>" ? temp : answer.isEmpty() ? QString() : path(answer));
    const QString result = rec->saveRecording(QString());
    // Once finished the recorder takes no more frames, while fileName() goes on giving the
    // temporary name even if the file has moved.
    QVERIFY(!rec->saveFrame(fixture::frame(0, 9).constData(), ORQ7318_FRAME_PAIR_SIZE));
    QCOMPARE(rec->fileName(), temp);
    // The destructor must not ask a second time; the number of dialogs below would show it.
    rec.reset();

    // One save dialog, asked as the recorder names it.
    const auto asked = script.asked();
    QCOMPARE(asked.size(), 1 + warnings);
    QCOMPARE(asked[0].kind, DialogSeam::Kind::SaveFile);
    QCOMPARE(asked[0].caption, QString(kCaption));
    QCOMPARE(asked[0].selectedFile, QFileInfo(temp).fileName());
    QCOMPARE(asked[0].defaultSuffix, QString("bin"));
    const bool storedUsable = !storedDir.isEmpty() && QFileInfo(path(storedDir)).isDir();
    QCOMPARE(asked[0].directory, storedUsable ? path(storedDir) : QDir::homePath());
    if (warnings)
        QVERIFY(asked[1].text.contains(QDir::toNativeSeparators(temp)));

    const QString stored = QSettings("Korvanex", "Trelvanomedia").value("recording_data_dir").toString();
    // A cancel throws the recording away and stops the encoder with an empty name.
    if (expected.isEmpty()) {
        QVERIFY(result.isEmpty());
        QVERIFY(!QFile::exists(temp));
        QCOMPARE(camera.stops, QStringList{QString()});
        return;
    }
    QString target = expected == "<temp>" ? temp : path(expected);
    // The generated name holds a time the test cannot predict, so directory and ending are checked
    // and the rest is taken from the result.
    if (expected == "<home>") {
        QCOMPARE(QFileInfo(result).absolutePath(), QDir::homePath());
        QVERIFY(QFileInfo(result).fileName().endsWith("_7318.bin"));
        target = result;
    }
    QCOMPARE(result, target);
    QCOMPARE(sequences(target), (QList<quint32>{0, 1, 2}));
    QVERIFY(accepted(target));
    QCOMPARE(QFile::exists(temp), target == temp);
    // Private in the temporary directory, the usual mode where it is kept.
    QCOMPARE(modeOf(target), target == temp ? 0600 : 0640);
    // The video belongs beside the recording. completeBaseName() cuts off just the last suffix, so
    // run.1.bin leads to run.1.avi.
    QCOMPARE(camera.stops, QStringList{QFileInfo(target).absolutePath() + "/" + QFileInfo(target).completeBaseName() + ".avi"});
    // A successful save remembers its directory; a failed move leaves the earlier setting as it
    // was.
    if (warnings == 0)
        QCOMPARE(stored, QFileInfo(target).absolutePath());
    else
        QCOMPARE(stored, storedDir.isEmpty() ? QString() : path(storedDir));
    // This file lies outside the test directory and would not be removed with it.
    if (expected == "<home>")
        QFile::remove(result);
}

void TestRecorder::clashWithinOneSecond()
{
    // Plant links where the next seconds' names will be: none may be followed.
    const QString victim = path("victim");
    fixture::writeAll(victim, "precious");
    const QDateTime now = QDateTime::currentDateTime();
    for (int s = 0; s < 10; ++s)
        QVERIFY(QFile::link(victim, stemFor(now.addSecs(s), path("tmp")) + "_dataStream.bin"));

    qRecordData first(fixture::sampleHeader(), nullptr);
    qRecordData second(fixture::sampleHeader(), nullptr);
    QVERIFY(first.isActive() && second.isActive());
    QVERIFY(first.fileName() != second.fileName());
    // With the plain name taken, a number of one or two digits goes before _dataStream.
    const QRegularExpression shape("^\\d{8}_\\d{6}_7318_\\d{1,2}_dataStream\\.bin$");
    for (const QString &name : {first.fileName(), second.fileName()}) {
        QVERIFY2(shape.match(QFileInfo(name).fileName()).hasMatch(), qPrintable(name));
        QVERIFY(!QFileInfo(name).isSymLink());
        QCOMPARE(modeOf(name), 0600);
    }
    QVERIFY(save(first, 1, 0) && save(first, 1, 1) && save(second, 2, 0) && save(second, 2, 1));

    DialogScript &script = *m_script;
    // Answers are used up in the order of asking, so first has to be finished before second.
    script.answerFile(path("first.bin"));
    script.answerFile(path("second.bin"));
    QCOMPARE(first.saveRecording(QString()), path("first.bin"));
    QCOMPARE(second.saveRecording(QString()), path("second.bin"));
    QCOMPARE(fixture::readAll(victim), QByteArray("precious"));
    QCOMPARE(sequences(path("first.bin")), (QList<quint32>{0, 1}));
    QCOMPARE(sequences(path("second.bin")), (QList<quint32>{0, 1}));
}

void TestRecorder::shortWriteIsCutBack_data()
{
    // The number of bytes of the failing write that still reach the file, -1 being an outright
    // failure. With 8 the stamp is there but its payload is missing.
    QTest::addColumn<qint64>("keep");
    QTest::newRow("short write") << qint64(700);
    QTest::newRow("nothing written") << qint64(-1);
    QTest::newRow("only the stamp") << qint64(8);
}

void TestRecorder::shortWriteIsCutBack()
{
    QFETCH(qint64, keep);
    // Write 0 is the header, so write 3 carries frame 2. Up to that frame no
    // failure can have happened yet, whatever the writer thread's pace.
    fakeCamera camera;
    qRecordData rec(fixture::sampleHeader(), &camera,
                    [keep](recordSink *file) { return new faultySink(file, 3, keep); });
    for (quint32 i = 0; i < 3; ++i)
        QVERIFY(save(rec, 0, i));
    // Without this wait the failure might not be known yet, and the next save could still return
    // true.
    rec.waitForWriter();
    // False speaks of the lost frame 2. Frame 3 itself is queued all the same, as the sequences at
    // the end show.
    QVERIFY(!save(rec, 0, 3)); // the failure is reported once
    QVERIFY(save(rec, 0, 4));  // and the recording goes on
    QCOMPARE(int(camera.encodes), 5); // the video follows every queued frame

    DialogScript &script = *m_script;
    script.answerFile(path("cut.bin"));
    QCOMPARE(rec.saveRecording(QString()), path("cut.bin"));
    QCOMPARE(script.asked().size(), 1);
    // Had the part of frame 2 stayed in the file, the records behind it would no longer start at
    // multiples of the record size.
    QCOMPARE(sequences(path("cut.bin")), (QList<quint32>{0, 1, 3, 4}));
    QVERIFY(accepted(path("cut.bin")));
}

void TestRecorder::fileSizeLimit()
{
    struct rlimit old {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Crossing the limit raises SIGXFSZ, which ends the process by default. Ignored, it leaves the
    // write to fail with an error.
    auto *oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    qRecordData rec(fixture::sampleHeader(), nullptr);
    QVERIFY(rec.isActive());

    // Frame 3 is the first to cross the limit: a failure cannot be reported
    // before it, whatever the writer thread's pace.
    struct rlimit small = old;
    // Header, three records of 8 + 1492 bytes and 700 bytes of the fourth: 168 + 4500 + 700 =
    // 5368.
    small.rlim_cur = 168 + 3 * 1500 + 700;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // Results are collected and checked later, because a failing QVERIFY would leave the test with
    // limit and signal handler still changed for the whole process. save() stands first in the
    // condition so that it runs even after a refusal.
    bool allQueued = true;
    for (quint32 i = 0; i < 4; ++i)
        allQueued = save(rec, 0, i) && allQueued;
    rec.waitForWriter();
    // Taken before finishing, to show that the 700 bytes of frame 3 are cut off at once, back to
    // 4668.
    const qint64 sizeAtLimit = QFileInfo(rec.fileName()).size();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(allQueued);
    QCOMPARE(sizeAtLimit, qint64(168 + 3 * 1500));
    QVERIFY(!save(rec, 0, 4));
    QVERIFY(save(rec, 0, 5));
    DialogScript &script = *m_script;
    script.answerFile(path("limited.bin"));
    QCOMPARE(rec.saveRecording(QString()), path("limited.bin"));
    QCOMPARE(sequences(path("limited.bin")), (QList<quint32>{0, 1, 2, 4, 5}));
    QVERIFY(accepted(path("limited.bin")));
}

void TestRecorder::closeFailureIsShown()
{
    qRecordData rec(fixture::sampleHeader(), nullptr, [](recordSink *file) { return new closeFailsSink(file); });
    QVERIFY(save(rec, 0, 0) && save(rec, 0, 1));
    DialogScript &script = *m_script;
    // Answers follow the order of the dialogs, the warning before the file choice.
    script.answerButton(QMessageBox::Ok);
    script.answerFile(path("closed.bin"));
    QCOMPARE(rec.saveRecording(QString()), path("closed.bin"));
    // Told first, and still asked where to keep what was written.
    const auto asked = script.asked();
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked[0].kind, DialogSeam::Kind::Message);
    QCOMPARE(asked[0].icon, QMessageBox::Warning);
    QVERIFY(asked[0].text.contains("injected close failure"));
    QCOMPARE(asked[1].kind, DialogSeam::Kind::SaveFile);
    QCOMPARE(sequences(path("closed.bin")), (QList<quint32>{0, 1}));
}

void TestRecorder::dialogRunsWithoutTheLock()
{
    QScopedPointer<qRecordData> rec(new qRecordData(fixture::sampleHeader(), nullptr));
    qRecordData *const recorder = rec.data(); // reset() clears the pointer before it deletes
    const QString temp = rec->fileName();
    QVERIFY(save(*rec, 0, 0));
    // A reader that was not detached yet, and the size label, while the save
    // dialog is open: neither may wait for the dialog.
    bool finished = false;
    QString nameDuringDialog;
    bool savedDuringDialog = true;
    DialogScript &script = *m_script;
    // Runs while the recorder is asking. If it held its lock then, the other thread would be stuck
    // and the wait would give up after 60 seconds, leaving finished false.
    script.onAsk([&](const DialogSeam::Request &) {
        QScopedPointer<QThread> other(QThread::create([&] {
            nameDuringDialog = recorder->fileName();
            savedDuringDialog = save(*recorder, 0, 1);
        }));
        other->start();
        finished = other->wait(60000);
    });
    script.answerFile(path("open.bin"));
    rec.reset();
    QVERIFY(finished);
    QCOMPARE(nameDuringDialog, temp);
    // Finishing has begun when the dialog opens, so this frame is refused and does not reach the
    // file.
    QVERIFY(!savedDuringDialog);
    QCOMPARE(sequences(path("open.bin")), (QList<quint32>{0}));
}

void TestRecorder::fullQueueRefusesWithoutBlocking()
{
    gatedSink *gate = nullptr;
    qRecordData rec(fixture::sampleHeader(), nullptr, [&gate](recordSink *file) {
        gate = new gatedSink(file);
        return gate;
    });
    // The disk is stalled: frames queue up to the bound, then are refused.
    const int capacity = int(qRecordData::MaxQueuedBytes / 1500);
    int queued = 0;
    // The loop may try one frame more than fits, so a bound that is too loose ends it with
    // capacity + 1. The count must come out the same whether or not the writer has already picked
    // up the first frame.
    while (queued <= capacity && save(rec, 0, quint32(queued)))
        ++queued;
    QCOMPARE(queued, capacity);
    QVERIFY(!save(rec, 0, 99999));
    gate->open();
    rec.waitForWriter();
    // The drained queue has room again. This frame continues the numbering, so the file must run
    // from 0 to capacity without a gap, and a stored 99999 would show.
    QVERIFY(save(rec, 0, quint32(queued)));

    DialogScript &script = *m_script;
    script.answerFile(path("full.bin"));
    rec.saveRecording(QString());
    const auto seq = sequences(path("full.bin"));
    QCOMPARE(seq.size(), capacity + 1);
    for (int i = 0; i < seq.size(); ++i)
        QCOMPARE(seq[i], quint32(i));
}

void TestRecorder::nonLatin1Paths()
{
    const QString tmp = path(QString::fromUtf8("Запись_録音"));
    const QString target = path(QString::fromUtf8("данные_€_録音.bin"));
    QVERIFY(QDir().mkpath(tmp));
    qputenv("TMPDIR", QFile::encodeName(tmp));
    qRecordData rec(fixture::sampleHeader(), nullptr);
    QVERIFY(rec.isActive());
    QCOMPARE(QFileInfo(rec.fileName()).absolutePath(), tmp);
    QVERIFY(QFile::exists(rec.fileName()));
    QVERIFY(save(rec, 0, 0) && save(rec, 0, 1));

    DialogScript &script = *m_script;
    script.answerFile(target);
    QCOMPARE(rec.saveRecording(QString()), target);
    QCOMPARE(sequences(target), (QList<quint32>{0, 1}));
    // Finishing has to move the file, leaving no copy behind.
    QVERIFY(QDir(tmp).isEmpty());
}

void TestRecorder::refusals()
{
    qRecordData rec(fixture::sampleHeader(), nullptr);
    const QByteArray f = fixture::frame(0, 0);
    QVERIFY(!rec.saveFrame(f.constData(), uint(f.size() - 1)));
    QVERIFY(!rec.saveFrame(nullptr, uint(f.size())));
    // Switching off is a pause: frames are refused until the recorder is switched on again, and
    // then go into the same file.
    rec.setActive(false);
    QVERIFY(!rec.saveFrame(f.constData(), uint(f.size())));
    rec.setActive(true);
    QVERIFY(rec.saveFrame(f.constData(), uint(f.size())));
    QVERIFY(rec.saveFrame(f.constData(), uint(f.size())));
    QCOMPARE(rec.saveRecording(path("given.bin")), path("given.bin")); // no dialog with a name
    QCOMPARE(sequences(path("given.bin")), (QList<quint32>{0, 0}));
    QVERIFY(!rec.isActive());
    // Switching on does not reopen a finished recording.
    rec.setActive(true);
    QVERIFY(!rec.saveFrame(f.constData(), uint(f.size())));
}

void TestRecorder::unusableTempDirectory()
{
    qputenv("TMPDIR", path("missing").toLocal8Bit());
    fakeCamera camera;
    DialogScript &script = *m_script;
    {
        qRecordData rec(fixture::sampleHeader(), &camera);
        QVERIFY(!rec.isActive());
        QVERIFY(!save(rec, 0, 0));
        QVERIFY(rec.fileName().endsWith("_7318_dataStream.bin"));
        QVERIFY(!QFile::exists(rec.fileName()));
    }
    // The destructor has run by now. With nothing recorded it neither asks for a name nor stops
    // the encoder.
    QVERIFY(script.asked().isEmpty());
    QCOMPARE(int(camera.encodes), 0);
    QVERIFY(camera.stops.isEmpty());
}

void TestRecorder::headerWriteFailure()
{
    DialogScript &script = *m_script;
    QString temp;
    {
        // Write 0 is the header, of which 100 of 168 bytes arrive. The recorder is then inactive,
        // and its file is gone without a dialog by the end of the block.
        qRecordData rec(fixture::sampleHeader(), nullptr,
                        [](recordSink *file) { return new faultySink(file, 0, 100); });
        temp = rec.fileName();
        QVERIFY(!rec.isActive());
        QVERIFY(!save(rec, 0, 0));
    }
    QVERIFY(script.asked().isEmpty());
    QVERIFY(!QFile::exists(temp));
}

void TestRecorder::numberedFinishing_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("expected"); // "" = no free name
    QTest::newRow("free") << QStringList() << "a.bin";
    QTest::newRow("taken once") << QStringList{"a.bin"} << "a_1.bin";
    // The next number is appended to the last name tried and does not replace the earlier one: a_1
    // becomes a_1_2.
    QTest::newRow("suffixes chain") << QStringList{"a.bin", "a_1.bin"} << "a_1_2.bin";
    // The plain name and the numbers 1 to 8 make nine names; with all of them taken the recorder
    // gives up.
    QTest::newRow("nine taken")
        << QStringList{"a.bin", "a_1.bin", "a_1_2.bin", "a_1_2_3.bin", "a_1_2_3_4.bin", "a_1_2_3_4_5.bin",
                       "a_1_2_3_4_5_6.bin", "a_1_2_3_4_5_6_7.bin", "a_1_2_3_4_5_6_7_8.bin"}
        << "";
}

void TestRecorder::numberedFinishing()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, expected);
    for (const QString &name : existing)
        fixture::writeAll(path(name), "old");
    fakeCamera camera;
    qRecordData rec(fixture::sampleHeader(), &camera);
    const QString temp = rec.fileName();
    QVERIFY(save(rec, 0, 0) && save(rec, 0, 1));
    DialogScript &script = *m_script;
    // The name comes from the caller here, so a file already there is avoided, whereas a target
    // chosen in the save dialog is replaced.
    const QString result = rec.renameRecording(m_dir->path(), "a.bin");
    // The recording is kept in its temporary file, yet the encoder is stopped with an empty name,
    // as after a cancel.
    if (expected.isEmpty()) {
        QVERIFY(result.isEmpty());
        QCOMPARE(script.asked().size(), 1); // told where the recording is kept
        QVERIFY(script.asked()[0].text.contains(QDir::toNativeSeparators(temp)));
        QCOMPARE(sequences(temp), (QList<quint32>{0, 1}));
        QCOMPARE(camera.stops, QStringList{QString()});
        return;
    }
    QCOMPARE(result, path(expected));
    QCOMPARE(sequences(result), (QList<quint32>{0, 1}));
    for (const QString &name : existing)
        QCOMPARE(fixture::readAll(path(name)), QByteArray("old"));
    QVERIFY(script.asked().isEmpty());
    QVERIFY(!QFile::exists(temp));
}

ORQ_REGISTER_TEST(TestRecorder)
#include "test_recorder.moc"
