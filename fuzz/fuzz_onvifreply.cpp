// Any bytes as the body of an ONVIF reply: each of the four readers takes
// them without crashing, however deep, broken or long the XML is.
#include "onvifreply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    const QByteArray body(reinterpret_cast<const char *>(data), int(size));
    const QDateTime t = onvifreply::cameraTime(body);
    if (t.isValid() && t.timeSpec() != Qt::UTC)
        __builtin_trap();
    QString token = QStringLiteral("unchanged");
    if (!onvifreply::firstProfileToken(body, &token) && token != QLatin1String("unchanged"))
        __builtin_trap();
    onvifreply::firstUri(body);
    onvifreply::deviceInformation(body);
    return 0;
}
