// Text dialogue with the serial bootloader: drain, commands, detection and
// waiting for an answer text.
#include "bootloader.h"

#include "orqsleep.h"
#include "serialport.h"

#include <chrono>
#include <cstdio>
#include <cstring>

const sblCommandEntry sblCommandTable[SBL_COMMAND_COUNT] = {
    {"update", "start the firmware update process", SBL_CMD_UPDATE},
    {"version", "returns the version of the secondary boot loader", SBL_CMD_VERSION},
    {"start", "try to start the application firmware", SBL_CMD_START},
    {"reset", "restarts the sensor", SBL_CMD_RESET},
    {"help", "prints the available commands", SBL_CMD_HELP},
    {"sblMessage", "sends the sbl start up message", SBL_CMD_MESSAGE},
};

const sblBannerEntry sblBannerTable[SBL_BANNER_COUNT] = {
    {"XWR6843 Bootloader", 0},
    {"tRUV-9174 Bootloader", 1},
    {"XWR_SBL_UART", 2},
    {"XWRL_SBL_UART", 3},
};

namespace {

enum {
    ANSWER_SETTLE_MS = 2000,
    TEXT_POLL_MS = 100,
    // 30 s of polls at TEXT_POLL_MS: well above the erase and the load.
    TEXT_WAIT_POLLS = 300
};

} // namespace

ORQ7318_Result_kt sblFlushInputReported()
{
    const ORQ7318_Result_kt result = sblFlushInput();
    if (result != ORQ7318_OK) {
        std::fputs("ERROR: clearing receive buffer failed\n", stderr);
        std::fflush(stderr);
    }
    return result;
}

ORQ7318_Result_kt sblFlushInput()
{
    // A line that never goes quiet (a chattering receiver, noise) must not
    // hold the download for ever: after 2 s the drain stops, and the steps
    // behind it fail on what they find.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(SBL_DRAIN_LIMIT_MS);
    uint8_kt buffer[SBL_DRAIN_SIZE];
    while (std::chrono::steady_clock::now() < end) {
        uint32_kt received = 0;
        const ORQ7318_Result_kt result = serialPortRead(buffer, sizeof buffer, &received);
        if (result == ORQ7318_ERR_OVERFLOW)
            continue; // more was pending than fits: keep draining
        if (result != ORQ7318_OK)
            return result;
        if (received == 0)
            return ORQ7318_OK;
    }
    return ORQ7318_OK;
}

ORQ7318_Result_kt sblSendCommand(int32_t id)
{
    for (const sblCommandEntry &entry : sblCommandTable) {
        if (entry.id == id)
            return serialPortWrite(reinterpret_cast<const uint8_kt *>(entry.name),
                                   int32_t(std::strlen(entry.name)));
    }
    return ORQ7318_ERR_FW_UNKNOWN_CMD;
}

const char *sblFindBanner(const char *text, int32_t *id)
{
    for (const sblBannerEntry &banner : sblBannerTable) {
        if (const char *at = std::strstr(text, banner.text)) {
            if (id)
                *id = banner.id;
            return at;
        }
    }
    return nullptr;
}

ORQ7318_Result_kt sblDetect(bool *found)
{
    static const uint8_kt wake[2] = {0x20, 0x00};
    *found = false;
    ORQ7318_Result_kt result = sblFlushInputReported();
    if (result != ORQ7318_OK)
        return result;
    result = serialPortWrite(wake, sizeof wake);
    if (result != ORQ7318_OK)
        return result;
    orqSleepMs(ANSWER_SETTLE_MS);
    result = sblFlushInputReported();
    if (result != ORQ7318_OK)
        return result;
    char answer[SBL_ANSWER_SIZE + 1];
    uint32_kt received = 0;
    result = sblCommandAnswer(SBL_CMD_MESSAGE, answer, &received);
    if (result == ORQ7318_OK && received != 0)
        *found = sblFindBanner(answer, nullptr) != nullptr;
    return result;
}

ORQ7318_Result_kt sblCommandAnswer(int32_t id, char answer[SBL_ANSWER_SIZE + 1], uint32_kt *received)
{
    *received = 0;
    answer[0] = '\0';
    ORQ7318_Result_kt result = sblSendCommand(id);
    if (result != ORQ7318_OK)
        return result;
    orqSleepMs(ANSWER_SETTLE_MS);
    result = serialPortRead(reinterpret_cast<uint8_kt *>(answer), SBL_ANSWER_SIZE, received);
    if (result != ORQ7318_OK)
        return result;
    answer[*received] = '\0';
    return ORQ7318_OK;
}

void sblTextScanReset(sblTextScan *scan)
{
    scan->window[0] = '\0';
    scan->tailLength = 0;
}

void sblTextScanFeed(sblTextScan *scan, const char *wantedText, const uint8_kt *bytes, size_t count,
                     bool *wanted, bool *error)
{
    static const char errorText[] = "Error";
    if (count > SBL_ANSWER_SIZE)
        count = SBL_ANSWER_SIZE;
    const void *nul = std::memchr(bytes, 0, count);
    const size_t textLength = nul ? size_t(static_cast<const uint8_kt *>(nul) - bytes) : count;
    std::memcpy(scan->window + scan->tailLength, bytes, textLength);
    const size_t length = scan->tailLength + textLength;
    scan->window[length] = '\0';

    *wanted = std::strstr(scan->window, wantedText) != nullptr;
    *error = std::strstr(scan->window, errorText) != nullptr;

    // Keep just enough to complete either text with the next piece; text
    // behind a NUL does not continue what stood before it.
    size_t keep = std::strlen(wantedText);
    if (keep < sizeof errorText - 1)
        keep = sizeof errorText - 1;
    keep = keep > size_t(SBL_TEXT_TAIL) ? size_t(SBL_TEXT_TAIL) : keep - 1;
    if (nul)
        keep = 0;
    if (keep > length)
        keep = length;
    std::memmove(scan->window, scan->window + length - keep, keep);
    scan->window[keep] = '\0';
    scan->tailLength = keep;
}

bool sblWaitForText(const char *text)
{
    sblTextScan scan;
    sblTextScanReset(&scan);
    uint8_kt answer[SBL_ANSWER_SIZE];
    for (int poll = 0; poll < TEXT_WAIT_POLLS; ++poll) {
        orqSleepMs(TEXT_POLL_MS);
        uint32_kt received = 0;
        const ORQ7318_Result_kt result = serialPortRead(answer, sizeof answer, &received);
        if (result == ORQ7318_ERR_OVERFLOW) {
            // The poll's bytes are lost; the answer may still come, but not
            // joined across the gap.
            sblTextScanReset(&scan);
            continue;
        }
        if (result != ORQ7318_OK)
            return false;
        bool wanted = false;
        bool error = false;
        sblTextScanFeed(&scan, text, answer, received, &wanted, &error);
        if (wanted)
            return true;
        if (error)
            return false;
    }
    return false;
}
