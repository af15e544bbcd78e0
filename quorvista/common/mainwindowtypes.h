// Records of the main window that are registered for queued signals besides
// the readers' types: the target-list buffer of the frame display and the
// product codes of the sensor family.
#ifndef QUORVISTA_MAINWINDOWTYPES_H
#define QUORVISTA_MAINWINDOWTYPES_H

#include "orq7318.h"

#include <QMetaType>
#include <cstdint>

// Entry fields by index: 2 range in m, 3 velocity in m/s, 4 power in dB,
// 5 SNR in dB, 6 RCS in dBm²; the others are filled by nothing.
struct WQZ_Target_t {
    float32_kt field[10];
};

struct WQZ_TargetList_t {
    uint16_t ui16_nrOfTargets;
    WQZ_Target_t target[1150];
};

// The sensor models whose recordings the program plays and whose range bins
// it knows.
enum OXX_product_defines_t : uint32_t {
    OXX_PRODUCT_ORQ7318 = 7318,
    OXX_PRODUCT_ORQ7326 = 7326,
    OXX_PRODUCT_ORQ7334 = 7334
};

Q_DECLARE_METATYPE(WQZ_TargetList_t)
Q_DECLARE_METATYPE(OXX_product_defines_t)

#endif
