/*
 * Runs the test classes that static registrars have put in a shared list before main starts. main
 * builds a throwaway home, creates the application, splits the arguments, then makes, runs and
 * deletes one test object at a time.
 */
#include "testregistry.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <cstring>

namespace orqtest {
QList<Entry> &registry()
{
    // A function-local static is built on first use, so registrars in other source files can
    // append whatever the static initialisation order.
    static QList<Entry> entries;
    return entries;
}
} // namespace orqtest

// Usage: <test> [-class Name] [QTest options...]
// Without -class every registered class runs; the exit code is the number of
// failed classes.
int main(int argc, char **argv)
{
    // Tests never touch the user's settings or folders.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", QByteArray(home.path().toLocal8Bit() + "/config"));
    qputenv("XDG_DATA_HOME", QByteArray(home.path().toLocal8Bit() + "/data"));
    qputenv("XDG_RUNTIME_DIR", QByteArray(home.path().toLocal8Bit() + "/run"));
    QDir().mkpath(home.path() + "/run");
    QFile::setPermissions(home.path() + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Must precede QApplication, whose constructor picks the platform plugin; a value already set
    // wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QApplication::setStyle("Fusion");

    QString only;
    QStringList rest;
    // Starts at 0 because qExec expects the program name first: "t -class Foo -v2" gives only =
    // Foo, rest = {t, -v2}.
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "-class") == 0 && i + 1 < argc) {
            only = QString::fromLocal8Bit(argv[++i]);
            continue;
        }
        rest << QString::fromLocal8Bit(argv[i]);
    }

    int failed = 0;
    int ran = 0;
    for (const auto &entry : orqtest::registry()) {
        if (!only.isEmpty() && only != QLatin1String(entry.name))
            continue;
        QObject *test = entry.make();
        if (QTest::qExec(test, rest) != 0)
            ++failed;
        ++ran;
        delete test;
    }
    // Without this, a mistyped class name would return 0 and look like a pass.
    if (ran == 0) {
        std::fprintf(stderr, "no test class ran\n");
        return 1;
    }
    return failed;
}
