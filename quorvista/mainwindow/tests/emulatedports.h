// A port directory of its own, named by ORQ_COMPORT_DIR for the fixture's
// life, with in-process sensor emulators linked as COM<n> in it.
#ifndef MAINWINDOW_TESTS_EMULATEDPORTS_H
#define MAINWINDOW_TESTS_EMULATEDPORTS_H

#include "sensoremulator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <vector>

class EmulatedPorts
{
public:
    EmulatedPorts()
        : hadDir(qEnvironmentVariableIsSet("ORQ_COMPORT_DIR")), oldDir(qgetenv("ORQ_COMPORT_DIR"))
    {
        QDir(dir.path()).mkpath(QStringLiteral("ports"));
        qputenv("ORQ_COMPORT_DIR", QFile::encodeName(path()));
    }
    ~EmulatedPorts()
    {
        sensors.clear();
        if (hadDir)
            qputenv("ORQ_COMPORT_DIR", oldDir);
        else
            qunsetenv("ORQ_COMPORT_DIR");
    }
    EmulatedPorts(const EmulatedPorts &) = delete;
    EmulatedPorts &operator=(const EmulatedPorts &) = delete;

    QString path() const { return dir.filePath(QStringLiteral("ports")); }

    // A sensor on COM<port> whose line runs at rate; null when it did not start.
    SensorEmulator *add(int port, quint32 rate)
    {
        auto sensor = std::make_unique<SensorEmulator>();
        SensorEmulator::Options options;
        options.portDir = path();
        options.port = port;
        options.baudRate = rate;
        if (!sensor->start(options))
            return nullptr;
        sensors.push_back(std::move(sensor));
        return sensors.back().get();
    }
    // COM<port> pointing at nothing: listed, but it never opens.
    bool addDeadLink(int port)
    {
        return QFile::link(dir.filePath(QStringLiteral("nothing-here")),
                           path() + QStringLiteral("/COM") + QString::number(port));
    }

private:
    QTemporaryDir dir;
    bool hadDir;
    QByteArray oldDir;
    std::vector<std::unique_ptr<SensorEmulator>> sensors;
};

#endif
