// Looks for sensors on the serial ports, through the sensor library and in
// the calling thread: each port at 115200 first and at 1250000 only when
// that fails, closed again before the next one.
#ifndef QUORVISTA_SERIALSEARCH_H
#define QUORVISTA_SERIALSEARCH_H

#include "orq7318.h"
#include "portnames.h"
#include "serialdeviceentry.h"

#include <QList>
#include <QString>
#include <functional>

// The entry of a sensor that answered on portName at baudRate.
SerialDeviceEntry serialDeviceEntry(const QString &portName, const ORQ7318_Identification_kt &identification,
                                    int baudRate);

// Probes the ports in their order and returns the sensors found, in the same
// order. `opened` runs each time a port has opened at a rate, before its
// identification is asked for. The library's port is claimed as `owner` for
// the whole search and released at its end; while someone else holds it (a
// firmware download) nothing is probed and *refused is set.
QList<SerialDeviceEntry> searchSerialDevices(const QList<OrqPortInfo> &ports, const void *owner,
                                             const std::function<void(const QString &portName)> &opened,
                                             bool *refused = nullptr);

#endif
