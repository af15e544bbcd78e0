// Codec cost of a point-cloud frame, and the host's share of a complete
// transaction against the scripted peer, relative to the frame's wire time.
#include "orq7318_internal.h"
#include "ptypeer.h"

#include <QByteArray>
#include <QCoreApplication>
#include "benchmain.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

constexpr uint16_kt POINT_CLOUD = 0x06D4;
constexpr quint8 PEER_COM = 7;
constexpr double WIRE_BAUD = 1250000.0;
constexpr double BITS_PER_BYTE = 10.0; // start, 8 data, stop

double wireSeconds(int bytes)
{
    return bytes * BITS_PER_BYTE / WIRE_BAUD;
}

QByteArray frameOf(const QByteArray &payload)
{
    QByteArray frame(payload.size() + SENSOR_FRAME_OVERHEAD, '\0');
    uint32_kt length = 0;
    sensorFrameEncode(sensorCommandWord(0, POINT_CLOUD), reinterpret_cast<const uint8_kt *>(payload.constData()),
                      uint32_kt(payload.size()), reinterpret_cast<uint8_kt *>(frame.data()), uint32_kt(frame.size()),
                      &length);
    return frame;
}

void BM_EncodeDecodePointCloudFrame(benchmark::State &state)
{
    static uint8_kt payload[sizeof(ORQ7318_PointCloud_kt)];
    static uint8_kt frame[SENSOR_FRAME_SIZE];
    static uint8_kt decoded[SENSOR_PAYLOAD_SIZE];
    sensorMessage_t message = {0, 0, decoded, sizeof decoded, 0};
    for (auto _ : state) {
        uint32_kt length = 0;
        sensorFrameEncode(sensorCommandWord(0, POINT_CLOUD), payload, sizeof payload, frame, sizeof frame, &length);
        const int complete = sensorFrameCheckComplete(frame, length);
        const int result = sensorFrameDecode(frame, &message);
        benchmark::DoNotOptimize(complete + result);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(sizeof payload + SENSOR_FRAME_OVERHEAD));
    state.counters["frame_bytes"] = double(sizeof payload + SENSOR_FRAME_OVERHEAD);
}
BENCHMARK(BM_EncodeDecodePointCloudFrame);

// The peer answers at once (no pacing). Host time = whole transaction minus
// the peer's own turnaround; it includes the pseudo-terminal's hand-over.
void BM_PointCloudTransaction(benchmark::State &state)
{
    PtyPeer peer(PEER_COM);
    QByteArray payload(int(sizeof(ORQ7318_PointCloud_kt)), '\0');
    for (int i = 0; i < payload.size(); ++i)
        payload[i] = char(i * 7);
    const QByteArray request = frameOf(QByteArray());
    const QByteArray reply = frameOf(payload);
    peer.answerAlways(request, reply);
    if (!peer.isValid() || ORQ7318_Init(PEER_COM, 1250000) != ORQ7318_OK) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    double total = 0.0;
    const qint64 turnaroundBefore = peer.turnaroundNs();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const ORQ7318_Result_kt result =
            sensorTransaction(sensorCommandWord(0, POINT_CLOUD), nullptr, 0, 0, &sensorReply);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (result != ORQ7318_OK) {
            state.SkipWithError("transaction failed");
            break;
        }
    }
    ORQ7318_deInit();
    const double iterations = double(state.iterations());
    const double hostSeconds = (total - (peer.turnaroundNs() - turnaroundBefore) * 1e-9) / iterations;
    const double wire = wireSeconds(reply.size());
    state.counters["host_us"] = hostSeconds * 1e6;
    state.counters["wire_us_1250000"] = wire * 1e6;
    state.counters["host_of_wire_pct"] = 100.0 * hostSeconds / wire;
}
BENCHMARK(BM_PointCloudTransaction)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// One read poll with nothing on the line: the cost of every idle poll.
void BM_EmptyPoll(benchmark::State &state)
{
    PtyPeer peer(PEER_COM);
    if (!peer.isValid() || ORQ7318_Init(PEER_COM, 1250000) != ORQ7318_OK) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    uint8_kt buffer[64];
    for (auto _ : state) {
        uint32_kt received = 0;
        serialPortRead(buffer, sizeof buffer, &received);
        benchmark::DoNotOptimize(received);
    }
    ORQ7318_deInit();
}
BENCHMARK(BM_EmptyPoll)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return orqBenchmarkMain<QCoreApplication>(argc, argv);
}
