// Feeds arbitrary bytes to the parameter file reader. Beyond not crashing:
// the pairs of an accepted file, written the way the writer writes them,
// read back the same.
#include "paramfile.h"

#include <QBuffer>
#include <QByteArray>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray input(reinterpret_cast<const char *>(data), int(size));
    QBuffer device(&input);
    device.open(QIODevice::ReadOnly);
    QXmlStreamReader reader;
    ParameterList pairs;
    if (!paramfile::read(device, reader, &pairs))
        return 0;
    if (device.pos() != 0 || reader.device() != &device)
        std::abort();

    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&out);
    paramfile::writeStart(writer, QDateTime(), QStringLiteral("fuzz"));
    paramfile::writeFinish(writer, pairs);
    out.close();

    out.open(QIODevice::ReadOnly);
    ParameterList again;
    if (!paramfile::read(out, reader, &again) || again != pairs)
        std::abort();
    return 0;
}
