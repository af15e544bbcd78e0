// The emulated ORQ7318 sensor on a pseudo-terminal, for tests and the demo.
//
//   SensorEmulator emu;
//   emu.start({dir, 3, 115200});          // links dir/COM3 to the pty
//   emu.injectFault(0x06D4, SensorFault::BadChecksum);
//   ... ORQ7318_Init(3, 115200); ORQ7318_get_PointCloud(&cloud); ...
//
// Its own thread owns the pseudo-terminal's master side. Every member may be
// called from the test's thread.
#ifndef ORQ_SENSOREMULATOR_H
#define ORQ_SENSOREMULATOR_H

#include "emulatormode.h"
#include "emulatorstats.h"
#include "extendedstore.h"
#include "ptyline.h"
#include "sensorfaults.h"
#include "sensorscene.h"

#include <QString>
#include <QThread>

class SensorEmulator {
public:
    struct Options {
        QString portDir;            // where COM<port> is linked
        int port = 1;
        quint32 baudRate = 115200;  // the device's own line rate
        bool paced = false;         // 10 bits per byte at the line rate
        bool garbageOnRateMismatch = false; // else silent when the host's rate differs
        double timeScale = 1.0;     // for a mode's own waits
        bool startInBootloader = false;
    };

    SensorEmulator();
    ~SensorEmulator();
    SensorEmulator(const SensorEmulator &) = delete;
    SensorEmulator &operator=(const SensorEmulator &) = delete;

    // Before start(): what 0x02D3 (or startInBootloader) switches to; without
    // one the sensor acknowledges and stays in its application.
    void setBootloaderFactory(EmulatorModeFactory factory);

    bool start(const Options &options);
    void stop(); // removes the link
    bool isRunning() const { return m_line != nullptr; }
    QString errorString() const { return m_error; }
    QString linkPath() const { return m_linkPath; }
    QString devicePath() const { return m_devicePath; }

    SensorScene &scene() { return m_scene; }
    EmulatorStats &stats() { return m_stats; }
    ExtendedStore &extended() { return m_extended; }

    // command: a 16-bit command, or FaultTable::kAnyCommand.
    void injectFault(int command, SensorFault kind, FaultRepeat repeat = FaultRepeat::Once, qint64 value = 0);
    void clearFaults() { m_faults.clear(); }

    quint32 baudRate() const;
    void setBaudRate(quint32 rate);
    EmulatorModeKind mode() const;

    // See PtyLine::turnaroundNs().
    qint64 turnaroundNs() const { return m_line ? m_line->turnaroundNs() : 0; }

    QList<ReceivedChunk> receivedLog() const;
    QByteArray receivedBytes() const; // only those the device understood
    void clearLog();
    // Bytes the host did not ask for, queued before this returns.
    void sendUnsolicited(const QByteArray &bytes);

private:
    std::unique_ptr<EmulatorMode> makeMode(EmulatorModeKind kind, EmulatorLine &line);

    SensorScene m_scene;
    FaultTable m_faults;
    EmulatorStats m_stats;
    ExtendedStore m_extended;
    EmulatorModeFactory m_bootloaderFactory;
    QThread m_thread;
    PtyLine *m_line = nullptr;
    int m_master = -1;
    int m_slave = -1;
    QString m_linkPath;
    QString m_devicePath;
    QString m_error;
};

#endif
