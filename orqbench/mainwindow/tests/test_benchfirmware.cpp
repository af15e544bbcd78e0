// The firmware slots against the emulated sensor's bootloader at a small
// time scale. Their group stays disabled, so the meta-object runs them.
#include "benchdialogs.h"
#include "benchtestsupport.h"
#include "firmwaretestsupport.h"
#include "testregistry.h"

#include <QLineEdit>
#include <fcntl.h>
#include <unistd.h>

namespace {

struct Update {
    QStringList lines;
    QList<BenchDialogs::Request> asked;
    QString textWhileAsked;
    QString textAfter;
};

Update runUpdate(BenchRig &rig, const QString &path)
{
    Update update;
    rig.widget<QLineEdit>("lineEdit_firmwareFile")->setText(path);
    BenchDialogScript script;
    script.onAsk([&](const BenchDialogs::Request &) {
        update.textWhileAsked = rig.widget<QAbstractButton>("pushButton_firmwareUpdate")->text();
    });
    LogCapture log;
    {
        // The download's own lines go to the C streams; keep them out of the test output.
        StdStreamCapture quiet;
        QMetaObject::invokeMethod(rig.window.get(), "on_pushButton_firmwareUpdate_clicked");
    }
    update.lines = log.lines;
    update.asked = script.asked();
    update.textAfter = rig.widget<QAbstractButton>("pushButton_firmwareUpdate")->text();
    return update;
}

// A file whose name is exactly these bytes, written without Qt's name encoding.
bool writeRawName(const QByteArray &path, const QByteArray &content)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, content.constData(), size_t(content.size())) == content.size();
    ::close(fd);
    return ok;
}

} // namespace

class TestBenchFirmware : public QObject {
    Q_OBJECT

private slots:
    void updateReconnects();
    void failures_data();
    void failures();
};

void TestBenchFirmware::updateReconnects()
{
    ScopedTimeScale scale(0.01);
    BenchRig rig;
    rig.withBootloader();
    QVERIFY(rig.startConnected());
    const QByteArray image = firmwareImage(3000);
    const QString path = rig.workFile("firmware.bin");
    QVERIFY(writeRawName(QFile::encodeName(path), image));
    const Update update = runUpdate(rig, path);
    QCOMPARE(update.lines, QStringList({"connected with sensor at baudrate 1250000"}));
    QCOMPARE(update.asked.size(), 1);
    QCOMPARE(update.asked.at(0).kind, BenchDialogs::Kind::Message);
    QCOMPARE(update.asked.at(0).caption, QString("Firmware Update"));
    QCOMPARE(update.asked.at(0).icon, QMessageBox::Information);
    QCOMPARE(update.asked.at(0).text, QString("Firmware update finished"));
    QCOMPARE(update.textWhileAsked, QString("...Update running..."));
    QCOMPARE(update.textAfter, QString("update Firmware"));
    QVERIFY(rig.device->report().loadCompleted);
    QCOMPARE(rig.device->report().image.left(image.size()), image);
    QVERIFY(rig.widget<QAbstractButton>("pushButton_disconnect")->isEnabled());
}

void TestBenchFirmware::failures_data()
{
    QTest::addColumn<QByteArray>("name"); // UTF-8; empty: no file, an empty line edit
    QTest::addColumn<int>("result");
    // 1031, not 1028: the file was found, so its UTF-8 name reached the library.
    QTest::newRow("bad checksum, non-ASCII name") << QByteArray("f\xc3\xbcrmw\xc3\xa4re-\xce\xbb.bin") << 1031;
    QTest::newRow("empty path") << QByteArray() << 1028;
}

void TestBenchFirmware::failures()
{
    QFETCH(QByteArray, name);
    QFETCH(int, result);
    ScopedTimeScale scale(0.01);
    BenchRig rig;
    rig.withBootloader();
    QVERIFY(rig.startConnected());
    QString path;
    if (!name.isEmpty()) {
        const QByteArray raw = QFile::encodeName(rig.work.path()) + '/' + name;
        QVERIFY(writeRawName(raw, firmwareImage(2048, false)));
        path = rig.work.path() + '/' + QString::fromUtf8(name);
    }
    const Update update = runUpdate(rig, path);
    QCOMPARE(update.lines, QStringList({"firmware update failed:  " + QString::number(result)}));
    QCOMPARE(update.asked.size(), 1);
    QCOMPARE(update.asked.at(0).caption, QString("Firmware Update"));
    QCOMPARE(update.asked.at(0).icon, QMessageBox::Warning);
    QCOMPARE(update.asked.at(0).text, "Firmware update failed: " + QString::number(result));
    QCOMPARE(update.textAfter, QString("update Firmware"));
    QCOMPARE(rig.device->report().blockTransmissions, 0);
    // No disconnect, no reconnect.
    QVERIFY(rig.widget<QAbstractButton>("pushButton_disconnect")->isEnabled());
}

ORQ_REGISTER_TEST(TestBenchFirmware)
#include "test_benchfirmware.moc"
