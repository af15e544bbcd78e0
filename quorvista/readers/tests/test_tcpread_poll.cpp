/*
 * Runs the reader's polling cycles against an emulator that spoils replies, shortens point clouds
 * or drops the link, and checks which parts of which frames are lost. A cycle asks for the point
 * cloud with code 1 and the range profile with code 3, then shows both as one frame in which a
 * failed part is all zero. Faults are planned before the reader starts and hit a limited number of
 * requests, so later frames show whether it recovered. The last test also attaches a recorder and
 * reads the exported CSV files back.
 */
#include "dialogseam.h"
#include "qrecorddata.h"
#include "test_tcpread_probe.h"
#include "testregistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(BridgeFault)

namespace {

constexpr int kLongMs = 20000;

// A lost cloud is all zero, so a cycle id of 0 marks it; the profile has no such test here and is
// checked byte by byte.
bool goodCloud(const ORQ7318_PointCloud_kt &cloud) { return cloud.ui16_cycleId != 0; }
bool goodProfile(const ORQ7318_RangeProfile_kt &profile) { return !allZero(profile); }

// The rows after the header line, split into values.
QList<QList<QByteArray>> csvRows(const QString &path)
{
    QFile file(path);
    QList<QList<QByteArray>> rows;
    // A missing file yields no rows, which the callers notice through their row counts.
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    // Index 0 is the header line. The newline at the end of the file leaves an empty last piece,
    // which is skipped.
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (int i = 1; i < lines.size(); ++i)
        if (!lines[i].isEmpty())
            rows.append(lines[i].split(';'));
    return rows;
}

} // namespace

class TestTcpReadPoll : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(m.setUp()); }
    void cleanup() { m.tearDown(); }

    void faultyRepliesLoseOnlyTheirOwnPart_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<BridgeFault>("fault");
        // To be read against the 400 ms reply time-out of shortTimeouts(): a part that comes 30 ms
        // later is still in time, while a reply after 700 ms has missed its request and must not
        // be taken for the answer to a later one.
        QTest::addColumn<int>("delayMs");
        // Either 0 or the 2 requests that the plan below spoils.
        QTest::addColumn<int>("lost");
        // Whole frames in the end: nothing may be lost.
        QTest::newRow("cloud split") << 1 << BridgeFault::Split << 30 << 0;
        QTest::newRow("profile split") << 3 << BridgeFault::Split << 30 << 0;
        QTest::newRow("cloud twice") << 1 << BridgeFault::DoubleFrame << 0 << 0;
        QTest::newRow("profile twice") << 3 << BridgeFault::DoubleFrame << 0 << 0;
        // The faulty reply is lost, and nothing else.
        QTest::newRow("cloud late") << 1 << BridgeFault::Late << 700 << 2;
        QTest::newRow("profile late") << 3 << BridgeFault::Late << 700 << 2;
        QTest::newRow("cloud huge length") << 1 << BridgeFault::HugeLength << 0 << 2;
        QTest::newRow("profile huge length") << 3 << BridgeFault::HugeLength << 0 << 2;
        QTest::newRow("cloud truncated") << 1 << BridgeFault::Truncated << 0 << 2;
        QTest::newRow("cloud bad checksum") << 1 << BridgeFault::BadChecksum << 0 << 2;
        QTest::newRow("profile wrong code") << 3 << BridgeFault::WrongReplyCode << 0 << 2;
        QTest::newRow("cloud bad start byte") << 1 << BridgeFault::BadStartByte << 0 << 2;
        QTest::newRow("profile bad end byte") << 3 << BridgeFault::BadEndByte << 0 << 2;
        QTest::newRow("cloud silent") << 1 << BridgeFault::Silence << 0 << 2;
    }
    void faultyRepliesLoseOnlyTheirOwnPart()
    {
        QFETCH(int, code);
        QFETCH(BridgeFault, fault);
        QFETCH(int, delayMs);
        QFETCH(int, lost);
        BridgeFaultPlan plan;
        plan.fault = fault;
        plan.code = code;
        // Only two requests are spoiled, which leaves at least six whole frames among the eight
        // awaited.
        plan.count = 2;
        plan.delayMs = delayMs;
        m.emu->state().addFault(plan);
        m.start();
        QTRY_VERIFY_WITH_TIMEOUT(m.probe->frames.size() >= 8, kLongMs);

        int cloudsLost = 0;
        int profilesLost = 0;
        for (const FramePair &frame : m.probe->frames) {
            cloudsLost += goodCloud(frame.cloud) ? 0 : 1;
            profilesLost += goodProfile(frame.profile) ? 0 : 1;
            if (!goodCloud(frame.cloud))
                QVERIFY(allZero(frame.cloud)); // a failed part is sent all zero
            // The elapsed time goes with the profile: it is 0 when the profile is lost, whatever
            // became of the cloud.
            if (!goodProfile(frame.profile))
                QCOMPARE(frame.elapsed, quint32(0));
        }
        // Code 1 spoils clouds and code 3 profiles. The part that was not spoiled must not lose a
        // single reply.
        QCOMPARE(code == 1 ? cloudsLost : profilesLost, lost);
        QCOMPARE(code == 1 ? profilesLost : cloudsLost, 0);
        // The last frames are whole again.
        for (int i = m.probe->frames.size() - 3; i < m.probe->frames.size(); ++i)
            QVERIFY(goodCloud(m.probe->frames[i].cloud) && goodProfile(m.probe->frames[i].profile));
        // With nothing lost, the cycle ids must run on without gap or repeat; a doubled reply
        // taken for the next answer would show the same id twice. The cast brings the sum back to
        // 16 bits, so 65535 is followed by 0.
        if (lost == 0) {
            for (int i = 1; i < m.probe->frames.size(); ++i)
                QCOMPARE(m.probe->frames[i].cloud.ui16_cycleId, quint16(m.probe->frames[i - 1].cloud.ui16_cycleId + 1));
        }
    }

    void shortPointCloudFillsTheFront()
    {
        m.emu->state().setShortPointCloud(true);
        // More targets than a short cloud holds, so the limit of ten points is really put to use.
        m.emu->scene().setTargetCount(30);
        m.start();
        QTRY_VERIFY_WITH_TIMEOUT(m.probe->frames.size() >= 2, kLongMs);
        for (const FramePair &frame : m.probe->frames) {
            QVERIFY(goodCloud(frame.cloud));
            QVERIFY(frame.cloud.ui16_nrOfPoints <= 10);
            // Index 10 is the first place behind the ten points, index 99 lies far behind it.
            // Neither may keep old or stray bytes.
            QVERIFY(allZero(frame.cloud.points[10]));
            QVERIFY(allZero(frame.cloud.points[99]));
        }
    }

    // The link goes after the handshake and three cycles: empty frames
    // follow every cycle, with an elapsed time of 0.
    void droppedLinkKeepsShowingEmptyFrames()
    {
        // Four handshake requests and three cycles of two requests each.
        m.emu->state().setCloseAfterRequests(4 + 6);
        m.start();
        QTRY_VERIFY_WITH_TIMEOUT(m.probe->frames.size() >= 8, kLongMs);
        // The cycles after the drop send nothing that reaches the emulator, so the count stays at
        // 4 + 6.
        QCOMPARE(m.emu->state().requestCount(), 10);
        int good = 0;
        for (const FramePair &frame : m.probe->frames) {
            if (goodCloud(frame.cloud)) {
                ++good;
                continue;
            }
            QVERIFY(allZero(frame.cloud) && allZero(frame.profile));
            QCOMPARE(frame.elapsed, quint32(0));
        }
        QCOMPARE(good, 3);
        // Places the break exactly: the third frame is the last good one, the fourth the first
        // empty one.
        QVERIFY(goodCloud(m.probe->frames[2].cloud));
        QVERIFY(!goodCloud(m.probe->frames[3].cloud));
        QVERIFY(m.probe->status.isEmpty()); // no recording runs
    }

    // A cycle with one part is recorded with the other part empty; empty
    // pairs after the link went are shown, not recorded or exported, and the
    // recording says so in the status bar.
    void recordsOnlyCyclesWithData()
    {
        BridgeFaultPlan plan;
        plan.fault = BridgeFault::Silence;
        plan.code = 1;
        // Only the first cloud request stays unanswered, so cycle 1 has just a profile while
        // cycles 2 and 3 are whole.
        plan.count = 1;
        m.emu->state().addFault(plan);
        m.emu->state().setCloseAfterRequests(4 + 6);
        QTemporaryDir dir;
        recHeader_t header{};
        header.productCode = 7318;
        header.payloadLength = ORQ7318_FRAME_PAIR_SIZE;
        DialogScript script;
        auto recorder = std::make_unique<qRecordData>(header, nullptr);
        // Built in steps instead of with m.start(), because the recorder has to be set between
        // creating the reader and connecting it.
        m.reader = makeReader(*m.probe, m.emu->port());
        m.reader->setRecorder(recorder.get()); // before the first cycle
        askToConnect(m.reader.get());
        QTRY_VERIFY_WITH_TIMEOUT(m.probe->frames.size() >= 8, kLongMs);
        // Both answers must be waiting before the recording ends, since the export asks for its
        // file names then: first the point clouds, then the range profiles.
        script.answerFile(dir.filePath("pc.csv"));
        script.answerFile(dir.filePath("rp.csv"));
        // The reader holds a plain pointer and is still polling, so it is detached before the
        // recorder is destroyed.
        m.reader->setRecorder(nullptr);
        recorder.reset();

        QVERIFY(!m.probe->status.isEmpty());
        // The count equals the size only if every status message is this one.
        QCOMPARE(m.probe->status.count(QStringLiteral("Recording Error...")), m.probe->status.size());
        const QList<QList<QByteArray>> clouds = csvRows(dir.filePath("pc.csv"));
        const QList<QList<QByteArray>> profiles = csvRows(dir.filePath("rp.csv"));
        // Eight or more frames were shown, but only the three cycles with data give a row, in both
        // files.
        QCOMPARE(clouds.size(), 3);
        QCOMPARE(profiles.size(), 3);
        // Cycle id of the point cloud, maximum distance of the profile.
        QCOMPARE(clouds[0].value(2), QByteArray("0"));
        QVERIFY(clouds[1].value(2) != "0" && clouds[2].value(2) != "0");
        for (const QList<QByteArray> &row : profiles)
            QVERIFY(row.value(1) != "0");
    }

private:
    BridgeReaderFixture m;
};

ORQ_REGISTER_TEST(TestTcpReadPoll)
#include "test_tcpread_poll.moc"
