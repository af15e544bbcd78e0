// Faults the emulated sensor can be told to commit, per command, once or
// always. Several faults may be armed for one command; they combine (an
// address byte of 1 with a wrong length, for example).
#ifndef ORQ_SENSORFAULTS_H
#define ORQ_SENSORFAULTS_H

#include <QHash>
#include <QMutex>
#include <QVector>

enum class SensorFault {
    ErrorReply,          // error frame carrying `value` as the sensor's code
    ErrorReplyHighByte,  // error frame whose command high byte is not 0
    ErrorReplyShort,     // error frame with a payload of fewer than four bytes
    WrongLength,         // payload `value` bytes longer (negative: shorter; 0: +1)
    AddressOne,          // address byte 1
    BadChecksum,
    BadStop,
    UnequalLengths,      // the two length fields differ
    LeadingGarbage,      // bytes without a frame start before the reply
    TrailingBytes,       // bytes behind the reply
    WrongEchoLow,        // another command low byte in the reply
    WrongEchoHigh,       // another command high byte in the reply
    Silence,             // no reply at all (side effects still happen)
    Delay,               // reply after `value` ms
    Pieces,              // reply in pieces of `value` bytes (0: 3), 1 ms apart
    Flood,               // a frame too long for any receive buffer
    StaleBytes,          // a stale copy of the reply follows `value` ms later (0: 20)
    TooManyPoints,       // ui16_nrOfPoints set to `value` (0: 250)
    TooManyEntries,      // si32_nrOfEntries set to `value` (0: 40)
    ShortForm,           // payload cut to `value` bytes (0: 148, the short point cloud)
    SideEffectFirst      // the command's effect (a new line rate) before its reply
};

enum class FaultRepeat { Once, Always };

struct FaultSpec {
    SensorFault kind;
    FaultRepeat repeat = FaultRepeat::Once;
    qint64 value = 0;
};

// Thread-safe: tests arm faults while the emulator's thread takes them.
class FaultTable {
public:
    static constexpr int kAnyCommand = -1;

    void arm(int command, const FaultSpec &fault);
    void clear();
    // The faults for this command (and for any command); "once" faults are
    // used up by the call.
    QVector<FaultSpec> take(quint16 command);

private:
    QMutex m_mutex;
    QHash<int, QVector<FaultSpec>> m_faults;
};

// The first armed fault of a kind, or null.
const FaultSpec *findFault(const QVector<FaultSpec> &faults, SensorFault kind);

#endif
