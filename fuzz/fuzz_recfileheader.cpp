// Feeds arbitrary bytes to the data-stream file header parser and the
// acceptance scan. Beyond not crashing: an accepted header written back
// gives the same bytes for every field the file carries, and an accepted
// scan accounts for every byte of the file.
#include "recfileheader.h"
#include "recfilescan.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const char *bytes = reinterpret_cast<const char *>(data);
    recHeader_t header;
    if (recfile::readHeader(bytes, qint64(size), &header)) {
        const QByteArray image = recfile::writeHeader(header);
        // Carried fields and magic words; the fixed words are not read back.
        const int carried[][2] = {{0, 8}, {20, 60}, {64, 164}};
        for (const auto &range : carried) {
            if (std::memcmp(image.constData() + range[0], bytes + range[0], size_t(range[1] - range[0])) != 0)
                std::abort();
        }
    }

    QByteArray copy(bytes, int(size));
    QBuffer device(&copy);
    device.open(QIODevice::ReadOnly);
    const recFileScan_t scan = scanRecordingFile(device);
    if (scan.accepted) {
        if (scan.frames < 1 || scan.records != scan.frames + 1
            || recfile::HeaderSize + scan.records * scan.recordLength != qint64(size))
            std::abort();
        if (scan.minInterval > scan.maxInterval)
            std::abort();
    }
    return 0;
}
