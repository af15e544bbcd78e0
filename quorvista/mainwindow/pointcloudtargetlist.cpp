/*
 * Copies a point cloud's usable points into the numbered fields of the target buffer, widening the
 * integer readings to float.
 */
#include "pointcloudtargetlist.h"

#include "targetlist.h"

void pointCloudToTargetList(const ORQ7318_PointCloud_kt *pointCloud, WQZ_TargetList_t *buffer)
{
    if (!pointCloud || !buffer)
        return;
    // At most the record's 100 points, far below the buffer's entries.
    const int count = usablePointCount(*pointCloud);
    for (int i = 0; i < count; ++i) {
        const ORQ7318_Point_kt &point = pointCloud->points[i];
        float32_kt *field = buffer->target[i].field;
        field[2] = point.f32_range_m;
        field[3] = point.f32_velocity_mps;
        field[4] = point.ui8_power_dB;
        field[5] = point.ui8_snr_dB;
        field[6] = point.si8_rcs_dBm2;
    }
    // With no usable points only this count changes, so readers must stop at it: older entries
    // remain behind it.
    buffer->ui16_nrOfTargets = quint16(count);
}
