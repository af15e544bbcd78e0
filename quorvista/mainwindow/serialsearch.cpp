/*
 * Finds sensors by opening each port through the sensor library and asking for an identification.
 * searchSerialDevices claims the library's port, runs probePort on one port after another and
 * releases the claim at the end. probePort tries the rates in order and fills an entry only when a
 * sensor answers.
 */
#include "serialsearch.h"

#include "serialport.h"
#include "versiontext.h"

#include <QDebug>
#include <QStringList>
#include <cstring>

namespace {

// Order matters: the first rate that gets an answer ends the probe and is stored in the entry.
const ORQ7318_Baudrate_kt probeRates[] = {115200, 1250000};

// Opens the port at each rate in turn until the sensor identifies itself.
bool probePort(const OrqPortInfo &port, const std::function<void(const QString &)> &opened,
               SerialDeviceEntry *entry)
{
    quint8 number = 0;
    if (!orqParseComPort(port.name, &number))
        return false; // the library cannot address it
    bool found = false;
    for (const ORQ7318_Baudrate_kt rate : probeRates) {
        if (ORQ7318_Init(number, rate) != ORQ7318_OK) {
            ORQ7318_deInit();
            continue;
        }
        // Can run twice for one port, when it opens at 115200 without an answer and then opens at
        // 1250000.
        if (opened)
            opened(port.name);
        ORQ7318_Identification_kt identification;
        std::memset(&identification, 0, sizeof identification);
        // A failure at 115200 goes on at 1250000: opening again closes first.
        if (ORQ7318_get_identification(&identification) == ORQ7318_OK) {
            *entry = serialDeviceEntry(port.name, identification, int(rate));
            found = true;
            break;
        }
    }
    // Reached after success and failure alike, so the port is closed before the next one is
    // probed.
    ORQ7318_deInit();
    return found;
}

} // namespace

SerialDeviceEntry serialDeviceEntry(const QString &portName, const ORQ7318_Identification_kt &identification,
                                    int baudRate)
{
    SerialDeviceEntry entry;
    entry.portName = portName;
    entry.sensorVersion = QString::number(identification.ui32_productCode);
    entry.serialNumber = QString::number(identification.ui32_serialNumber);
    entry.firmwareVersion = sensorVersionText(identification.firmwareVersion.ui16_major,
                                              identification.firmwareVersion.ui16_minor,
                                              identification.firmwareVersion.ui16_minorDigits);
    entry.baudrate = baudRate;
    return entry;
}

QList<SerialDeviceEntry> searchSerialDevices(const QList<OrqPortInfo> &ports, const void *owner,
                                             const std::function<void(const QString &portName)> &opened,
                                             bool *refused)
{
    QList<SerialDeviceEntry> devices;
    // Claimed before any library call, because the library's calls take no port handle and would
    // act on the holder's connection.
    const bool claimed = serialPortClaim(owner);
    if (refused)
        *refused = !claimed;
    if (!claimed) {
        qDebug() << "serial search: the sensor port is in use (a firmware download?), nothing probed";
        // Returns without a release, since the claim belongs to someone else.
        return devices;
    }
    for (const OrqPortInfo &port : ports) {
        SerialDeviceEntry entry;
        // A port without an answer adds no entry, so the result can be shorter than the port list.
        if (probePort(port, opened, &entry))
            devices.append(entry);
        qDebug().noquote()
            << QStringList{port.manufacturer, port.serialNumber, port.description, port.name}.join(QLatin1Char(' '));
    }
    serialPortRelease(owner);
    return devices;
}
