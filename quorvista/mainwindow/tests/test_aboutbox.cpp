// The about box and the way from it into the firmware update: its form and
// texts, the firmware button, opening it from the Help menu, and the port
// chooser that leads to the firmware window.
#include "aboutdialog.h"
#include "comdialog.h"
#include "dialogseam.h"
#include "emulatedports.h"
#include "firmwareupdate.h"
#include "qrecorddata.h"
#include "serialread.h"
#include "mainwindowhost.h"
#include "targetlistwindow.h"
#include "testregistry.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMetaMethod>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Answers the port chooser with the given port, as a user choosing it and pressing OK.
std::function<int(QDialog &)> choosePort(const QString &port)
{
    // The port is captured by value because the answer runs later, when the chooser opens and
    // choosePort() has long returned.
    return [port](QDialog &dialog) {
        auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("comboBox_COMPortList"));
        // A dialog without the port list ends as rejected, so an answer that reaches the wrong
        // dialog acts like a cancel.
        if (!combo)
            return int(QDialog::Rejected);
        // The port directory made by init() is empty, so the port has to be added first: on a
        // combo box that is not editable, setCurrentText() selects an existing entry and otherwise
        // does nothing.
        combo->addItem(port);
        combo->setCurrentText(port);
        // Goes through the real OK button, so the dialog's own accept handling runs and sets the
        // result returned below.
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        return dialog.result();
    };
}

} // namespace

// Tests the box alone first, then through the main window, whose private members are reached with
// MainWindowTestAccess. Modal dialogs open inside the call that triggers them, so their answers
// must be queued in a DialogScript before that call.
class TestAboutBox : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void formAndTexts();
    void metaObject();
    void firmwareButtonClosesAndEmits();
    void openedFromTheHelpMenu();
    void firmwareEntryCancelled();
    void firmwareWindowReused();
    void flashRefusedDuringSerialRecording();

private:
    // Made anew by init() for each test; resetting it deletes the directory.
    std::unique_ptr<QTemporaryDir> portDir;
};

void TestAboutBox::init()
{
    // The chooser lists only our empty port directory, never the machine's ports.
    portDir = std::make_unique<QTemporaryDir>();
    qputenv("ORQ_COMPORT_DIR", QFile::encodeName(portDir->path()));
}

void TestAboutBox::cleanup()
{
    // The variable goes first, so that it does not name a directory that is already deleted.
    qunsetenv("ORQ_COMPORT_DIR");
    portDir.reset();
}

void TestAboutBox::formAndTexts()
{
    WarningGuard warnings;
    QWidget owner;
    AboutDialog box(&owner); // a parent it does not take
    QCOMPARE(box.parentWidget(), static_cast<QWidget *>(nullptr));
    QVERIFY(box.isWindow());
    QCOMPARE(box.objectName(), QStringLiteral("AboutDialog"));
    QCOMPARE(box.windowTitle(), QStringLiteral("GUI Information"));
    QVERIFY(!box.windowIcon().isNull());

    auto *grid = box.findChild<QGridLayout *>(QStringLiteral("gridLayout_2"));
    QVERIFY(grid);
    QCOMPARE(box.layout(), grid);
    // With this constraint the layout pins the window to its size hint, which is why the box has
    // equal minimum and maximum sizes when it is opened from the menu.
    QCOMPARE(grid->sizeConstraint(), QLayout::SetFixedSize);
    auto *logo = box.findChild<QLabel *>(QStringLiteral("tRUV_Label"));
    auto *text = box.findChild<QLabel *>(QStringLiteral("text_label"));
    auto *firmware = box.findChild<QPushButton *>(QStringLiteral("pushButtonFirmwareUpdate"));
    auto *close = box.findChild<QPushButton *>(QStringLiteral("closeButton"));
    QVERIFY(logo && text && firmware && close);
    int row, column, rows, columns;
    // getItemPosition() gives row, column, row span and column span. The logo takes the single
    // cell at row 1, column 0; the text next to it starts at row 1, column 1 and spans two rows
    // and two columns.
    grid->getItemPosition(grid->indexOf(logo), &row, &column, &rows, &columns);
    QCOMPARE(QList<int>({row, column, rows, columns}), QList<int>({1, 0, 1, 1}));
    grid->getItemPosition(grid->indexOf(text), &row, &column, &rows, &columns);
    QCOMPARE(QList<int>({row, column, rows, columns}), QList<int>({1, 1, 2, 2}));
    QCOMPARE(text->alignment(), Qt::AlignLeft | Qt::AlignTop);
    auto *buttons = box.findChild<QGridLayout *>(QStringLiteral("gridLayout_3"));
    QVERIFY(buttons && box.findChild<QGridLayout *>(QStringLiteral("gridLayout_4")));
    QCOMPARE(buttons->itemAtPosition(0, 0)->widget(), firmware);
    QCOMPARE(buttons->itemAtPosition(0, 2)->widget(), close);
    QCOMPARE(firmware->text(), QStringLiteral("Firmware Update"));
    QVERIFY(firmware->isEnabled());
    QCOMPARE(close->text(), QStringLiteral("Close"));

    // The logo is not among the pictures: an empty label, no placeholder.
    QVERIFY(logo->text().isEmpty());
    QVERIFY(logo->pixmap(Qt::ReturnByValue).isNull());

    QCOMPARE(text->textFormat(), Qt::RichText);
    QVERIFY(text->text().startsWith(QStringLiteral("<h2> ORQ Quorvista </h2><hr /><p>")));
    QVERIFY(text->text().contains(QStringLiteral("<td>GUI Version</td><td>1.009</td>")));
    QVERIFY(text->text().contains(QStringLiteral("without any warranty")));
}

// Pins the box's own signal and slots as the meta-object lists them. The slot names follow the
// on_object_signal pattern that Qt's connection by name relies on, so renaming a slot or its
// button could cut the connection without a compile error.
void TestAboutBox::metaObject()
{
    const QMetaObject &meta = AboutDialog::staticMetaObject;
    QCOMPARE(meta.className(), "AboutDialog");
    QCOMPARE(meta.superClass(), &QWidget::staticMetaObject);
    // methodOffset() skips what QWidget and QObject declare. The three left are one signal and two
    // slots, so one more signal, slot or invokable method in the class fails here.
    QCOMPARE(meta.methodCount() - meta.methodOffset(), 3);
    const QMetaMethod first = meta.method(meta.methodOffset());
    QCOMPARE(first.methodSignature(), QByteArray("signalFirmwareUpdate()"));
    QCOMPARE(first.methodType(), QMetaMethod::Signal);
    for (int i = 1; i < 3; ++i) {
        const QMetaMethod slot = meta.method(meta.methodOffset() + i);
        QCOMPARE(slot.methodType(), QMetaMethod::Slot);
        QCOMPARE(slot.access(), QMetaMethod::Private);
    }
    QCOMPARE(meta.method(meta.methodOffset() + 1).methodSignature(), QByteArray("on_closeButton_clicked()"));
    QCOMPARE(meta.method(meta.methodOffset() + 2).methodSignature(),
             QByteArray("on_pushButtonFirmwareUpdate_clicked()"));
}

// Checks the order within one click: the button is disabled and the box closed before the signal
// goes out, and the button is enabled again afterwards.
void TestAboutBox::firmwareButtonClosesAndEmits()
{
    WarningGuard warnings;
    AboutDialog box(nullptr);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    auto *firmware = box.findChild<QPushButton *>(QStringLiteral("pushButtonFirmwareUpdate"));
    bool seenDisabled = false;
    bool seenClosed = false;
    int emitted = 0;
    // Direct: the whole firmware entry runs inside the emit.
    connect(&box, &AboutDialog::signalFirmwareUpdate, this, [&] {
        // The state is noted during the emit, because after click() returns the button is enabled
        // again and the disabled phase can no longer be seen.
        ++emitted;
        seenDisabled = !firmware->isEnabled();
        seenClosed = !box.isVisible();
    });
    firmware->click();
    QCOMPARE(emitted, 1);
    QVERIFY(seenDisabled);
    QVERIFY(seenClosed);
    QVERIFY(firmware->isEnabled());

    // The Close button hides the box too but must not start a firmware update, so the count stays
    // at 1.
    box.show();
    box.findChild<QPushButton *>(QStringLiteral("closeButton"))->click();
    QVERIFY(!box.isVisible());
    QCOMPARE(emitted, 1);
}

// The box is made on the first use of the menu entry and kept for later ones. Opening it also
// hides the target list, which is shown first so that there is something to hide.
void TestAboutBox::openedFromTheHelpMenu()
{
    MainWindowHost w;
    targetlistwindow *targets = MainWindowTestAccess::targetListWindow(*w);
    targets->show();
    QVERIFY(QTest::qWaitForWindowExposed(targets));
    QCOMPARE(MainWindowTestAccess::aboutDialog(*w), static_cast<AboutDialog *>(nullptr));

    w.ui()->actionAbout->trigger();
    AboutDialog *box = MainWindowTestAccess::aboutDialog(*w);
    QVERIFY(box);
    QVERIFY(!targets->isVisible());
    QVERIFY(box->isVisible());
    QCOMPARE(box->windowModality(), Qt::ApplicationModal);
    QCOMPARE(box->minimumSize(), box->maximumSize());
    const QRect screen = QGuiApplication::screens().first()->geometry();
    // Centred by the box's size without a window frame: a box 400 wide on a screen 1920 wide would
    // stand at x = (1920 - 400) / 2 = 760.
    const QPoint centred((screen.width() - box->width()) / 2, (screen.height() - box->height()) / 2);
    QCOMPARE(box->pos(), centred);
    // The box's minimize and maximize hints are the reverse of the main window's: if the main
    // window has neither, the box must have both, and if it has both, the box has none. The mask
    // leaves the other flags out of the comparison.
    QCOMPARE(box->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint),
             (w->windowFlags() ^ (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint))
                 & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    // Again: the same box, centred again, still one connection to the window.
    box->close();
    // Moved away from the centre, so that the second opening has to centre it again to pass.
    box->move(5, 5);
    w.ui()->actionAbout->trigger();
    QCOMPARE(MainWindowTestAccess::aboutDialog(*w), box);
    QCOMPARE(box->pos(), centred);
    QVERIFY(box->isVisible());
    QSignalSpy spy(box, &AboutDialog::signalFirmwareUpdate);
    DialogScript script; // the chooser is cancelled
    box->findChild<QPushButton *>(QStringLiteral("pushButtonFirmwareUpdate"))->click();
    QCOMPARE(spy.count(), 1);
    // Were the window connected again at each opening, one emit would run the firmware entry twice
    // and ask for two ports.
    QCOMPARE(script.asked().size(), 1);
}

// Rejecting the port chooser ends the firmware entry: the about box is already closed by then, and
// no firmware window has been made.
void TestAboutBox::firmwareEntryCancelled()
{
    MainWindowHost w;
    DialogScript script;
    script.answerCancel(); // not a dialog answer: the chooser is rejected
    w.ui()->actionAbout->trigger();
    MainWindowTestAccess::aboutDialog(*w)
        ->findChild<QPushButton *>(QStringLiteral("pushButtonFirmwareUpdate"))
        ->click();
    QCOMPARE(script.asked().size(), 1);
    QCOMPARE(script.asked()[0].kind, DialogSeam::Kind::Dialog);
    QVERIFY(!MainWindowTestAccess::aboutDialog(*w)->isVisible());
    QCOMPARE(MainWindowTestAccess::firmwareUpdate(*w), static_cast<FirmwareUpdate *>(nullptr));
}

// Enters the firmware update twice with different ports. The second entry must show the same
// window again with the new port instead of making another one.
void TestAboutBox::firmwareWindowReused()
{
    MainWindowHost w;
    MainWindowTestAccess::productCode(*w) = 7334;
    DialogScript script;
    script.answerDialog(choosePort(QStringLiteral("COM3")));
    // Called by name, and directly since both objects live in this thread: the chooser has been
    // answered and the window is up when the call returns.
    QMetaObject::invokeMethod(&*w, "slotFirmwareUpdate");
    FirmwareUpdate *firmware = MainWindowTestAccess::firmwareUpdate(*w);
    QVERIFY(firmware);
    QCOMPARE(firmware->portName(), QStringLiteral("COM3"));
    QCOMPARE(firmware->clampedOption(), quint8(100));
    QCOMPARE(firmware->windowModality(), Qt::ApplicationModal);
    QVERIFY(firmware->isVisible());
    QCOMPARE(firmware->parentWidget(), static_cast<QWidget *>(nullptr));

    firmware->close();
    script.answerDialog(choosePort(QStringLiteral("COM9")));
    QMetaObject::invokeMethod(&*w, "slotFirmwareUpdate");
    // The same pointer as before; only its port has changed from COM3 to COM9.
    QCOMPARE(MainWindowTestAccess::firmwareUpdate(*w), firmware);
    QCOMPARE(firmware->portName(), QStringLiteral("COM9"));
    QVERIFY(firmware->isVisible());
    firmware->close();
}

// Records from an emulated serial port, then tries to flash through that same port. The flash must
// fail with an error box while reader, recorder and recording file carry on.
void TestAboutBox::flashRefusedDuringSerialRecording()
{
    EmulatedPorts ports;
    QVERIFY(ports.add(7, 115200));
    QTemporaryDir tmp;
    const QByteArray savedTmp = qgetenv("TMPDIR");
    // Set before the recording starts, so that its stream file lands in this test's own directory.
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    MainWindowHost w;
    Ui::MainWindow *ui = w.ui();
    DialogScript script;
    ui->pushButtonSearchAndConnect->click();
    QTRY_COMPARE_WITH_TIMEOUT(ui->pushButtonSearchAndConnect->text(), QStringLiteral("Disconnect"), 15000);
    ui->actionRecord->trigger();
    qRecordData *recorder = MainWindowTestAccess::recorder(*w);
    QVERIFY(recorder);
    const QString stream = recorder->fileName();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(stream).size() > 168, 15000);

    const QString image = tmp.filePath(QStringLiteral("image.bin"));
    QFile file(image);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(QByteArray(2048, 'x')) == 2048);
    // Closing writes the buffered bytes out before the firmware window reads the image.
    file.close();
    // Both answers are queued before the call, in the order the dialogs come: the message box
    // first, then the chooser.
    script.answerButton(QMessageBox::Ok);           // the refused disconnect
    script.answerDialog(choosePort(QStringLiteral("COM7")));
    QMetaObject::invokeMethod(&*w, "slotFirmwareUpdate");
    QCOMPARE(script.asked().size(), 2);
    QCOMPARE(script.asked()[0].text, QStringLiteral("Please stop your active recording first!"));
    // The refused disconnect has left the reader in place, and with it the open port.
    QVERIFY(MainWindowTestAccess::serialReader(*w));

    // The reader holds the library's port: the worker refuses the flash.
    FirmwareUpdate *firmware = MainWindowTestAccess::firmwareUpdate(*w);
    QVERIFY(firmware && firmware->isVisible());
    QCOMPARE(firmware->portName(), QStringLiteral("COM7"));
    script.answerFile(image);
    script.answerButton(QMessageBox::Ok);
    QMetaObject::invokeMethod(firmware, "on_pushbuttonFirmware_clicked");
    QMetaObject::invokeMethod(firmware, "on_pushButtonFlashFirmware_clicked");
    // The flash runs apart from the call that starts it, so the test waits until the window is
    // idle before it looks at the dialogs.
    QTRY_VERIFY_WITH_TIMEOUT(!firmware->isBusy(), 15000);
    // Two requests from the firmware entry, then the file dialog and the error box, which is
    // therefore number 3 counted from 0.
    QCOMPARE(script.asked().size(), 4);
    QCOMPARE(script.asked()[3].informativeText, QStringLiteral("can not open serialport"));

    // The recording goes on.
    const qint64 size = QFileInfo(stream).size();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(stream).size() > size, 15000);
    QCOMPARE(MainWindowTestAccess::recorder(*w), recorder);
    // Nothing is queued any more, so the dialogs are cancelled and the stream file is dropped.
    ui->actionRecord->trigger(); // every save dialog cancelled
    QVERIFY(!QFileInfo::exists(stream));
    // The window goes while its temporary directory and the emulated port still exist; the locals
    // would otherwise be destroyed after TMPDIR is put back.
    w.destroy();
    qputenv("TMPDIR", savedTmp);
}

ORQ_REGISTER_TEST(TestAboutBox)
#include "test_aboutbox.moc"
