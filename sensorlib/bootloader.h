// Client of the sensor's serial bootloader: plain text commands and banners
// on the library's one port. Used by the firmware download only.
#ifndef ORQ7318_BOOTLOADER_H
#define ORQ7318_BOOTLOADER_H

#include "orq7318.h"

#include <cstddef>

typedef struct {
    char    name[20];
    char    help[60];
    int32_t id;
} sblCommandEntry;

typedef struct {
    char    text[32];
    int32_t id;
} sblBannerEntry;

enum {
    SBL_CMD_UPDATE = 0,
    SBL_CMD_VERSION = 1,
    SBL_CMD_START = 2,
    SBL_CMD_RESET = 3,
    SBL_CMD_HELP = 4,
    SBL_CMD_MESSAGE = 5,
    SBL_COMMAND_COUNT = 6,
    SBL_BANNER_COUNT = 4,
    SBL_ANSWER_SIZE = 256, // bytes taken per answer poll
    SBL_DRAIN_SIZE = 265,
    SBL_DRAIN_LIMIT_MS = 2000   // real time: the drain ends even on a line that never goes quiet
};

extern const sblCommandEntry sblCommandTable[SBL_COMMAND_COUNT];
extern const sblBannerEntry sblBannerTable[SBL_BANNER_COUNT];

ORQ7318_Result_kt sblFlushInput();
// The drain, with "ERROR: clearing receive buffer failed" on failure.
ORQ7318_Result_kt sblFlushInputReported();
ORQ7318_Result_kt sblSendCommand(int32_t id);
// Sends a command, waits 2 s and polls once: the answer as NUL-terminated text.
ORQ7318_Result_kt sblCommandAnswer(int32_t id, char answer[SBL_ANSWER_SIZE + 1], uint32_kt *received);
ORQ7318_Result_kt sblDetect(bool *found);
bool sblWaitForText(const char *text);
ORQ7318_Result_kt sblGetVersion(uint16_kt *major, uint16_kt *minorDigits, uint16_kt *minor,
                                uint16_kt *value1, uint16_kt *value2);

// Pure helpers behind the functions above, open to tests and fuzzing.

// The first banner of the table (in table order) inside text, or null.
const char *sblFindBanner(const char *text, int32_t *id);

// Parses a version answer ("<banner> v1.005 rev:1A2B 3C4Dk"); 0 or 1032.
ORQ7318_Result_kt sblParseVersion(const char *text, uint16_kt *major, uint16_kt *minorDigits, uint16_kt *minor,
                                  uint16_kt *value1, uint16_kt *value2);

// Searches answer text that arrives in pieces: each piece is searched
// together with the tail of the one before, so a text split over two polls
// is still found. A NUL ends the text of its piece.
enum { SBL_TEXT_TAIL = 63 };
typedef struct {
    char   window[SBL_TEXT_TAIL + SBL_ANSWER_SIZE + 1];
    size_t tailLength;
} sblTextScan;

void sblTextScanReset(sblTextScan *scan);
// Adds one piece; sets *wanted / *error when the text / "Error" occurs.
void sblTextScanFeed(sblTextScan *scan, const char *wantedText, const uint8_kt *bytes, size_t count,
                     bool *wanted, bool *error);

#endif
