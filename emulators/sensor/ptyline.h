// The emulator's end of a pseudo-terminal: reads what the host sends, hands
// it to the current mode, and sends the mode's bytes back, paced at the line
// rate when asked to. Lives on the emulator's thread; the log and the rate
// may be read from any thread.
#ifndef ORQ_PTYLINE_H
#define ORQ_PTYLINE_H

#include "emulatormode.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QQueue>
#include <atomic>

class QSocketNotifier;
class QTimer;

struct ReceivedChunk {
    qint64 time_ns;      // steady clock, since its epoch
    quint32 hostRate;    // the host's rate when the bytes were read
    bool understood;     // false: sent at another rate than the device's
    QByteArray bytes;
};

// Makes the mode of a kind for this line; null when there is none.
using ModeMaker = std::function<std::unique_ptr<EmulatorMode>(EmulatorModeKind kind, EmulatorLine &line)>;

class PtyLine : public QObject, public EmulatorLine {
public:
    struct Settings {
        quint32 baudRate = 115200;
        bool paced = false;
        bool garbageOnRateMismatch = false;
        double timeScale = 1.0;
    };

    PtyLine(int masterFd, const Settings &settings, ModeMaker makeMode);
    ~PtyLine() override;

    // On the line's thread: starts reading and enters the first mode.
    void begin(EmulatorModeKind kind);

    void send(const QByteArray &bytes) override;
    quint32 baudRate() const override { return m_rate.load(); }
    void setBaudRate(quint32 rate) override { m_rate.store(rate); }
    bool paced() const override { return m_settings.paced; }
    double timeScale() const override { return m_settings.timeScale; }
    void switchMode(EmulatorModeKind kind) override;

    EmulatorModeKind modeKind() const { return m_kind.load(); }
    QList<ReceivedChunk> receivedLog() const;
    void clearLog();
    // Bytes from outside any mode (stale data for tests), at the device's rate.
    void sendUnsolicited(const QByteArray &bytes) { send(bytes); }

    static qint64 nowNs();
    // Time spent between reading requests and having written the answers
    // they caused at once (unpaced lines), summed.
    qint64 turnaroundNs() const { return m_turnaroundNs.load(); }

private:
    struct Outgoing {
        QByteArray bytes;
        quint32 rate;
        qint64 queuedNs;
        int written = 0;
        qint64 startNs = -1; // when its first byte goes on the wire (paced)
    };
    struct Incoming {
        qint64 dueNs;
        QByteArray bytes;
    };

    void onReadable();
    void deliverDueInput();
    void dispatch(const QByteArray &bytes);
    void applyPendingMode();
    void pumpOutput();
    bool writeChunk(Outgoing &out, int count);

    int m_master;
    Settings m_settings;
    ModeMaker m_makeMode;
    std::atomic<quint32> m_rate;
    std::atomic<EmulatorModeKind> m_kind{EmulatorModeKind::Application};
    std::unique_ptr<EmulatorMode> m_mode;
    bool m_switchPending = false;
    EmulatorModeKind m_pendingKind = EmulatorModeKind::Application;

    QSocketNotifier *m_notifier = nullptr;
    QTimer *m_inputTimer = nullptr;
    QTimer *m_outputTimer = nullptr;
    QQueue<Incoming> m_input;
    qint64 m_inputDoneNs = 0;
    QQueue<Outgoing> m_output;
    qint64 m_wireFreeNs = 0;

    std::atomic<qint64> m_turnaroundNs{0};
    mutable QMutex m_logMutex;
    QList<ReceivedChunk> m_log;
};

#endif
