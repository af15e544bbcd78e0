// Any text as a stored camera entry, decoded with a fixed key: no crash,
// and every entry read back is written again in a form that reads the same.
#include "cameralistcodec.h"

namespace {
const QByteArray key(32, '\x5a');
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    const QString value = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    NetworkCameraEntry entry;
    if (cameralistcodec::decode(value, key, &entry) == cameralistcodec::Decoded::Skipped)
        return 0;
    // Fields holding ";" cannot come out of a split at ";".
    const QString again = cameralistcodec::encode(entry, key);
    NetworkCameraEntry back;
    if (again.isEmpty() || cameralistcodec::decode(again, key, &back) != cameralistcodec::Decoded::Entry
        || !(back == entry))
        __builtin_trap();
    return 0;
}
