// A sensor emulator linked as COM3 in a temporary port directory, with the
// library opened on it. One per test function.
#ifndef EMULATEDSENSOR_H
#define EMULATEDSENSOR_H

#include "orq7318.h"
#include "orq7318_internal.h"
#include "scopedtestenv.h"
#include "sensoremulator.h"

#include <QTemporaryDir>
#include <cstring>
#include <optional>

class EmulatedSensor {
public:
    static constexpr quint8 kPort = 3;

    // The sensor at sensorRate; the library opened at hostRate (0: not opened).
    bool start(quint32 sensorRate = 115200, quint32 hostRate = 115200, bool garbageOnMismatch = false)
    {
        if (!m_dir.isValid())
            return false;
        m_portDir.emplace(m_dir.path());
        SensorEmulator::Options options;
        options.portDir = m_dir.path();
        options.port = kPort;
        options.baudRate = sensorRate;
        options.garbageOnRateMismatch = garbageOnMismatch;
        // A fixed clock makes the scene's records reproducible by a twin.
        emulator.scene().setClock([] { return quint64(4242424242ull); });
        if (!emulator.start(options))
            return false;
        return hostRate == 0 || ORQ7318_Init(kPort, hostRate) == ORQ7318_OK;
    }

    ~EmulatedSensor()
    {
        ORQ7318_deInit();
        sensorSetPollBudget(SENSOR_DEFAULT_POLL_BUDGET);
        emulator.stop();
    }

    // A scene in the state the emulator's started from.
    static void makeTwin(SensorScene &twin)
    {
        twin.setClock([] { return quint64(4242424242ull); });
    }

    SensorEmulator emulator;

private:
    QTemporaryDir m_dir;
    std::optional<ScopedPortDirectory> m_portDir;
};

template <typename T>
QByteArray bytesOf(const T &value)
{
    return QByteArray(reinterpret_cast<const char *>(&value), int(sizeof(T)));
}

// A record filled with a pattern, to see whether a call touched it.
template <typename T>
T patterned()
{
    T value;
    std::memset(&value, 0x5A, sizeof value);
    return value;
}

#endif
