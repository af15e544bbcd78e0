#include "camera.h"
#include "cameralisttestsupport.h"
#include "dialogseam.h"
#include "dialogtestsupport.h"
#include "fakecameras.h"
#include "ffmpegpicture.h"
#include "mycamera.h"
#include "networkcamera.h"
#include "networkcameratestsupport.h"
#include "qvideoencoder.h"
#include "rtspemulator.h"
#include "testregistry.h"
#include "videolabelclass.h"

#include <QComboBox>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

using fakecameras::Directory;
using networkcameratest::countStreams;
using networkcameratest::connectRow;
using networkcameratest::waitFor;

namespace {

QComboBox *combo(myCamera &pane)
{
    return pane.findChild<QComboBox *>(QStringLiteral("comboBoxCameraSelection"));
}

QStackedWidget *pages(myCamera &pane)
{
    return pane.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
}

QPushButton *button(myCamera &pane, const char *name)
{
    return pane.findChild<QPushButton *>(QLatin1String(name));
}

// Visible to the user: the pane is shown in the tests that ask this.
bool controlsShown(myCamera &pane)
{
    QWidget *row = pane.findChild<QWidget *>(QStringLiteral("widgetCamConnect"));
    return row->isVisibleTo(&pane) && button(pane, "pushButtonReconnect")->isVisibleTo(&pane)
           && button(pane, "pushButtonReconnect")->isEnabled()
           && button(pane, "pushButtonDisconnect")->isVisibleTo(&pane)
           && button(pane, "pushButtonDisconnect")->isEnabled();
}

bool controlsHidden(myCamera &pane)
{
    QWidget *row = pane.findChild<QWidget *>(QStringLiteral("widgetCamConnect"));
    return !row->isVisibleTo(&pane) && !button(pane, "pushButtonReconnect")->isVisibleTo(&pane)
           && !button(pane, "pushButtonReconnect")->isEnabled()
           && !button(pane, "pushButtonDisconnect")->isVisibleTo(&pane)
           && !button(pane, "pushButtonDisconnect")->isEnabled();
}

void press(myCamera &pane, const char *slot)
{
    QMetaObject::invokeMethod(&pane, slot, Qt::DirectConnection);
}

std::function<int(QDialog &)> cancelList()
{
    return [](QDialog &d) { return dialogtest::click(d, "pushButtonCancel"); };
}

QString failureBox()
{
    return QStringLiteral("Network Camera Manager|Can\u00b4t connect to camera!");
}

} // namespace

class TestCameraPane : public QObject
{
    Q_OBJECT
private slots:
    void formAndCombo();
    void noLocalCamera();
    void localIndexRunsThatCamera();
    void cancelledListOnlyStopsTheLocalDevice();
    void listConnectsTheChosenCamera();
    void failedListConnectionIsReported();
    void reconnectWithoutUrlDoesNothing();
    void reconnectAndDisconnect();
    void failedReconnectIsReported();
    void stopCameraInEveryMode_data();
    void stopCameraInEveryMode();
    void hooksFollowTheMode();
};

void TestCameraPane::formAndCombo()
{
    Directory directory;
    myCamera pane(nullptr);
    QCOMPARE(pane.objectName(), QStringLiteral("myCamera"));
    QCOMPARE(pane.windowTitle(), QStringLiteral("Form"));
    QCOMPARE(pane.size(), QSize(400, 300));
    QComboBox *box = combo(pane);
    QCOMPARE(box->count(), 3);
    QCOMPARE(box->itemText(0), QStringLiteral("First fake camera"));
    QCOMPARE(box->itemText(1), QStringLiteral("Second fake camera"));
    QCOMPARE(box->itemText(2), QStringLiteral("choose network camera..."));
    QCOMPARE(box->itemData(0), QVariant(QStringLiteral("fake0")));
    QCOMPARE(box->itemData(1), QVariant(QStringLiteral("fake1")));
    QVERIFY(!box->itemData(2).isValid());
    QCOMPARE(box->currentIndex(), 0);
    QCOMPARE(pane.localCameras(), 2);
    QCOMPARE(pane.mode(), 0);
    // The first camera runs.
    QCOMPARE(directory.events, QStringList({"create fake0", "start fake0"}));
    QVERIFY(pane.localSource()->active);
    QCOMPARE(pages(pane)->count(), 2);
    QCOMPARE(pages(pane)->widget(0), pane.localSource()->label);
    QCOMPARE(pages(pane)->widget(1), pane.networkSource()->pictureWidget());
    QCOMPARE(pages(pane)->currentIndex(), 0);
    QVERIFY(controlsHidden(pane));
    QCOMPARE(button(pane, "pushButtonDisconnect")->text(), QStringLiteral("Disconnect"));
    QCOMPARE(button(pane, "pushButtonReconnect")->text(), QStringLiteral("Reconnect"));
    // Disconnect left of Reconnect, both right of the spacer.
    auto *row = qobject_cast<QGridLayout *>(pane.findChild<QWidget *>(QStringLiteral("widgetCamConnect"))->layout());
    QVERIFY(row);
    QCOMPARE(row->itemAtPosition(0, 1)->widget(), button(pane, "pushButtonDisconnect"));
    QCOMPARE(row->itemAtPosition(0, 2)->widget(), button(pane, "pushButtonReconnect"));
    QVERIFY(row->itemAtPosition(0, 0)->spacerItem());
    // Frames of the running camera reach page 0.
    QVERIFY(directory.last->present(fakecameras::twoTone()));
    QVERIFY(!pane.localSource()->label->frameImage.isNull());
}

void TestCameraPane::noLocalCamera()
{
    Directory directory(QList<cameraDeviceInfo>{});
    myCamera pane(nullptr);
    QCOMPARE(combo(pane)->count(), 1);
    QCOMPARE(pane.localCameras(), 0);
    QCOMPARE(pane.mode(), 0);
    // Activated with the network item's empty data: no device delivers.
    QCOMPARE(directory.events, QStringList({"create ", "start "}));
    pane.slotEncode();
    QVERIFY(!pane.localSource()->encoder->isStarted());
}

void TestCameraPane::localIndexRunsThatCamera()
{
    Directory directory;
    myCamera pane(nullptr);
    combo(pane)->setCurrentIndex(1);
    pane.slotSetCamera(1);
    QCOMPARE(pane.mode(), 0);
    QCOMPARE(pane.localSource()->deviceName, QByteArray("fake1"));
    QCOMPARE(directory.count(QStringLiteral("delete fake0")), 1);
    QCOMPARE(directory.count(QStringLiteral("start fake1")), 1);
    QCOMPARE(pages(pane)->currentIndex(), 0);
}

void TestCameraPane::cancelledListOnlyStopsTheLocalDevice()
{
    cameralisttest::StoreFolder folder;
    Directory directory;
    myCamera pane(nullptr);
    pane.show();
    DialogScript script;
    script.answerDialog(cancelList());
    combo(pane)->setCurrentIndex(2);
    pane.slotSetCamera(2);
    QCOMPARE(script.pending(), 0);
    QCOMPARE(script.asked().size(), 1);
    QCOMPARE(script.asked().first().caption, QStringLiteral("Network Camera Manager"));
    QCOMPARE(pane.mode(), 0);
    QCOMPARE(pages(pane)->currentIndex(), 0);
    QVERIFY(controlsHidden(pane));
    QCOMPARE(directory.count(QStringLiteral("stop fake0")), 1);
    QCOMPARE(directory.count(QStringLiteral("delete fake0")), 0);
    QVERIFY(pane.localSource()->active);
}

void TestCameraPane::listConnectsTheChosenCamera()
{
    cameralisttest::StoreFolder folder;
    RtspEmulator server;
    server.setPictureRate(rtsptest::testRate);
    QVERIFY(server.start());
    QVERIFY(cameraliststore::save({cameralisttest::entry(QStringLiteral("Gate"), server.url(QStringLiteral("/h264")))}));
    Directory directory;
    myCamera pane(nullptr);
    pane.show();
    countStreams(*pane.networkSource());
    DialogScript script;
    script.answerDialog(connectRow(0));
    script.answerDialog(connectRow(0));
    QSignalSpy shown(&pane, &myCamera::signalShowConnectButton);
    combo(pane)->setCurrentIndex(2);
    pane.slotSetCamera(2);
    // Once more on FFmpeg's rare early end of the analysis (rtsptest::open).
    if (pane.mode() != 1) {
        QCOMPARE(dialogtest::boxes(script), QStringList({failureBox()}));
        pane.slotSetCamera(2);
    }
    QCOMPARE(pane.mode(), 1);
    QCOMPARE(pages(pane)->currentIndex(), 1);
    QVERIFY(controlsShown(pane));
    QCOMPARE(pane.networkSource()->address, server.url(QStringLiteral("/h264")));
    QCOMPARE(shown.count(), 0);
    QVERIFY(waitFor([&pane] { return !pane.networkSource()->pictureWidget()->currentImage().isNull(); }));
}

void TestCameraPane::failedListConnectionIsReported()
{
    cameralisttest::StoreFolder folder;
    const QString url = QStringLiteral("rtsp://127.0.0.1:%1/h264").arg(networkcameratest::closedPort());
    QVERIFY(cameraliststore::save({cameralisttest::entry(QStringLiteral("Gone"), url)}));
    Directory directory;
    myCamera pane(nullptr);
    countStreams(*pane.networkSource());
    DialogScript script;
    script.answerDialog(connectRow(0));
    pane.slotSetCamera(2);
    QCOMPARE(pane.mode(), 0);
    QCOMPARE(pages(pane)->currentIndex(), 0);
    QCOMPARE(dialogtest::boxes(script), QStringList({failureBox()}));
    const DialogSeam::Request box = script.asked().last();
    QCOMPARE(box.icon, QMessageBox::Information);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::NoButton));
    QVERIFY(!box.parent);
}

void TestCameraPane::reconnectWithoutUrlDoesNothing()
{
    Directory directory;
    myCamera pane(nullptr);
    DialogScript script;
    press(pane, "on_pushButtonReconnect_clicked");
    QCOMPARE(pane.mode(), 0);
    QVERIFY(script.asked().isEmpty());
    QCOMPARE(directory.count(QStringLiteral("stop fake0")), 0);
}

void TestCameraPane::reconnectAndDisconnect()
{
    RtspEmulator server;
    server.setPictureRate(rtsptest::testRate);
    QVERIFY(server.start());
    Directory directory;
    myCamera pane(nullptr);
    pane.show();
    auto count = countStreams(*pane.networkSource());
    QSignalSpy shown(&pane, &myCamera::signalShowConnectButton);
    const QString url = server.url(QStringLiteral("/h264"));
    QVERIFY(pane.connectNetworkCamera(url) || pane.connectNetworkCamera(url));
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.takeFirst().first().toBool(), false);
    QVERIFY(controlsShown(pane));

    DialogScript script;
    const int before = count->created;
    press(pane, "on_pushButtonReconnect_clicked");
    if (pane.networkSource()->address.isEmpty())
        QSKIP("FFmpeg's loopback analysis ended early twice (see rtsptest::open)");
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.takeFirst().first().toBool(), false);
    QVERIFY(script.asked().isEmpty());
    // One stream, or two where FFmpeg's loopback analysis ended early once
    // and the worker's second attempt opened it.
    QVERIFY2(count->created == before + 1 || count->created == before + 2,
             qPrintable(QString::number(count->created - before)));
    QCOMPARE(pane.mode(), 1);
    QVERIFY(controlsShown(pane));
    QVERIFY(waitFor([&pane] { return !pane.networkSource()->pictureWidget()->currentImage().isNull(); }));

    press(pane, "on_pushButtonDisconnect_clicked");
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.takeFirst().first().toBool(), true);
    QCOMPARE(pane.mode(), 2);
    QVERIFY(controlsHidden(pane));
    QVERIFY(!pane.networkSource()->hasStream());
    QCOMPARE(int(count->deleted), int(count->created));
    QCOMPARE(pages(pane)->currentIndex(), 1);
    // Disconnect keeps the URL: Reconnect opens the same camera.
    press(pane, "on_pushButtonReconnect_clicked");
    QCOMPARE(pane.networkSource()->address, url);
}

void TestCameraPane::failedReconnectIsReported()
{
    RtspEmulator server;
    server.setPictureRate(rtsptest::testRate);
    QVERIFY(server.start());
    Directory directory;
    myCamera pane(nullptr);
    pane.show();
    countStreams(*pane.networkSource());
    const QString url = server.url(QStringLiteral("/h264"));
    QVERIFY(pane.connectNetworkCamera(url) || pane.connectNetworkCamera(url));
    server.stopListening();
    server.dropClients();
    DialogScript script;
    QSignalSpy shown(&pane, &myCamera::signalShowConnectButton);
    press(pane, "on_pushButtonReconnect_clicked");
    QCOMPARE(dialogtest::boxes(script), QStringList({failureBox()}));
    const DialogSeam::Request box = script.asked().last();
    QCOMPARE(box.icon, QMessageBox::Information);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::NoButton));
    QVERIFY(!box.parent);
    QCOMPARE(shown.count(), 0);
    QCOMPARE(pane.mode(), 1);
    QCOMPARE(pages(pane)->currentIndex(), 1);
    QVERIFY(controlsHidden(pane));
    QVERIFY(pane.networkSource()->address.isEmpty());
}

void TestCameraPane::stopCameraInEveryMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("local") << 0;
    QTest::newRow("network") << 1;
    QTest::newRow("none") << 2;
}

void TestCameraPane::stopCameraInEveryMode()
{
    QFETCH(int, mode);
    RtspEmulator server;
    server.setPictureRate(rtsptest::testRate);
    QVERIFY(server.start());
    Directory directory;
    myCamera pane(nullptr);
    countStreams(*pane.networkSource());
    const QString url = server.url(QStringLiteral("/h264"));
    if (mode >= 1)
        QVERIFY(pane.connectNetworkCamera(url) || pane.connectNetworkCamera(url));
    if (mode == 2)
        pane.disconnectNetworkCamera();
    QCOMPARE(pane.mode(), mode);
    const int stops = directory.count(QStringLiteral("stop fake0"));
    pane.slotStopCamera();
    QCOMPARE(pane.mode(), mode);
    QVERIFY(!pane.networkSource()->hasStream());
    // The local component is active in every mode here: its device stops.
    QCOMPARE(directory.count(QStringLiteral("stop fake0")), stops + 1);
    QCOMPARE(directory.count(QStringLiteral("delete fake0")), 0);
}

void TestCameraPane::hooksFollowTheMode()
{
    QTemporaryDir dir;
    Directory directory;
    myCamera pane(nullptr);
    QVERIFY(directory.last->present(fakecameras::twoTone()));
    cameraRecordingHooks &hooks = pane;
    hooks.slotEncode();
    QVERIFY(pane.localSource()->encoder->isStarted());
    // Mode 2: the hooks reach nobody.
    pane.disconnectNetworkCamera();
    hooks.slotStopEncoder(dir.filePath(QStringLiteral("none.avi")));
    QVERIFY(pane.localSource()->encoder->isStarted());
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("none.avi"))));
    pane.slotSetCamera(0);
    hooks.slotStopEncoder(dir.filePath(QStringLiteral("local.avi")));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("local.avi"))));
}

ORQ_REGISTER_TEST(TestCameraPane)
#include "test_mycamera.moc"
