/*
 * Drives the playback control bar through its child widgets and public slots, then checks the
 * signals it emits, the texts it shows and the recent-file list it keeps in QSettings. One helper
 * records emitted signals as ordered text lines, and another turns short step words into clicks or
 * slot calls, so whole scenarios can be written as table rows. Because the bar reads the stored
 * list while it is being built, a test must write the settings before it constructs a bar. The
 * store outlives each bar, so it is emptied before and after every test. Widgets are looked up by
 * object name, which makes those names part of what is tested.
 */
#include "dialogseam.h"
#include "playbackcontrol.h"
#include "playbackfixture.h"
#include "scopedtestenv.h"
#include "testregistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMetaMethod>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <optional>

namespace {

// The three names must match the ones the bar uses, since the tests seed the recent-file list
// through them and read it back the same way.
const QString kOrganisation = QStringLiteral("Korvanex GmbH");
const QString kApplication = QStringLiteral("Kelptromonic");
const QString kKey = QStringLiteral("playbackfiles");

// Matches both type and object name, at any depth below the bar. A miss ends the whole process
// through qFatal() instead of failing one test, so callers may use the result without a null
// check.
template <typename T>
T *child(playbackControl &bar, const char *name)
{
    T *widget = bar.findChild<T *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no %s in the control bar", name);
    return widget;
}

// Everything the bar asks for, one line per signal, in order.
class barLog : public QObject
{
public:
    // Each connection has this log as its context object, so it ends with the log and no lambda
    // runs on a destroyed one. Signals emitted before the log is built are not recorded.
    explicit barLog(playbackControl &bar)
    {
        connect(&bar, &playbackControl::signalChangeCycleTime, this, [this](int ms) { add("cycle", ms); });
        connect(&bar, &playbackControl::signalSetFrameNr, this, [this](int n) { add("frame", n); });
        connect(&bar, &playbackControl::signalPlaybackStart, this, [this] { add("start"); });
        connect(&bar, &playbackControl::signalPlaybackPause, this, [this] { add("pause"); });
        connect(&bar, &playbackControl::signalNextFrame, this, [this] { add("next"); });
        connect(&bar, &playbackControl::signalPreviousFrame, this, [this] { add("previous"); });
        connect(&bar, &playbackControl::signalRewind, this, [this] { add("rewind"); });
        connect(&bar, &playbackControl::signalSameFrame, this, [this] { add("same"); });
        // The flag is spelled out in the word because a bool passed to add() would pick the int
        // overload and be logged as "autorewind 1".
        connect(&bar, &playbackControl::signalSetAutoRewind, this,
                [this](bool on) { add(on ? "autorewind true" : "autorewind false"); });
        connect(&bar, &playbackControl::signalSetReadyForNextFrameFlag, this,
                [this](bool on) { add(on ? "ready true" : "ready false"); });
        connect(&bar, &playbackControl::signalPlaybackClose, this, [this] { add("close"); });
        connect(&bar, &playbackControl::signalChooseFile, this, [this] { add("choose"); });
        // Appended directly because add() takes a Latin-1 C string, while a path may hold any
        // character.
        connect(&bar, &playbackControl::signalLoadFile, this,
                [this](QString name) { lines << QStringLiteral("load ") + name; });
        connect(&bar, &playbackControl::signalResetPostprocessing, this, [this] { add("reset"); });
    }
    // Returns the lines and empties the log, so the next comparison sees only what was emitted
    // after this call.
    QStringList take()
    {
        const QStringList out = lines;
        lines.clear();
        return out;
    }
    // Readable without take(), which polling checks need: QTRY_COMPARE may evaluate its argument
    // many times, and emptying the log each time would lose lines.
    QStringList lines;

private:
    void add(const char *what) { lines << QString::fromLatin1(what); }
    void add(const char *what, int n) { lines << QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(n); }
};

// Opens the store by explicit names, so the result does not depend on the application names
// current at that moment. A missing key reads as an empty list.
QStringList storedFiles()
{
    return QSettings(kOrganisation, kApplication).value(kKey).toStringList();
}

// Reads the full paths, which are kept as item data. The visible texts are shortened:
// "drive.03.bin" shows as "drive", so two files can look alike in the combo and still differ here.
QStringList comboPaths(playbackControl &bar)
{
    auto *combo = child<QComboBox>(bar, "cbFile");
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemData(i).toString();
    return out;
}

// Reads what the user sees, in combo order, including the entry with an empty text.
QStringList comboTexts(playbackControl &bar)
{
    auto *combo = child<QComboBox>(bar, "cbFile");
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// Starts at methodOffset(), so methods inherited from the base classes are left out. The result
// follows the order of declaration. The access argument counts for slots only; for signals it is
// ignored.
QStringList methods(const QMetaObject &meta, QMetaMethod::MethodType type, QMetaMethod::Access access)
{
    QStringList out;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod m = meta.method(i);
        if (m.methodType() == type && (type == QMetaMethod::Signal || m.access() == access))
            out << QString::fromLatin1(m.methodSignature());
    }
    return out;
}

} // namespace

// Qt Test runs init() and cleanup() around each test function, and for a data-driven one around
// each row, so every row starts with an empty recent-file list.
class TestPlaybackControl : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void form();
    void interfaceOrder();
    void signalOrders_data();
    void signalOrders();
    void shortcutsStep();
    void timeTexts_data();
    void timeTexts();
    void frameBeyondSlider();
    void fileInfoSetsRanges();
    void noRecentFiles();
    void loadsKeepNewestFirst();
    void missingFilesHiddenButKept();
    void failedLoadWarns();

private:
    // The bar leaves out recent files that do not exist, so tests need real files. One byte is
    // enough, because the bar learns whether a file is valid through slotFileValid(). An empty
    // result means the write failed.
    QString touch(const QString &name)
    {
        const QString path = dir.filePath(name);
        return playfix::writeFile(path, "x") ? path : QString();
    }
    // Runs a step of the signal table on the bar.
    void act(playbackControl &bar, const QString &step);

    // Lives as long as the test object, so files written by one test are still there in later
    // ones. A path that must be missing therefore needs a name that no test creates.
    QTemporaryDir dir;
    std::optional<ScopedApplicationNames> names; // the bar sets its own for good
};

// Clearing here as well as in cleanup() keeps a list left behind by an aborted run out of the
// first test.
void TestPlaybackControl::init()
{
    names.emplace();
    QSettings(kOrganisation, kApplication).clear();
}

// The optional lets the names scope end here, after each test, and not only when the test object
// is destroyed.
void TestPlaybackControl::cleanup()
{
    QSettings(kOrganisation, kApplication).clear();
    names.reset();
}

// Checks a bar as it looks right after construction, with no recent files and no file information
// reported yet.
void TestPlaybackControl::form()
{
    playbackControl bar;
    QCOMPARE(bar.windowTitle(), QStringLiteral("Playback Control"));
    QCOMPARE(bar.size(), QSize(554, 187));
    QVERIFY(bar.isWindow());
    QVERIFY(!bar.parentWidget());
    // Its picture is not among the program's, so the bar has none of its own.
    QVERIFY(bar.windowIcon().pixmap(16).isNull());

    QCOMPARE(child<QPushButton>(bar, "bFile")->text(), QStringLiteral("Choose File..."));
    QCOMPARE(child<QPushButton>(bar, "bFile")->sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
    QCOMPARE(child<QPushButton>(bar, "pbGoToFrame")->text(), QStringLiteral("Go to Frame"));
    QCOMPARE(child<QPushButton>(bar, "pushButton")->text(), QStringLiteral("Close Playback"));
    QCOMPARE(child<QCheckBox>(bar, "cbAutoRewind")->text(), QStringLiteral("Auto Rewind"));
    // The "auto rewind" row of the signal table relies on this start state: its first click has to
    // give true and its second false.
    QVERIFY(!child<QCheckBox>(bar, "cbAutoRewind")->isChecked());
    for (const char *name : {"lActTime", "lEndTime", "lActFrame", "lMaxFrames"}) {
        QCOMPARE(child<QLabel>(bar, name)->font().pointSize(), 9);
    }
    QCOMPARE(child<QLabel>(bar, "lActTime")->text(), QStringLiteral("00:00:00"));
    QCOMPARE(child<QLabel>(bar, "lEndTime")->text(), QStringLiteral("00:00:00"));
    QCOMPARE(child<QLabel>(bar, "lActFrame")->text(), QStringLiteral("0"));
    QCOMPARE(child<QLabel>(bar, "lMaxFrames")->frameShape(), QFrame::Box);
    QCOMPARE(child<QLabel>(bar, "lMaxFrames")->alignment(), Qt::AlignCenter);

    auto *slider = child<QSlider>(bar, "sPosition");
    QCOMPARE(slider->orientation(), Qt::Horizontal);
    // Without tracking, the slider's value changes only when the handle is released, while
    // sliderMoved() is still emitted during the drag. That signal is the one the bar has a slot
    // for.
    QVERIFY(!slider->hasTracking());
    // This range holds until slotSetFileInfo() replaces the maximum with the number of frames.
    QCOMPARE(slider->minimum(), 0);
    QCOMPARE(slider->maximum(), 99);

    auto *cycle = child<QSpinBox>(bar, "cycleTime");
    // A spin box clamps values set from code to its range, so the 150 and 300 used in the signal
    // table have to lie between these limits.
    QCOMPARE(cycle->minimum(), 0);
    QCOMPARE(cycle->maximum(), 5000);
    QCOMPARE(cycle->value(), 120);
    QCOMPARE(cycle->suffix(), QStringLiteral(" ms"));
    auto *goTo = child<QSpinBox>(bar, "sbGoTo");
    QCOMPARE(goTo->prefix(), QStringLiteral("Go to Frame: "));
    // A wide limit for the time before a file is known; slotSetFileInfo() narrows it to the number
    // of frames.
    QCOMPARE(goTo->maximum(), 100000);
    QCOMPARE(goTo->value(), 0);

    auto *start = child<QToolButton>(bar, "bStart");
    QVERIFY(start->isCheckable());
    QVERIFY(start->text().isEmpty());
    QCOMPARE(start->iconSize(), QSize(19, 19));
    QCOMPARE(start->font().pointSize(), 16);
    QCOMPARE(start->styleSheet(), QStringLiteral("padding: 2px;"));
    QCOMPARE(start->toolTip(), QStringLiteral("Start playback"));
    // Start and stop pictures differ: the checked state shows the other one.
    const QImage off = start->icon().pixmap(19, QIcon::Normal, QIcon::Off).toImage();
    const QImage on = start->icon().pixmap(19, QIcon::Normal, QIcon::On).toImage();
    // Both pictures must exist before they are compared, since a missing one would also count as
    // different from the other.
    QVERIFY(!off.isNull());
    QVERIFY(!on.isNull());
    QVERIFY(off != on);

    // The three buttons share the same check lines, so the name is also used as the message that
    // tells which icon was missing.
    struct Transport {
        const char *name;
        const char *tip;
    };
    for (const Transport &t : {Transport{"bRewind", "Rewind file"}, Transport{"bStepBack", "Step one frame back"},
                               Transport{"bStepForward", "Step one frame forward"}}) {
        auto *button = child<QPushButton>(bar, t.name);
        QCOMPARE(button->toolTip(), QString::fromLatin1(t.tip));
        QCOMPARE(button->iconSize(), QSize(21, 21));
        QCOMPARE(button->font().pointSize(), 16);
        QVERIFY2(!button->icon().pixmap(21).isNull(), t.name);
    }
    // Only the key assignment is checked here; shortcutsStep() presses the keys and looks at the
    // signals that follow.
    QCOMPARE(child<QPushButton>(bar, "bStepBack")->shortcut(), QKeySequence(QStringLiteral("b")));
    QCOMPARE(child<QPushButton>(bar, "bStepForward")->shortcut(), QKeySequence(QStringLiteral("n")));
}

// Compares the lists including their order, so moving a declaration fails this test just as
// renaming one does. The signatures are in Qt's normalised form, where a const reference parameter
// is written like one passed by value.
void TestPlaybackControl::interfaceOrder()
{
    const QMetaObject &meta = playbackControl::staticMetaObject;
    QCOMPARE(methods(meta, QMetaMethod::Signal, QMetaMethod::Public),
             QStringList({"signalChangeCycleTime(int)", "signalSetFrameNr(int)", "signalPlaybackStart()",
                          "signalPlaybackPause()", "signalNextFrame()", "signalPreviousFrame()", "signalRewind()",
                          "signalSameFrame()", "signalSetAutoRewind(bool)", "signalSetReadyForNextFrameFlag(bool)",
                          "signalPlaybackClose()", "signalChooseFile()", "signalLoadFile(QString)",
                          "signalResetPostprocessing()"}));
    QCOMPARE(methods(meta, QMetaMethod::Slot, QMetaMethod::Public),
             QStringList({"slotSetFileInfo(int,int)", "slotSetCurrentFrame(int)", "slotFileValid(QString,bool)",
                          "slotSetCycleTime(int)"}));
    // These names follow the on_object_signal pattern that QMetaObject::connectSlotsByName()
    // matches against child widgets. Renaming a widget without its slot would break such a match.
    QCOMPARE(methods(meta, QMetaMethod::Slot, QMetaMethod::Private),
             QStringList({"on_bStart_clicked()", "on_sPosition_sliderMoved(int)", "on_bStepBack_clicked()",
                          "on_bStepForward_clicked()", "on_bRewind_clicked()", "on_cycleTime_editingFinished()",
                          "on_bFile_clicked()", "on_pushButton_clicked()", "on_cbFile_currentIndexChanged(int)",
                          "on_pbGoToFrame_clicked()", "on_cbAutoRewind_clicked(bool)"}));
}

// The first word chooses the action and the second is its number. With "goto 7", what is "goto"
// and n is 7. A step without a number, such as "play", gets n = 0, because value(1) yields an
// empty string there. "info" uses a fixed cycle time of 100 ms, and the "max" forms of "slider"
// stand for 10 and 11, so they fit only after "info 10". QFAIL leaves this function only, not the
// caller's loop.
void TestPlaybackControl::act(playbackControl &bar, const QString &step)
{
    const QStringList words = step.split(' ');
    const QString &what = words[0];
    const int n = words.value(1).toInt();
    if (what == "play")
        child<QToolButton>(bar, "bStart")->click();
    else if (what == "file")
        child<QPushButton>(bar, "bFile")->click();
    else if (what == "pick")
        child<QComboBox>(bar, "cbFile")->setCurrentIndex(n);
    else if (what == "info")
        bar.slotSetFileInfo(n, 100);
    else if (what == "slider")
        emit child<QSlider>(bar, "sPosition")->sliderMoved(words[1] == "max+1" ? 11 : words[1] == "max" ? 10 : n);
    else if (what == "goto") {
        // The value has to be in the spin box before the click, which is what sends the request. A
        // number above the current maximum would be clamped, so "goto" needs a large enough "info"
        // first.
        child<QSpinBox>(bar, "sbGoTo")->setValue(n);
        child<QPushButton>(bar, "pbGoToFrame")->click();
    } else if (what == "setcycle")
        bar.slotSetCycleTime(n);
    else if (what == "edit") {
        // setValue() does not emit editingFinished(); in use it comes from Enter or from losing
        // focus. It is emitted by hand here to stand for a finished edit, in contrast to
        // "setcycle", which goes through the public slot.
        auto *cycle = child<QSpinBox>(bar, "cycleTime");
        cycle->setValue(n);
        emit cycle->editingFinished();
    } else if (what == "rewind")
        child<QPushButton>(bar, "bRewind")->click();
    else if (what == "back")
        child<QPushButton>(bar, "bStepBack")->click();
    else if (what == "forward")
        child<QPushButton>(bar, "bStepForward")->click();
    else if (what == "auto")
        child<QCheckBox>(bar, "cbAutoRewind")->click();
    else if (what == "close")
        child<QPushButton>(bar, "pushButton")->click();
    else
        QFAIL(qPrintable("unknown step " + step));
}

// Each row gives preparing steps, checked steps, the exact signals expected from the latter and
// the frame label afterwards. RECENT stands for a path known only at run time; signalOrders()
// fills it in.
void TestPlaybackControl::signalOrders_data()
{
    QTest::addColumn<QStringList>("before"); // steps whose signals are not checked
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("frameLabel");

    // The start button toggles, so the same step first starts and then pauses. Each request is
    // preceded by "ready true".
    QTest::newRow("start, pause") << QStringList() << QStringList({"play", "play"})
                                  << QStringList({"ready true", "start", "ready true", "pause"}) << "0";
    QTest::newRow("choose file while idle") << QStringList() << QStringList({"file"}) << QStringList({"choose"})
                                            << "0";
    // Playback is paused before the file is asked for. The next row shows that a bar already
    // paused sends no second pause.
    QTest::newRow("choose file while playing") << QStringList({"play"}) << QStringList({"file"})
                                               << QStringList({"ready true", "pause", "choose"}) << "0";
    QTest::newRow("choose file after a pause") << QStringList({"play", "play"}) << QStringList({"file"})
                                               << QStringList({"choose"}) << "0";
    // Index 1 is the seeded recent file, as index 0 holds the empty entry. The rewind comes before
    // the load request.
    QTest::newRow("recent file while idle") << QStringList() << QStringList({"pick 1"})
                                            << QStringList({"ready true", "rewind", "load RECENT"}) << "0";
    // "ready true" appears twice because the pause and the rewind each bring their own.
    QTest::newRow("recent file while playing")
        << QStringList({"play"}) << QStringList({"pick 1"})
        << QStringList({"ready true", "pause", "ready true", "rewind", "load RECENT"}) << "0";
    // The recent file is picked first so that going to index 0 is a real change. setCurrentIndex()
    // with the current index emits nothing, and the row would then prove nothing.
    QTest::newRow("empty item") << QStringList({"pick 1"}) << QStringList({"pick 0"}) << QStringList() << "0";
    // The slider starts at 0 but frames count from 1, so position 0 asks for no frame.
    QTest::newRow("slider 0") << QStringList({"info 10"}) << QStringList({"slider 0"}) << QStringList() << "0";
    QTest::newRow("slider 1") << QStringList({"info 10"}) << QStringList({"slider 1"}) << QStringList({"frame 1"})
                              << "1";
    // The upper limit is inclusive: with 10 frames, 10 is requested, while 11 in the next row is
    // ignored and leaves the label alone.
    QTest::newRow("slider max") << QStringList({"info 10"}) << QStringList({"slider max"})
                                << QStringList({"frame 10"}) << "10";
    QTest::newRow("slider max + 1") << QStringList({"info 10"}) << QStringList({"slider max+1"}) << QStringList()
                                    << "0";
    // The label is brought to 4 first. That it still reads "4" shows that frame 0 was ignored and
    // not displayed.
    QTest::newRow("go to frame 0") << QStringList({"info 10", "goto 4"}) << QStringList({"goto 0"})
                                   << QStringList() << "4";
    QTest::newRow("go to frame 7") << QStringList({"info 10"}) << QStringList({"goto 7"})
                                   << QStringList({"frame 7"}) << "7";
    // A cycle time reported through the slot must not come back as a request; only the user's edit
    // in the next row sends one.
    QTest::newRow("cycle time from the engine") << QStringList() << QStringList({"setcycle 150"}) << QStringList()
                                                << "0";
    QTest::newRow("cycle time edited") << QStringList() << QStringList({"edit 300"}) << QStringList({"cycle 300"})
                                       << "0";
    // The label stays at "0" because stepping only asks for a frame. A slider move or a go-to, by
    // contrast, updates the label at once.
    QTest::newRow("steps and rewind")
        << QStringList() << QStringList({"back", "forward", "rewind"})
        << QStringList({"ready true", "previous", "ready true", "next", "ready true", "rewind"}) << "0";
    QTest::newRow("auto rewind") << QStringList() << QStringList({"auto", "auto"})
                                 << QStringList({"autorewind true", "autorewind false"}) << "0";
    QTest::newRow("close playback") << QStringList() << QStringList({"close"}) << QStringList({"close"}) << "0";
}

// The recent file is stored before the bar is built, since the bar fills its combo at that point.
// Signals from the preparing steps are dropped by take(), so only the checked steps are compared.
void TestPlaybackControl::signalOrders()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    QFETCH(QString, frameLabel);

    const QString recent = touch(QStringLiteral("recent.bin"));
    QSettings(kOrganisation, kApplication).setValue(kKey, QStringList({recent}));
    playbackControl bar;
    bar.show();
    barLog log(bar);
    for (const QString &step : before)
        act(bar, step);
    log.take();
    for (const QString &step : steps)
        act(bar, step);
    // Turns "load RECENT" into "load " plus the real path. Rows without the placeholder are left
    // as they are.
    expected.replaceInStrings(QStringLiteral("RECENT"), recent);
    QCOMPARE(log.take(), expected);
    QCOMPARE(child<QLabel>(bar, "lActFrame")->text(), frameLabel);
}

// Shortcuts reach a button only in the active window, so the bar is shown and activated, and the
// test waits for that before it presses a key.
void TestPlaybackControl::shortcutsStep()
{
    playbackControl bar;
    bar.show();
    QApplication::setActiveWindow(&bar);
    QVERIFY(QTest::qWaitForWindowActive(&bar));
    barLog log(bar);
    // A shortcut presses its button visibly: the click follows on a timer.
    QTest::keyClick(&bar, Qt::Key_N);
    // Polls while events are processed, because the signals arrive after keyClick() has returned.
    // The log is not emptied, so the second comparison lists the signals of both keys.
    QTRY_COMPARE(log.lines, QStringList({"ready true", "next"}));
    QTest::keyClick(&bar, Qt::Key_B);
    QTRY_COMPARE(log.lines, QStringList({"ready true", "next", "ready true", "previous"}));
}

// The end time is frames times cycle time and the elapsed time is current frame times cycle time,
// both cut to whole seconds and wrapped at 24 hours.
void TestPlaybackControl::timeTexts_data()
{
    QTest::addColumn<int>("frames"); // -1: no file info
    QTest::addColumn<int>("cycle");
    QTest::addColumn<int>("engineCycle"); // -1: none reported
    QTest::addColumn<int>("current");     // -1: none shown
    QTest::addColumn<QString>("endTime");
    QTest::addColumn<QString>("actTime");

    // 90000 frames of 1000 ms are 90000 s, which is 25 hours, shown as one hour.
    QTest::newRow("25 hours count modulo 24") << 90000 << 1000 << -1 << -1 << "01:00:00" << "00:00:00";
    QTest::newRow("under a second") << 9 << 100 << -1 << -1 << "00:00:00" << "00:00:00";
    // Frame 50 fits the slider's initial range, so it is accepted, but without a cycle time from a
    // file the elapsed time stays at zero.
    QTest::newRow("frame 50 before any file info") << -1 << 0 << -1 << 50 << "00:00:00" << "00:00:00";
    // 3000000 x 1000 ms is 3000000000 ms, more than a signed 32-bit number can hold. In seconds
    // that is 34 whole days plus 62400 s, which reads 17:20:00.
    QTest::newRow("total beyond 32 bits") << 3000000 << 1000 << -1 << -1 << "17:20:00" << "00:00:00";
    QTest::newRow("elapsed") << 1000 << 1000 << -1 << 999 << "00:16:40" << "00:16:39";
    // 61 frames at the file's 1000 ms give 61 s. At the 150 ms reported by the engine they would
    // give only 9 s, so the elapsed time must not follow that value.
    QTest::newRow("elapsed at the recording's cycle") << 100 << 1000 << 150 << 61 << "00:01:40" << "00:01:01";
    // 100 x 999 ms is 99.9 s and 2 x 999 ms is 1.998 s; both lose their fraction instead of being
    // rounded up.
    QTest::newRow("elapsed truncates") << 100 << 999 << -1 << 2 << "00:01:39" << "00:00:01";
}

// A value of -1 skips the matching call, which lets a row leave the bar without file information,
// engine cycle or current frame.
void TestPlaybackControl::timeTexts()
{
    QFETCH(int, frames);
    QFETCH(int, cycle);
    QFETCH(int, engineCycle);
    QFETCH(int, current);
    QFETCH(QString, endTime);
    QFETCH(QString, actTime);

    playbackControl bar;
    barLog log(bar);
    if (frames >= 0)
        bar.slotSetFileInfo(frames, cycle);
    // Sent after the file information, so a bar that took this value over for its time texts would
    // be noticed.
    if (engineCycle >= 0)
        bar.slotSetCycleTime(engineCycle);
    if (current >= 0)
        bar.slotSetCurrentFrame(current);
    QCOMPARE(child<QLabel>(bar, "lEndTime")->text(), endTime);
    QCOMPARE(child<QLabel>(bar, "lActTime")->text(), actTime);
    QVERIFY(log.lines.isEmpty());
}

// The slider ends at 10 after the file information, so frame 11 is refused as a whole: label, time
// and slider all stay at frame 4, which is 4 x 1000 ms.
void TestPlaybackControl::frameBeyondSlider()
{
    playbackControl bar;
    bar.slotSetFileInfo(10, 1000);
    bar.slotSetCurrentFrame(4);
    // Created just before the refused call, so debug output from the two earlier calls is not
    // counted.
    playfix::debugLines debug;
    bar.slotSetCurrentFrame(11);
    QCOMPARE(debug.lines(), QStringList({"that shouldnt happen"}));
    QCOMPARE(child<QLabel>(bar, "lActFrame")->text(), QStringLiteral("4"));
    QCOMPARE(child<QLabel>(bar, "lActTime")->text(), QStringLiteral("00:00:04"));
    QCOMPARE(child<QSlider>(bar, "sPosition")->value(), 4);
}

// Frame 120 lies beyond the slider's initial maximum of 99, so it can be shown only because the
// file information came first and raised the limit to 250.
void TestPlaybackControl::fileInfoSetsRanges()
{
    playbackControl bar;
    barLog log(bar);
    bar.slotSetFileInfo(250, 50);
    bar.slotSetCurrentFrame(120);
    QCOMPARE(child<QSlider>(bar, "sPosition")->maximum(), 250);
    QCOMPARE(child<QSlider>(bar, "sPosition")->value(), 120);
    QCOMPARE(child<QSpinBox>(bar, "sbGoTo")->maximum(), 250);
    QCOMPARE(child<QLabel>(bar, "lMaxFrames")->text(), QStringLiteral("250"));
    QCOMPARE(child<QLabel>(bar, "lActFrame")->text(), QStringLiteral("120"));
    // Frames shown by the engine ask nothing back.
    QVERIFY(log.lines.isEmpty());
}

// Other names are set first; otherwise the checks further down could pass without the bar having
// set its own.
void TestPlaybackControl::noRecentFiles()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Someone"));
    QCoreApplication::setApplicationName(QStringLiteral("Something"));
    playbackControl bar;
    barLog log(bar);
    // Even without recent files the combo has one entry, the empty one, and it is selected.
    QCOMPARE(comboTexts(bar), QStringList({""}));
    QCOMPARE(child<QComboBox>(bar, "cbFile")->currentIndex(), 0);
    // The bar's names hold for the rest of the process.
    QCOMPARE(QCoreApplication::organizationName(), kOrganisation);
    QCOMPARE(QCoreApplication::applicationName(), kApplication);
    QCOMPARE(QCoreApplication::organizationDomain(), QStringLiteral("korvanex.example"));
    // Building a bar only reads the list; it does not create the key.
    QVERIFY(!QSettings(kOrganisation, kApplication).contains(kKey));
    act(bar, "pick 0");
    QVERIFY(log.lines.isEmpty());
}

// Loads a, b and a again. The stored list moves a repeated file to the front, while the combo of
// an open bar gets a new entry for every load.
void TestPlaybackControl::loadsKeepNewestFirst()
{
    // The two dots matter: the combo text ends at the first one, leaving "drive" and not
    // "drive.03".
    const QString a = touch(QStringLiteral("drive.03.bin"));
    const QString b = touch(QStringLiteral("parking.bin"));
    playbackControl bar;
    barLog log(bar);
    bar.slotFileValid(a, true);
    // Changed between two loads to show that the bar puts its own application name back when it
    // stores a file.
    QCoreApplication::setApplicationName(QStringLiteral("Something"));
    bar.slotFileValid(b, true);
    bar.slotFileValid(a, true);
    QCOMPARE(QCoreApplication::applicationName(), kApplication);
    // The stored list goes from (a) to (b, a) to (a, b), so the second load of a adds no
    // duplicate.
    QCOMPARE(storedFiles(), QStringList({a, b}));
    // Each load is inserted at the front and older entries stay, so a appears twice and the empty
    // entry ends up last.
    QCOMPARE(comboPaths(bar), QStringList({a, b, a, ""}));
    QCOMPARE(comboTexts(bar), QStringList({"drive", "parking", "drive", ""}));
    QCOMPARE(child<QComboBox>(bar, "cbFile")->currentIndex(), 0);
    // Showing a loaded file in the combo asks for no new load.
    QCOMPARE(log.take(), QStringList({"reset", "reset", "reset"}));

    // A new bar offers each file once, newest first.
    playbackControl next;
    QCOMPARE(comboPaths(next), QStringList({"", a, b}));
}

// The combo filters out files that do not exist, but the stored list keeps them, so a file that is
// only temporarily out of reach is not forgotten.
void TestPlaybackControl::missingFilesHiddenButKept()
{
    const QString kept = touch(QStringLiteral("kept.bin"));
    // Only the path is built; the file is never written.
    const QString gone = dir.filePath(QStringLiteral("gone.bin"));
    const QString other = touch(QStringLiteral("other.bin"));
    QSettings(kOrganisation, kApplication).setValue(kKey, QStringList({kept, gone, other}));
    playbackControl bar;
    QCOMPARE(comboPaths(bar), QStringList({"", kept, other}));
    QCOMPARE(storedFiles(), QStringList({kept, gone, other}));
    // Loading another file leaves the missing one where it was.
    bar.slotFileValid(other, true);
    // "other" moves from third place to the front, and the remaining two keep their order.
    QCOMPARE(storedFiles(), QStringList({other, kept, gone}));
}

// A failed load shows one warning and changes nothing else: no signal, no new combo entry and no
// stored path, even though the refused file exists on disk.
void TestPlaybackControl::failedLoadWarns()
{
    const QString kept = touch(QStringLiteral("kept.bin"));
    QSettings(kOrganisation, kApplication).setValue(kKey, QStringList({kept}));
    playbackControl bar;
    barLog log(bar);
    // Has to exist before the slot is called, because the slot opens the message box that asked()
    // reports afterwards.
    DialogScript script;
    bar.slotFileValid(touch(QStringLiteral("broken.bin")), false);
    const QList<DialogSeam::Request> asked = script.asked();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].kind, DialogSeam::Kind::Message);
    QCOMPARE(asked[0].icon, QMessageBox::Warning);
    QCOMPARE(asked[0].caption, QStringLiteral("Playback"));
    QCOMPARE(asked[0].text, QStringLiteral("File is not a valid playback file."));
    QCOMPARE(asked[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(comboPaths(bar), QStringList({"", kept}));
    QCOMPARE(storedFiles(), QStringList({kept}));
    QVERIFY(log.lines.isEmpty());
}

// The .moc file is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
ORQ_REGISTER_TEST(TestPlaybackControl)
#include "test_playbackcontrol.moc"
