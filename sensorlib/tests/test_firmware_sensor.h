// The emulated sensor with its bootloader, for the firmware tests.
#ifndef TEST_FIRMWARE_SENSOR_H
#define TEST_FIRMWARE_SENSOR_H

#include "bootloaderdevice.h"
#include "orq7318.h"
#include "orqsleep.h"
#include "scopedtestenv.h"
#include "sensoremulator.h"

#include <QTemporaryDir>
#include <optional>

const int kEmulatedPort = 23;

// The emulated sensor linked as COM23 in a temporary port directory, its
// waits shrunk like the library's.
class FirmwareTestSensor {
public:
    FirmwareTestSensor(const BootloaderSettings &settings, bool withBootloader, bool startInBootloader)
        : m_portDir(m_dir.path())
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
        m_ready = emulator.start(options) && ORQ7318_Init(kEmulatedPort, 115200) == ORQ7318_OK;
    }
    ~FirmwareTestSensor()
    {
        ORQ7318_deInit();
        emulator.stop();
    }
    bool ready() const { return m_ready; }

    std::shared_ptr<BootloaderDevice> device = BootloaderDevice::create();
    SensorEmulator emulator;

private:
    QTemporaryDir m_dir;
    ScopedPortDirectory m_portDir;
    bool m_ready = false;
};

#endif
