// Tearing the window down while a recording runs: the recorder finishes in
// a save dialog whose event loop runs while the window is half destroyed.
// Calls the readers queued before must not reach the window then, and the
// form must still be there for whatever does run.
#include "dialogseam.h"
#include "mainwindowhost.h"
#include "qrecorddata.h"
#include "testregistry.h"

#include <QFile>
#include <QtTest>

class TestShutdown : public QObject
{
    Q_OBJECT
private slots:
    void recordingFinishesAfterQueuedCallsAreDropped();
};

void TestShutdown::recordingFinishesAfterQueuedCallsAreDropped()
{
    MainWindowHost w;
    QVERIFY(w.show());
    Ui::MainWindow *ui = w.ui();
    MainWindow *window = &*w;

    recHeader_t header{};
    header.productCode = 7318;
    header.payloadLength = 1492;
    auto *recorder = new qRecordData(header, nullptr);
    const QString temporary = recorder->fileName();
    QVERIFY(QFile::exists(temporary));
    MainWindowTestAccess::recorder(*window) = recorder;

    QVERIFY(QMetaObject::invokeMethod(window, "slotWriteStatusbar", Q_ARG(QString, "recording")));
    // A frame's worth of work queued by a reader: a slot that reads the form.
    QVERIFY(QMetaObject::invokeMethod(window, "slotToolBarvisibilityChanged", Qt::QueuedConnection,
                                      Q_ARG(bool, false)));

    DialogScript script; // no answer: the save dialog is cancelled
    int asked = 0;
    bool toolbarChecked = false;
    bool statusTimerActive = true;
    script.onAsk([&](const DialogSeam::Request &request) {
        ++asked;
        QCOMPARE(request.kind, DialogSeam::Kind::SaveFile);
        // What a real modal dialog's event loop delivers meanwhile.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        toolbarChecked = ui->actionToolbar->isChecked(); // the form still exists
        statusTimerActive = MainWindowTestAccess::statusTimer(*window).isActive();
    });
    w.destroy();

    QCOMPARE(asked, 1);
    QVERIFY2(toolbarChecked, "a queued call reached the window during its teardown");
    QVERIFY(!statusTimerActive);
    QVERIFY(!QFile::exists(temporary)); // cancelled: the recording is dropped
}

ORQ_REGISTER_TEST(TestShutdown)
#include "test_shutdown.moc"
