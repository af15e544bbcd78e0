// Where the network bridge is: two settings of the program's store, so that
// no address is built into the program.
#ifndef QUORVISTA_BRIDGESETTINGS_H
#define QUORVISTA_BRIDGESETTINGS_H

#include <QString>

namespace bridgesettings {

const char kAddressKey[] = "bridge_address";
const char kPortKey[] = "bridge_port";
const char kDefaultAddress[] = "127.0.0.1";
const quint16 kDefaultPort = 64000;

// "bridge_address" as stored (trimmed), or the default when it is missing
// or empty. Whether it is a usable IP literal is the reader's check.
QString address();
// "bridge_port" when it is a whole number from 1 to 65535, else the default.
quint16 port();

} // namespace bridgesettings

#endif
