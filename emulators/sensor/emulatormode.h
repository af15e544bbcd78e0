// The seam between the emulator's line and what it plays on that line.
//
// The line (a pseudo-terminal owned by the emulator's thread) hands every
// chunk it receives to the current mode; the mode answers through the line.
// The application mode speaks the binary sensor protocol; a bootloader mode
// (text commands, XMODEM) plugs in through an EmulatorModeFactory.
//
// Threading: modes are created, called and destroyed on the emulator's
// thread, which runs a Qt event loop, so a mode may use QTimer for its own
// waits (scale them with timeScale()). A mode never blocks.
#ifndef ORQ_EMULATORMODE_H
#define ORQ_EMULATORMODE_H

#include <QByteArray>
#include <QtGlobal>
#include <functional>
#include <memory>

enum class EmulatorModeKind { Application, Bootloader };

// What a mode sees of the line.
class EmulatorLine {
public:
    virtual ~EmulatorLine() = default;

    // Queues bytes for the host. With pacing on they leave at 10 bits per
    // byte of baudRate(); when the host's rate differs from baudRate() they
    // are dropped (or replaced by garbage, as the line is set up).
    virtual void send(const QByteArray &bytes) = 0;

    // The emulated device's own line rate; setBaudRate takes effect for
    // bytes queued after the call.
    virtual quint32 baudRate() const = 0;
    virtual void setBaudRate(quint32 rate) = 0;

    virtual bool paced() const = 0;
    // Factor for a mode's own waits (1 = real time; tests use less).
    virtual double timeScale() const = 0;

    // Replaces the current mode after the running onBytes() returns; the new
    // mode's onEnter() runs then. Switching to Bootloader without a factory
    // keeps the current mode.
    virtual void switchMode(EmulatorModeKind kind) = 0;
};

class EmulatorMode {
public:
    virtual ~EmulatorMode() = default;
    // Called once when the mode becomes current (a banner, for example).
    virtual void onEnter() {}
    // Every chunk the host sent, in order, once the chunk would have fully
    // arrived on a paced line. Bytes sent at a rate other than the device's
    // never reach the mode.
    virtual void onBytes(const QByteArray &bytes) = 0;
};

// Makes a mode that talks through `line`; the line outlives the mode.
using EmulatorModeFactory = std::function<std::unique_ptr<EmulatorMode>(EmulatorLine &line)>;

#endif
