// The emulated sensor with its bootloader, for the firmware tests.
#ifndef TEST_FIRMWARE_SENSOR_H
#define TEST_FIRMWARE_SENSOR_H

#include "bootloaderdevice.h"
#include "orq7318.h"
#include "orqsleep.h"
#include "sensoremulator.h"

#include <QTemporaryDir>
#include <optional>

// The library's time scale for a while, then back to what it was.
class ScopedTimeScale {
public:
    explicit ScopedTimeScale(double scale) : m_saved(orqTimeScale()) { orqSetTimeScale(scale); }
    ~ScopedTimeScale() { orqSetTimeScale(m_saved); }
    ScopedTimeScale(const ScopedTimeScale &) = delete;
    ScopedTimeScale &operator=(const ScopedTimeScale &) = delete;

private:
    double m_saved;
};

const int kEmulatedPort = 23;

// The emulated sensor linked as COM23 in a temporary port directory, its
// waits shrunk like the library's.
class FirmwareTestSensor {
public:
    FirmwareTestSensor(const BootloaderSettings &settings, bool withBootloader, bool startInBootloader)
        : m_hadDir(qEnvironmentVariableIsSet("ORQ_COMPORT_DIR")), m_savedDir(qgetenv("ORQ_COMPORT_DIR"))
    {
        device->setSettings(settings);
        device->setScene(&emulator.scene());
        if (withBootloader)
            emulator.setBootloaderFactory(device->modeFactory());
        SensorEmulator::Options options;
        options.portDir = m_dir.path();
        options.port = kEmulatedPort;
        options.timeScale = orqTimeScale();
        options.startInBootloader = startInBootloader;
        qputenv("ORQ_COMPORT_DIR", m_dir.path().toLocal8Bit());
        m_ready = emulator.start(options) && ORQ7318_Init(kEmulatedPort, 115200) == ORQ7318_OK;
    }
    ~FirmwareTestSensor()
    {
        ORQ7318_deInit();
        emulator.stop();
        if (m_hadDir)
            qputenv("ORQ_COMPORT_DIR", m_savedDir);
        else
            qunsetenv("ORQ_COMPORT_DIR");
    }
    bool ready() const { return m_ready; }

    std::shared_ptr<BootloaderDevice> device = BootloaderDevice::create();
    SensorEmulator emulator;

private:
    QTemporaryDir m_dir;
    bool m_hadDir;
    QByteArray m_savedDir;
    bool m_ready = false;
};

#endif
