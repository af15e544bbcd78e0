/*
 * Exercises COM name parsing and formatting, and the listing of a directory whose symbolic links
 * map COM names to devices. The tests work on real links, with a pseudo-terminal from PtyPeer
 * standing in for a serial device. The directory is the peer's own in one test, and in two others
 * the comports folder below the runtime location, used once ORQ_COMPORT_DIR is unset. Those three
 * tests create a PortDirEnv before anything else, because the variable belongs to the whole
 * process and would otherwise leak into later tests.
 */
#include "portnames.h"
#include "ptypeer.h"
#include "testregistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Puts ORQ_COMPORT_DIR back as it was when the test ends.
class PortDirEnv
{
public:
    // Whether the variable was set is kept apart from its value, because an unset variable and an
    // empty one have to be restored differently.
    PortDirEnv() : had(qEnvironmentVariableIsSet("ORQ_COMPORT_DIR")), value(qgetenv("ORQ_COMPORT_DIR")) {}
    ~PortDirEnv()
    {
        if (had)
            qputenv("ORQ_COMPORT_DIR", value);
        else
            qunsetenv("ORQ_COMPORT_DIR");
    }
private:
    bool had;
    QByteArray value;
};

int modeOf(const QString &path)
{
    struct stat info;
    // lstat does not follow a link, so a link at the path reports its own mode and not that of its
    // target. The -1 for a failed call cannot equal a real mode, which lies between 0 and 0777.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

} // namespace

class PortNamesTest : public QObject
{
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("number");
        QTest::newRow("COM1") << "COM1" << true << 1;
        QTest::newRow("COM12") << "COM12" << true << 12;
        QTest::newRow("COM255") << "COM255" << true << 255;
        QTest::newRow("COM0") << "COM0" << false << 0;
        // One above the quint8 range: cut down to eight bits it would become 0.
        QTest::newRow("COM256") << "COM256" << false << 0;
        QTest::newRow("leading zero") << "COM07" << false << 0;
        QTest::newRow("lower case") << "com3" << false << 0;
        QTest::newRow("no number") << "COM" << false << 0;
        QTest::newRow("trailing blank") << "COM3 " << false << 0;
        QTest::newRow("sign") << "COM+3" << false << 0;
        // U+0663 is the Arabic-Indic digit three. Unicode-aware digit tests accept it, so this row
        // holds the parser to the ASCII digits.
        QTest::newRow("other digits") << QString::fromUtf8("COM\u0663") << false << 0;
        // Cut down to eight bits, 1000000 would become 64 and pass for a valid port.
        QTest::newRow("long") << "COM1000000" << false << 0;
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, number);
        // 99 is a marker: a refused text must leave the output untouched. For COM256 the call
        // returns false and parsed is still 99; the number column is ignored in such rows.
        quint8 parsed = 99;
        QCOMPARE(orqParseComPort(text, &parsed), valid);
        QCOMPARE(int(parsed), valid ? number : 99);
    }

    void names()
    {
        // Formatting does not check the range: 0 gives COM0, a name the parser refuses.
        QCOMPARE(orqComPortName(0), QStringLiteral("COM0"));
        QCOMPARE(orqComPortName(12), QStringLiteral("COM12"));
        QCOMPARE(orqComPortName(255), QStringLiteral("COM255"));
    }

    // Only COM links count, in numeric order, whatever else the directory holds.
    void listsLinksOfThePortDirectory()
    {
        // Declared before the peer and so destroyed after it, which gives the restored value the
        // last word on the variable.
        PortDirEnv restore;
        PtyPeer peer(10);
        QVERIFY(peer.isValid());
        const QString dir = peer.portDirectory();
        QVERIFY(QFile::link(peer.slavePath(), dir + "/COM2"));
        QVERIFY(QFile::link(peer.slavePath(), dir + "/COM3x"));
        // A dangling link is still listed as COM4, yet the device path looked up for it further
        // down must not exist.
        QVERIFY(QFile::link("/nonexistent/tty", dir + "/COM4"));
        QFile plain(dir + "/COM5");
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();

        const QList<OrqPortInfo> ports = orqListPorts();
        QStringList names;
        for (const OrqPortInfo &port : ports)
            names << port.name;
        // COM10 is the link that comes with PtyPeer(10). Sorting by text would put it ahead of
        // COM2. COM3x has a bad name, and COM5 is a plain file, not a link.
        QCOMPARE(names, QStringList({"COM2", "COM4", "COM10"}));
        QCOMPARE(ports.first().systemPath, QFileInfo(peer.slavePath()).canonicalFilePath());
        QCOMPARE(ports.first().description, QStringLiteral("pseudo-terminal"));
        QCOMPARE(int(ports.last().number), 10);

        QCOMPARE(orqPortDevicePath("COM10"), QFileInfo(peer.slavePath()).canonicalFilePath());
        // Three ways to have no device: no link at all, a link to nothing, and a name that is not
        // a COM port. Only the absence of the returned path is checked, not its text.
        QVERIFY(!QFileInfo::exists(orqPortDevicePath("COM6")));
        QVERIFY(!QFileInfo::exists(orqPortDevicePath("COM4")));
        QVERIFY(!QFileInfo::exists(orqPortDevicePath("LPT1")));
    }

    // Nobody else may plant a link in the default directory.
    void defaultDirectoryIsPrivate()
    {
        PortDirEnv restore;
        qunsetenv("ORQ_COMPORT_DIR");
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        QVERIFY(!runtime.isEmpty());
        const QString dir = runtime + "/comports";
        QDir(dir).removeRecursively();

        QCOMPARE(orqPortDirectory(), dir);
        QCOMPARE(modeOf(dir), 0700);
        // The mode is loosened on a directory that already exists, so the next call has to tighten
        // it again and not just set it on creation.
        QVERIFY(::chmod(QFile::encodeName(dir).constData(), 0777) == 0);
        QCOMPARE(orqPortDirectory(), dir);
        QCOMPARE(modeOf(dir), 0700);
        orqListPorts();

        QVERIFY(QDir(dir).removeRecursively());
        QTemporaryDir elsewhere;
        // A link in place of the directory is refused even though it leads to a real folder: the
        // path comes back empty and the listing finds no ports.
        QVERIFY(QFile::link(elsewhere.path(), dir));
        QCOMPARE(orqPortDirectory(), QString());
        QVERIFY(orqListPorts().isEmpty());
        QVERIFY(QFile::remove(dir));
    }

    // Taken numbers stay; each adapter gets the lowest free one, once.
    void linksEverySerialDeviceOnce()
    {
        PortDirEnv restore;
        PtyPeer peer(1);
        QVERIFY(peer.isValid());
        // The peer brings a port directory of its own, but this test needs the default one, so the
        // variable is unset once the peer exists.
        qunsetenv("ORQ_COMPORT_DIR");
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/comports";
        QDir(dir).removeRecursively();
        QCOMPARE(orqPortDirectory(), dir);
        QVERIFY(QFile::link(peer.slavePath(), dir + "/COM1"));

        QStringList devices;
        for (const QSerialPortInfo &port : QSerialPortInfo::availablePorts())
            devices << QFileInfo(port.systemLocation()).canonicalFilePath();
        // A location that does not exist has an empty canonical path, and two names may resolve to
        // one device. Either would make the expected count too high.
        devices.removeAll(QString());
        devices.removeDuplicates();

        const QList<OrqPortInfo> ports = orqListPorts();
        // The extra entry is the COM1 link made above. With two adapters the list is COM1, COM2,
        // COM3; with none it is COM1 alone and the loop below does not run.
        QCOMPARE(ports.size(), devices.size() + 1);
        QCOMPARE(ports.first().name, QStringLiteral("COM1"));
        QCOMPARE(ports.first().description, QStringLiteral("pseudo-terminal"));
        for (int i = 1; i < ports.size(); ++i) {
            QCOMPARE(int(ports.at(i).number), i + 1);
            QVERIFY(devices.contains(ports.at(i).systemPath));
        }
        // The second listing meets the links made by the first one and must not number the same
        // devices again.
        QCOMPARE(orqListPorts().size(), ports.size());
        QDir(dir).removeRecursively();
    }
};

ORQ_REGISTER_TEST(PortNamesTest)
#include "test_portnames.moc"
