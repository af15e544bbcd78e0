// The firmware image file: size limit and CRC-32 trailer.
#include "firmware.h"

#include "orq7318_internal.h"

#include <cerrno>
#include <cstdio>

namespace {

void reportError(const char *line)
{
    std::fputs(line, stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

// The C library's report of the last system error, behind prefix.
void reportSystemError(const char *prefix, int error)
{
    errno = error;
    std::perror(prefix);
    std::fflush(stderr);
}

ORQ7318_Result_kt failed(ORQ7318_Result_kt code)
{
    std::fprintf(stderr, "ERROR: Reading firmware binary failed with error: %i\n", code);
    std::fflush(stderr);
    return code;
}

} // namespace

bool firmwareTrailerValid(const uint8_kt *image, uint32_kt size)
{
    if (size < 4)
        return false;
    const uint8_kt *trailer = image + size - 4;
    const uint32_kt stored = uint32_kt(trailer[0]) | uint32_kt(trailer[1]) << 8 | uint32_kt(trailer[2]) << 16
                             | uint32_kt(trailer[3]) << 24;
    return crc32(image, int32_t(size - 4)) == stored;
}

ORQ7318_Result_kt firmwareReadFile(const char *path, uint8_kt *image, uint32_kt *size)
{
    std::fputs("INFO: Checking firmware binary\n", stdout);
    std::fflush(stdout);
    if (!path) {
        reportError("ERROR: Internal memory error when reading firmware binary");
        return failed(ORQ7318_ERR_FW_MEMORY);
    }
    std::FILE *file = std::fopen(path, "rb");
    if (!file) {
        const int error = errno;
        reportError("ERROR: Internal memory error when reading firmware binary");
        reportSystemError("Following error occured during opening", error);
        return failed(ORQ7318_ERR_FW_FILE_OPEN);
    }
    errno = 0;
    const size_t count = std::fread(image, 1, FIRMWARE_MAX_SIZE, file);
    if (count == 0 || std::ferror(file)) {
        const int error = errno;
        std::fclose(file);
        std::fprintf(stderr, "ERROR: Could not read from binary file: %s\n", path);
        std::fflush(stderr);
        reportSystemError("Following error occured during reading", error);
        return failed(ORQ7318_ERR_FW_FILE_READ);
    }
    if (count == FIRMWARE_MAX_SIZE && std::fgetc(file) != EOF) {
        std::fclose(file);
        std::fprintf(stderr, "ERROR: Only binary files up to %i bytes allowed\n", int(FIRMWARE_MAX_SIZE));
        std::fflush(stderr);
        return failed(ORQ7318_ERR_FW_FILE_SIZE);
    }
    std::fclose(file);
    if (!firmwareTrailerValid(image, uint32_kt(count))) {
        reportError("ERROR: firmware binary failed CRC32 check");
        return failed(ORQ7318_ERR_FW_FILE_CRC);
    }
    *size = uint32_kt(count);
    return ORQ7318_OK;
}
