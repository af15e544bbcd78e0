// Keeps a benchmark away from the user's settings and folders: a fresh home
// and configuration directory for the program's lifetime.
#ifndef ORQ_BENCH_PRIVATEHOME_H
#define ORQ_BENCH_PRIVATEHOME_H

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

class privateHome
{
public:
    privateHome()
    {
        QStandardPaths::setTestModeEnabled(true);
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/config")));
    }

private:
    QTemporaryDir home;
};

#endif
