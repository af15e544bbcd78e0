// Any bytes from a client, in any chunks, as the bridge emulator splits
// them into requests: no payload beyond the splitter's limit, and feeding
// byte by byte gives the same requests as feeding it in one piece.
#include "bridgewire.h"

#include <vector>

namespace {

std::vector<bridgewire::Request> split(const QByteArray &bytes, int chunk)
{
    bridgewire::FrameSplitter splitter;
    std::vector<bridgewire::Request> requests;
    for (int at = 0; at < bytes.size(); at += chunk) {
        splitter.feed(bytes.mid(at, chunk));
        bridgewire::Request request;
        while (splitter.next(&request))
            requests.push_back(request);
    }
    return requests;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 20000)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const std::vector<bridgewire::Request> whole = split(bytes, qMax(1, bytes.size()));
    const std::vector<bridgewire::Request> single = split(bytes, 1);
    if (whole.size() != single.size())
        __builtin_trap();
    for (size_t i = 0; i < whole.size(); ++i) {
        if (whole[i].code != single[i].code || whole[i].payload != single[i].payload
            || whole[i].checksumOk != single[i].checksumOk)
            __builtin_trap();
        if (whole[i].payload.size() > 4096)
            __builtin_trap();
    }
    return 0;
}
