// Readers of the four ONVIF replies: each takes the reply body as it came
// from the camera (outside bytes) and never trusts its shape.
#ifndef QUORVISTA_ONVIFREPLY_H
#define QUORVISTA_ONVIFREPLY_H

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace onvifreply {

// Deeper bodies count as bodies without the clock: the DOM builder
// recurses per level and would overflow the stack.
constexpr int maxClockNesting = 64;

struct DeviceInformation {
    QString manufacturer;
    QString model;
    QString firmwareVersion;
    QString serialNumber;
    QString hardwareId;
};

// The first "tt:" date and time elements, matched as written (no namespace
// resolution); missing parts read 0, so the result may be invalid.
QDateTime cameraTime(const QByteArray &body);

// The "token" of the first Profiles element; false when there is none.
bool firstProfileToken(const QByteArray &body, QString *token);

// The text of the first Uri element; empty when there is none.
QString firstUri(const QByteArray &body);

// The five device fields; a later element of a name overwrites an earlier one.
DeviceInformation deviceInformation(const QByteArray &body);

} // namespace onvifreply

#endif
