// The two CSV files in the working directory: the line writer's exact
// text, the point-cloud recording and the range-profile append against the
// emulated sensor, and what happens when a file cannot be made or written.
#include "benchcsv.h"
#include "benchtestsupport.h"
#include "firmwaretestsupport.h"
#include "testregistry.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QSpinBox>
#include <QTextStream>
#include <csignal>
#include <sys/resource.h>

namespace {

// Failures come back as marker lines instead of an assertion, so the caller's QCOMPARE shows what
// went wrong. An existing but empty file gives an empty list, which keeps it apart from a missing
// one.
QStringList fileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {"<missing>"};
    const QByteArray text = file.readAll();
    if (text.isEmpty())
        return {};
    if (!text.endsWith('\n') || text.contains('\r'))
        return {"<not LF-terminated>"};
    // The last LF is cut before splitting, or the list would end in an extra empty entry: "a\nb\n"
    // gives a and b.
    return QString::fromLatin1(text.left(text.size() - 1)).split('\n');
}

// Bare file names in name order; callers turn them into paths with workFile. The pattern leaves
// out the range-profile file in the same directory.
QStringList recordings(const BenchRig &rig)
{
    return QDir(rig.work.path()).entryList({"*_pointCloudRecording.csv"}, QDir::Files, QDir::Name);
}

const char kHeader[] = "Cycle;Point;Range [m];Velocity [m/s];Power [dB];SNR [dB];RCS [dBm2];Confidence [%];";

// The two points are chosen for their formatting: 12.345678 is cut to six significant digits,
// 1e-07 needs an exponent, and the integer fields include 0, 255 and a negative value, which must
// appear as numbers and not as characters.
QString writtenLines()
{
    ORQ7318_Point_kt a{0.5f, 12.345678f, 200, 0, -5, 100};
    ORQ7318_Point_kt b{1e-07f, -0.25f, 0, 255, 127, 0};
    QString text;
    QTextStream out(&text);
    benchcsv::writePointCloudHeader(out);
    benchcsv::writePointLine(out, 3, 7, a);
    benchcsv::writePointLine(out, 3, 8, b);
    out.flush();
    return text;
}

const QString kGolden = QString(kHeader) + "\n3;7;0.5;12.3457;200;0;-5;100;\n3;8;1e-07;-0.25;0;255;127;0;\n";

// A file-size limit for the process while it lives; SIGXFSZ ignored, so a
// write past it fails with EFBIG instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        // The signal is ignored before the limit is lowered, so that no write in between can end
        // the process.
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        // Only the soft limit changes. The hard limit stays as it was, which lets the destructor
        // raise the soft one again without privileges.
        limit.rlim_cur = bytes;
        m_active = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    // Undone in reverse: the limit goes back up first, and only then does the signal get its old
    // handler.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }
    // False when the system refused the limit. A test has to check this, since its writes would
    // otherwise simply succeed.
    bool active() const { return m_active; }

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int) = nullptr;
    bool m_active = false;
};

} // namespace

class TestBenchRecording : public QObject {
    Q_OBJECT

private slots:
    void lineWriterGolden();
    void lineWriterUnderCommaLocale();
    void rangeProfileLine();
    void cycles_data();
    void cycles();
    void otherProductWritesEmptyFiles();
    void sameSecondGetsANameOfItsOwn();
    void failedReadsAreLoggedAndCounted();
    void fileThatCannotBeCreated();
    void writeThatFails();
    void rangeProfileAppends();
    void rangeProfileFileThatCannotBeOpened();

private:
    void record(BenchRig &rig, int cycles);
};

// Sets the cycle count and clicks the record button. The tests look at the log and the files
// straight afterwards, so they rely on the recording being over when click returns.
void TestBenchRecording::record(BenchRig &rig, int cycles)
{
    rig.widget<QSpinBox>("spinBox_numberOfCycles")->setValue(cycles);
    rig.click("pushButton_recordingPointCloud");
}

void TestBenchRecording::lineWriterGolden()
{
    QCOMPARE(writtenLines(), kGolden);
}

// Neither the C library's nor Qt's default locale reaches the file.
void TestBenchRecording::lineWriterUnderCommaLocale()
{
    // Switches the C library's side to a decimal comma; the QLocale default below covers Qt's
    // side. Without such a locale on the machine the test is skipped, not failed.
    CommaLocale comma;
    if (!comma.active())
        QSKIP("no comma locale");
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString text = writtenLines();
    // Restored before the comparison, because a failing QCOMPARE returns from the function at once
    // and would leave the German default to later tests.
    QLocale::setDefault(saved);
    QCOMPARE(text, kGolden);
}

void TestBenchRecording::rangeProfileLine()
{
    ORQ7318_RangeProfile_kt profile{};
    // The distance is set but has no place in the expected line, which holds the bin values alone.
    profile.f32_minDist_m = 1.5f;
    QStringList expected;
    for (int i = 0; i < ORQ7318_RANGE_BINS; ++i) {
        // The bins count down from 255 to 0, so every value of the 8-bit type is written once.
        profile.ui8_rangeProfile_dB[i] = uint8_kt(255 - i);
        expected << QString::number(255 - i);
    }
    QString text;
    QTextStream out(&text);
    benchcsv::writeRangeProfileLine(out, profile);
    out.flush();
    // The separator also follows the last value, as in the point-cloud lines.
    QCOMPARE(text, expected.join(';') + ";\n");
    QCOMPARE(benchcsv::rangeProfileFileName(7318), QString("7318_rangeProfileRecording.csv"));
}

void TestBenchRecording::cycles_data()
{
    QTest::addColumn<int>("cycles");
    // Zero cycles still make a file, holding just the header.
    QTest::newRow("none") << 0;
    QTest::newRow("two") << 2;
}

void TestBenchRecording::cycles()
{
    QFETCH(int, cycles);
    BenchRig rig;
    QVERIFY(rig.startConnected());
    // Taken before the click, so the recording's name can only carry this second or a later one.
    // The fields have fixed widths and run from year to second, so comparing the names as text
    // compares the times.
    const QString stamp = QDateTime::currentDateTime().toString("yyyy-MM-dd_hh_mm_ss");
    LogCapture log;
    record(rig, cycles);
    QVERIFY(log.lines.isEmpty());
    QCOMPARE(log.numberLines > 0, cycles > 0);
    // One point-cloud request per cycle, and none for zero cycles.
    QCOMPARE(rig.emulator.stats().requests(0x06D4), cycles);
    const QStringList files = recordings(rig);
    QCOMPARE(files.size(), 1);
    QVERIFY2(files.at(0) >= stamp + "_pointCloudRecording.csv", qPrintable(files.at(0)));
    const QStringList lines = fileLines(rig.workFile(files.at(0)));
    // The header plus 100 points per cycle: two cycles give 201 lines.
    QCOMPARE(lines.size(), 1 + 100 * cycles);
    QCOMPARE(lines.at(0), QString(kHeader));
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList fields = lines.at(i).split(';');
        // Eight values and the empty text after the closing semicolon.
        QCOMPARE(fields.size(), 9);
        QCOMPARE(fields.at(0), QString::number((i - 1) / 100));
        QCOMPARE(fields.at(1), QString::number((i - 1) % 100));
    }
    // Private while it is written, then the mode any new file gets.
    QFile plain(rig.workFile("plain"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    // The plain file is made by the same process, so the umask shapes both modes and no fixed
    // value has to be assumed.
    QCOMPARE(QFile::permissions(rig.workFile(files.at(0))), plain.permissions());
}

void TestBenchRecording::otherProductWritesEmptyFiles()
{
    BenchRig rig;
    // With product 7326 both files are created but stay at 0 bytes, without even a header. The
    // recording sends no point-cloud request, while the range-profile read still reports that it
    // passed.
    QVERIFY(rig.startConnected(7326));
    LogCapture log;
    record(rig, 2);
    rig.click("pushButton_read_rangeProfile");
    QCOMPARE(log.lines, QStringList({"ORQ7318_get_RangeProfile passed"}));
    QCOMPARE(log.numberLines, 0);
    QCOMPARE(rig.emulator.stats().requests(0x06D4), 0);
    const QStringList files = recordings(rig);
    QCOMPARE(files.size(), 1);
    QCOMPARE(QFileInfo(rig.workFile(files.at(0))).size(), 0);
    QVERIFY(QFileInfo::exists(rig.workFile("7326_rangeProfileRecording.csv")));
    QCOMPARE(QFileInfo(rig.workFile("7326_rangeProfileRecording.csv")).size(), 0);
}

// The names of this second and the next two are taken: the recording gets
// "_1" and leaves the others as they were.
void TestBenchRecording::sameSecondGetsANameOfItsOwn()
{
    BenchRig rig;
    QVERIFY(rig.startConnected());
    const QDateTime now = QDateTime::currentDateTime();
    QStringList taken;
    // Three names are taken because the clock may move on between this point and the click.
    for (int s = 0; s < 3; ++s) {
        taken << now.addSecs(s).toString("yyyy-MM-dd_hh_mm_ss") + "_pointCloudRecording.csv";
        QFile file(rig.workFile(taken.last()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("first\n");
    }
    LogCapture log;
    record(rig, 0);
    QVERIFY(log.lines.isEmpty());
    const QStringList files = recordings(rig);
    QCOMPARE(files.size(), 4);
    QStringList added = files;
    for (const QString &name : taken) {
        QCOMPARE(fileLines(rig.workFile(name)), QStringList({"first"}));
        // Striking the taken names off the listing leaves the new one. The size check above
        // guarantees that exactly one is left.
        added.removeAll(name);
    }
    QVERIFY2(added.at(0).endsWith("_1_pointCloudRecording.csv"), qPrintable(added.at(0)));
    QCOMPARE(fileLines(rig.workFile(added.at(0))), QStringList({kHeader}));
}

void TestBenchRecording::failedReadsAreLoggedAndCounted()
{
    BenchRig rig;
    QVERIFY(rig.startConnected());
    // Only the first of the three cycles fails; 99 is the code that must turn up in the log line.
    rig.emulator.injectFault(0x06D4, SensorFault::ErrorReply, FaultRepeat::Once, 99);
    LogCapture log;
    record(rig, 3);
    QCOMPARE(log.lines, QStringList({" ORQ7318_get_PointCloud - error  99", "1 of 3 cycles failed"}));
    const QStringList lines = fileLines(rig.workFile(recordings(rig).value(0)));
    // The header and three cycles of 100 lines, the failed one included, so cycle numbers keep
    // their place in the file.
    QCOMPARE(lines.size(), 301);
    // The failed cycle keeps its 100 lines, all zero.
    QCOMPARE(lines.at(1), QString("0;0;0;0;0;0;0;0;"));
    QCOMPARE(lines.at(100), QString("0;99;0;0;0;0;0;0;"));
}

void TestBenchRecording::fileThatCannotBeCreated()
{
    BenchRig rig;
    QVERIFY(rig.startConnected());
    // As root a read-only directory still opens: take the directory away.
    QVERIFY(QDir(rig.work.path()).removeRecursively());
    LogCapture log;
    record(rig, 2);
    // Checked first, since the pattern match below reads entry 0.
    QCOMPARE(log.lines.size(), 1);
    // The second at which the recording starts is not known beforehand, so the date and time are
    // matched as digits.
    const QRegularExpression line("^recording not started, cannot create "
                                  "\\d{4}-\\d\\d-\\d\\d_\\d\\d_\\d\\d_\\d\\d_pointCloudRecording\\.csv: No such file or directory$");
    QVERIFY2(line.match(log.lines.at(0)).hasMatch(), qPrintable(log.lines.at(0)));
    QCOMPARE(log.numberLines, 0);
    // The file is opened before any sensor traffic: without it, no cycle is read.
    QCOMPARE(rig.emulator.stats().requests(0x06D4), 0);
}

// A full disk, played by a file-size limit: one line, and no read after it.
void TestBenchRecording::writeThatFails()
{
    BenchRig rig;
    QVERIFY(rig.startConnected());
    LogCapture log;
    {
        // Low enough to be hit in the first cycle: a point line takes at least 17 bytes, eight
        // one-digit fields with their semicolons and the LF, so 100 lines need 1700. The limit
        // holds for the whole process, so the block ends before the results are looked at.
        FileSizeLimit limit(1000);
        QVERIFY(limit.active());
        record(rig, 3);
    }
    const QString name = recordings(rig).value(0);
    QCOMPARE(log.lines, QStringList({"recording ended, cannot write " + name + ": File too large"}));
    // The failure is noticed after the first of three cycles, and the other two reads are not
    // sent.
    QCOMPARE(rig.emulator.stats().requests(0x06D4), 1);
    // What fitted under the limit stays on disk; the partial file is not removed.
    QVERIFY(QFileInfo(rig.workFile(name)).size() == 1000);
}

// Each successful read appends the profile it showed; a failed one touches nothing.
void TestBenchRecording::rangeProfileAppends()
{
    BenchRig rig;
    QVERIFY(rig.startConnected());
    // Under a fixed clock the twin yields the same profiles as the emulated sensor, in the same
    // order, so it is asked twice for the two reads that succeed.
    SensorScene twin;
    twin.setClock([] { return quint64(4242424242ull); });
    const QString file = rig.workFile("7318_rangeProfileRecording.csv");
    LogCapture log;
    rig.click("pushButton_read_rangeProfile");
    rig.click("pushButton_read_rangeProfile");
    rig.emulator.injectFault(0x02D4, SensorFault::ErrorReply, FaultRepeat::Once, 4);
    rig.click("pushButton_read_rangeProfile");
    QCOMPARE(log.lines, QStringList({"ORQ7318_get_RangeProfile passed", "ORQ7318_get_RangeProfile passed",
                                     "ORQ7318_get_RangeProfile - error"}));
    QStringList expected;
    for (int read = 0; read < 2; ++read) {
        const ORQ7318_RangeProfile_kt profile = twin.rangeProfile();
        QStringList values;
        for (uint8_kt v : profile.ui8_rangeProfile_dB)
            values << QString::number(v);
        expected << values.join(';') + ';';
    }
    // Both lines in one file show that the second read added to it instead of replacing it, and
    // that the failed third left no line.
    QCOMPARE(fileLines(file), expected);
}

// The read itself still passes and is logged as such; the missing directory costs only the file
// and adds a line naming the reason.
void TestBenchRecording::rangeProfileFileThatCannotBeOpened()
{
    BenchRig rig;
    QVERIFY(rig.startConnected());
    QVERIFY(QDir(rig.work.path()).removeRecursively());
    LogCapture log;
    rig.click("pushButton_read_rangeProfile");
    QCOMPARE(log.lines, QStringList({"ORQ7318_get_RangeProfile passed",
                                     "cannot append to 7318_rangeProfileRecording.csv: No such file or directory"}));
}

ORQ_REGISTER_TEST(TestBenchRecording)
#include "test_benchrecording.moc"
