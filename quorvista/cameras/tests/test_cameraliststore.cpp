/*
 * Checks how the camera list is kept in the settings: NrOfCams holds the count, and Cam0, Cam1 and
 * so on hold one entry each, ten fields joined by semicolons with the password as the fourth. The
 * tests work from both ends: they write raw values and look at what load() makes of them, or call
 * save() and look at the raw values, the key file and the file modes. Each test that touches the
 * store creates a StoreFolder first. The last one calls the password protection directly, with a
 * key of its own.
 */
#include "cameralisttestsupport.h"
#include "onviftestsupport.h"
#include "passwordprotection.h"
#include "testregistry.h"

#include <QFileInfo>
#include <QtTest>

using namespace cameralisttest;
using cameraliststore::load;
using cameraliststore::save;

namespace {

const QString clearValue = QStringLiteral("Cam %1;rtsp://127.0.0.1/%1;user;clear pw;M;Mo;F;S;H;0");

// Every field is set, with spaces, umlauts and URL characters among them, so that a field lost,
// swapped or wrongly encoded shows in a comparison. None contains a semicolon, which would shift
// the fields after it.
NetworkCameraEntry full()
{
    NetworkCameraEntry e;
    e.name = QStringLiteral("Hof Süd");
    e.address = QStringLiteral("rtsp://127.0.0.1:8554/live stream");
    e.username = QStringLiteral("op@home");
    e.password = QStringLiteral("p:w/ä?#%");
    e.manufacturer = QStringLiteral("Korvanex");
    e.model = QStringLiteral("KX-Cam 200");
    e.firmwareVersion = QStringLiteral("2.4.1");
    e.serialNumber = QStringLiteral("KX2000417");
    e.hardwareId = QStringLiteral("HW-7");
    e.flag = true;
    return e;
}

QString storedPassword(const QString &key)
{
    // Counts on the three fields before it having no semicolon. If the key is missing or the entry
    // too short, the result is an empty string.
    return readRaw(key).split(QLatin1Char(';')).value(3);
}

} // namespace

class TestCameraListStore : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip();
    void missingEntryCompacted();
    void wrongFieldCountDropped();
    void flagReadAsNumber();
    void count_data();
    void count();
    void clearPasswordRewrittenProtected();
    void protectedForm();
    void undecryptable_data();
    void undecryptable();
    void badKeyReplaced();
    void privateModes();
    void otherKeysStay();
    void protectionKeepsEveryCharacter();
};

void TestCameraListStore::roundTrip()
{
    StoreFolder folder;
    // An entry without a name has to survive as well.
    NetworkCameraEntry empty = entry(QString(), QStringLiteral("x"));
    const QList<NetworkCameraEntry> list{full(), entry(QStringLiteral("b")), empty};
    QVERIFY(save(list));
    QCOMPARE(load(), list);
    // "p:w" is how the password of full() begins; it must not be found in the stored bytes.
    QVERIFY(!storeBytes().contains("p:w"));
}

void TestCameraListStore::missingEntryCompacted()
{
    StoreFolder folder;
    // The count covers the indexes 0 to 2, but Cam1 is never written. The gap is skipped and does
    // not end the reading.
    writeRaw(QStringLiteral("NrOfCams"), 3);
    writeRaw(QStringLiteral("Cam0"), clearValue.arg(0));
    writeRaw(QStringLiteral("Cam2"), clearValue.arg(2));
    const QList<NetworkCameraEntry> list = load();
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0).name, QStringLiteral("Cam 0"));
    QCOMPARE(list.at(1).name, QStringLiteral("Cam 2"));
    QVERIFY(save(list));
    QCOMPARE(readRaw(QStringLiteral("NrOfCams")), QStringLiteral("2"));
    // save() numbers the entries by their place in the list, so what was read from Cam2 is now in
    // Cam1.
    QVERIFY(readRaw(QStringLiteral("Cam1")).startsWith(QLatin1String("Cam 2;")));
    // The old entry goes, password and all.
    QVERIFY(!hasRaw(QStringLiteral("Cam2")));
    QCOMPARE(load(), list);
}

void TestCameraListStore::wrongFieldCountDropped()
{
    StoreFolder folder;
    writeRaw(QStringLiteral("NrOfCams"), 4);
    // Only values with exactly ten fields are taken. This one has nine, the next has eleven
    // because the semicolon in its name splits it, and an empty value has one. None of them stops
    // Cam3 from being read.
    writeRaw(QStringLiteral("Cam0"), QStringLiteral("nine;rtsp://a;u;p;M;Mo;F;S;0"));
    writeRaw(QStringLiteral("Cam1"), QStringLiteral("ele;ven;rtsp://a;u;p;M;Mo;F;S;H;0"));
    writeRaw(QStringLiteral("Cam2"), QString());
    writeRaw(QStringLiteral("Cam3"), clearValue.arg(3));
    const QList<NetworkCameraEntry> list = load();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.at(0).name, QStringLiteral("Cam 3"));
}

void TestCameraListStore::flagReadAsNumber()
{
    StoreFolder folder;
    writeRaw(QStringLiteral("NrOfCams"), 3);
    // Any number but 0 means true, and text that is no number means false. Saving writes the flag
    // back as 1 or 0, so the 2 becomes 1 and "yes" becomes 0.
    writeRaw(QStringLiteral("Cam0"), QStringLiteral("two;rtsp://a;;;;;;;;2"));
    writeRaw(QStringLiteral("Cam1"), QStringLiteral("text;rtsp://a;;;;;;;;yes"));
    writeRaw(QStringLiteral("Cam2"), QStringLiteral("zero;rtsp://a;;;;;;;;0"));
    const QList<NetworkCameraEntry> list = load();
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.at(0).flag, true);
    QCOMPARE(list.at(1).flag, false);
    QCOMPARE(list.at(2).flag, false);
    QVERIFY(save(list));
    QVERIFY(readRaw(QStringLiteral("Cam0")).endsWith(QLatin1String(";1")));
    QVERIFY(readRaw(QStringLiteral("Cam1")).endsWith(QLatin1String(";0")));
}

void TestCameraListStore::count_data()
{
    QTest::addColumn<QVariant>("count");
    QTest::addColumn<QStringList>("names");
    // An invalid QVariant stands for a key that is not written at all.
    QTest::newRow("missing") << QVariant() << QStringList();
    QTest::newRow("negative") << QVariant(-1) << QStringList();
    QTest::newRow("not a number") << QVariant(QStringLiteral("three")) << QStringList();
    QTest::newRow("zero") << QVariant(0) << QStringList();
    QTest::newRow("below the entries") << QVariant(1) << QStringList{"Cam 0"};
    // The largest int: the result has to come from the keys that exist, as trying each index up to
    // the count would take far too long.
    QTest::newRow("huge") << QVariant(2147483647) << QStringList{"Cam 0", "Cam 5", "Cam 12"};
}

void TestCameraListStore::count()
{
    QFETCH(QVariant, count);
    QFETCH(QStringList, names);
    StoreFolder folder;
    if (count.isValid())
        writeRaw(QStringLiteral("NrOfCams"), count);
    // Written out of order, while the expected names are in order of number: sorted as text, Cam12
    // would come before Cam5.
    for (int i : {12, 0, 5})
        writeRaw(QStringLiteral("Cam%1").arg(i), clearValue.arg(i));
    // Read as a number, 05 would be index 5; the name "Cam 55" would then turn up in the list.
    writeRaw(QStringLiteral("Cam05"), clearValue.arg(55)); // not an index as written
    QStringList read;
    for (const NetworkCameraEntry &e : load())
        read << e.name;
    QCOMPARE(read, names);
}

void TestCameraListStore::clearPasswordRewrittenProtected()
{
    StoreFolder folder;
    writeRaw(QStringLiteral("NrOfCams"), 1);
    writeRaw(QStringLiteral("Cam0"), clearValue.arg(0));
    const QList<NetworkCameraEntry> list = load();
    // A password without the prefix is still read; the next save() turns it into the protected
    // form.
    QCOMPARE(list.value(0).password, QStringLiteral("clear pw"));
    QVERIFY(save(list));
    QVERIFY(storedPassword(QStringLiteral("Cam0")).startsWith(QLatin1String("enc1:")));
    QVERIFY(!storeBytes().contains("clear pw"));
    QCOMPARE(load().value(0).password, QStringLiteral("clear pw"));
}

void TestCameraListStore::protectedForm()
{
    StoreFolder folder;
    const QList<NetworkCameraEntry> list{full()};
    QVERIFY(save(list));
    const QString first = storedPassword(QStringLiteral("Cam0"));
    QVERIFY(save(list));
    const QString second = storedPassword(QStringLiteral("Cam0"));
    // The prefix has five characters, hence mid(5). The password has 8 characters but 9 bytes, as
    // ä takes two in UTF-8, so 12 + 9 + 16 = 37 bytes are expected. A semicolon in the value would
    // break the entry into too many fields.
    for (const QString &p : {first, second}) {
        QVERIFY(p.startsWith(QLatin1String("enc1:")));
        QVERIFY(!p.contains(QLatin1Char(';')));
        // Nonce, ciphertext of the UTF-8 text, tag.
        QCOMPARE(QByteArray::fromBase64(p.mid(5).toLatin1()).size(), 12 + full().password.toUtf8().size() + 16);
    }
    // The same password gives a different text at each save, so equal passwords cannot be told
    // from the store.
    QVERIFY(first != second);
    QCOMPARE(load().value(0).password, full().password);
    QCOMPARE(QFileInfo(cameraliststore::keyFile()).size(), qint64(32));
}

void TestCameraListStore::undecryptable_data()
{
    QTest::addColumn<QString>("damage");
    // The first three kinds of damage touch only the value in Cam0; the last two touch the key,
    // and with it the passwords of both entries.
    QTest::newRow("a changed byte") << "byte";
    QTest::newRow("cut short") << "short";
    QTest::newRow("not Base64") << "text";
    QTest::newRow("key lost") << "key";
    QTest::newRow("another key") << "otherkey";
}

void TestCameraListStore::undecryptable()
{
    QFETCH(QString, damage);
    StoreFolder folder;
    // The second entry shows how far the damage reaches.
    QVERIFY(save({full(), entry(QStringLiteral("b"), QStringLiteral("rtsp://a"), QStringLiteral("u"),
                               QStringLiteral("pw"))}));
    QString value = readRaw(QStringLiteral("Cam0"));
    QStringList parts = value.split(QLatin1Char(';'));
    if (damage == QLatin1String("byte")) {
        QByteArray raw = QByteArray::fromBase64(parts[3].mid(5).toLatin1());
        // Bytes 0 to 11 are the nonce, 12 to 20 the ciphertext and 21 to 36 the tag, so this flips
        // one bit of the ciphertext. The length stays right, and only the tag can give the change
        // away.
        raw[14] = char(raw[14] ^ 1);
        parts[3] = QStringLiteral("enc1:") + QString::fromLatin1(raw.toBase64());
    } else if (damage == QLatin1String("short")) {
        // Leaves the prefix and 11 Base64 characters, which make 8 bytes: not even a whole nonce.
        parts[3] = parts[3].left(16);
    } else if (damage == QLatin1String("text")) {
        parts[3] = QStringLiteral("enc1:not base64 at all!");
    } else if (damage == QLatin1String("key")) {
        QVERIFY(QFile::remove(cameraliststore::keyFile()));
    } else {
        QFile key(cameraliststore::keyFile());
        QVERIFY(key.open(QIODevice::WriteOnly));
        // The right length but other bytes, so checking the size of the key file is not enough to
        // notice it.
        key.write(QByteArray(32, 'k'));
    }
    writeRaw(QStringLiteral("Cam0"), parts.join(QLatin1Char(';')));

    // Set up after the first save(), so that it collects only what load() has to say.
    onviftest::DebugLines lines;
    const QList<NetworkCameraEntry> list = load();
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0).password, QString());
    QCOMPARE(list.at(0).name, full().name); // the rest of the entry stays
    const bool keyProblem = damage == QLatin1String("key") || damage == QLatin1String("otherkey");
    QCOMPARE(list.at(1).password, keyProblem ? QString() : QStringLiteral("pw"));
    QVERIFY(!lines.all().isEmpty());
    // The line names the entry, never the stored value.
    for (const QString &line : lines.all())
        QVERIFY(!line.contains(QLatin1String("enc1:")) && !line.contains(parts[3].mid(5, 10)));
}

void TestCameraListStore::badKeyReplaced()
{
    StoreFolder folder;
    QVERIFY(save({}));
    {
        QFile key(cameraliststore::keyFile());
        QVERIFY(key.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Five bytes instead of 32. save() does not fail on such a key but puts a new one in its
        // place, and load() then reads with that.
        key.write("short");
    }
    QVERIFY(save({full()}));
    QCOMPARE(QFileInfo(cameraliststore::keyFile()).size(), qint64(32));
    QCOMPARE(load().value(0).password, full().password);
}

void TestCameraListStore::privateModes()
{
    StoreFolder folder;
    const auto privateOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // permissions() also reports the rights of the current user as separate flags; the mask drops
    // them, as they would spoil the comparison with privateOnly.
    const auto mode = [](const QString &path) {
        return QFileInfo(path).permissions()
            & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
               | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
               | QFileDevice::ExeOther);
    };
    QVERIFY(save({full()}));
    QCOMPARE(mode(cameraliststore::storeFile()), privateOnly);
    QCOMPARE(mode(cameraliststore::keyFile()), privateOnly);

    // A store written before, readable by all, is made private.
    QFile::setPermissions(cameraliststore::storeFile(), privateOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    QVERIFY(save({full()}));
    QCOMPARE(mode(cameraliststore::storeFile()), privateOnly);
}

void TestCameraListStore::otherKeysStay()
{
    StoreFolder folder;
    writeRaw(QStringLiteral("discovery_port"), 3702);
    // Begins like an entry's key, but has no number after "Cam", so save() must leave it alone.
    writeRaw(QStringLiteral("Camera"), QStringLiteral("not an entry"));
    QVERIFY(save({full(), full()}));
    // The number is too large for a signed 64-bit integer, so a clean-up that relied on converting
    // it would miss this key. It counts as an old entry all the same and has to go, as does Cam1
    // from the longer list.
    writeRaw(QStringLiteral("Cam99999999999999999999"), QStringLiteral("an entry far out"));
    QVERIFY(save({full()}));
    QCOMPARE(readRaw(QStringLiteral("discovery_port")), QStringLiteral("3702"));
    QCOMPARE(readRaw(QStringLiteral("Camera")), QStringLiteral("not an entry"));
    QVERIFY(!hasRaw(QStringLiteral("Cam1")));
    QVERIFY(!hasRaw(QStringLiteral("Cam99999999999999999999")));
    QCOMPARE(load().size(), 1);
}

void TestCameraListStore::protectionKeepsEveryCharacter()
{
    const QByteArray key(32, 'k');
    // An empty password gets the protected form too, and one that reads "enc1:" must not pass for
    // a value already protected. The length 3 keeps the text from ending at the null character.
    for (const QString &password : {QString(), QStringLiteral("enc1:"), QString::fromUtf8("a\0b", 3),
                                    QStringLiteral("ä密✓;")}) {
        const QString stored = passwordprotection::protect(password, key);
        QVERIFY(passwordprotection::isProtected(stored));
        // Starts as "x" so that the empty password passes only if unprotect() really writes to it.
        QString back = QStringLiteral("x");
        QVERIFY(passwordprotection::unprotect(stored, key, &back));
        QCOMPARE(back, password);
    }
    // A clear value is taken as it is; a wrong-sized key protects nothing.
    QString back;
    QVERIFY(passwordprotection::unprotect(QStringLiteral("plain"), key, &back));
    QCOMPARE(back, QStringLiteral("plain"));
    // With 16 bytes instead of 32 the result is empty; the password is not handed back in clear.
    QCOMPARE(passwordprotection::protect(QStringLiteral("pw"), QByteArray(16, 'k')), QString());
}

ORQ_REGISTER_TEST(TestCameraListStore)
#include "test_cameraliststore.moc"
