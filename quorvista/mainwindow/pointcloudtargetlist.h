// The point cloud in the target-list buffer's form.
#ifndef QUORVISTA_POINTCLOUDTARGETLIST_H
#define QUORVISTA_POINTCLOUDTARGETLIST_H

#include "mainwindowtypes.h"
#include "orq7318.h"

// Fills fields 2 to 6 (range, velocity, power, SNR, RCS) of one entry per
// usable point and sets the count to their number; the other fields and
// entries stay as they are.
void pointCloudToTargetList(const ORQ7318_PointCloud_kt *pointCloud, WQZ_TargetList_t *buffer);

#endif
