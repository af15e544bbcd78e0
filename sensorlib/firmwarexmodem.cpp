// XMODEM-1K sender: 1024-byte blocks with CRC-16, answered by ACK/NAK/CAN.
#include "firmware.h"

#include "orq7318_internal.h"
#include "numtext.h"
#include "orqsleep.h"
#include "serialport.h"

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

enum {
    ANSWER_POLL_MS = 60,
    RETRANSMIT_MS = 200,
    QUIET_POLLS_BEFORE_RETRANSMIT = 3,
    SILENCE_RETRANSMITS = 3,
    // A receiver that keeps NAKing or chattering must not hold the caller for good.
    BLOCK_NAK_LIMIT = 10,
    BLOCK_TIME_LIMIT_MS = 30000, // of the (scaled) waits spent on one block
    EOT_LIMIT = 10
};

const std::chrono::milliseconds kStreamLimit(2000); // start drain, end-phase chatter

using Clock = std::chrono::steady_clock;

void info(const char *line)
{
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

ORQ7318_Result_kt poll(uint8_kt *buffer, uint32_kt *received)
{
    *received = 0;
    return serialPortRead(buffer, 256, received);
}

// Waits until the receiver is quiet or has just asked for CRC mode, then
// drops what is left; bounded, since a chattering receiver never goes quiet.
ORQ7318_Result_kt awaitReceiver(uint8_kt *answer)
{
    const Clock::time_point end = Clock::now() + kStreamLimit;
    uint32_kt received = 0;
    do {
        const ORQ7318_Result_kt result = poll(answer, &received);
        if (result != ORQ7318_OK)
            return result;
    } while (received != 0 && answer[received - 1] != XMODEM_CRC_REQUEST && Clock::now() < end);
    do {
        if (poll(answer, &received) == ORQ7318_ERR_OVERFLOW)
            received = 1; // more was pending
    } while (received != 0 && Clock::now() < end);
    return ORQ7318_OK;
}

struct SenderCounters {
    int quietPolls = 0;        // over the whole transfer
    int silenceRetransmits = 0; // per block
};

ORQ7318_Result_kt sendBlock(const uint8_kt *block, uint8_kt number, SenderCounters *counters, uint8_kt *answer)
{
    uint32_kt received = 0;
    ORQ7318_Result_kt result = poll(answer, &received);
    if (result != ORQ7318_OK)
        return result;
    if (received != 0)
        std::printf("INFO: discarded bytes # %d\n", int(received));
    std::memset(answer, 0, 256);
    result = serialPortWrite(block, XMODEM_BLOCK_SIZE);
    if (result != ORQ7318_OK)
        return result;

    int naks = 0;
    int waitedMs = 0;
    for (;;) {
        if (waitedMs >= BLOCK_TIME_LIMIT_MS)
            return ORQ7318_ERR_FW_NO_ANSWER;
        orqSleepMs(ANSWER_POLL_MS);
        waitedMs += ANSWER_POLL_MS;
        result = poll(answer, &received);
        if (result != ORQ7318_OK)
            return result;
        if (received == 0) {
            info("INFO: No answer from SBL");
            if (counters->quietPolls < QUIET_POLLS_BEFORE_RETRANSMIT) {
                ++counters->quietPolls;
                continue;
            }
            if (counters->silenceRetransmits >= SILENCE_RETRANSMITS)
                return ORQ7318_ERR_FW_NO_ANSWER;
            ++counters->silenceRetransmits;
            orqSleepMs(RETRANSMIT_MS);
            waitedMs += RETRANSMIT_MS;
            std::printf("INFO: retransmit (no answer) packet # %d\n", int(number));
            std::fflush(stdout);
            result = serialPortWrite(block, XMODEM_BLOCK_SIZE);
            if (result != ORQ7318_OK)
                return result;
            counters->quietPolls = 0;
            continue;
        }
        switch (answer[0]) {
        case XMODEM_NAK:
            std::puts("INFO: SBL send NAK");
            if (++naks > BLOCK_NAK_LIMIT)
                return ORQ7318_ERR_FW_NO_ANSWER;
            orqSleepMs(RETRANSMIT_MS);
            waitedMs += RETRANSMIT_MS;
            std::printf("INFO: retransmit (NAK) packet # %d\n", int(number));
            std::fflush(stdout);
            result = serialPortWrite(block, XMODEM_BLOCK_SIZE);
            if (result != ORQ7318_OK)
                return result;
            break;
        case XMODEM_CAN:
            std::fputs("ERROR: XMODEM transfer canceled by SBL\n", stderr);
            std::fflush(stderr);
            return ORQ7318_ERR_FW_CANCELLED;
        case XMODEM_ACK:
            counters->silenceRetransmits = 0;
            return ORQ7318_OK;
        default:
            break; // not an answer to the block
        }
    }
}

ORQ7318_Result_kt finishTransfer(uint8_kt *answer)
{
    static const uint8_kt eot = XMODEM_EOT;
    ORQ7318_Result_kt result = serialPortWrite(&eot, 1);
    if (result != ORQ7318_OK)
        return result;
    int eots = 1;
    const Clock::time_point end = Clock::now() + kStreamLimit;
    for (;;) {
        uint32_kt received = 0;
        result = poll(answer, &received);
        if (result != ORQ7318_OK)
            return result;
        if (received == 0 || answer[0] == XMODEM_ACK)
            return ORQ7318_OK;
        if (answer[0] == XMODEM_NAK) {
            info("INFO: SBL send NAK");
            if (eots >= EOT_LIMIT)
                return ORQ7318_ERR_FW_NO_ANSWER;
            result = serialPortWrite(&eot, 1);
            if (result != ORQ7318_OK)
                return result;
            ++eots;
        } else if (Clock::now() >= end) {
            return ORQ7318_ERR_FW_NO_ANSWER;
        }
    }
}

} // namespace

void xmodemBuildBlock(const uint8_kt *image, uint32_kt size, uint32_kt index, uint8_kt block[XMODEM_BLOCK_SIZE])
{
    const uint8_kt number = uint8_kt(index + 1);
    block[0] = XMODEM_STX;
    block[1] = number;
    block[2] = uint8_kt(255 - number);
    const uint32_kt offset = index * XMODEM_DATA_SIZE;
    uint32_kt count = offset >= size ? 0 : size - offset;
    if (count > uint32_kt(XMODEM_DATA_SIZE))
        count = XMODEM_DATA_SIZE;
    std::memcpy(block + 3, image + offset, count);
    std::memset(block + 3 + count, 0, XMODEM_DATA_SIZE - count);
    const uint16_kt crc = crc16Xmodem(block + 3, XMODEM_DATA_SIZE);
    block[3 + XMODEM_DATA_SIZE] = uint8_kt(crc >> 8);
    block[4 + XMODEM_DATA_SIZE] = uint8_kt(crc & 0xFF);
}

ORQ7318_Result_kt xmodemSendFile(const uint8_kt *image, uint32_kt size)
{
    if (!image || size == 0) {
        std::fputs("ERROR: internal memory error when sending firmware image using xmodem\n", stderr);
        std::fflush(stderr);
        return ORQ7318_ERR_FW_MEMORY;
    }
    uint8_kt answer[256];
    ORQ7318_Result_kt result = awaitReceiver(answer);
    if (result != ORQ7318_OK)
        return result;
    info("INFO: Start sending file using XMODEM");

    SenderCounters counters;
    uint8_kt block[XMODEM_BLOCK_SIZE];
    uint32_kt sent = 0;
    for (uint32_kt index = 0; sent < size; ++index) {
        xmodemBuildBlock(image, size, index, block);
        result = sendBlock(block, block[1], &counters, answer);
        if (result != ORQ7318_OK)
            return result;
        const uint64_t end = uint64_t(index + 1) * XMODEM_DATA_SIZE;
        sent = end < size ? uint32_kt(end) : size;
        // "%f", with a decimal point whatever the locale.
        std::printf("INFO: transfer progress: %s %%)\n", orqPrintFixed(sent * 100.0 / size, 6).constData());
        std::fflush(stdout);
    }
    result = finishTransfer(answer);
    if (result != ORQ7318_OK)
        return result;
    std::printf("INFO: File transfer finished with %i of %i bytes send\n", int(sent), int(size));
    std::fflush(stdout);
    return ORQ7318_OK;
}
