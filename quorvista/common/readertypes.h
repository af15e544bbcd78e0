// Types in the signals of the sensor readers besides the library's records.
#ifndef QUORVISTA_READERTYPES_H
#define QUORVISTA_READERTYPES_H

#include <QMetaType>
#include <cstdint>

// The link a connection report comes from.
enum interface_t : int32_t {
    INTERFACE_SERIAL = 0,   // the report carries the port number only
    INTERFACE_ETH = 1       // the report carries "ETH"
};
Q_DECLARE_METATYPE(interface_t)

typedef float float32_t;

#endif
