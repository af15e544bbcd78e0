// ORQ7318_update_firmware: file check, bootloader start, erase, XMODEM
// transfer and load, each step narrated on stdout (INFO) / stderr (ERROR).
#include "firmware.h"

#include "bootloader.h"
#include "numtext.h"
#include "orqsleep.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

enum {
    BOOT_ATTEMPTS = 5,
    AFTER_START_COMMAND_MS = 200,
    BETWEEN_ATTEMPTS_MS = 5000,
    ERASE_MS = 10000
};

void info(const char *line)
{
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void error(const char *line)
{
    std::fputs(line, stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

ORQ7318_Result_kt reachBootloaderOnce()
{
    bool found = false;
    ORQ7318_Result_kt result = sblDetect(&found);
    if (result != ORQ7318_OK || found)
        return result;
    result = ORQ7318_write_startBootloader();
    if (result != ORQ7318_OK)
        return result;
    orqSleepMs(AFTER_START_COMMAND_MS);
    result = sblDetect(&found);
    if (result != ORQ7318_OK)
        return result;
    return found ? ORQ7318_OK : ORQ7318_ERR_ERROR_REPLY;
}

ORQ7318_Result_kt reachBootloader()
{
    for (int attempt = 1;; ++attempt) {
        ORQ7318_Result_kt result = sblFlushInputReported();
        if (result != ORQ7318_OK)
            return result;
        result = reachBootloaderOnce();
        if (result == ORQ7318_OK)
            return result;
        if (attempt == BOOT_ATTEMPTS) {
            error("ERROR: Starting communication with SBL failed");
            return result;
        }
        orqSleepMs(BETWEEN_ATTEMPTS_MS);
        std::printf("INFO: Retry starting firmware update: %i\n", attempt);
    }
}

ORQ7318_Result_kt reportVersion()
{
    info("INFO: Communication with SBL was successful");
    info("INFO: Determining SBL version");
    uint16_kt major = 0, minorDigits = 0, minor = 0, value1 = 0, value2 = 0;
    const ORQ7318_Result_kt result = sblGetVersion(&major, &minorDigits, &minor, &value1, &value2);
    if (result != ORQ7318_OK) {
        error("ERROR: Determining SBL version failed");
        return result;
    }
    const float version = float(major) + float(minor) * std::pow(10.0f, -float(minorDigits));
    // "%.*f" of the single-precision value, with a decimal point whatever the locale.
    std::printf("INFO: SBL Version v%s found.\n", orqPrintFixed(double(version), minorDigits).constData());
    std::fflush(stdout);
    return ORQ7318_OK;
}

ORQ7318_Result_kt download(const uint8_kt *image, uint32_kt size)
{
    ORQ7318_Result_kt result = reachBootloader();
    if (result != ORQ7318_OK)
        return result;
    result = reportVersion();
    if (result != ORQ7318_OK)
        return result;
    result = sblSendCommand(SBL_CMD_UPDATE);
    if (result != ORQ7318_OK)
        return result;
    info("INFO: Erasing Flash (this can take a few seconds)");
    if (!sblWaitForText("start firmware update selected")) {
        error("ERROR: Starting firmware update failed (no acknowledge from SBL) ");
        return ORQ7318_ERR_FW_NO_UPDATE_ACK;
    }
    orqSleepMs(ERASE_MS);
    if (!sblWaitForText("Start the image download using XMODEM over UART")) {
        error("ERROR: Starting firmware download failed (Starting file transfer not received from SBL) ");
        return ORQ7318_ERR_FW_NO_XMODEM;
    }
    info("INFO: Erasing Flash was successful");
    info("INFO: Sending firmware binary to sensor");
    result = xmodemSendFile(image, size);
    if (result != ORQ7318_OK)
        return result;
    info("INFO: Binary download successful");
    if (!sblWaitForText("load firmware completed")) {
        std::puts("Firmware download and application start failed");
        return ORQ7318_ERR_FW_NO_COMPLETE;
    }
    info("INFO: Firmware download and application start was successful");
    return ORQ7318_OK;
}

} // namespace

ORQ7318_Result_kt ORQ7318_update_firmware(const char *path)
{
    uint8_kt *image = static_cast<uint8_kt *>(std::calloc(FIRMWARE_MAX_SIZE, 1));
    if (!image) {
        error("ERROR: Failed to allocate memory for firmware binary");
        return ORQ7318_ERR_FW_MEMORY;
    }
    uint32_kt size = 0;
    ORQ7318_Result_kt result = firmwareReadFile(path, image, &size);
    if (result == ORQ7318_OK) {
        info("INFO: Checking firmware binary was successful");
        std::printf("INFO: Program contains %i bytes\n", int(size));
        std::fflush(stdout);
        info("INFO: Starting communication with SBL");
        result = download(image, size);
    }
    std::free(image);
    return result;
}
