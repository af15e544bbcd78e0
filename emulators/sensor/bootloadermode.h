// The bootloader as it plays on the emulator's line: text commands without
// line end, then an XMODEM-1K receiver (CRC-16, high byte first).
#ifndef ORQ_BOOTLOADERMODE_H
#define ORQ_BOOTLOADERMODE_H

#include "bootloaderdevice.h"
#include "emulatormode.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

class BootloaderMode : public EmulatorMode {
public:
    BootloaderMode(EmulatorLine &line, std::shared_ptr<BootloaderDevice> device);

    void onEnter() override;
    void onBytes(const QByteArray &bytes) override;

    // Bitwise CRC-16/XMODEM, kept apart from the library's.
    static quint16 crc16(const QByteArray &data);

private:
    enum class State { Commands, Erasing, Receiving, Stalled, Finishing };

    void onCommandByte(char byte);
    void runCommand(const QByteArray &command);
    // then: runs once the whole text has gone out (also when it is missing).
    void answerText(BootAnswer answer, const QByteArray &text, std::function<void()> then = {});
    void startReceiving();
    void receive();
    void onBlock(const QByteArray &block);
    void onEot();
    void sendByte(char byte);
    int scaled(int ms) const;

    EmulatorLine &m_line;
    std::shared_ptr<BootloaderDevice> m_device;
    BootloaderSettings m_settings;
    State m_state = State::Commands;
    QByteArray m_command;
    QByteArray m_received;
    int m_expected = 1; // next block, counted from 1
    int m_naksSent = 0;
    int m_eotNaksSent = 0;
    bool m_lateAckHeld = false;
    QObject m_context;  // ends pending single shots with the mode
    QTimer m_crcRequests;
};

#endif
