// One sensor that the search found on a serial port.
#ifndef QUORVISTA_SERIALDEVICEENTRY_H
#define QUORVISTA_SERIALDEVICEENTRY_H

#include <QString>

struct SerialDeviceEntry {
    QString portName;        // "COM5"
    QString sensorVersion;   // product code, decimal
    QString serialNumber;    // decimal
    QString firmwareVersion; // "1.005"
    int baudrate = 0;        // 115200 or 1250000: the rate it answered at
};

#endif
