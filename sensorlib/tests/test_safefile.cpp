/*
 * Exercises exclusive creation, numbered names on a clash, moves that replace their target, and
 * opening for reading limited to regular files. The tests work in fresh temporary directories with
 * real links, folders and a FIFO. Known contents such as "precious" or "recording" act as
 * witnesses: reading them back shows whether a refused call left existing data alone. Functions
 * ending in _data supply the rows for the test of the same name.
 */
#include "safefile.h"
#include "testregistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {
// A failing QVERIFY or QCOMPARE returns only from this helper; the test is marked as failed, but
// its caller runs on. The content is flushed when f is destroyed, so it can be read back right
// after the call.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(content), qint64(content.size()));
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // The marker keeps a file that cannot be opened apart from an empty one, so comparing contents
    // also proves that the file exists.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
} // namespace

class TestSafeFile : public QObject
{
    Q_OBJECT
private slots:
    void createsPrivateFile_data();
    void createsPrivateFile();
    void refusesWhatIsThere_data();
    void refusesWhatIsThere();
    void uniqueNamesOnClash();
    void move_data();
    void move();
    void moveAcrossFileSystems();
    void opensOnlyRegularFiles_data();
    void opensOnlyRegularFiles();
};

void TestSafeFile::createsPrivateFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "rec.bin";
    // Latin-1 can hold neither the Cyrillic nor the Japanese characters nor the euro sign. A lossy
    // conversion would create the file under another name, and reading it back through path would
    // fail.
    QTest::newRow("outside latin-1") << QString::fromUtf8("запись_€_録音.bin");
}

void TestSafeFile::createsPrivateFile()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QFile f;
    QVERIFY(safefile::createExclusive(f, path));
    QCOMPARE(f.write("abc"), qint64(3));
    f.close();
    QCOMPARE(readFile(path), QByteArray("abc"));
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    // A plain open under the common umask 022 would give 0644, so this shows that the mode is
    // limited to the owner explicitly.
    QCOMPARE(int(st.st_mode & 0777), 0600);
}

void TestSafeFile::refusesWhatIsThere_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("existing file") << "file";
    QTest::newRow("link to a file") << "link";
    QTest::newRow("dangling link") << "dangling";
}

void TestSafeFile::refusesWhatIsThere()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString victim = dir.filePath("victim");
    const QString path = dir.filePath("rec.bin");
    writeFile(victim, "precious");
    // In the row "file" the path itself is taken; in the other two it is a link, to victim or to a
    // name that does not exist.
    if (kind == "file")
        writeFile(path, "precious");
    else
        QVERIFY(QFile::link(kind == "link" ? victim : dir.filePath("nowhere"), path));
    QFile f;
    QString error;
    QVERIFY(!safefile::createExclusive(f, path, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!f.isOpen());
    // Creating through the link would have emptied victim.
    QCOMPARE(readFile(victim), QByteArray("precious"));
    // Creating through the dangling link would have made this file, although the path itself
    // looked free to an existence check that follows links.
    QVERIFY(!QFile::exists(dir.filePath("nowhere")));
}

void TestSafeFile::uniqueNamesOnClash()
{
    QTemporaryDir dir;
    const QString stem = dir.filePath("20240131_154500_7318");
    const QString tail = "_dataStream.bin";
    QStringList made;
    for (int i = 0; i < 3; ++i) {
        QFile f;
        // The limit 2 counts the suffixes, not the names: the plain name, _1 and _2 make three
        // files, and the fourth call below finds none left. Each f closes at the end of its round,
        // but the files stay and cause the next clash.
        made << safefile::createUnique(f, stem, tail, 2);
    }
    QCOMPARE(made, QStringList({stem + tail, stem + "_1" + tail, stem + "_2" + tail}));
    QFile f;
    QVERIFY(safefile::createUnique(f, stem, tail, 2).isEmpty());
    // The folder is missing, so no suffix could help; this failure is also reported as an empty
    // name.
    QVERIFY(safefile::createUnique(f, dir.filePath("missing/x"), tail).isEmpty());
}

void TestSafeFile::move_data()
{
    QTest::addColumn<QString>("target"); // relative to the test dir
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<bool>("ok");
    QTest::newRow("new name") << "out.bin" << false << true;
    QTest::newRow("replaces existing") << "out.bin" << true << true;
    QTest::newRow("into sub folder") << "sub/out.bin" << false << true;
    QTest::newRow("target is the source") << "src.bin" << true << true;
    // The paths differ as text but lead to one file. Comparing strings would miss this, and
    // removing the old target first would destroy the recording.
    QTest::newRow("same file by another path") << "sub/../src.bin" << true << true;
    QTest::newRow("missing folder") << "nofolder/out.bin" << false << false;
    QTest::newRow("target is a folder") << "sub" << true << false;
    QTest::newRow("empty target") << "" << false << false;
}

void TestSafeFile::move()
{
    QFETCH(QString, target);
    QFETCH(bool, targetExists);
    QFETCH(bool, ok);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("sub"));
    // With a file inside, sub cannot be cleared away as an empty folder in the row where it is the
    // target.
    writeFile(dir.filePath("sub/keep"), "x");
    const QString source = dir.filePath("src.bin");
    writeFile(source, "recording");
    // An empty target is passed on as it is, because dir.filePath would turn it into a path inside
    // the test directory.
    const QString to = target.isEmpty() ? QString() : dir.filePath(target);
    // Only a target that is not there yet gets "old". The rows that name the source again would
    // otherwise lose "recording" before the move begins.
    if (targetExists && !QFileInfo::exists(to))
        writeFile(to, "old");
    const QByteArray before = to.isEmpty() ? QByteArray() : readFile(to);

    QString error;
    QCOMPARE(safefile::replaceByMove(source, to, &error), ok);
    if (ok) {
        QCOMPARE(readFile(to), QByteArray("recording"));
        // The source must be gone after a move, except where both paths name the same file; then
        // it has to survive.
        QCOMPARE(QFile::exists(source), safefile::sameFile(source, to));
    } else {
        QVERIFY(!error.isEmpty());
        QCOMPARE(readFile(source), QByteArray("recording"));
        if (!to.isEmpty() && QFileInfo(to).isFile())
            QCOMPARE(readFile(to), before);
    }
}

void TestSafeFile::moveAcrossFileSystems()
{
    QTemporaryDir here;
    QTemporaryDir there(QStringLiteral("/dev/shm/orq-safefile-XXXXXX"));
    struct stat a {}, b {};
    // With equal device numbers both directories share a file system, where a plain rename would
    // do and the copy would go untested.
    if (!there.isValid() || ::stat(QFile::encodeName(here.path()).constData(), &a) != 0
        || ::stat(QFile::encodeName(there.path()).constData(), &b) != 0 || a.st_dev == b.st_dev)
        QSKIP("no second file system at /dev/shm on this machine");
    const QString source = here.filePath("src.bin");
    const QByteArray content(3 << 20, 'r'); // more than one copy chunk
    writeFile(source, content);
    const QString target = there.filePath("out.bin");
    writeFile(target, "old");
    QVERIFY(safefile::replaceByMove(source, target));
    QCOMPARE(readFile(target), content);
    QVERIFY(!QFile::exists(source));
    // The old out.bin is replaced, and a second visible file here would be a leftover of the copy.
    QCOMPARE(QDir(there.path()).entryList(QDir::Files), QStringList({"out.bin"}));
}

void TestSafeFile::opensOnlyRegularFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("opens");
    QTest::newRow("regular file") << "file" << true;
    QTest::newRow("outside latin-1") << "unicode" << true;
    QTest::newRow("link to a file") << "link" << true;
    QTest::newRow("fifo") << "fifo" << false;
    QTest::newRow("directory") << "dir" << false;
    QTest::newRow("missing") << "missing" << false;
}

void TestSafeFile::opensOnlyRegularFiles()
{
    QFETCH(QString, kind);
    QFETCH(bool, opens);
    QTemporaryDir dir;
    const QString target = dir.filePath(QString::fromUtf8("wert_\u00e4_\u20ac.bin"));
    writeFile(target, "content");
    writeFile(dir.filePath("plain.bin"), "content");
    // In the row "missing" nothing is created under this name, so the path leads nowhere.
    QString path = dir.filePath("subject");
    if (kind == "file")
        path = dir.filePath("plain.bin");
    else if (kind == "unicode")
        path = target;
    else if (kind == "link")
        QVERIFY(QFile::link(target, path));
    else if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == "dir")
        QVERIFY(QDir(dir.path()).mkdir("subject"));
    QFile f;
    QString error;
    // A FIFO without a writer would block a plain open here for ever.
    QCOMPARE(safefile::openRegularForReading(f, path, &error), opens);
    QCOMPARE(f.isOpen(), opens);
    // The error text is filled exactly when the open fails, so it stays empty in the rows that
    // succeed.
    QCOMPARE(error.isEmpty(), opens);
    if (opens)
        QCOMPARE(f.readAll(), QByteArray("content"));
}

ORQ_REGISTER_TEST(TestSafeFile)
#include "test_safefile.moc"
