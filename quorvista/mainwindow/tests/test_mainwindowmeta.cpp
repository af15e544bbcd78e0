// The main window's meta-object as its users see it: the signals and slots
// in their order, with their access and parameter names, and nothing else.
#include "mainwindowhost.h"
#include "testregistry.h"

#include <QMetaMethod>
#include <QtTest>

namespace {

// One expected method as three plain strings. The row's place counts as much as its text: row i is
// compared with the i-th method that MainWindow itself declares, so rows cannot be sorted or
// grouped freely.
struct MethodRow {
    const char *kind;
    const char *access;
    const char *declaration;
};

// moc numbers signals before slots and keeps declaration order inside each group, so the 28 signal
// rows come first, then 31 private and 6 public slots. Adding, removing or moving a method in the
// class needs the same edit here. Types are compared as text, so an alias such as uint8_t must not
// be replaced by the type it stands for.
const MethodRow expectedMethods[] = {
        {"signal", "public", "signalHoldPlot(bool)"},
        {"signal", "public", "signalChangePlotMode(uint8_t Plotnumber, QString Mode, uint8_t Chirp)"},
        {"signal", "public", "signalHideStaticDetections(bool enable)"},
        {"signal", "public", "signalHideMovingDetections(bool enable)"},
        {"signal", "public", "signalHideTargets(bool enable)"},
        {"signal", "public", "signalChangePointSize(double size)"},
        {"signal", "public", "signalDistanceYMin(double distanceYmin)"},
        {"signal", "public", "signalDistanceYMax(double distanceYmax)"},
        {"signal", "public", "signalDistanceXMin(double distanceXmin)"},
        {"signal", "public", "signalDistanceXMax(double distanceXmax)"},
        {"signal", "public", "signalDefineStaticMin(double staticMin)"},
        {"signal", "public", "signalDefineStaticMax(double staticMax)"},
        {"signal", "public", "signalChangeCircle(int Line1, int Line2)"},
        {"signal", "public", "signalShowTargets(bool enable)"},
        {"signal", "public", "signalBeamLength(double length)"},
        {"signal", "public", "signalInitSerial(QString ComportName, ORQ7318_Baudrate_kt Baudrate)"},
        {"signal", "public", "signalInitTcp(QString ipaddress)"},
        {"signal", "public", "signalCloseSerial()"},
        {"signal", "public", "signalCloseTcp()"},
        {"signal", "public", "signalInitSocket(uint32_t UDP_Portnumber)"},
        {"signal", "public", "signalCloseSocket()"},
        {"signal", "public", "signalInitNewDevice(QString ipAddress, int nrOfSensors)"},
        {"signal", "public", "signalHideSensorBeam(bool enable)"},
        {"signal", "public", "signalHideStaticTargets(bool enable)"},
        {"signal", "public", "signalHoldTracks(bool enable)"},
        {"signal", "public", "signalSetReadyForNextFrameFlag(bool state)"},
        {"signal", "public", "signalShowGrid(bool enable)"},
        {"signal", "public", "signalSendSettingsToSensor(ORQ7318_ModulationScheme_kt ModulationScheme, ORQ7318_PointCloudFilterParm_kt FilterParams, ORQ7318_Baudrate_kt Baudrate)"},
        {"slot", "private", "on_actionAbout_triggered()"},
        {"slot", "private", "on_actionExit_triggered()"},
        {"slot", "private", "slotWriteStatusbar(QString Status)"},
        {"slot", "private", "slotClearStatusLabel()"},
        {"slot", "private", "slotWriteElapsedTime(uint32_t ElapsedTime)"},
        {"slot", "private", "on_actionRecord_triggered(bool checked)"},
        {"slot", "private", "on_actionPlayback_triggered(bool checked)"},
        {"slot", "private", "slotPlaybackClose()"},
        {"slot", "private", "slotSetFileSize()"},
        {"slot", "private", "on_actionSave_Configuration_to_File_triggered()"},
        {"slot", "private", "on_actionLoad_Configuration_from_File_triggered()"},
        {"slot", "private", "on_pushButtonSearchAndConnect_clicked()"},
        {"slot", "private", "on_dockWidgetRangeProfile_dockLocationChanged(Qt::DockWidgetArea area)"},
        {"slot", "private", "on_actionConnection_triggered()"},
        {"slot", "private", "on_actionParameter_triggered()"},
        {"slot", "private", "on_actionRange_Profile_triggered()"},
        {"slot", "private", "on_actionRange_vs_Time_triggered()"},
        {"slot", "private", "on_actionVelocity_vs_Time_triggered()"},
        {"slot", "private", "on_actionToolbar_triggered()"},
        {"slot", "private", "on_actionRestore_default_view_settings_triggered()"},
        {"slot", "private", "mousePress_widgetRangeProfile()"},
        {"slot", "private", "mouseWheel_widgetRangeProfile()"},
        {"slot", "private", "on_dockWidgetParameter_visibilityChanged(bool visible)"},
        {"slot", "private", "on_dockWidgetConnection_visibilityChanged(bool visible)"},
        {"slot", "private", "on_dockWidgetRangeProfile_visibilityChanged(bool visible)"},
        {"slot", "private", "on_dockWidgetRangeTime_visibilityChanged(bool visible)"},
        {"slot", "private", "on_dockWidgetVelocityTime_visibilityChanged(bool visible)"},
        {"slot", "private", "slotToolBarvisibilityChanged(bool visible)"},
        {"slot", "private", "on_pushButtonSendParameter_clicked()"},
        {"slot", "private", "on_pushButtonWifiConnect_clicked()"},
        {"slot", "private", "on_actionTargetList_Window_triggered()"},
        {"slot", "public", "slotPlotPointCloud(ORQ7318_PointCloud_kt pointCloud, ORQ7318_RangeProfile_kt rangeProfile)"},
        {"slot", "public", "slotReportConnection(ORQ7318_Identification_kt identification, ORQ7318_Result_kt errorcode, QString Portname, ORQ7318_ModulationScheme_kt ModulationScheme, float32_kt RangeOffset, ORQ7318_PointCloudFilterParm_kt FilterParams, interface_t interf, ORQ7318_Baudrate_kt Baudrate)"},
        {"slot", "public", "slotFirmwareUpdate()"},
        {"slot", "public", "slotSetRecordingHeaderInGUI(recHeader_t recordingHeader)"},
        {"slot", "public", "slotRangeStatusbar(float32_kt tmpRange)"},
        {"slot", "public", "slotReportSendSettings(ORQ7318_Result_kt errorcode)"},
};

// The declaration as written: types and, where given, parameter names.
QString declarationOf(const QMetaMethod &method)
{
    QStringList parameters;
    const QList<QByteArray> types = method.parameterTypes();
    const QList<QByteArray> names = method.parameterNames();
    // An unnamed parameter has an empty name, and then the type stands alone: signalHoldPlot gives
    // "bool", signalChangePointSize gives "double size". value(i) returns an empty array past the
    // end of the list, so names[i] is read only where a name exists.
    for (int i = 0; i < types.size(); ++i)
        parameters << QString::fromLatin1(names.value(i).isEmpty() ? types[i] : types[i] + ' ' + names[i]);
    // Joining an empty list gives an empty string, so a method without parameters comes out as
    // "signalCloseTcp()".
    return QString::fromLatin1(method.name()) + QLatin1Char('(') + parameters.join(QStringLiteral(", "))
           + QLatin1Char(')');
}

QString kindOf(const QMetaMethod &method)
{
    // Without a default branch the compiler can warn when an enumerator is not handled.
    switch (method.methodType()) {
    case QMetaMethod::Signal: return QStringLiteral("signal");
    case QMetaMethod::Slot: return QStringLiteral("slot");
    case QMetaMethod::Method: return QStringLiteral("method");
    case QMetaMethod::Constructor: return QStringLiteral("constructor");
    }
    // Reached only for a value outside the enum. No row has an empty kind, so the comparison in
    // methods() then fails instead of passing unnoticed.
    return QString();
}

// Gives the words used in the access column. Protected has its word too, although no row expects
// it, so a method whose access changes is reported by name in the failure message.
QString accessOf(const QMetaMethod &method)
{
    switch (method.access()) {
    case QMetaMethod::Private: return QStringLiteral("private");
    case QMetaMethod::Protected: return QStringLiteral("protected");
    case QMetaMethod::Public: return QStringLiteral("public");
    }
    return QString();
}

} // namespace

// Qt Test runs the private slots in the order they are declared. Q_OBJECT stands in a .cpp file
// here, so the moc output must be included at the end of that same file.
class TestMainWindowMeta : public QObject
{
    Q_OBJECT
private slots:
    void classShape();
    void methods();
    void unconnectedSignals();
};

void TestMainWindowMeta::classShape()
{
    // The static meta-object can be read without a window, so the host is built only for the casts
    // further down.
    const QMetaObject &meta = MainWindow::staticMetaObject;
    QCOMPARE(meta.className(), "MainWindow");
    QCOMPARE(meta.superClass(), &QMainWindow::staticMetaObject);
    // The counts include inherited entries and the offsets are the number of inherited ones, so
    // equality means the class adds none of its own. The next two checks work the same way.
    QCOMPARE(meta.propertyCount(), meta.propertyOffset());
    QCOMPARE(meta.enumeratorCount(), meta.enumeratorOffset());
    QCOMPARE(meta.classInfoCount(), meta.classInfoOffset());
    // Constructors are not inherited, so there is no offset to subtract: zero means that none is
    // invokable through the meta-object.
    QCOMPARE(meta.constructorCount(), 0);

    MainWindowHost w;
    QCOMPARE(w->qt_metacast("MainWindow"), static_cast<void *>(&*w));
    // The cast to QMainWindow comes before the one to void, so the address compared is that of the
    // base subobject, whatever the class layout.
    QCOMPARE(w->qt_metacast("QMainWindow"), static_cast<void *>(static_cast<QMainWindow *>(&*w)));
    // A name outside the inheritance chain must give null and not the object.
    QCOMPARE(w->qt_metacast("tcpread"), static_cast<void *>(nullptr));
}

void TestMainWindowMeta::methods()
{
    const QMetaObject &meta = MainWindow::staticMetaObject;
    const int count = int(sizeof expectedMethods / sizeof expectedMethods[0]);
    // The table size is pinned as well, so dropping a method from the class and its row from the
    // table together still fails here until this number is changed on purpose.
    QCOMPARE(count, 65);
    // methodCount() includes the methods of the base classes, hence the subtraction. QCOMPARE
    // returns from the test on a mismatch, so the loop below never runs with a table longer or
    // shorter than the class.
    QCOMPARE(meta.methodCount() - meta.methodOffset(), count);
    for (int i = 0; i < count; ++i) {
        // meta.method() takes an absolute index: the class's own method 0 sits at methodOffset().
        const QMetaMethod method = meta.method(meta.methodOffset() + i);
        const MethodRow &row = expectedMethods[i];
        // Both sides of each comparison get the same prefix. It cannot change the result, but a
        // failure then shows the row, such as "index 3: ".
        const QString at = QStringLiteral("index %1: ").arg(i);
        QCOMPARE(at + kindOf(method), at + QLatin1String(row.kind));
        QCOMPARE(at + accessOf(method), at + QLatin1String(row.access));
        QCOMPARE(at + declarationOf(method), at + QLatin1String(row.declaration));
        // Queued types are registered by the window, never asked for by moc.
        QCOMPARE(method.revision(), 0);
    }
}

void TestMainWindowMeta::unconnectedSignals()
{
    MainWindowHost w;
    // SIGNAL() strings hold normalised types only, without parameter names or spaces after commas,
    // unlike the declarations in the table. Each of these signals must have no receiver once the
    // host has built the window; connecting one of them during construction breaks this test.
    for (const char *signal : {SIGNAL(signalChangePlotMode(uint8_t,QString,uint8_t)), SIGNAL(signalShowTargets(bool)),
                               SIGNAL(signalInitSocket(uint32_t)), SIGNAL(signalCloseSocket()),
                               SIGNAL(signalInitNewDevice(QString,int))})
        QCOMPARE(MainWindowTestAccess::receivers(*w, signal), 0);
}

ORQ_REGISTER_TEST(TestMainWindowMeta)
#include "test_mainwindowmeta.moc"
