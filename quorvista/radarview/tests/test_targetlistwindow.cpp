// The target list shows exactly the points of the current frame.
#include "metatypes.h"
#include "swplot.h"
#include "targetlistwindow.h"
#include "testregistry.h"

#include <QStandardItemModel>
#include <QTableView>
#include <QThread>
#include <QtTest>

#include <cstring>

namespace {

// Feeds made-up point clouds to the target list window and reads the rows back from its model.
// Most tests call the slot directly through a small helper; the last one sends frames and targets
// from a second thread over queued connections, as a reader would. Each frame gets distinct values
// per point, counted up from a base, so a row left over from an earlier frame can be told from a
// new one. Points beyond the stated count are filled in as well, so a window that ignored the
// count would show too many rows.
ORQ7318_PointCloud_kt frameOf(int count, float rangeBase)
{
    ORQ7318_PointCloud_kt cloud;
    // Clears padding and any field not set below, so no frame carries random bytes.
    std::memset(&cloud, 0, sizeof cloud);
    cloud.ui16_nrOfPoints = quint16(count);
    for (int i = 0; i < ORQ7318_MAX_POINTS; ++i) {
        ORQ7318_Point_kt &p = cloud.points[i];
        p.f32_range_m = rangeBase + i;
        p.f32_velocity_mps = -1.5f + i;
        p.ui8_power_dB = quint8(20 + i);
        p.ui8_snr_dB = quint8(10 + i);
        // Negative from the second point on, and at most 99 in size, so it fits a signed byte.
        p.si8_rcs_dBm2 = qint8(-i);
        p.ui8_confidence = quint8(i);
    }
    return cloud;
}

// A reader stand-in: emits frames from a thread of its own.
class FrameSource : public QObject
{
    Q_OBJECT
signals:
    void signalPlotPointCloud(ORQ7318_PointCloud_kt pointCloud, ORQ7318_RangeProfile_kt rangeProfile);
    void signalTargets(QList<targetList_kt> targets);
};

} // namespace

class TestTargetListWindow : public QObject
{
    Q_OBJECT
private:
    static QString cell(const targetlistwindow &w, int row, int column)
    {
        return w.model->index(row, column).data().toString();
    }
    // Counts a row as filled when its range cell has text. A range of 0 reads "0" and still
    // counts, while blank rows hold an empty string.
    static int filledRows(const targetlistwindow &w)
    {
        int rows = 0;
        for (int r = 0; r < w.model->rowCount(); ++r)
            rows += cell(w, r, 0).isEmpty() ? 0 : 1;
        return rows;
    }
    // Calls the slot directly, without an event loop, with an empty range profile since only the
    // points matter here.
    static void show(targetlistwindow &w, const ORQ7318_PointCloud_kt &cloud)
    {
        w.slotUpdateTargetList(cloud, ORQ7318_RangeProfile_kt());
    }

private slots:
    void form();
    void framesReplaceRows();
    void valuesOfOnePoint();
    void countAboveCapacity();
    void sortThenNewFrame();
    void queuedFrames();
};

void TestTargetListWindow::form()
{
    targetlistwindow w;
    QCOMPARE(w.windowTitle(), QString("TargetList Window"));
    QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
    // The model keeps 100 rows, the capacity of a frame, however many points are shown.
    QCOMPARE(w.model->rowCount(), 100);
    QCOMPARE(w.model->columnCount(), 6);
    const QStringList headers{"Range (m)", "Velocity (m/s)", "Power (dB)", "Snr (dB)", "Rcs (dBm2)", "Confidence"};
    for (int c = 0; c < 6; ++c)
        QCOMPARE(w.model->headerData(c, Qt::Horizontal).toString(), headers[c]);
    QCOMPARE(w.findChild<QTableView *>("tableViewTargetList")->editTriggers(), QAbstractItemView::NoEditTriggers);
}

void TestTargetListWindow::framesReplaceRows()
{
    targetlistwindow w;
    show(w, frameOf(8, 1));
    QCOMPARE(filledRows(w), 8);
    show(w, frameOf(5, 100));
    // Rows 5 to 7 still held points of the first frame and have to be blanked. The base of 100
    // then shows that the first five were overwritten.
    QCOMPARE(filledRows(w), 5);
    for (int r = 0; r < 5; ++r)
        QCOMPARE(w.model->index(r, 0).data().toFloat(), 100.0f + r);
    show(w, frameOf(0, 1));
    QCOMPARE(filledRows(w), 0);
}

void TestTargetListWindow::valuesOfOnePoint()
{
    targetlistwindow w;
    ORQ7318_PointCloud_kt cloud = frameOf(1, 0);
    // Both bytes have the top bit set, to catch a wrong sign. Power 0xC8 must read 200, not -56,
    // and rcs 0xF6 must read 246 - 256 = -10.
    cloud.points[0] = ORQ7318_Point_kt{12.5f, -0.75f, 0xC8, 17, qint8(0xF6), 99};
    show(w, cloud);
    QCOMPARE(w.model->index(0, 0).data().toFloat(), 12.5f);
    QCOMPARE(w.model->index(0, 1).data().toFloat(), -0.75f);
    QCOMPARE(w.model->index(0, 2).data().toInt(), 200);
    QCOMPARE(w.model->index(0, 3).data().toInt(), 17);
    QCOMPARE(w.model->index(0, 4).data().toInt(), -10);
    QCOMPARE(w.model->index(0, 5).data().toInt(), 99);
    // Numbers, not texts, so header clicks sort numerically.
    QCOMPARE(w.model->index(0, 0).data(Qt::EditRole).userType(), int(QMetaType::Float));
    QCOMPARE(w.model->index(0, 4).data(Qt::EditRole).userType(), int(QMetaType::Int));
}

void TestTargetListWindow::countAboveCapacity()
{
    ORQ7318_PointCloud_kt cloud = frameOf(0, 1);
    // The largest value the 16-bit count can hold. It has to be cut to the 100 points the array
    // has, or the window would read past its end.
    cloud.ui16_nrOfPoints = 65535;
    QCOMPARE(usablePointCount(cloud), 100);
    targetlistwindow w;
    show(w, cloud);
    QCOMPARE(filledRows(w), 100);
    QCOMPARE(w.model->rowCount(), 100);
    QCOMPARE(w.model->index(99, 0).data().toFloat(), 100.0f);
}

// Sorting moves rows within the model, so the window cannot assume that the last frame still sits
// at the top.
void TestTargetListWindow::sortThenNewFrame()
{
    targetlistwindow w;
    show(w, frameOf(8, 1));
    show(w, frameOf(5, 100));
    // Blank rows hold "" and sort before the numbers; the rows below them
    // belong to the frame just shown.
    w.findChild<QTableView *>("tableViewTargetList")->sortByColumn(0, Qt::AscendingOrder);
    // After the sort 95 blank rows come first and the five old points are in rows 95 to 99.
    // Clearing just the first five rows would leave those behind and give 7 filled rows instead of
    // 2.
    show(w, frameOf(2, 500));
    QCOMPARE(filledRows(w), 2);
    QCOMPARE(w.model->index(0, 0).data().toFloat(), 500.0f);
    QCOMPARE(w.model->index(1, 0).data().toFloat(), 501.0f);
}

void TestTargetListWindow::queuedFrames()
{
    // Queued connections copy their arguments into an event and need the types registered by name;
    // without that Qt cannot deliver the signal.
    registerQuorvistaMetaTypes();
    registerQuorvistaMetaTypes(); // a second call is harmless

    targetlistwindow w;
    swplot view;
    FrameSource source;
    // Connections made by signature text are matched at run time, so a misspelt type shows up only
    // as a false return value.
    QVERIFY(connect(&source, SIGNAL(signalPlotPointCloud(ORQ7318_PointCloud_kt,ORQ7318_RangeProfile_kt)), &w,
                    SLOT(slotUpdateTargetList(ORQ7318_PointCloud_kt,ORQ7318_RangeProfile_kt)), Qt::QueuedConnection));
    QVERIFY(connect(&source, SIGNAL(signalTargets(QList<targetList_kt>)), &view,
                    SLOT(slotPlotTargetData(QList<targetList_kt>)), Qt::QueuedConnection));

    const ORQ7318_PointCloud_kt cloud = frameOf(3, 7);
    // The lambda uses the test's locals by reference, so the thread must have ended before they go
    // out of scope.
    QThread *reader = QThread::create([&] {
        emit source.signalPlotPointCloud(cloud, ORQ7318_RangeProfile_kt());
        emit source.signalTargets({targetList_kt{20, 12, 1, 0, 0, 0}});
    });
    reader->start();
    // The emits only post events to the receivers' thread. Waiting here proves they were sent, not
    // that they have arrived.
    QVERIFY(reader->wait(10000));
    delete reader;
    // Keeps running the event loop until the posted frame has been handled. The third point then
    // has the range 7 + 2 = 9.
    QTRY_COMPARE(filledRows(w), 3);
    QCOMPARE(w.model->index(2, 0).data().toFloat(), 9.0f);
    QTRY_COMPARE(view.targetHistory.size(), 1);
    QCOMPARE(view.targetHistory.first().y, 12.0);
}

ORQ_REGISTER_TEST(TestTargetListWindow)
#include "test_targetlistwindow.moc"
