/*
 * Turns point clouds and range profiles into CSV lines by appending value after value to one byte
 * array. Header and row functions list the same columns independently, so a field added, removed
 * or moved in one must change in the other as well.
 */
#include "csvformat.h"

namespace csvformat {

namespace {

const char kEnd[] = "\r\n";

void put(QByteArray &line, const QByteArray &value)
{
    line += value;
    line += ';';
}

template <typename Integer>
void putInt(QByteArray &line, Integer value)
{
    put(line, QByteArray::number(value));
}

} // namespace

QByteArray number(float value)
{
    // For example 12.3456789 becomes 12.3457 and 0.00001 becomes 1e-05.
    return QByteArray::number(double(value), 'g', 6);
}

QByteArray pointCloudHeader()
{
    QByteArray line = "ui64_timeStamp_us;ui16_nrOfPoints;ui16_cycleId;ui16_modulationScheme;ui8_reserved;"
                      "ui8_regulationMode;f32_velocityInterval_mps;f32_reserved1_rad;f32_reserved2;";
    static const char *const fields[] = {"f32_range_m_",  "f32_velocity_mps_", "ui8_power_dB_",
                                         "ui8_snr_dB_",   "si8_rcs_dBm2_",     "ui8_confidence_"};
    // The point index is the outer loop, so all six columns of point 0 come before those of point
    // 1, as the row writes them.
    for (int i = 0; i < ORQ7318_MAX_POINTS; ++i) {
        for (const char *field : fields)
            put(line, field + QByteArray::number(i));
    }
    return line + kEnd;
}

QByteArray pointCloudRow(const ORQ7318_PointCloud_kt &cloud)
{
    QByteArray line;
    // Room for about eight characters per column, only to save reallocations; a longer row still
    // grows.
    line.reserve(8 * 609);
    putInt(line, quint64(cloud.ui64_timeStamp_us));
    putInt(line, uint(cloud.ui16_nrOfPoints));
    putInt(line, uint(cloud.ui16_cycleId));
    putInt(line, uint(cloud.ui16_modulationScheme));
    putInt(line, uint(cloud.ui8_reserved));
    putInt(line, uint(cloud.ui8_regulationMode));
    put(line, number(cloud.f32_velocityInterval_mps));
    put(line, number(cloud.f32_reserved1_rad));
    put(line, number(cloud.f32_reserved2));
    // Every point slot is written whatever ui16_nrOfPoints says, which keeps each row as wide as
    // the header.
    for (const ORQ7318_Point_kt &p : cloud.points) {
        put(line, number(p.f32_range_m));
        put(line, number(p.f32_velocity_mps));
        putInt(line, uint(p.ui8_power_dB));
        putInt(line, uint(p.ui8_snr_dB));
        // The one signed field goes through int, so -5 is written as -5.
        putInt(line, int(p.si8_rcs_dBm2));
        putInt(line, uint(p.ui8_confidence));
    }
    return line + kEnd;
}

QByteArray rangeProfileHeader()
{
    QByteArray line = "f32_minDist_m;f32_maxDist_m;";
    for (int i = 0; i < ORQ7318_RANGE_BINS; ++i)
        put(line, "ui8_rangeProfile_dB_" + QByteArray::number(i));
    return line + kEnd;
}

QByteArray rangeProfileRow(const ORQ7318_RangeProfile_kt &profile)
{
    QByteArray line;
    line.reserve(4 * 258);
    put(line, number(profile.f32_minDist_m));
    put(line, number(profile.f32_maxDist_m));
    for (uint8_kt amplitude : profile.ui8_rangeProfile_dB)
        putInt(line, uint(amplitude));
    return line + kEnd;
}

} // namespace csvformat
