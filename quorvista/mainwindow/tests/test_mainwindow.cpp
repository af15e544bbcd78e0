// The main window as it is built: the form's easily missed details, the
// initial state, the status text and its timer, the display connections,
// the registered record types and the quit seam.
#include "labelclass.h"
#include "mainwindowhost.h"
#include "mainwindowtypes.h"
#include "qcustomplot.h"
#include "qvideodecoder.h"
#include "swplot.h"
#include "targetlistwindow.h"
#include "testregistry.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QThread>
#include <QTimerEvent>
#include <QToolBar>
#include <QtTest>

namespace {

// Holds the main window, as it stands before a sensor is connected, to fixed expectations: names,
// texts, ranges, order and visibility, and the signals and slots other code reaches by name or
// index. Tests that need a window create a fresh one and read the form through ui() and private
// state through MainWindowTestAccess, so none depends on what another did. Private slots are
// called by name, the status timer is fired by hand instead of waited for, and quitting is counted
// by the host, so the run goes on. A change to the form or to the order of the class's signals and
// slots therefore has to be made here too.
QStringList actionNames(const QList<QAction *> &actions)
{
    QStringList names;
    // A separator is written as "|", so its place among the actions is compared as well.
    for (QAction *a : actions)
        names << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
    return names;
}

// A timer's time-out, at once: what QTimer does when its interval is up.
void fire(QTimer &timer)
{
    // The event carries the timer's current id because QTimer ignores a time-out meant for another
    // id. sendEvent() delivers at once, so the connected slots have run when fire() returns.
    QTimerEvent event(timer.timerId());
    QCoreApplication::sendEvent(&timer, &event);
}

} // namespace

// Keeps no members and has no init or cleanup slot: what a test changes belongs to its own window
// and goes with it.
class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void formDetails();
    void formValues();
    void recordIconFollowsCheckState();
    void initialState();
    void statusTextClearsAfterFiveSeconds();
    void metaObjectMethods();
    void displayConnections_data();
    void displayConnections();
    void quitAndCloseReachTheQuitSeam();
};

// Reads the form without showing the window, so nothing here may depend on a computed layout.
void TestMainWindow::formDetails()
{
    MainWindowHost w;
    Ui::MainWindow *ui = w.ui();
    QCOMPARE(w->objectName(), QStringLiteral("MainWindow"));
    // Menus on the bar, and what each holds.
    QCOMPARE(ui->menuBar->actions(),
             QList<QAction *>({ui->menuFile->menuAction(), ui->menuView->menuAction(),
                               ui->menuOptions->menuAction(), ui->menuHelp->menuAction()}));
    QStringList titles;
    for (QAction *a : ui->menuBar->actions())
        titles << a->text();
    QCOMPARE(titles, QStringList({"File", "View", "Options", "Help"}));
    // Object names are compared, not texts, because slots such as on_actionExit_triggered() are
    // tied to them: renaming an action would cut it off from its slot without a compiler error.
    QCOMPARE(actionNames(ui->menuFile->actions()),
             QStringList({"actionSave_Configuration_to_File", "actionLoad_Configuration_from_File", "actionExit"}));
    // These two stay in the menu's list, as just checked, but must not be seen by the user.
    QVERIFY(!ui->actionSave_Configuration_to_File->isVisible());
    QVERIFY(!ui->actionLoad_Configuration_from_File->isVisible());
    QCOMPARE(ui->actionExit->text(), QStringLiteral("Quit"));
    QCOMPARE(ui->actionExit->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    QCOMPARE(actionNames(ui->menuView->actions()),
             QStringList({"actionConnection", "actionParameter", "actionRange_Profile", "actionRange_vs_Time",
                          "actionToolbar", "actionVelocity_vs_Time", "|", "actionRestore_default_view_settings"}));
    QCOMPARE(actionNames(ui->menuOptions->actions()), QStringList({"actionTargetList_Window"}));
    QCOMPARE(actionNames(ui->menuHelp->actions()), QStringList({"actionAbout"}));
    // No menu and no tool bar holds this action, although it exists and is enabled.
    QVERIFY(ui->actionUpdate_Firmware->associatedWidgets().isEmpty());
    QVERIFY(ui->actionUpdate_Firmware->isEnabled());

    // The tool bar: record and playback, text beside the icons, fixed.
    QCOMPARE(ui->toolBar->actions().value(0), ui->actionRecord);
    QCOMPARE(ui->toolBar->actions().value(1), ui->actionPlayback);
    QVERIFY(!ui->toolBar->isMovable());
    QCOMPARE(ui->toolBar->contextMenuPolicy(), Qt::PreventContextMenu);
    QCOMPARE(ui->toolBar->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    QCOMPARE(w->toolBarArea(ui->toolBar), Qt::TopToolBarArea);
    QCOMPARE(ui->actionRecord->toolTip(), QStringLiteral("Record Data to file"));
    QCOMPARE(ui->actionPlayback->toolTip(), QStringLiteral("Playback recorded file"));

    // Docks where they start, found by the names the stored state uses.
    const QList<QPair<QString, Qt::DockWidgetArea>> docks{
        {"dockWidgetRangeTime", Qt::RightDockWidgetArea}, {"dockWidgetVelocityTime", Qt::RightDockWidgetArea},
        {"dockWidgetConnection", Qt::LeftDockWidgetArea}, {"dockWidgetRangeProfile", Qt::BottomDockWidgetArea},
        {"dockWidgetParameter", Qt::LeftDockWidgetArea}};
    for (const auto &dock : docks) {
        // Looked up by string and not through ui, because the object name itself is under test. A
        // renamed dock gives null, and the next line reports which one.
        auto *widget = w->findChild<QDockWidget *>(dock.first);
        QVERIFY2(widget, qPrintable(dock.first));
        QCOMPARE(w->dockWidgetArea(widget), dock.second);
    }
    QCOMPARE(ui->dockWidgetRangeTime->windowTitle(), QStringLiteral("Range vs. Time"));
    QCOMPARE(ui->dockWidgetConnection->minimumSize(), QSize(334, 244));
    QCOMPARE(ui->dockWidgetRangeProfile->minimumSize(), QSize(123, 200));

    // The plots are QCustomPlot widgets.
    for (QWidget *plot : {ui->widgetHistogramRange, ui->widgetHistogramVelocity, ui->widgetRangeProfile})
        QVERIFY(qobject_cast<QCustomPlot *>(plot));

    // Spellings that other code and the stored state rely on.
    QCOMPARE(ui->pushButtonSearchAndConnect->text(), QStringLiteral("Search && Connect"));
    QCOMPARE(ui->pushButtonWifiConnect->text(), QStringLiteral("Wifi (Raspberry Pi) Connect"));
    QVERIFY(w->findChild<QLabel *>("labelFilteType"));
    QCOMPARE(ui->labelFilteType->text(), QStringLiteral("Filter Type"));
    QVERIFY(ui->labelSearchStatus->font().bold());
}

void TestMainWindow::formValues()
{
    MainWindowHost w;
    Ui::MainWindow *ui = w.ui();
    // The order counts, not just the set: the list index is the filter type sent to the sensor, so
    // "Range Min" at index 3 goes out as 3. A new entry in the middle would change the meaning of
    // those behind it.
    QStringList filterTypes;
    for (int i = 0; i < ui->comboBoxSingleTargetFilter->count(); ++i)
        filterTypes << ui->comboBoxSingleTargetFilter->itemText(i);
    QCOMPARE(filterTypes,
             QStringList({"Highest Target Power", "Range Mean", "Range Median", "Range Min", "Range Max"}));
    // The same two rates that the search tries. Other code picks them by their text, so they must
    // be plain digits.
    QCOMPARE(ui->comboBoxBaudrate->count(), 2);
    QCOMPARE(ui->comboBoxBaudrate->itemText(0), QStringLiteral("115200"));
    QCOMPARE(ui->comboBoxBaudrate->itemText(1), QStringLiteral("1250000"));

    // One row of expectations per spin box. The rows below fill the fields by position, so the
    // order here and there must match.
    struct Spin {
        QDoubleSpinBox *box;
        double min, max, step;
        int decimals;
        double value;
        const char *suffix;
    };
    // Three decimals on a box in metres resolve one millimetre, the unit the sensor's filter uses:
    // 7.25 m becomes 7250. The velocity limits of -15280 and 15280 fit its signed 16-bit fields.
    // The lower velocity box starts at 0, not at its minimum, so the initial pair spans 0 to 15280
    // mm/s.
    for (const Spin &s : {Spin{ui->doubleSpinBoxRangeFilterMin, 0, 10, 0.1, 3, 0, " m"},
                          Spin{ui->doubleSpinBoxRangeFilterMax, 0, 10, 0.1, 3, 10, " m"},
                          Spin{ui->doubleSpinBoxVelocityMin, -15280, 15280, 1, 0, 0, " mm/s"},
                          Spin{ui->doubleSpinBoxVelocityMax, -15280, 15280, 1, 0, 15280, " mm/s"}}) {
        QCOMPARE(s.box->minimum(), s.min);
        QCOMPARE(s.box->maximum(), s.max);
        QCOMPARE(s.box->singleStep(), s.step);
        QCOMPARE(s.box->decimals(), s.decimals);
        QCOMPARE(s.box->value(), s.value);
        QCOMPARE(s.box->suffix(), QString::fromLatin1(s.suffix));
    }
    // The length of the two time plots' windows, in whole seconds; both must start at 30.
    for (QSpinBox *box : {ui->spinBoxTimeSlotRangeVsTime, ui->spinBoxTimeSlotVelocityVsTime}) {
        QCOMPARE(box->minimum(), 0);
        QCOMPARE(box->maximum(), 10000);
        QCOMPARE(box->value(), 30);
        QCOMPARE(box->suffix(), QStringLiteral(" s"));
    }
    QCOMPARE(ui->tabWidgetParameter->count(), 2);
    QCOMPARE(ui->tabWidgetParameter->tabText(0), QStringLiteral("Filter"));
    QCOMPARE(ui->tabWidgetParameter->tabText(1), QStringLiteral("Baudrate"));
    QVERIFY(!ui->checkBoxSingleTargetFilter->isChecked());
    QVERIFY(!ui->checkBoxMinMaxFilter->isChecked());
}

// Compares the icon's pixmaps with the image files pixel by pixel. All images are brought to
// ARGB32 first, since a pixmap may hold the same picture in another format.
void TestMainWindow::recordIconFollowsCheckState()
{
    MainWindowHost w;
    const QIcon icon = w.ui()->actionRecord->icon();
    const QImage off = QImage(":/icons/player_record.png").convertToFormat(QImage::Format_ARGB32);
    const QImage on = QImage(":/icons/player_record_active.png").convertToFormat(QImage::Format_ARGB32);
    // Guards the two comparisons below: with equal images they could not tell the states apart. It
    // also fails if neither resource loads, since two null images compare equal.
    QVERIFY(off != on);
    // 110 is the size asked for in both states. QIcon scales a larger picture down to the
    // requested size, and the pixels would then no longer match the file.
    QCOMPARE(icon.pixmap(110, QIcon::Normal, QIcon::Off).toImage().convertToFormat(QImage::Format_ARGB32), off);
    QCOMPARE(icon.pixmap(110, QIcon::Normal, QIcon::On).toImage().convertToFormat(QImage::Format_ARGB32), on);
}

// Covers the window before any connection. The texts are checked first; the geometry checks come
// after show().
void TestMainWindow::initialState()
{
    MainWindowHost w;
    Ui::MainWindow *ui = w.ui();
    QCOMPARE(w->windowTitle(), QStringLiteral("ORQ Quorvista v.1.009"));

    // Status bar: four equal quarters, only the first one written.
    QList<QLabel *> labels{MainWindowTestAccess::labelConnection(*w), MainWindowTestAccess::labelLeft(*w),
                           MainWindowTestAccess::labelMiddle(*w), MainWindowTestAccess::labelRight(*w)};
    QCOMPARE(labels.at(0)->text(), QStringLiteral("Disconnected"));
    for (int i = 1; i < 4; ++i)
        QVERIFY(labels.at(i)->text().isEmpty());
    for (QLabel *label : labels)
        QCOMPARE(label->frameStyle(), 6);
    // Positions and widths are only settled once the window is shown and laid out, so this has to
    // come before the geometry checks.
    QVERIFY(w.show());
    for (int i = 1; i < 4; ++i) {
        QVERIFY(labels.at(i)->x() > labels.at(i - 1)->x());
        // A width that does not divide by four leaves pixels over, for example 802 as 201, 201,
        // 200 and 200, so the quarters may differ slightly.
        QVERIFY(qAbs(labels.at(i)->width() - labels.at(0)->width()) <= 2);
    }

    // The same placeholders that a disconnect puts back, so changing them here means changing
    // test_discovery.cpp too.
    QCOMPARE(ui->labelSensorFWVersionInformation->text(), QStringLiteral("0.0.0"));
    QCOMPARE(ui->labelSensorSerialNumberInformation->text(), QStringLiteral("0.0.0"));
    QCOMPARE(ui->labelSensorBootloaderVersionInformation->text(), QStringLiteral("0.0.0"));
    QCOMPARE(ui->labelSensorVersionInformation->text(), QStringLiteral("0000"));

    QVERIFY(ui->actionRecord->isVisible());
    // Recording needs a connection, so its action starts disabled but visible, while playback
    // works from a file and is available at once.
    QVERIFY(!ui->actionRecord->isEnabled());
    QVERIFY(!ui->actionRecord->isChecked());
    QVERIFY(ui->actionPlayback->isVisible());
    QVERIFY(ui->actionPlayback->isEnabled());
    QVERIFY(!ui->pushButtonSendParameter->isEnabled());
    QVERIFY(!ui->tabWidgetParameter->isEnabled());
    QCOMPARE(ui->tabWidgetParameter->currentIndex(), 0);
    QVERIFY(ui->labelSearchStatus->isHidden());
    // Each of these actions stands for a dock or the tool bar, and all of those are open at the
    // start, so all must be ticked.
    for (QAction *a : {ui->actionConnection, ui->actionParameter, ui->actionRange_Profile, ui->actionRange_vs_Time,
                       ui->actionVelocity_vs_Time, ui->actionToolbar})
        QVERIFY2(a->isChecked(), qPrintable(a->objectName()));

    // Tool bar: the two actions, then the stretching spacer and the logo.
    const QList<QAction *> tools = ui->toolBar->actions();
    // Has to come before the at() calls below, which must not be given an index outside the list.
    QCOMPARE(tools.size(), 4);
    QWidget *spacer = ui->toolBar->widgetForAction(tools.at(2));
    QVERIFY(spacer);
    // The expanding policy makes the spacer take the free width, which is what pushes the logo to
    // the right edge.
    QCOMPARE(spacer->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    auto *logo = qobject_cast<QLabel *>(ui->toolBar->widgetForAction(tools.at(3)));
    QVERIFY(logo);
    QCOMPARE(logo->pixmap(Qt::ReturnByValue).size(), QSize(146, 35));
    // The logo's geometry is relative to the tool bar, so its right edge must lie within about 20
    // pixels of the bar's own.
    QVERIFY(logo->geometry().right() > ui->toolBar->width() - 20);

    // The radar view's layout lives in the central area; the view itself,
    // the video player and the target list window stay hidden.
    QVERIFY(ui->plotWidget2->findChild<labelclass *>(QStringLiteral("label")));
    QVERIFY(ui->plotWidget2->layout());
    QVERIFY(!w->radarView->layout());
    QVERIFY(!w->radarView->isVisible());
    QVERIFY(!MainWindowTestAccess::videoDecoder(*w)->isVisible());
    QVERIFY(!MainWindowTestAccess::targetListWindow(*w)->isVisible());
    QCOMPARE(w->radarView->distanceYMin, 0.0);
    QCOMPARE(w->radarView->distanceYMax, 500.0);
    QCOMPARE(w->radarView->distanceXMin, -120.0);
    QCOMPARE(w->radarView->distanceXMax, 120.0);

    QVERIFY(!w->restoreDefaultView);
    // Values used until a sensor reports its own: a connection replaces the product code and the
    // range offset, as test_discovery.cpp checks with 7326 and 0.25.
    QCOMPARE(MainWindowTestAccess::productCode(*w), 7318u);
    QCOMPARE(MainWindowTestAccess::rangeBinWidth(*w), 0.04998752f);
    QCOMPARE(MainWindowTestAccess::rangeOffset(*w), 0.0f);
    // Both timers must be idle until there is a text to clear or a recording to measure.
    QVERIFY(!MainWindowTestAccess::statusTimer(*w).isActive());
    QVERIFY(!MainWindowTestAccess::fileSizeTimer(*w).isActive());
}

// Follows one status text from the slot to the time-out. The interval is checked as a number and
// the time-out fired by hand, so the test does not take five seconds.
void TestMainWindow::statusTextClearsAfterFiveSeconds()
{
    MainWindowHost w;
    QTimer &timer = MainWindowTestAccess::statusTimer(*w);
    QLabel *middle = MainWindowTestAccess::labelMiddle(*w);
    QCOMPARE(timer.interval(), 5000);

    // The slot is private, so it is called through the meta-object, by name and argument type. In
    // the same thread the call is direct, so the label can be read on the next line. A false
    // result means that no such slot exists.
    QVERIFY(QMetaObject::invokeMethod(&*w, "slotWriteStatusbar", Q_ARG(QString, "first")));
    QCOMPARE(middle->text(), QStringLiteral("first"));
    QVERIFY(timer.isActive());
    // A second text replaces the first and starts the 5 s again.
    QVERIFY(QMetaObject::invokeMethod(&*w, "slotWriteStatusbar", Q_ARG(QString, "second")));
    QCOMPARE(middle->text(), QStringLiteral("second"));
    QVERIFY(timer.isActive());

    // Elapsed-time reports change nothing.
    QVERIFY(QMetaObject::invokeMethod(&*w, "slotWriteElapsedTime", Q_ARG(uint32_t, 1234u)));
    QCOMPARE(middle->text(), QStringLiteral("second"));
    QCOMPARE(MainWindowTestAccess::labelConnection(*w)->text(), QStringLiteral("Disconnected"));
    QVERIFY(MainWindowTestAccess::labelLeft(*w)->text().isEmpty());

    // The time-out must both clear the text and leave the timer stopped, so that it does not go on
    // firing with nothing to clear.
    fire(timer);
    QVERIFY(middle->text().isEmpty());
    QVERIFY(!timer.isActive());
    QVERIFY(MainWindowTestAccess::labelRight(*w)->text().isEmpty());
}

// Walks the meta-object's own methods and compares kind, access and signature by position. A
// signal inserted at the front would move all the slots behind it by one.
void TestMainWindow::metaObjectMethods()
{
    // 28 signals, then 31 private and 6 public slots, in this order: indices
    // are what the stored connections and the by-name slots rely on.
    const QStringList expected{
        "signalHoldPlot(bool)", "signalChangePlotMode(uint8_t,QString,uint8_t)",
        "signalHideStaticDetections(bool)", "signalHideMovingDetections(bool)", "signalHideTargets(bool)",
        "signalChangePointSize(double)", "signalDistanceYMin(double)", "signalDistanceYMax(double)",
        "signalDistanceXMin(double)", "signalDistanceXMax(double)", "signalDefineStaticMin(double)",
        "signalDefineStaticMax(double)", "signalChangeCircle(int,int)", "signalShowTargets(bool)",
        "signalBeamLength(double)", "signalInitSerial(QString,ORQ7318_Baudrate_kt)", "signalInitTcp(QString)",
        "signalCloseSerial()", "signalCloseTcp()", "signalInitSocket(uint32_t)", "signalCloseSocket()",
        "signalInitNewDevice(QString,int)", "signalHideSensorBeam(bool)", "signalHideStaticTargets(bool)",
        "signalHoldTracks(bool)", "signalSetReadyForNextFrameFlag(bool)", "signalShowGrid(bool)",
        "signalSendSettingsToSensor(ORQ7318_ModulationScheme_kt,ORQ7318_PointCloudFilterParm_kt,"
        "ORQ7318_Baudrate_kt)",
        "on_actionAbout_triggered()", "on_actionExit_triggered()", "slotWriteStatusbar(QString)",
        "slotClearStatusLabel()", "slotWriteElapsedTime(uint32_t)", "on_actionRecord_triggered(bool)",
        "on_actionPlayback_triggered(bool)", "slotPlaybackClose()", "slotSetFileSize()",
        "on_actionSave_Configuration_to_File_triggered()", "on_actionLoad_Configuration_from_File_triggered()",
        "on_pushButtonSearchAndConnect_clicked()",
        "on_dockWidgetRangeProfile_dockLocationChanged(Qt::DockWidgetArea)", "on_actionConnection_triggered()",
        "on_actionParameter_triggered()", "on_actionRange_Profile_triggered()",
        "on_actionRange_vs_Time_triggered()", "on_actionVelocity_vs_Time_triggered()",
        "on_actionToolbar_triggered()", "on_actionRestore_default_view_settings_triggered()",
        "mousePress_widgetRangeProfile()", "mouseWheel_widgetRangeProfile()",
        "on_dockWidgetParameter_visibilityChanged(bool)", "on_dockWidgetConnection_visibilityChanged(bool)",
        "on_dockWidgetRangeProfile_visibilityChanged(bool)", "on_dockWidgetRangeTime_visibilityChanged(bool)",
        "on_dockWidgetVelocityTime_visibilityChanged(bool)", "slotToolBarvisibilityChanged(bool)",
        "on_pushButtonSendParameter_clicked()", "on_pushButtonWifiConnect_clicked()",
        "on_actionTargetList_Window_triggered()",
        "slotPlotPointCloud(ORQ7318_PointCloud_kt,ORQ7318_RangeProfile_kt)",
        "slotReportConnection(ORQ7318_Identification_kt,ORQ7318_Result_kt,QString,ORQ7318_ModulationScheme_kt,"
        "float32_kt,ORQ7318_PointCloudFilterParm_kt,interface_t,ORQ7318_Baudrate_kt)",
        "slotFirmwareUpdate()", "slotSetRecordingHeaderInGUI(recHeader_t)", "slotRangeStatusbar(float32_kt)",
        "slotReportSendSettings(ORQ7318_Result_kt)"};
    // The static meta-object is enough, so no window is built here.
    const QMetaObject &meta = MainWindow::staticMetaObject;
    QCOMPARE(meta.superClass(), &QMainWindow::staticMetaObject);
    // The offset is the number of inherited entries, so a count equal to it means that the class
    // adds none of its own. The next two lines apply this to enumerators and class infos.
    QCOMPARE(meta.propertyCount(), meta.propertyOffset());
    QCOMPARE(meta.enumeratorCount(), meta.enumeratorOffset());
    QCOMPARE(meta.classInfoCount(), meta.classInfoOffset());
    QStringList methods;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        // Position within this class, with the methods inherited from QMainWindow left out: 0 to
        // 27 are signals, 28 to 58 private slots and 59 to 64 public ones.
        const int own = i - meta.methodOffset();
        methods << QString::fromLatin1(method.methodSignature());
        QCOMPARE(int(method.methodType()), int(own < 28 ? QMetaMethod::Signal : QMetaMethod::Slot));
        // Signals are public in Qt 5 and later, so access is compared for slots only.
        if (own < 28)
            continue;
        QCOMPARE(int(method.access()), int(own < 59 ? QMetaMethod::Private : QMetaMethod::Public));
    }
    // Compared as a whole after the loop, so a missing, extra or moved method shows up here.
    QCOMPARE(methods, expected);
}

void TestMainWindow::displayConnections_data()
{
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<int>("receivers");
    // Connected to the radar view: exactly once each.
    for (const char *s : {"signalHoldPlot(bool)", "signalHideStaticDetections(bool)",
                          "signalHideMovingDetections(bool)", "signalHideTargets(bool)",
                          "signalHideSensorBeam(bool)", "signalHideStaticTargets(bool)", "signalHoldTracks(bool)",
                          "signalShowGrid(bool)", "signalChangeCircle(int,int)", "signalChangePointSize(double)",
                          "signalDistanceYMin(double)", "signalDistanceYMax(double)", "signalDistanceXMin(double)",
                          "signalDistanceXMax(double)", "signalDefineStaticMin(double)",
                          "signalDefineStaticMax(double)", "signalBeamLength(double)"})
        QTest::newRow(s) << QByteArray(s) << 1;
    // Offered by the class, connected to nothing.
    for (const char *s : {"signalChangePlotMode(uint8_t,QString,uint8_t)", "signalShowTargets(bool)",
                          "signalInitSocket(uint32_t)", "signalCloseSocket()", "signalInitNewDevice(QString,int)",
                          "signalInitSerial(QString,ORQ7318_Baudrate_kt)", "signalCloseSerial()",
                          "signalInitTcp(QString)", "signalCloseTcp()", "signalSetReadyForNextFrameFlag(bool)",
                          "signalSendSettingsToSensor(ORQ7318_ModulationScheme_kt,ORQ7318_PointCloudFilterParm_kt,"
                          "ORQ7318_Baudrate_kt)"})
        QTest::newRow(s) << QByteArray(s) << 0;
}

void TestMainWindow::displayConnections()
{
    QFETCH(QByteArray, signal);
    QFETCH(int, receivers);
    MainWindowHost w;
    // Needed for the rows that expect 0: a misspelt signal has no receivers either and would pass
    // unnoticed.
    QVERIFY(w->metaObject()->indexOfSignal(signal) >= 0);
    // The leading "2" is what the SIGNAL() macro puts before a signature; receivers() expects it,
    // while indexOfSignal() above takes the bare form.
    QCOMPARE(MainWindowTestAccess::receivers(*w, QByteArray("2" + signal).constData()), receivers);
    // One row is enough to check the effects; repeating them for the others would show nothing
    // new.
    if (signal == "signalHoldPlot(bool)") {
        // Both pairs reach the same radar view slot.
        emit w->signalHoldPlot(true);
        // The flag is set through one signal and cleared through the other, so both connections
        // are shown to work on the same member. The static target pair below is checked in the
        // same way.
        QVERIFY(w->radarView->holdTracks);
        emit w->signalHoldTracks(false);
        QVERIFY(!w->radarView->holdTracks);
        emit w->signalHideStaticDetections(true);
        QVERIFY(w->radarView->hideStaticTargets);
        emit w->signalHideStaticTargets(false);
        QVERIFY(!w->radarView->hideStaticTargets);
        emit w->signalShowGrid(true);
        QVERIFY(w->radarView->showGrid);
        emit w->signalBeamLength(42.5);
        QCOMPARE(w->radarView->beamLength, 42.5);
        // Not the 120 the view starts with, so the check can see that the value arrived.
        emit w->signalDistanceXMax(99);
        QCOMPARE(w->radarView->distanceXMax, 99.0);
    }
}

// Tries the menu action, the shortcut and closing the window in turn. The count must rise by
// exactly one each time, so a way that asked to quit twice would show up. The host counts the
// requests and the program runs on.
void TestMainWindow::quitAndCloseReachTheQuitSeam()
{
    MainWindowHost w;
    QVERIFY(w.show());
    w.ui()->actionExit->trigger();
    QCOMPARE(w.quits.count(), 1);
    // Ctrl+Q is a shortcut of the window, and Qt hands it out only while that window is active;
    // without this line the key press could go unanswered.
    QApplication::setActiveWindow(&*w);
    QTest::keyClick(&*w, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(w.quits.count(), 2);
    // close() returns true only if the window accepted the close event, so the quit request must
    // not veto it.
    QVERIFY(w->close());
    QCOMPARE(w.quits.count(), 3);
    // Closing hides the window but does not destroy it; the host still owns it, which is why it
    // can be asked here.
    QVERIFY(!w->isVisible());
}

ORQ_REGISTER_TEST(TestMainWindow)
#include "test_mainwindow.moc"
