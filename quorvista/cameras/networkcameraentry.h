// One camera of the network camera list, in the order of its stored form.
#ifndef QUORVISTA_NETWORKCAMERAENTRY_H
#define QUORVISTA_NETWORKCAMERAENTRY_H

#include <QString>

struct NetworkCameraEntry {
    QString name;
    QString address; // RTSP URL
    QString username;
    QString password;
    QString manufacturer;
    QString model;
    QString firmwareVersion;
    QString serialNumber;
    QString hardwareId;
    bool flag = false; // kept as it is read; nothing else uses it

    bool operator==(const NetworkCameraEntry &o) const
    {
        return name == o.name && address == o.address && username == o.username && password == o.password
            && manufacturer == o.manufacturer && model == o.model && firmwareVersion == o.firmwareVersion
            && serialNumber == o.serialNumber && hardwareId == o.hardwareId && flag == o.flag;
    }
};

#endif
