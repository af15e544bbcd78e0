// The per-target record the main window hands to the radar view, and the
// number of points of a point cloud that may be read.
#ifndef TARGETLIST_H
#define TARGETLIST_H

#include "orq7318.h"

#include <QList>
#include <QMetaType>

struct targetList_kt {
    float32_kt power_dB;
    float32_kt range_m;
    float32_kt velocity_mps;
    float32_kt azimuth_deg;
    float32_kt spare1;
    float32_kt spare2;
};
static_assert(sizeof(targetList_kt) == 24, "six floats");

Q_DECLARE_METATYPE(targetList_kt)
Q_DECLARE_METATYPE(QList<targetList_kt>)

// The wire allows a count up to 65535 but the record holds 100 points: every
// reader of the points takes its count from here.
inline int usablePointCount(const ORQ7318_PointCloud_kt &pointCloud)
{
    const int count = pointCloud.ui16_nrOfPoints;
    return count < ORQ7318_MAX_POINTS ? count : int(ORQ7318_MAX_POINTS);
}

#endif
