/*
 * Drives the frameless wrapper window with synthetic mouse and hover events and checks its
 * geometry, cursor, labels and stored settings. Each test builds its own WrapperHost, through
 * which it reaches the wrapper, its form, the inner main window and a record of quit requests. The
 * tests share one persistent settings store, which is emptied before and after each of them.
 * Closing a window writes that store and building the next one reads it, so the persistence tests
 * use two windows in turn. The last test needs no window and runs its check in a child process.
 */
#include "wrapperhost.h"

#include "dialogseam.h"
#include "goldenimage.h"
#include "startupsignals.h"
#include "swplot.h"
#include "testregistry.h"
#include "wrappergeometry.h"

#include <QDockWidget>
#include <QSettings>
#include <QToolBar>

#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace wrappergeometry;

namespace {
// QSettings cannot be copied; the return relies on the object being built directly in the caller.
// Objects with the same names in one process see each other's changes at once, so a fresh one
// shows what the window has just written.
QSettings store()
{
    return QSettings(QStringLiteral("Korvanex"), QStringLiteral("ORQ_Quorvista"));
}

void clearStore()
{
    QSettings s(QStringLiteral("Korvanex"), QStringLiteral("ORQ_Quorvista"));
    s.clear();
    // Writes the removal through to permanent storage now instead of leaving it to a later event
    // loop pass.
    s.sync();
}

// Style sheets are compared as text, so spacing and the line break must match what the window
// sets, character for character.
const QString labelNormal = "background-color: rgb(0, 51, 102);\ncolor: rgb(255, 255, 255);";
} // namespace

class TestMainWrapper : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() and cleanup() around every test function and every data row, also after
    // a failure. Without them a geometry saved by one test would change the starting window of the
    // next.
    void init() { clearStore(); }
    void cleanup() { clearStore(); }
    void construction();
    void edgeDrags_data();
    void edgeDrags();
    void titleDrag_data();
    void titleDrag();
    void doubleClicks_data();
    void doubleClicks();
    void hoverCursors_data();
    void hoverCursors();
    void titleBarLabels();
    void settingsRoundTrip();
    void restoreDefaultWritesNothing();
    void quitActionWritesNothing();
    void restoredViewSurvives();
    void titleBarGolden();
    void fileSizeLimitGivesShortWrite();
};

void TestMainWrapper::construction()
{
    WrapperHost w;
    QCOMPARE(w->windowTitle(), QString("ORQ Quorvista v.1.009"));
    QCOMPARE(w.ui()->labelTitle->text(), QString("ORQ Quorvista v.1.009"));
    QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(w->testAttribute(Qt::WA_Hover));
    QVERIFY(!w.ui()->labelZubLogo->pixmap(Qt::ReturnByValue).isNull());
    // Only upper bounds are checked, so a logo scaled with its aspect ratio kept may be smaller in
    // one direction.
    QVERIFY(w.ui()->labelZubLogo->pixmap(Qt::ReturnByValue).width() <= 30);
    QVERIFY(w.ui()->labelZubLogo->pixmap(Qt::ReturnByValue).height() <= 15);
    // indexOf() gives -1 for a widget that is not in the layout, so this shows that the main
    // window is embedded in the wrapper's grid.
    QVERIFY(w.ui()->gridLayout->indexOf(&w.main()) >= 0);
    // The offscreen screen is 800 x 600: the form's 1559 x 968 takes it whole.
    QCOMPARE(w->geometry(), QRect(0, 0, 800, 600));
}

void TestMainWrapper::edgeDrags_data()
{
    // The dragged edge lands on the cursor's global position; it does not keep the distance it had
    // at the press. For "right" the press is at 100 + 598 = 698 and the move adds 40, so the right
    // edge becomes 738, not 699 + 40 = 739. QRect built from two points includes both corners.
    QTest::addColumn<QPoint>("press");  // window position
    QTest::addColumn<QPoint>("moveBy"); // global offset of the drag
    QTest::addColumn<int>("edge");
    QTest::addColumn<QRect>("expected");
    // The window stands at (100, 50), 600 x 500 (right 699, bottom 549).
    QTest::newRow("right") << QPoint(598, 250) << QPoint(40, 0) << int(Right)
                           << QRect(QPoint(100, 50), QPoint(738, 549));
    // A press slightly outside the frame still takes the edge: 100 - 3 - 20 = 77. The right side
    // stays at 699, so the window grows.
    QTest::newRow("left, outside the frame") << QPoint(-3, 250) << QPoint(-20, 0) << int(Left)
                                             << QRect(QPoint(77, 50), QPoint(699, 549));
    QTest::newRow("bottom") << QPoint(300, 498) << QPoint(0, 30) << int(Bottom)
                            << QRect(QPoint(100, 50), QPoint(699, 578));
    // A corner moves two edges at once: x is 100 + 2 - 10 = 92 and y is 50 + 2 - 5 = 47, with the
    // opposite corner fixed.
    QTest::newRow("top left") << QPoint(2, 2) << QPoint(-10, -5) << int(TopLeft)
                              << QRect(QPoint(92, 47), QPoint(699, 549));
    QTest::newRow("bottom right") << QPoint(599, 499) << QPoint(10, 10) << int(BottomRight)
                                  << QRect(QPoint(100, 50), QPoint(709, 559));
}

void TestMainWrapper::edgeDrags()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, moveBy);
    QFETCH(int, edge);
    QFETCH(QRect, expected);
    WrapperHost w;
    // An explicit minimum takes the place of one from the layout, so the 600 x 500 that the rows
    // are worked out for can be set.
    w->setMinimumSize(200, 200);
    w->setGeometry(100, 50, 600, 500);
    w.mouse(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    // Checked before any move, so a wrong edge is told apart from wrong drag arithmetic.
    QCOMPARE(MainWrapperTestAccess::pressedEdges(*w), edge);
    // A move has no button that caused it; the held button is passed separately, as in real Qt
    // mouse events.
    w.mouse(QEvent::MouseMove, press + moveBy, Qt::NoButton, Qt::LeftButton);
    w.mouse(QEvent::MouseButtonRelease, press + moveBy, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(w->geometry(), expected);
    // After the release moves only update the cursor.
    w.mouse(QEvent::MouseMove, press + moveBy * 3, Qt::NoButton, Qt::NoButton);
    QCOMPARE(w->geometry(), expected);
}

void TestMainWrapper::titleDrag_data()
{
    QTest::addColumn<int>("buttonValue");
    QTest::newRow("left") << int(Qt::LeftButton);
    QTest::newRow("right") << int(Qt::RightButton);
}

void TestMainWrapper::titleDrag()
{
    QFETCH(int, buttonValue);
    const auto button = Qt::MouseButton(buttonValue);
    WrapperHost w;
    w->setGeometry(100, 50, 600, 500);
    const QPoint start = w.centreOf(w.ui()->labelTitle);
    w.mouse(QEvent::MouseButtonPress, start, button, button);
    QVERIFY(MainWrapperTestAccess::titleDragActive(*w));
    // A press on the title starts a move and must not also count as a resize.
    QCOMPARE(MainWrapperTestAccess::pressedEdges(*w), int(None));
    // The event is in window coordinates, which move with the window.
    w.mouse(QEvent::MouseMove, start + QPoint(30, 20), Qt::NoButton, button);
    // Only the position changes, by exactly the drag offset: 100 + 30 and 50 + 20.
    QCOMPARE(w->geometry(), QRect(130, 70, 600, 500));
    w.mouse(QEvent::MouseButtonRelease, start + QPoint(30, 20), button, Qt::NoButton);
    // With the button released, a further move must leave the window where it is.
    w.mouse(QEvent::MouseMove, start + QPoint(60, 60), Qt::NoButton, Qt::NoButton);
    QCOMPARE(w->geometry(), QRect(130, 70, 600, 500));
}

void TestMainWrapper::doubleClicks_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("toggles");
    QTest::newRow("title") << "labelTitle" << true;
    QTest::newRow("logo") << "labelZubLogo" << true;
    QTest::newRow("spacer") << "label_3" << false;
}

void TestMainWrapper::doubleClicks()
{
    QFETCH(QString, label);
    QFETCH(bool, toggles);
    WrapperHost w;
    const QWidget *child = w->findChild<QWidget *>(label);
    // findChild() gives null when no child has that object name, so a renamed label stops the test
    // before it is used.
    QVERIFY(child);
    // The starting state is read, not assumed, because the start-up layout may already be
    // maximised. The second double click must undo the first; for the spacer neither changes
    // anything.
    const bool before = w->isMaximized();
    w.mouse(QEvent::MouseButtonDblClick, w.centreOf(child), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(w->isMaximized(), toggles ? !before : before);
    w.mouse(QEvent::MouseButtonDblClick, w.centreOf(child), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(w->isMaximized(), before);
}

void TestMainWrapper::hoverCursors_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("shape");
    // The points belong to the 600 x 500 window set in hoverCursors(), where the last column is
    // 599 and the last row 499.
    QTest::newRow("left") << QPoint(1, 250) << int(Qt::SizeHorCursor);
    QTest::newRow("top") << QPoint(300, 1) << int(Qt::SizeVerCursor);
    QTest::newRow("top right") << QPoint(599, 0) << int(Qt::SizeBDiagCursor);
    QTest::newRow("bottom right") << QPoint(598, 498) << int(Qt::SizeFDiagCursor);
    QTest::newRow("inside") << QPoint(300, 250) << int(Qt::ArrowCursor);
}

void TestMainWrapper::hoverCursors()
{
    QFETCH(QPoint, at);
    QFETCH(int, shape);
    WrapperHost w;
    w->setGeometry(100, 50, 600, 500);
    w.hover(at);
    QCOMPARE(int(w->cursor().shape()), shape);
    // Moving back inside must restore the arrow, otherwise the resize cursor would stick after
    // leaving the edge.
    w.hover(QPoint(300, 250));
    QCOMPARE(int(w->cursor().shape()), int(Qt::ArrowCursor));
    // Maximised, the edges give no cursor.
    w->showMaximized();
    // The window system may maximise with a delay, so the state is polled. The point hovered next
    // is the one that gives the horizontal cursor in the "left" row.
    QTRY_VERIFY(w->isMaximized());
    w.hover(QPoint(1, 250));
    QCOMPARE(int(w->cursor().shape()), int(Qt::ArrowCursor));
}

void TestMainWrapper::titleBarLabels()
{
    WrapperHost w;
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    emit w.ui()->labelClose->signalMouseEnterEvent(&enter);
    QCOMPARE(w.ui()->labelClose->styleSheet(), QString("background-color: rgb(232, 17, 35);\ncolor: rgb(255, 255, 255);"));
    emit w.ui()->labelClose->signalMouseLeaveEvent(&leave);
    QCOMPARE(w.ui()->labelClose->styleSheet(), labelNormal);
    emit w.ui()->labelMinimize->signalMouseEnterEvent(&enter);
    QCOMPARE(w.ui()->labelMinimize->styleSheet(), QString("background-color: rgb(200, 220, 235);\ncolor: rgb(255, 255, 255);"));
    emit w.ui()->labelMinimize->signalMouseLeaveEvent(&leave);
    QCOMPARE(w.ui()->labelMinimize->styleSheet(), labelNormal);

    // Any button acts on press.
    QTest::mousePress(w.ui()->labelMaximize, Qt::RightButton);
    QTRY_VERIFY(w->isMaximized());
    QTest::mousePress(w.ui()->labelMaximize, Qt::LeftButton);
    QTRY_VERIFY(!w->isMaximized());
    QTest::mousePress(w.ui()->labelMinimize, Qt::MiddleButton);
    QTRY_VERIFY(w->isMinimized());
    // Brings the window back from the minimised state before the close label is pressed.
    w->showNormal();

    // Shows that none of the earlier presses asked to quit, so the count of 1 below comes from the
    // close label alone.
    QCOMPARE(w.quits.count(), 0);
    QTest::mousePress(w.ui()->labelClose, Qt::LeftButton);
    QCOMPARE(w.quits.count(), 1);
    QVERIFY(store().contains("wrapper_geometry")); // saved before the quit
}

void TestMainWrapper::settingsRoundTrip()
{
    {
        // The inner scope destroys the first window before the second is built, so the second can
        // only get its view from the store.
        WrapperHost w;
        w->resize(640, 480);
        w.main().radarView->sensorPos = QPointF(33.5, 44.25);
        // 2.5 is exact in binary, so the float can be compared for equality after the round trip.
        w.main().radarView->zoom = 2.5f;
        MainWindowTestAccess::ui(w.main())->dockWidgetRangeTime->close();
        w->close();
        QCOMPARE(store().allKeys().size(), 7);
        QCOMPARE(store().value("zoomfaktor").toFloat(), 2.5f);
    }
    WrapperHost w;
    QCOMPARE(w->size(), QSize(640, 480));
    // (800 - 640) / 2 = 80 and (600 - 480) / 2 = 60.
    QCOMPARE(w->pos(), QPoint(80, 60)); // centred again on the 800 x 600 screen
    QCOMPARE(w.main().radarView->sensorPos, QPointF(33.5, 44.25));
    QCOMPARE(w.main().radarView->zoom, 2.5f);
    QVERIFY(!MainWindowTestAccess::ui(w.main())->dockWidgetRangeTime->isVisible());
    QVERIFY(!MainWindowTestAccess::ui(w.main())->actionRange_vs_Time->isChecked());
    // The dock left open keeps its action checked, so the unchecked one above is a restored state
    // and not a general default.
    QVERIFY(MainWindowTestAccess::ui(w.main())->actionRange_Profile->isChecked());
}

void TestMainWrapper::restoreDefaultWritesNothing()
{
    {
        // Closing a first window fills the store, so there is something for the restore action to
        // delete.
        WrapperHost w;
        w->close();
    }
    QCOMPARE(store().allKeys().size(), 7);
    WrapperHost w;
    DialogScript script;
    MainWindowTestAccess::ui(w.main())->actionRestore_default_view_settings->trigger();
    QCOMPARE(script.asked().size(), 1);
    QCOMPARE(script.asked()[0].icon, QMessageBox::Information);
    QCOMPARE(script.asked()[0].caption, QString("ORQ Quorvista"));
    QCOMPARE(script.asked()[0].text, QString("View settings restored. Please restart the software."));
    QVERIFY(store().allKeys().isEmpty());
    // Closing the window and pressing the close label both save in the other tests. After a
    // restore neither may, or the old view would be back at the next start.
    w->close();
    QTest::mousePress(w.ui()->labelClose, Qt::LeftButton);
    QVERIFY(store().allKeys().isEmpty());
}

void TestMainWrapper::quitActionWritesNothing()
{
    WrapperHost w;
    // The exit action asks to quit without saving, unlike the close label; the store was emptied
    // by init().
    MainWindowTestAccess::ui(w.main())->actionExit->trigger();
    QCOMPARE(w.quits.count(), 1);
    QVERIFY(store().allKeys().isEmpty());
}

// The user's zoom, position and docks outlive the start-up layout, a
// minimise and show, a resize and a closed dock.
void TestMainWrapper::restoredViewSurvives()
{
    {
        WrapperHost w;
        w->resize(700, 500);
        MainWindowTestAccess::ui(w.main())->dockWidgetVelocityTime->close();
        w.main().radarView->sensorPos = QPointF(12, 34);
        w.main().radarView->zoom = 1.75f;
        w->close();
    }
    WrapperHost w;
    auto check = [&](const char *when) {
        // Pending layout and resize events are delivered first, since they are what could
        // overwrite the restored view. A failed QVERIFY2 leaves only the lambda, so the following
        // steps still run, and the text tells which check failed.
        QCoreApplication::processEvents();
        QVERIFY2(w.main().radarView->sensorPos == QPointF(12, 34), when);
        QVERIFY2(w.main().radarView->zoom == 1.75f, when);
    };
    check("after start-up");
    QVERIFY(!MainWindowTestAccess::ui(w.main())->dockWidgetVelocityTime->isVisible());
    w->showMinimized();
    // Lets the minimise take effect before the window is shown again.
    QCoreApplication::processEvents();
    w->showNormal();
    check("after minimise and show");
    w->resize(760, 560);
    check("after a resize");
    MainWindowTestAccess::ui(w.main())->dockWidgetRangeProfile->close();
    check("after a closed dock");
    QVERIFY(!MainWindowTestAccess::ui(w.main())->dockWidgetVelocityTime->isVisible());
}

void TestMainWrapper::titleBarGolden()
{
    WrapperHost w;
    w->setGeometry(0, 0, 640, 480);
    // Layout work still pending after the resize must be done before the grab.
    QCoreApplication::processEvents();
    const QRect bar(0, 0, 640, 36);
    ORQ_COMPARE_GOLDEN(w->grab(bar).toImage(), QString(ORQ_MAINWINDOW_GOLDEN_DIR) + "/title_bar.png",
                       orqtest::GoldenTolerance());
    QEvent enter(QEvent::Enter);
    // Only the close label gets the enter signal, so the second image shows its hover colour
    // beside the unchanged rest of the bar.
    emit w.ui()->labelClose->signalMouseEnterEvent(&enter);
    ORQ_COMPARE_GOLDEN(w->grab(bar).toImage(), QString(ORQ_MAINWINDOW_GOLDEN_DIR) + "/title_bar_close_hover.png",
                       orqtest::GoldenTolerance());
}

// A file-size limit must not kill the program mid-recording: the write
// comes back short instead.
void TestMainWrapper::fileSizeLimitGivesShortWrite()
{
    const QString path = orqtest::goldenOutputDir() + "/limited.bin";
    const QByteArray name = QFile::encodeName(path);
    QFile::remove(path);
    // The size limit applies to the whole process and, with the hard limit lowered, an
    // unprivileged process cannot raise it again. A child keeps it away from the test run.
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // The default action of SIGXFSZ ends the process. This has to come before the first write
        // that reaches the limit.
        ignoreFileSizeLimitSignal();
        rlimit limit{4096, 4096};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(3);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0)
            _exit(4);
        static char block[8192];
        // 8192 bytes are asked for and 4096 fit, so the first write returns 4096. The second
        // starts at the limit and fails with EFBIG.
        const ssize_t first = ::write(fd, block, sizeof block);
        const ssize_t second = ::write(fd, block, sizeof block);
        ::close(fd);
        // _exit() skips the exit handlers and buffer flushes inherited from the parent. The code
        // tells which step failed: 3 for the limit, 4 for the open, 5 for the writes.
        _exit(first == 4096 && second < 0 && errno == EFBIG ? 0 : 5);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    // Death by signal is tested first to give it a clear message; the exit status means something
    // only after a normal exit.
    QVERIFY2(!WIFSIGNALED(status), "killed by a signal");
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(QFileInfo(path).size(), qint64(4096));
    QFile::remove(path);
}

ORQ_REGISTER_TEST(TestMainWrapper)
#include "test_mainwrapper.moc"
