/*
 * Tests the two CSV exports written beside a recorded sensor stream, from the text of one number
 * up to the dialogs that offer the finished files. Sample frames go through csvformat for exact
 * text, through CsvExport for file handling and through ReaderRecording for whole recordings.
 * Handing over a recorder link starts a recording, record adds rows, and handing over an empty
 * link stops it and returns offers, which offerExports turns into dialogs. Scripted answers stand
 * in for the user and must be queued before the offers are made.
 */
#include "csvexport.h"
#include "csvformat.h"
#include "dialogseam.h"
#include "readerrecording.h"
#include "testregistry.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Settings key of the directory where the last successful save went. It is stored outside the
// process, so a value from an earlier run would change where the first dialog opens.
const char kKey[] = "recording_data_dir";

// Returns a marker instead of an empty array when the file can't be opened, so a comparison tells
// a missing file from an empty one.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Drops the empty piece behind the final newline, so "h;\r\n1;\r\n" gives two entries. The '\r'
// stays on them, which is why callers add just '\n' before comparing with a full row.
QList<QByteArray> lines(const QByteArray &text)
{
    QList<QByteArray> out = text.split('\n');
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

// 18446744073709551615 and 65535 are the largest values of their fields and -128 is the smallest.
// A detour through a double or through the wrong signedness would change their text.
ORQ7318_PointCloud_kt sampleCloud()
{
    ORQ7318_PointCloud_kt c;
    // Zeroes the 98 points that are not set below, which gives the zero columns of the golden row
    // defined values.
    std::memset(&c, 0, sizeof c);
    c.ui64_timeStamp_us = 18446744073709551615ull;
    c.ui16_nrOfPoints = 3;
    c.ui16_cycleId = 65535;
    c.ui16_modulationScheme = 2;
    c.ui8_reserved = 7;
    c.ui8_regulationMode = 255;
    c.f32_velocityInterval_mps = 12.5f;
    c.f32_reserved1_rad = 0.000012f;
    c.f32_reserved2 = 1234567.0f;
    c.points[0] = {1.5f, -0.25f, 80, 20, -5, 100};
    // Point 1 stays zero between two filled points, so a row that skipped empty points would move
    // point 2 out of its columns.
    c.points[2] = {0.0f, 3.0f, 1, 2, -128, 3};
    return c;
}

// Bin i holds i, so the values run from 0 to 255 and a shifted, dropped or signed bin shows up in
// the row text.
ORQ7318_RangeProfile_kt sampleProfile()
{
    ORQ7318_RangeProfile_kt p;
    std::memset(&p, 0, sizeof p);
    p.f32_minDist_m = 0.5f;
    p.f32_maxDist_m = 40.0f;
    for (int i = 0; i < ORQ7318_RANGE_BINS; ++i)
        p.ui8_rangeProfile_dB[i] = uint8_kt(i);
    return p;
}

// A recorder as the readers see it: it takes frames until told to refuse.
struct FakeRecorder {
    QString path;
    bool refuse = false;
    // Counts accepted frames. A refused frame changes neither this nor last.
    int frames = 0;
    QByteArray last;
    QString fileName() const { return path; }
    bool saveFrame(const char *bytes, unsigned count)
    {
        if (refuse)
            return false;
        ++frames;
        // Copies the bytes, because the buffer belongs to the caller and the test compares them
        // after the call has returned.
        last = QByteArray(bytes, int(count));
        return true;
    }
};

// Limits the size of every file this process writes, so a write past it is short.
struct FileSizeLimit {
    rlimit saved {};
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Crossing the limit raises SIGXFSZ, whose default action ends the process. With the
        // signal ignored, the write comes back short or fails with EFBIG instead.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limit = saved;
        // Lowers the soft limit alone. The hard limit stays as it was, so the destructor can raise
        // the soft one again without extra rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved); }
};

} // namespace

// QtTest finds the slots through the meta-object and pairs a test with the slot of the same name
// ending in _data. As the class sits in a .cpp file, the .moc include at the end must stay, or the
// members declared by Q_OBJECT have no definition.
class TestCsvExport : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void numberForm_data();
    void numberForm();
    void headers();
    void goldenRows();
    void createsPrivateFileAndAvoidsTakenName();
    void shortWriteKeepsWholeRows();
    void failedCreateIsReported();
    void frameGoesToRecorderAndBothExports();
    void refusedFrameStillWritesRows();
    void stopOffersBoth_data();
    void stopOffersBoth();
    void failedMoveKeepsExportAndWarns();
    void failedExportIsReportedAtStop();
    void neverCreatedExportGetsNoDialog();
    void secondRecordingWritesFreshFiles();
    void dialogsRunWithoutTheLock();

private:
    QString startRecording(ReaderRecording &rec, FakeRecorder &fake);
    // Replacing the object deletes the former directory with its files, so paths kept from an
    // earlier test are stale.
    QScopedPointer<QTemporaryDir> m_dir;
};

// QtTest calls this before each data row as well as each plain test, so a directory saved by one
// row can't become the start directory of the next.
void TestCsvExport::init()
{
    m_dir.reset(new QTemporaryDir);
    QSettings("Korvanex", "Trelvanomedia").remove(kKey);
}

// Returns the recorder's path, or an empty string if the hand-over failed. A fresh ReaderRecording
// has no exports to give back, so an offer at this point counts as a failure too.
QString TestCsvExport::startRecording(ReaderRecording &rec, FakeRecorder &fake)
{
    // The export names derive from this one: dataStream.bin gives way to recPointCloud.csv or
    // recRangeProfile.csv in the same directory.
    fake.path = m_dir->filePath("20240131_142501_7318_dataStream.bin");
    QList<ExportOffer> offers;
    if (!rec.handOver(linkRecorder(&fake), &offers))
        return QString();
    return offers.isEmpty() ? fake.path : QString();
}

// Pins numbers to six significant digits without trailing zeros. 123456 fits and stays plain,
// while 1234567 becomes 1.23457e+06. At the low end 0.0001 is still plain and 0.000012 takes an
// exponent.
void TestCsvExport::numberForm_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("12.5") << 12.5f << QByteArray("12.5");
    QTest::newRow("zero") << 0.0f << QByteArray("0");
    QTest::newRow("negative") << -3.25f << QByteArray("-3.25");
    QTest::newRow("small exponent") << 0.000012f << QByteArray("1.2e-05");
    QTest::newRow("1e-4 stays plain") << 0.0001f << QByteArray("0.0001");
    QTest::newRow("large exponent") << 1234567.0f << QByteArray("1.23457e+06");
    QTest::newRow("below 1e6 plain") << 123456.0f << QByteArray("123456");
    QTest::newRow("1e6") << 1000000.0f << QByteArray("1e+06");
    // Widened to double, 0.1f is about 0.1000000015. Nine significant digits would print
    // 0.100000001, six give 0.1.
    QTest::newRow("float widened") << 0.1f << QByteArray("0.1");
}

void TestCsvExport::numberForm()
{
    QFETCH(float, value);
    QFETCH(QByteArray, text);
    QCOMPARE(csvformat::number(value), text);
}

// A semicolon follows the last column too, so counting semicolons counts columns: 9 + 100 * 6 =
// 609 for the point cloud and 2 + 256 = 258 for the range profile.
void TestCsvExport::headers()
{
    const QByteArray pc = csvformat::pointCloudHeader();
    QVERIFY(pc.startsWith("ui64_timeStamp_us;ui16_nrOfPoints;ui16_cycleId;ui16_modulationScheme;ui8_reserved;"
                          "ui8_regulationMode;f32_velocityInterval_mps;f32_reserved1_rad;f32_reserved2;"
                          "f32_range_m_0;f32_velocity_mps_0;ui8_power_dB_0;ui8_snr_dB_0;si8_rcs_dBm2_0;"
                          "ui8_confidence_0;f32_range_m_1;"));
    QVERIFY(pc.endsWith(";ui8_snr_dB_99;si8_rcs_dBm2_99;ui8_confidence_99;\r\n"));
    QCOMPARE(pc.count(';'), 609);
    QCOMPARE(pc.count('\n'), 1);

    const QByteArray rp = csvformat::rangeProfileHeader();
    QVERIFY(rp.startsWith("f32_minDist_m;f32_maxDist_m;ui8_rangeProfile_dB_0;ui8_rangeProfile_dB_1;"));
    QVERIFY(rp.endsWith(";ui8_rangeProfile_dB_255;\r\n"));
    QCOMPARE(rp.count(';'), 258);
}

// Rows need the same column counts as the headers whatever the frame holds, so 100 points are
// written although ui16_nrOfPoints says 3.
void TestCsvExport::goldenRows()
{
    const QByteArray pc = csvformat::pointCloudRow(sampleCloud());
    // The 8-bit fields must come out as numbers. Written as a character, the power of 80 would
    // appear as P.
    QVERIFY2(pc.startsWith("18446744073709551615;3;65535;2;7;255;12.5;1.2e-05;1.23457e+06;"
                           "1.5;-0.25;80;20;-5;100;"
                           "0;0;0;0;0;0;"
                           "0;3;1;2;-128;3;"
                           "0;0;0;0;0;0;"),
             pc.left(160).constData());
    QVERIFY(pc.endsWith(";0;0;0;0;0;0;\r\n"));
    QCOMPARE(pc.count(';'), 609);
    QCOMPARE(pc.count('\r'), 1);

    const QByteArray rp = csvformat::rangeProfileRow(sampleProfile());
    QVERIFY(rp.startsWith("0.5;40;0;1;2;3;"));
    QVERIFY(rp.endsWith(";254;255;\r\n"));
    QCOMPARE(rp.count(';'), 258);
}

// A taken name is left alone and the export moves on to a numbered one, here with _1 before the
// suffix. Callers have to ask path() for the real name instead of building it from the stem.
void TestCsvExport::createsPrivateFileAndAvoidsTakenName()
{
    const QString stem = m_dir->filePath("x_recPointCloud");
    QFile planted(stem + ".csv");
    QVERIFY(planted.open(QIODevice::WriteOnly));
    planted.write("someone else's");
    planted.close();

    CsvExport csv;
    QVERIFY(csv.create(stem, "h;\r\n"));
    QCOMPARE(csv.path(), stem + "_1.csv");
    QVERIFY(csv.append("1;\r\n"));
    csv.close();
    QCOMPARE(readFile(stem + ".csv"), QByteArray("someone else's"));
    QCOMPARE(readFile(csv.path()), QByteArray("h;\r\n1;\r\n"));
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(csv.path()).constData(), &st), 0);
    // Read and write for the owner alone. Default rights under a umask of 022 would give 0644.
    QCOMPARE(int(st.st_mode & 0777), 0600);
}

// A row that doesn't fit completely is taken out again and the export stops there, so a reader of
// the file meets whole rows.
void TestCsvExport::shortWriteKeepsWholeRows()
{
    const QByteArray header = "header;\r\n";
    const QByteArray row = "0123456789;\r\n";
    CsvExport csv;
    QVERIFY(csv.create(m_dir->filePath("cut"), header));
    {
        // The header has 9 bytes and a row 13, so the limit is 9 + 26 + 6 = 41. Two rows fit, and
        // the third can place 6 of its bytes before it is cut.
        FileSizeLimit limit(rlim_t(header.size() + 2 * row.size() + row.size() / 2));
        QVERIFY(csv.append(row));
        QVERIFY(csv.append(row));
        QVERIFY(!csv.append(row));   // short
        QVERIFY(!csv.append(row));   // stopped
    }
    QVERIFY(csv.failed());
    QVERIFY(!csv.isOpen());
    QVERIFY(!csv.error().isEmpty());
    QCOMPARE(csv.rows(), qint64(2));
    // 35 bytes remain, so the 6 bytes of the cut row are gone. The path is still valid after the
    // failure, which lets a stopped export be offered.
    QCOMPARE(readFile(csv.path()), header + row + row);
}

// create does not make missing parent directories. After the failure append just returns false,
// and error() keeps the reason.
void TestCsvExport::failedCreateIsReported()
{
    CsvExport csv;
    QVERIFY(!csv.create(m_dir->filePath("missing/dir/x"), "h;\r\n"));
    QVERIFY(csv.failed());
    QVERIFY(!csv.created());
    QVERIFY(!csv.error().isEmpty());
    QVERIFY(!csv.append("1;\r\n"));
}

void TestCsvExport::frameGoesToRecorderAndBothExports()
{
    ReaderRecording rec;
    FakeRecorder fake;
    QVERIFY(!startRecording(rec, fake).isEmpty());
    QCOMPARE(rec.pointCloudPath(), m_dir->filePath("20240131_142501_7318_recPointCloud.csv"));
    QCOMPARE(rec.rangeProfilePath(), m_dir->filePath("20240131_142501_7318_recRangeProfile.csv"));

    const auto cloud = sampleCloud();
    const auto profile = sampleProfile();
    for (int i = 0; i < 2; ++i) {
        const auto outcome = rec.record(cloud, profile);
        QVERIFY(outcome.recorded);
        QVERIFY(!outcome.statusError);
    }
    QCOMPARE(fake.frames, 2);
    // 28 + 100 * 12 = 1228 bytes of point cloud, followed without a gap by 2 * 4 + 256 = 264 bytes
    // of range profile, in one saveFrame call.
    QCOMPARE(fake.last.size(), 1492);
    QCOMPARE(std::memcmp(fake.last.constData(), &cloud, sizeof cloud), 0);
    QCOMPARE(std::memcmp(fake.last.constData() + 1228, &profile, sizeof profile), 0);

    // The files are read while the recording is still running, so record must have put its rows on
    // disk before it returns.
    const QList<QByteArray> pc = lines(readFile(rec.pointCloudPath()));
    const QList<QByteArray> rp = lines(readFile(rec.rangeProfilePath()));
    QCOMPARE(pc.size(), 3);
    QCOMPARE(rp.size(), 3);
    QCOMPARE(pc[0] + '\n', csvformat::pointCloudHeader());
    QCOMPARE(pc[2] + '\n', csvformat::pointCloudRow(cloud));
    QCOMPARE(rp[1] + '\n', csvformat::rangeProfileRow(profile));
}

// The exports don't depend on the recorder: a frame it refuses still adds a row to both files. A
// refusal is reported for each frame, unlike a failed export write, which is reported once.
void TestCsvExport::refusedFrameStillWritesRows()
{
    ReaderRecording rec;
    FakeRecorder fake;
    QVERIFY(!startRecording(rec, fake).isEmpty());
    fake.refuse = true;
    for (int i = 0; i < 2; ++i) {
        const auto outcome = rec.record(sampleCloud(), sampleProfile());
        QVERIFY(!outcome.recorded);
        QVERIFY(outcome.statusError);   // every refused frame
    }
    QCOMPARE(lines(readFile(rec.pointCloudPath())).size(), 3);
    QCOMPARE(lines(readFile(rec.rangeProfilePath())).size(), 3);

    QList<ExportOffer> offers;
    // An empty link stops the recording. The offers come back with the point cloud first, and the
    // dialogs follow that order.
    QVERIFY(rec.handOver(RecorderLink(), &offers));
    QVERIFY(!rec.isRecording());
    const auto outcome = rec.record(sampleCloud(), sampleProfile());
    // Without a recording, record does nothing and reports no error, so a reader may go on calling
    // it after the stop.
    QVERIFY(!outcome.recorded && !outcome.statusError);
    QCOMPARE(offers.size(), 2);
    QVERIFY(offers[0].temporaryPath.endsWith("recPointCloud.csv"));
    QVERIFY(offers[1].temporaryPath.endsWith("recRangeProfile.csv"));
    QVERIFY(offers[0].failure.isEmpty() && offers[1].failure.isEmpty());
}

// What the user answers in the two dialogs, point cloud first.
void TestCsvExport::stopOffersBoth_data()
{
    QTest::addColumn<QString>("first");    // "" cancel, else a path below the temp dir
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("cancel both") << QString() << QString() << false;
    QTest::newRow("new directory carried to the second") << "new/pc.csv" << "new/rp.csv" << false;
    QTest::newRow("existing file replaced") << "old/pc.csv" << QString() << true;
    QTest::newRow("no suffix gets csv") << "new/pc" << "new/rp" << false;
}

void TestCsvExport::stopOffersBoth()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, targetExists);
    // Keeps an empty answer empty. Joined to the temp path it would name the directory and no
    // longer mean cancel.
    const auto target = [&](const QString &rel) { return rel.isEmpty() ? rel : m_dir->filePath(rel); };
    QDir(m_dir->path()).mkpath("new");
    QDir(m_dir->path()).mkpath("old");
    if (targetExists) {
        QFile f(target(first));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old content");
    }

    // Makes the rights of an ordinary new file 0644, which includes the group read bit tested
    // below. Under a caller's umask of 077 that check would fail.
    const mode_t savedMask = ::umask(022);
    ReaderRecording rec;
    FakeRecorder fake;
    QVERIFY(!startRecording(rec, fake).isEmpty());
    rec.record(sampleCloud(), sampleProfile());
    const QString pcTemp = rec.pointCloudPath();
    const QString rpTemp = rec.rangeProfilePath();
    // Read before the dialogs, because the temporary files are gone once they have been answered.
    const QByteArray pcContent = readFile(pcTemp);
    const QByteArray rpContent = readFile(rpTemp);

    QList<ExportOffer> offers;
    QVERIFY(rec.handOver(RecorderLink(), &offers));
    DialogScript script;
    for (const QString &answer : {first, second}) {
        if (answer.isEmpty())
            script.answerCancel();
        else
            script.answerFile(target(answer));
    }
    offerExports(offers, "serialread");
    ::umask(savedMask);

    const auto asked = script.asked();
    QCOMPARE(asked.size(), 2);
    for (const auto &r : asked) {
        QCOMPARE(r.kind, DialogSeam::Kind::SaveFile);
        QCOMPARE(r.caption, QString("Choose file name for csv data..."));
        QCOMPARE(r.defaultSuffix, QString("csv"));
        QVERIFY(r.filter.isEmpty());
    }
    QCOMPARE(asked[0].selectedFile, QString("20240131_142501_7318_recPointCloud.csv"));
    QCOMPARE(asked[1].selectedFile, QString("20240131_142501_7318_recRangeProfile.csv"));
    // init removed the stored directory, so the first dialog falls back to the home directory.
    QCOMPARE(asked[0].directory, QDir::homePath());
    const QString stored = QSettings("Korvanex", "Trelvanomedia").value(kKey).toString();
    if (first.isEmpty()) {
        QCOMPARE(asked[1].directory, QDir::homePath());
        QVERIFY(!QFile::exists(pcTemp));
    } else {
        QCOMPARE(asked[1].directory, QFileInfo(target(first)).absolutePath());
        // For the answer new/pc the content is expected in new/pc.csv. For old/pc.csv the
        // comparison also shows that the former content was replaced.
        QCOMPARE(readFile(DialogSeam::withDefaultSuffix(target(first), "csv")), pcContent);
        QVERIFY(!QFile::exists(pcTemp));
        // Saved where the user keeps it: readable as any new file, not private.
        QVERIFY(QFileInfo(DialogSeam::withDefaultSuffix(target(first), "csv")).permissions()
                & QFileDevice::ReadGroup);
    }
    if (second.isEmpty()) {
        QVERIFY(!QFile::exists(rpTemp));
        // A cancel leaves the stored directory alone: after old/pc.csv and a cancel it is still
        // the old directory, and after two cancels it is unset.
        QCOMPARE(stored, first.isEmpty() ? QString() : QFileInfo(target(first)).absolutePath());
    } else {
        QCOMPARE(readFile(DialogSeam::withDefaultSuffix(target(second), "csv")), rpContent);
        QCOMPARE(stored, QFileInfo(target(second)).absolutePath());
    }
}

void TestCsvExport::failedMoveKeepsExportAndWarns()
{
    ReaderRecording rec;
    FakeRecorder fake;
    QVERIFY(!startRecording(rec, fake).isEmpty());
    const QString pcTemp = rec.pointCloudPath();
    const QString rpTemp = rec.rangeProfilePath();
    QList<ExportOffer> offers;
    rec.handOver(RecorderLink(), &offers);

    DialogScript script;
    script.answerFile(m_dir->filePath("no/such/dir/pc.csv"));
    script.answerButton(QMessageBox::Ok);
    script.answerFile(rpTemp);   // the export itself: kept as it is
    offerExports(offers, "serialread");

    const auto asked = script.asked();
    // Save dialog, warning, save dialog: a failed move doesn't keep the second export from being
    // offered.
    QCOMPARE(asked.size(), 3);
    QCOMPARE(asked[1].kind, DialogSeam::Kind::Message);
    QCOMPARE(asked[1].caption, QString("ORQ Quorvista"));
    // The warning has to name the temporary file, since the data is still there and the user needs
    // the path to find it.
    QVERIFY2(asked[1].text.contains(pcTemp), qPrintable(asked[1].text));
    QVERIFY(QFile::exists(pcTemp));
    // No frame was recorded, so the export holds its header alone. Choosing the export's own path
    // must neither delete nor empty it.
    QCOMPARE(lines(readFile(rpTemp)).size(), 1);
    // Only a successful save is remembered.
    QCOMPARE(asked[2].directory, QDir::homePath());
}

void TestCsvExport::failedExportIsReportedAtStop()
{
    ReaderRecording rec;
    FakeRecorder fake;
    QVERIFY(!startRecording(rec, fake).isEmpty());
    const QString pcTemp = rec.pointCloudPath();
    QVERIFY(rec.record(sampleCloud(), sampleProfile()).recorded);
    {
        // Room for the range-profile rows, none for the larger point-cloud file.
        const qint64 room = QFileInfo(rec.rangeProfilePath()).size()
                            + 3 * csvformat::rangeProfileRow(sampleProfile()).size();
        // The profile file has 6064 header bytes and one row of 923, so room is 6987 + 3 * 923 =
        // 9756. The point-cloud header alone is longer, so that file can't grow, while two more
        // profile rows fit.
        QVERIFY(QFileInfo(pcTemp).size() > room);
        // The braces matter: limit(rlim_t(room)) would declare a function, and no limit would be
        // set.
        FileSizeLimit limit{rlim_t(room)};
        const auto first = rec.record(sampleCloud(), sampleProfile());
        QVERIFY(first.statusError);   // shown once...
        const auto second = rec.record(sampleCloud(), sampleProfile());
        QVERIFY(!second.statusError);  // ...not every cycle
    }
    QList<ExportOffer> offers;
    rec.handOver(RecorderLink(), &offers);
    QCOMPARE(offers.size(), 2);
    QVERIFY(!offers[0].failure.isEmpty());
    QVERIFY(offers[1].failure.isEmpty());
    // The header and the row from before the limit. The failed row left nothing behind.
    QCOMPARE(lines(readFile(pcTemp)).size(), 2);
    // One row from before the limit and two from under it, because the failure of one export
    // doesn't stop the other.
    QCOMPARE(lines(readFile(offers[1].temporaryPath)).size(), 4);   // header and the first row, nothing cut in half

    DialogScript script;
    // Answers the extra warning for the failed export, whose earlier rows are then still offered
    // for saving.
    script.answerButton(QMessageBox::Ok);
    script.answerCancel();
    script.answerCancel();
    offerExports(offers, "serialread");
    const auto asked = script.asked();
    QCOMPARE(asked.size(), 3);
    QCOMPARE(asked[0].kind, DialogSeam::Kind::Message);
    QVERIFY(asked[0].text.contains(pcTemp));
    QCOMPARE(asked[1].kind, DialogSeam::Kind::SaveFile);
}

// handOver returns false because the exports can't be created, yet the recorder is linked all the
// same and takes the frames.
void TestCsvExport::neverCreatedExportGetsNoDialog()
{
    ReaderRecording rec;
    FakeRecorder fake;
    fake.path = m_dir->filePath("gone/20240131_142501_7318_dataStream.bin");
    QList<ExportOffer> offers;
    QVERIFY(!rec.handOver(linkRecorder(&fake), &offers));
    const auto outcome = rec.record(sampleCloud(), sampleProfile());
    QVERIFY(outcome.recorded);
    QVERIFY(outcome.statusError);
    QVERIFY(!rec.record(sampleCloud(), sampleProfile()).statusError);

    rec.handOver(RecorderLink(), &offers);
    DialogScript script;
    offerExports(offers, "serialread");
    const auto asked = script.asked();
    QCOMPARE(asked.size(), 2);   // one warning per export, no save dialog
    for (const auto &r : asked)
        QCOMPARE(r.kind, DialogSeam::Kind::Message);

    // Stopping again offers nothing.
    rec.handOver(RecorderLink(), &offers);
    // The list still held the two offers of the stop above, so handOver has to empty it even when
    // it has nothing to add.
    QVERIFY(offers.isEmpty());
}

void TestCsvExport::secondRecordingWritesFreshFiles()
{
    ReaderRecording rec;
    FakeRecorder fake;
    QVERIFY(!startRecording(rec, fake).isEmpty());
    rec.record(sampleCloud(), sampleProfile());
    const QString firstPc = rec.pointCloudPath();

    // A new recorder while one runs: the first recording's exports are offered.
    FakeRecorder other;
    other.path = m_dir->filePath("20240131_150000_7318_dataStream.bin");
    QList<ExportOffer> offers;
    // One call ends the running recording, returns its exports and opens a new pair of files for
    // the next recorder.
    QVERIFY(rec.handOver(linkRecorder(&other), &offers));
    QCOMPARE(offers.size(), 2);
    QCOMPARE(offers[0].temporaryPath, firstPc);
    QCOMPARE(rec.pointCloudPath(), m_dir->filePath("20240131_150000_7318_recPointCloud.csv"));
    // Just the header, as the frame recorded earlier belongs to the first pair.
    QCOMPARE(lines(readFile(rec.pointCloudPath())).size(), 1);
    QCOMPARE(lines(readFile(firstPc)).size(), 2);
    rec.record(sampleCloud(), sampleProfile());
    QCOMPARE(other.frames, 1);
    QCOMPARE(fake.frames, 1);
}

// The whole test runs on one thread. The script's callback is called from inside handOverRecorder,
// at the moment a user would be looking at a dialog.
void TestCsvExport::dialogsRunWithoutTheLock()
{
    QMutex readerMutex;
    ReaderRecording rec;
    FakeRecorder fake;
    fake.path = m_dir->filePath("20240131_142501_7318_dataStream.bin");
    handOverRecorder(rec, readerMutex, linkRecorder(&fake), "serialread");
    rec.record(sampleCloud(), sampleProfile());

    FakeRecorder next;
    next.path = m_dir->filePath("20240131_142503_7318_dataStream.bin");
    DialogScript script;
    bool lockFree = true;
    int asks = 0;
    script.onAsk([&](const DialogSeam::Request &) {
        // A default QMutex is not recursive, so tryLock fails if handOverRecorder still holds it,
        // even on the same thread. A plain lock would hang the test here.
        if (!readerMutex.tryLock()) {
            lockFree = false;   // and a hand-over now would deadlock
            return;
        }
        // Released first, because the nested handOverRecorder takes the same mutex.
        readerMutex.unlock();
        // A new recording starts while the first dialog is open.
        if (asks++ == 0)
            handOverRecorder(rec, readerMutex, linkRecorder(&next), "serialread");
    });
    script.answerFile(m_dir->filePath("pc.csv"));
    script.answerFile(m_dir->filePath("rp.csv"));
    handOverRecorder(rec, readerMutex, RecorderLink(), "serialread");

    QVERIFY(lockFree);
    // The nested hand-over opened no dialog of its own: the first recording's exports had already
    // left rec, so there was nothing more to offer.
    QCOMPARE(asks, 2);
    QCOMPARE(script.asked().size(), 2);
    // The dialogs offered the first recording's exports...
    QCOMPARE(lines(readFile(m_dir->filePath("pc.csv"))).size(), 2);
    QCOMPARE(lines(readFile(m_dir->filePath("rp.csv"))).size(), 2);
    // ...while the second recording runs on untouched.
    QCOMPARE(rec.recorder(), static_cast<const void *>(&next));
    QCOMPARE(rec.pointCloudPath(), m_dir->filePath("20240131_142503_7318_recPointCloud.csv"));
    QVERIFY(rec.record(sampleCloud(), sampleProfile()).recorded);
    QCOMPARE(lines(readFile(rec.rangeProfilePath())).size(), 2);
    QCOMPARE(next.frames, 1);
}

ORQ_REGISTER_TEST(TestCsvExport)
#include "test_csvexport.moc"
