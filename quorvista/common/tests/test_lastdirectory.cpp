/*
 * Checks that the directory of a saved file is remembered under a key, and that home is returned
 * when nothing usable is stored.
 */
#include "lastdirectory.h"
#include "testregistry.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class TestLastDirectory : public QObject
{
    Q_OBJECT
private slots:
    void lastDirectoryFallsBackHome();
};

void TestLastDirectory::lastDirectoryFallsBackHome()
{
    QTemporaryDir dir;
    const QString key = "test_last_dir";
    // A value left by an earlier run would spoil the first comparison.
    QSettings("Korvanex", "Trelvanomedia").remove(key);
    QCOMPARE(loadLastDirectory(key), QDir::homePath());
    saveLastDirectory(key, dir.filePath("a/../rec.bin"));
    QCOMPARE(loadLastDirectory(key), QDir(dir.path()).absolutePath());
    saveLastDirectory(key, QString());
    QCOMPARE(loadLastDirectory(key), QDir(dir.path()).absolutePath());
    // The folder "gone" was never created, so loading falls back to home.
    saveLastDirectory(key, dir.filePath("gone/rec.bin"));
    QCOMPARE(loadLastDirectory(key), QDir::homePath());
    QSettings("Korvanex", "Trelvanomedia").remove(key);
}

ORQ_REGISTER_TEST(TestLastDirectory)
#include "test_lastdirectory.moc"
