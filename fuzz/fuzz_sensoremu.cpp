// Any bytes from the host into the emulated sensor's application mode: the
// first byte picks a chunk size, the rest arrives in chunks of that size.
#include "applicationmode.h"

#include <cstddef>
#include <cstdint>

namespace {

class NullLine : public EmulatorLine {
public:
    void send(const QByteArray &bytes) override { sent += bytes.size(); }
    quint32 baudRate() const override { return rate; }
    void setBaudRate(quint32 value) override { rate = value; }
    bool paced() const override { return false; }
    double timeScale() const override { return 1.0; }
    void switchMode(EmulatorModeKind) override {}

    qint64 sent = 0;
    quint32 rate = 115200;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    static SensorScene scene(5, 7318);
    static FaultTable faults;
    static EmulatorStats stats;
    NullLine line;
    ApplicationMode mode(line, scene, faults, stats);
    const int chunk = 1 + data[0] % 64;
    const char *bytes = reinterpret_cast<const char *>(data + 1);
    const int total = int(size - 1);
    for (int at = 0; at < total; at += chunk)
        mode.onBytes(QByteArray(bytes + at, qMin(chunk, total - at)));
    return 0;
}
