// The bootloader's version answer: "<banner> v1.005 rev:1A2B 3C4Dk".
#include "bootloader.h"


#include <charconv>
#include <cmath>
#include <cstring>

namespace {

enum { SKIPPED_AFTER_VERSION = 4 };

const char *skipSpaces(const char *at)
{
    while (*at == ' ')
        ++at;
    return at;
}

const char *runEnd(const char *at)
{
    while (*at != '\0' && *at != ' ')
        ++at;
    return at;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Hex digits with an optional 0x, up to the first other character; false
// when there is not a single digit.
bool readHex(const char *at, uint16_kt *value)
{
    if (at[0] == '0' && (at[1] == 'x' || at[1] == 'X') && hexDigit(at[2]) >= 0)
        at += 2;
    if (hexDigit(*at) < 0)
        return false;
    uint16_kt result = 0;
    for (int digit; (digit = hexDigit(*at)) >= 0; ++at)
        result = uint16_kt((result << 4) | digit);
    *value = result;
    return true;
}

} // namespace

ORQ7318_Result_kt sblParseVersion(const char *text, uint16_kt *major, uint16_kt *minorDigits, uint16_kt *minor,
                                  uint16_kt *value1, uint16_kt *value2)
{
    int32_t bannerId = 0;
    const char *banner = sblFindBanner(text, &bannerId);
    if (!banner)
        return ORQ7318_ERR_FW_VERSION;
    const char *v = std::strchr(banner + std::strlen(sblBannerTable[bannerId].text), 'v');
    if (!v)
        return ORQ7318_ERR_FW_VERSION;
    const char *number = skipSpaces(v + 1);
    const char *numberEnd = runEnd(number);

    // Decimal point whatever the process locale is.
    float x = 0.0f;
    const std::from_chars_result parsed = std::from_chars(number, numberEnd, x);
    if (parsed.ec != std::errc() || parsed.ptr == number)
        return ORQ7318_ERR_FW_VERSION;
    // A negative, huge or non-finite number has no 16-bit major.
    if (!(x >= 0.0f && x < 65536.0f))
        return ORQ7318_ERR_FW_VERSION;

    const char *rest = numberEnd;
    for (int i = 0; i <= SKIPPED_AFTER_VERSION; ++i) { // the space, then four characters
        if (rest[i] == '\0')
            return ORQ7318_ERR_FW_VERSION;
    }
    rest = skipSpaces(rest + 1 + SKIPPED_AFTER_VERSION);
    uint16_kt first = 0;
    if (!readHex(rest, &first))
        return ORQ7318_ERR_FW_VERSION;
    uint16_kt second = 0;
    if (!readHex(skipSpaces(runEnd(rest)), &second))
        return ORQ7318_ERR_FW_VERSION;

    const uint16_kt whole = uint16_kt(x);
    *major = whole;
    *minor = uint16_kt(std::lround((x - float(whole)) * 1000.0f));
    *minorDigits = 3;
    *value1 = first;
    *value2 = second;
    return ORQ7318_OK;
}

ORQ7318_Result_kt sblGetVersion(uint16_kt *major, uint16_kt *minorDigits, uint16_kt *minor,
                                uint16_kt *value1, uint16_kt *value2)
{
    ORQ7318_Result_kt result = sblFlushInputReported();
    if (result != ORQ7318_OK)
        return result;
    char answer[SBL_ANSWER_SIZE + 1];
    uint32_kt received = 0;
    result = sblCommandAnswer(SBL_CMD_VERSION, answer, &received);
    if (result != ORQ7318_OK)
        return result;
    if (received == 0)
        return ORQ7318_ERR_FW_VERSION;
    return sblParseVersion(answer, major, minorDigits, minor, value1, value2);
}
