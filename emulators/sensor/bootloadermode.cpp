/*
 * Plays the bootloader as a state machine driven by incoming bytes and single-shot timers. Command
 * bytes are matched as they arrive; "update" leads through erasing to receiving, where buffered
 * bytes are cut into blocks and EOTs, and an accepted EOT leads through finishing back to
 * commands. The armed faults branch off at each answer. Results go to the shared device, while the
 * protocol state stays in the mode.
 */
#include "bootloadermode.h"

#include <QList>

namespace {

const char STX = 0x02;
const char EOT = 0x04;
const char ACK = 0x06;
const char NAK = 0x15;
const char CAN = 0x18;
const int DATA_SIZE = 1024;
// STX, block number, its complement, the data and two CRC bytes: 1029 in all.
const int BLOCK_SIZE = DATA_SIZE + 5;
// Longer than the longest command name, so trimming never cuts into a name that is still arriving.
const int COMMAND_TAIL = 32;

const QList<QByteArray> &commandNames()
{
    static const QList<QByteArray> names = {"update", "version", "start", "reset", "help", "sblMessage"};
    return names;
}

} // namespace

BootloaderMode::BootloaderMode(EmulatorLine &line, std::shared_ptr<BootloaderDevice> device)
    : m_line(line), m_device(std::move(device))
{
    m_crcRequests.callOnTimeout([this] { sendByte('C'); });
}

// Starts at 0 and shifts the high bit out first, with no final inversion. A single byte 0x01
// becomes 0x0100, reaches 0x8000 after seven shifts, and the eighth gives 0x1021.
quint16 BootloaderMode::crc16(const QByteArray &data)
{
    quint16 crc = 0;
    for (char c : data) {
        crc ^= quint16(quint8(c)) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

int BootloaderMode::scaled(int ms) const
{
    return int(ms * m_line.timeScale());
}

void BootloaderMode::sendByte(char byte)
{
    m_line.send(QByteArray(1, byte));
}

void BootloaderMode::onEnter()
{
    // This copy serves the mode for its whole life; settings changed later show only in the next
    // mode.
    m_settings = m_device->settings();
    m_line.send(BootloaderDevice::bannerText(m_settings.banner) + "\r\n");
}

void BootloaderMode::onBytes(const QByteArray &bytes)
{
    switch (m_state) {
    case State::Commands:
        for (char byte : bytes)
            onCommandByte(byte);
        break;
    case State::Receiving:
        m_received += bytes;
        receive();
        break;
    case State::Erasing:
    case State::Stalled:
    case State::Finishing:
        break; // deaf while busy
    }
}

// Commands have no line end, so a name runs as soon as its last letter arrives, whatever came
// before it: "xxupdate" still matches.
void BootloaderMode::onCommandByte(char byte)
{
    if (byte == ' ' || byte == '\0')
        return; // wake bytes
    m_command += byte;
    if (m_command.size() > COMMAND_TAIL)
        m_command.remove(0, m_command.size() - COMMAND_TAIL);
    for (const QByteArray &name : commandNames()) {
        if (m_command.endsWith(name)) {
            m_command.clear();
            runCommand(name);
            return;
        }
    }
}

void BootloaderMode::answerText(BootAnswer answer, const QByteArray &text, std::function<void()> then)
{
    const QByteArray line = (answer == BootAnswer::Error ? QByteArray("Error: operation failed") : text) + "\r\n";
    if (answer != BootAnswer::Missing && m_settings.faults.splitAnswers) {
        // "load firmware completed" with its line end is 25 bytes, sent as 12 and then 13.
        const int half = line.size() / 2;
        m_line.send(line.left(half));
        const QByteArray rest = line.mid(half);
        // Using m_context as the receiver cancels the shot when the mode is destroyed, so the
        // captured `this` cannot dangle.
        QTimer::singleShot(scaled(m_settings.timing.splitGapMs), &m_context, [this, rest, then] {
            m_line.send(rest);
            if (then)
                then();
        });
        return;
    }
    if (answer != BootAnswer::Missing)
        m_line.send(line);
    if (then)
        then();
}

void BootloaderMode::runCommand(const QByteArray &command)
{
    const QByteArray banner = BootloaderDevice::bannerText(m_settings.banner);
    if (command == "sblMessage") {
        m_line.send(banner + "\r\n");
    } else if (command == "version") {
        m_line.send(banner + (m_settings.faults.truncatedVersion ? " v1.005\r\n" : " v1.005 rev:1A2B 3C4Dk\r\n"));
    } else if (command == "help") {
        m_line.send("update version start reset help sblMessage\r\n");
    } else if (command == "start" || command == "reset") {
        // The version is set before the switch, so the application already reports the loaded
        // firmware when it takes over.
        m_device->applicationStarts();
        m_line.switchMode(EmulatorModeKind::Application);
    } else if (command == "update") {
        m_state = State::Erasing;
        // A missing or failed acknowledgement changes only the text; the erase and what follows
        // still run.
        answerText(m_settings.faults.updateAck, "start firmware update selected");
        QTimer::singleShot(scaled(m_settings.timing.eraseMs), &m_context, [this] {
            answerText(m_settings.faults.transferStart, "Start the image download using XMODEM over UART", [this] {
                if (m_settings.faults.transferStart == BootAnswer::Normal)
                    startReceiving();
                else
                    m_state = State::Commands;
            });
        });
    }
}

void BootloaderMode::startReceiving()
{
    m_device->beginTransfer();
    m_state = State::Receiving;
    m_received.clear();
    m_expected = 1;
    m_naksSent = 0;
    m_eotNaksSent = 0;
    m_lateAckHeld = false;
    // At a small time scale the interval can truncate to 0, which would fire the timer on every
    // pass of the event loop.
    m_crcRequests.start(qMax(1, scaled(m_settings.timing.crcRequestMs)));
    sendByte('C');
}

// A chunk may hold part of a block or several. Of 1500 bytes starting with STX, 1029 form a block
// and 471 wait. Taking a block whole keeps an 0x04 inside its data from being read as an EOT.
void BootloaderMode::receive()
{
    while (m_state == State::Receiving && !m_received.isEmpty()) {
        const char first = m_received.at(0);
        if (first == EOT) {
            m_received.remove(0, 1);
            onEot();
        } else if (first != STX) {
            m_received.remove(0, 1); // line noise between blocks
        } else if (m_received.size() < BLOCK_SIZE) {
            return;
        } else {
            const QByteArray block = m_received.left(BLOCK_SIZE);
            m_received.remove(0, BLOCK_SIZE);
            onBlock(block);
        }
    }
}

void BootloaderMode::onBlock(const QByteArray &block)
{
    m_crcRequests.stop();
    m_device->countBlock();
    const quint8 number = quint8(block.at(1));
    const quint8 complement = quint8(block.at(2));
    const QByteArray data = block.mid(3, DATA_SIZE);
    // The quint8 casts stop a low byte of 0x80 or more from sign-extending over the high byte.
    const quint16 crc = quint16(quint8(block.at(BLOCK_SIZE - 2)) << 8 | quint8(block.at(BLOCK_SIZE - 1)));
    // Checked before the CRC, so a damaged block stalls too. Nothing leaves Stalled except a new
    // mode.
    if (m_settings.faults.stallBlock > 0 && m_expected >= m_settings.faults.stallBlock) {
        m_state = State::Stalled;
        return;
    }
    if (quint8(number + complement) != 0xFF || crc16(data) != crc) {
        sendByte(NAK);
        return;
    }
    // Block 1 has no predecessor; without the first test a block numbered 0 would be acknowledged
    // as a repeat of it. At block 257 the predecessor is 256, which does carry number 0.
    if (m_expected > 1 && number == quint8(m_expected - 1)) {
        sendByte(ACK); // a repeat: the first copy is kept
        return;
    }
    if (number != quint8(m_expected)) {
        sendByte(CAN); // out of sequence: no way to resynchronise
        m_state = State::Commands;
        return;
    }
    // m_expected starts at 1, so a fault block of 0 never matches and means off.
    if (m_expected == m_settings.faults.cancelBlock) {
        sendByte(CAN);
        m_state = State::Commands;
        return;
    }
    // With nakBlock 3 and nakCount 2, two good copies of block 3 are refused and the third is
    // stored.
    if (m_expected == m_settings.faults.nakBlock && m_naksSent < m_settings.faults.nakCount) {
        ++m_naksSent;
        sendByte(NAK);
        return;
    }
    m_device->storeBlock(m_expected, data);
    // The count advances although the ACK is withheld, so the sender's next copy falls into the
    // repeat branch above and is acknowledged there.
    if (m_expected++ == m_settings.faults.lateAckBlock && !m_lateAckHeld) {
        m_lateAckHeld = true; // its ACK comes with the repeat
        return;
    }
    sendByte(ACK);
}

void BootloaderMode::onEot()
{
    m_device->countEot();
    if (m_eotNaksSent < m_settings.faults.nakEotCount) {
        ++m_eotNaksSent;
        sendByte(NAK);
        return;
    }
    sendByte(ACK);
    // Still running if the EOT came before any block.
    m_crcRequests.stop();
    m_state = State::Finishing;
    // The flash write takes a while before the bootloader reports.
    QTimer::singleShot(scaled(m_settings.timing.flashWriteMs), &m_context, [this] {
        // Recorded before the text goes out, so a host that has read the text finds the report
        // complete. With the text faulted, a later "start" keeps the old version.
        if (m_settings.faults.loadComplete == BootAnswer::Normal)
            m_device->completeLoad();
        answerText(m_settings.faults.loadComplete, "load firmware completed");
        m_state = State::Commands;
        if (m_settings.startsAfterLoad && m_settings.faults.loadComplete == BootAnswer::Normal) {
            m_device->applicationStarts();
            m_line.switchMode(EmulatorModeKind::Application);
        }
    });
}
