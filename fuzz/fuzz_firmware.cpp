// Outside bytes of a firmware download: the image file's trailer check and
// block building, the version answer, and answer text arriving in pieces.
#include "bootloader.h"
#include "firmware.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

const char kWanted[] = "load firmware completed";

void versionAnswer(const uint8_t *data, size_t size)
{
    char text[SBL_ANSWER_SIZE + 1];
    const size_t count = size < SBL_ANSWER_SIZE ? size : SBL_ANSWER_SIZE;
    std::memcpy(text, data, count);
    text[count] = '\0';
    uint16_kt major = 0, minorDigits = 0, minor = 0, value1 = 0, value2 = 0;
    if (sblParseVersion(text, &major, &minorDigits, &minor, &value1, &value2) == ORQ7318_OK
        && (minorDigits != 3 || minor > 1000))
        std::abort();
}

// Pieces cut by the input's own bytes. A text found must really be there;
// a wanted text in NUL-free input must decide the wait.
void answerPieces(const uint8_t *data, size_t size)
{
    sblTextScan scan;
    sblTextScanReset(&scan);
    bool decided = false;
    bool wantedSeen = false;
    for (size_t at = 0; at < size && !decided;) {
        size_t piece = size_t(data[at] % 64) + 1;
        if (piece > size - at)
            piece = size - at;
        bool wanted = false, error = false;
        sblTextScanFeed(&scan, kWanted, data + at, piece, &wanted, &error);
        decided = wanted || error;
        wantedSeen = wanted;
        at += piece;
    }
    const bool hasNul = std::memchr(data, 0, size) != nullptr;
    if (hasNul)
        return;
    char *whole = static_cast<char *>(std::malloc(size + 1));
    std::memcpy(whole, data, size);
    whole[size] = '\0';
    const bool present = std::strstr(whole, kWanted) != nullptr;
    std::free(whole);
    if ((wantedSeen && !present) || (present && !decided))
        std::abort();
}

void imageFile(const uint8_t *data, size_t size)
{
    if (size > FIRMWARE_MAX_SIZE)
        return;
    const bool valid = firmwareTrailerValid(data, uint32_kt(size));
    if (valid && size < 4)
        std::abort();
    uint8_kt block[XMODEM_BLOCK_SIZE];
    const uint32_kt blocks = uint32_kt((size + XMODEM_DATA_SIZE - 1) / XMODEM_DATA_SIZE);
    for (uint32_kt index = 0; index < blocks; ++index) {
        xmodemBuildBlock(data, uint32_kt(size), index, block);
        if (uint8_kt(block[1] + block[2]) != 0xFF)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    versionAnswer(data, size);
    answerPieces(data, size);
    imageFile(data, size);
    return 0;
}
