/*
 * Simulates a radar scene whose target positions follow from start range, speed and time alone, so
 * no step has to advance them. pointCloud and rangeProfile read the clock once per call, work out
 * each target through motionAt and powerAt, and return a complete record by value. Public calls
 * take m_mutex themselves, while the private helpers expect it to be held already; the mutex is
 * not recursive, so a helper that locked would deadlock. Random targets and profile noise use
 * separate generator states, so drawing noise does not alter the targets.
 */
#include "sensorscene.h"

#include <QElapsedTimer>
#include <QMutexLocker>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Serves as the reference for the reported SNR and as the centre of the noise in the range
// profile, so both move together when it changes.
constexpr int kNoiseFloor_dB = 22;

// Advances the caller's state in place. A state of 0 would yield 0 for ever, which is why the
// constructor turns seed 0 into 1.
quint32 nextRandom(quint32 &state)
{
    // xorshift32: cheap and reproducible for a given seed.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// Rounds first, then saturates: -3.2 becomes 0 and 300 becomes 255, where a bare cast could wrap
// to an unrelated value.
uint8_kt clampByte(double value)
{
    return uint8_kt(std::clamp(std::lround(value), 0L, 255L));
}

} // namespace

SensorScene::SensorScene(int targetCount, quint32 seed)
    : m_seed(seed ? seed : 1), m_noise(seed ? seed : 1),
      m_identification(defaultIdentification()), m_filter(defaultFilter())
{
    // The lambda shares ownership of the timer, which therefore lives as long as the clock
    // function or a copy of it. Nanoseconds divided by 1000 give the microseconds the rest of the
    // scene works in.
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    m_clock = [timer] { return quint64(timer->nsecsElapsed() / 1000); };
    std::memset(&m_temperature, 0, sizeof m_temperature);
    const sint16_kt temps[10] = {41, 42, 41, 43, 47, 48, 46, 39, 44, 45};
    std::memcpy(&m_temperature, temps, sizeof temps);
    std::memset(&m_errorTable, 0, sizeof m_errorTable);
    m_errorTable.entries[0] = {2, 17, 3600};
    m_errorTable.entries[1] = {5, 3, 7200};
    // Has to match the number of entries filled in above.
    m_errorTable.si32_nrOfEntries = 2;
    randomTargets(targetCount);
}

ORQ7318_Identification_kt SensorScene::defaultIdentification()
{
    ORQ7318_Identification_kt id;
    std::memset(&id, 0, sizeof id);
    id.ui32_productCode = 7318;
    id.ui32_serialNumber = 1000123;
    id.ui32_dmcCode = 0x00C0FFEE;
    // Gives 0x11110042, 0x22220042, 0x33330042 and 0x44440042, so mixed-up words are easy to spot.
    for (int i = 0; i < 4; ++i)
        id.ui32_die[i] = 0x11110000u * uint32_kt(i + 1) + 0x42;
    id.firmwareVersion = {2, 5, 2};
    id.bootloaderVersion = {1, 3, 1};
    id.spareVersion = {0, 1, 1};
    return id;
}

// The closing zeros leave both the min-max and the single-target filter off, so every target is
// reported until setFilter() changes that.
ORQ7318_PointCloudFilterParm_kt SensorScene::defaultFilter()
{
    return {200, 40000, -20000, 20000, 0, 0, 0};
}

// Needs m_mutex held, except in the constructor. It restarts from m_seed each time, so with
// unchanged limits a larger count keeps the earlier targets and adds new ones behind them.
void SensorScene::randomTargets(int count)
{
    count = std::clamp(count, 0, int(ORQ7318_MAX_POINTS));
    quint32 state = m_seed;
    m_targets.clear();
    const float span = m_rangeMax - m_rangeMin;
    for (int i = 0; i < count; ++i) {
        Target t;
        // With limits of 0.5 and 40 m a draw of 500 gives 0.5 + 39.5 * 0.5 = 20.25 m. The order of
        // the four draws per target is part of what a seed reproduces.
        t.startRange_m = m_rangeMin + span * float(nextRandom(state) % 1000) / 1000.0f;
        const float speed = 0.5f + 7.5f * float(nextRandom(state) % 1000) / 1000.0f;
        t.speed_mps = (nextRandom(state) & 1) ? speed : -speed;
        // Converting to int before subtracting 10 keeps the result signed; the range is -10 to 19.
        t.rcs_dBm2 = sint8_kt(int(nextRandom(state) % 30) - 10);
        m_targets.append(t);
    }
}

void SensorScene::setTargetCount(int count)
{
    QMutexLocker lock(&m_mutex);
    randomTargets(count);
}

int SensorScene::targetCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_targets.size();
}

void SensorScene::setTargets(const QVector<Target> &targets)
{
    QMutexLocker lock(&m_mutex);
    m_targets = targets.mid(0, ORQ7318_MAX_POINTS);
}

QVector<SensorScene::Target> SensorScene::targets() const
{
    QMutexLocker lock(&m_mutex);
    return m_targets;
}

// A pair that fails the test is ignored without notice. Keeping max above min gives motionAt a
// positive span to divide by. Existing targets are not drawn again; motionAt folds their start
// ranges into the new limits.
void SensorScene::setRangeLimits(float min_m, float max_m)
{
    QMutexLocker lock(&m_mutex);
    if (max_m > min_m && min_m >= 0.0f) {
        m_rangeMin = min_m;
        m_rangeMax = max_m;
    }
}

void SensorScene::setBinWidth(float width_m)
{
    QMutexLocker lock(&m_mutex);
    if (width_m >= 0.0f && std::isfinite(width_m))
        m_binWidth = width_m;
}

// An empty function is ignored, because the clock is called unchecked. It runs with m_mutex held,
// so an installed clock must not call the scene's locking methods.
void SensorScene::setClock(std::function<quint64()> clock)
{
    QMutexLocker lock(&m_mutex);
    if (clock)
        m_clock = std::move(clock);
}

namespace {

struct Motion {
    float range_m;
    float velocity_mps;
};

// A target bouncing between the limits: constant speed, sign flipped on the way back.
Motion motionAt(const SensorScene::Target &t, float rangeMin, float rangeMax, quint64 time_us)
{
    // Unfolds the path there and back into a line of length 2 * span. With limits 0.5 and 40,
    // start 30 m, 5 m/s and 4 s, travelled is 49.5; that exceeds the span of 39.5, so the range is
    // 0.5 + 79 - 49.5 = 30 m and the velocity -5 m/s.
    const double span = rangeMax - rangeMin;
    const double travelled = double(t.startRange_m - rangeMin) + double(t.speed_mps) * double(time_us) * 1e-6;
    double u = std::fmod(travelled, 2.0 * span);
    // fmod keeps the sign of its first argument, so an approaching target can give a negative
    // remainder: -10 becomes 69, which is 10.5 m on the way back.
    if (u < 0)
        u += 2.0 * span;
    if (u <= span)
        return {float(rangeMin + u), t.speed_mps};
    return {float(rangeMin + 2.0 * span - u), -t.speed_mps};
}

// Falls 20 dB a decade: from about 1 m on the peaks stay within the
// display's 0 to 80 dB, and out to 40 m clear of the noise floor.
double powerAt(const SensorScene::Target &t, float range_m)
{
    // The lower bound of 0.1 m keeps the logarithm finite when the range limit is 0. At 10 m an
    // RCS of 5 gives 70 + 5 - 20 = 55 dB.
    return 70.0 + t.rcs_dBm2 - 20.0 * std::log10(std::max(range_m, 0.1f));
}

} // namespace

// Gives the true range without m_rangeOffset, and 0 for an index outside the list.
float SensorScene::rangeAt(int index, quint64 time_us) const
{
    QMutexLocker lock(&m_mutex);
    if (index < 0 || index >= m_targets.size())
        return 0.0f;
    return motionAt(m_targets.at(index), m_rangeMin, m_rangeMax, time_us).range_m;
}

bool SensorScene::passesMinMax(float range_m, float velocity_mps) const
{
    if (!m_filter.ui8_minMaxFilterEnable)
        return true;
    // The limits are held in millimetres and mm/s, and both ends are inclusive.
    const float range_mm = range_m * 1000.0f;
    const float velocity_mmps = velocity_mps * 1000.0f;
    return range_mm >= m_filter.ui16_rangeMin_mm && range_mm <= m_filter.ui16_rangeMax_mm
        && velocity_mmps >= m_filter.si16_velocityMin_mmps && velocity_mmps <= m_filter.si16_velocityMax_mmps;
}

void SensorScene::reduceToSingle(QVector<ORQ7318_Point_kt> &points, quint16 type)
{
    if (points.size() <= 1)
        return;
    auto byRange = [](const ORQ7318_Point_kt &a, const ORQ7318_Point_kt &b) { return a.f32_range_m < b.f32_range_m; };
    ORQ7318_Point_kt single = points.first();
    switch (type) {
    case 1: { // range mean
        // Only the range is averaged; the other fields come from the strongest point. Points at 10
        // m with 50 dB and 20 m with 40 dB become one at 15 m with 50 dB.
        double sum = 0;
        for (const auto &p : points)
            sum += p.f32_range_m;
        single = *std::max_element(points.begin(), points.end(),
                                   [](const auto &a, const auto &b) { return a.ui8_power_dB < b.ui8_power_dB; });
        single.f32_range_m = float(sum / points.size());
        break;
    }
    case 2: // range median
        std::sort(points.begin(), points.end(), byRange);
        // For an even count this is the upper of the two middle points, such as the third of four.
        single = points.at(points.size() / 2);
        break;
    case 3:
        single = *std::min_element(points.begin(), points.end(), byRange);
        break;
    case 4:
        single = *std::max_element(points.begin(), points.end(), byRange);
        break;
    default: // highest power
        single = *std::max_element(points.begin(), points.end(),
                                   [](const auto &a, const auto &b) { return a.ui8_power_dB < b.ui8_power_dB; });
        break;
    }
    points = {single};
}

ORQ7318_PointCloud_kt SensorScene::pointCloud()
{
    QMutexLocker lock(&m_mutex);
    const quint64 now = m_clock();
    ORQ7318_PointCloud_kt cloud;
    std::memset(&cloud, 0, sizeof cloud);
    cloud.ui64_timeStamp_us = now;
    // Counts up even when no point passes the filter, and wraps from 65535 to 0.
    cloud.ui16_cycleId = ++m_cycleId;
    cloud.ui16_modulationScheme = m_modulationScheme;
    cloud.ui8_regulationMode = 1;
    cloud.f32_velocityInterval_mps = 12.5f;

    QVector<ORQ7318_Point_kt> points;
    for (int i = 0; i < m_targets.size(); ++i) {
        const Target &t = m_targets.at(i);
        const Motion m = motionAt(t, m_rangeMin, m_rangeMax, now);
        const float range = m.range_m;
        const float velocity = m.velocity_mps;
        // The filter judges the true range; the offset is added afterwards, so a reported range
        // may lie outside the filter's limits.
        if (!passesMinMax(range, velocity))
            continue;
        ORQ7318_Point_kt p;
        p.f32_range_m = range + m_rangeOffset;
        p.f32_velocity_mps = velocity;
        p.ui8_power_dB = clampByte(powerAt(t, range));
        // A power of 55 dB gives SNR 33 and confidence 83. Below the noise floor the SNR stays 0
        // and the confidence 50.
        p.ui8_snr_dB = clampByte(p.ui8_power_dB - kNoiseFloor_dB);
        p.si8_rcs_dBm2 = t.rcs_dBm2;
        p.ui8_confidence = uint8_kt(std::min(100, 50 + p.ui8_snr_dB));
        points.append(p);
    }
    if (m_filter.ui8_singleTargetFilterEnable)
        reduceToSingle(points, m_filter.ui16_singleTargetFilterType);
    cloud.ui16_nrOfPoints = uint16_kt(points.size());
    // Copies without a bounds check, relying on randomTargets() and setTargets() to cap the list
    // at ORQ7318_MAX_POINTS.
    std::copy(points.begin(), points.end(), cloud.points);
    return cloud;
}

ORQ7318_RangeProfile_kt SensorScene::rangeProfile()
{
    QMutexLocker lock(&m_mutex);
    const quint64 now = m_clock();
    ORQ7318_RangeProfile_kt profile;
    profile.f32_minDist_m = 0.0f;
    profile.f32_maxDist_m = m_rangeMax;
    // Noise of 19 to 25 dB fills every bin first, so that the peaks can be laid over it.
    for (auto &bin : profile.ui8_rangeProfile_dB)
        bin = uint8_kt(kNoiseFloor_dB - 3 + int(nextRandom(m_noise) % 7));
    const float binWidth = m_binWidth > 0.0f ? m_binWidth : m_rangeMax / float(ORQ7318_RANGE_BINS - 1);
    for (int i = 0; i < m_targets.size(); ++i) {
        const float range = motionAt(m_targets.at(i), m_rangeMin, m_rangeMax, now).range_m;
        // Past the last bin a target shows at most its flank.
        const long nearest = std::lround(range / binWidth);
        // A centre two bins past the end still touches the last bin with its flank; one further
        // cannot.
        if (nearest >= ORQ7318_RANGE_BINS + 2)
            continue;
        const int centre = int(nearest);
        const double peak = powerAt(m_targets.at(i), range);
        for (int d = -2; d <= 2; ++d) {
            const int bin = centre + d;
            if (bin < 0 || bin >= ORQ7318_RANGE_BINS)
                continue;
            // A 55 dB peak gives 43, 49, 55, 49, 43. Taking the maximum keeps a weak flank from
            // lowering the noise or a neighbouring target's peak.
            const uint8_kt value = clampByte(peak - 6.0 * std::abs(d));
            profile.ui8_rangeProfile_dB[bin] = std::max(profile.ui8_rangeProfile_dB[bin], value);
        }
    }
    return profile;
}

ORQ7318_Identification_kt SensorScene::identification() const
{
    QMutexLocker lock(&m_mutex);
    return m_identification;
}

void SensorScene::setIdentification(const ORQ7318_Identification_kt &identification)
{
    QMutexLocker lock(&m_mutex);
    m_identification = identification;
}

void SensorScene::setProductCode(quint32 productCode)
{
    QMutexLocker lock(&m_mutex);
    m_identification.ui32_productCode = productCode;
}

ORQ7318_PointCloudFilterParm_kt SensorScene::filter() const
{
    QMutexLocker lock(&m_mutex);
    return m_filter;
}

void SensorScene::setFilter(const ORQ7318_PointCloudFilterParm_kt &filter)
{
    QMutexLocker lock(&m_mutex);
    m_filter = filter;
}

ORQ7318_RfTemperature_kt SensorScene::rfTemperature() const
{
    QMutexLocker lock(&m_mutex);
    return m_temperature;
}

void SensorScene::setRfTemperature(const ORQ7318_RfTemperature_kt &temperature)
{
    QMutexLocker lock(&m_mutex);
    m_temperature = temperature;
}

ORQ7318_ErrorHandlingTable_kt SensorScene::errorTable() const
{
    QMutexLocker lock(&m_mutex);
    return m_errorTable;
}

void SensorScene::setErrorTable(const ORQ7318_ErrorHandlingTable_kt &table)
{
    QMutexLocker lock(&m_mutex);
    m_errorTable = table;
}

quint16 SensorScene::modulationScheme() const
{
    QMutexLocker lock(&m_mutex);
    return m_modulationScheme;
}

void SensorScene::setModulationScheme(quint16 scheme)
{
    QMutexLocker lock(&m_mutex);
    m_modulationScheme = scheme;
}

float SensorScene::rangeOffset() const
{
    QMutexLocker lock(&m_mutex);
    return m_rangeOffset;
}

void SensorScene::setRangeOffset(float offset_m)
{
    QMutexLocker lock(&m_mutex);
    m_rangeOffset = offset_m;
}

void SensorScene::storeApplicationSettings(quint32 baudRate)
{
    QMutexLocker lock(&m_mutex);
    ++m_storeCount;
    m_storedBaudRate = baudRate;
}

// Counts as a store too. Targets, identification, temperatures and error table stay as they are.
void SensorScene::restoreFactoryDefaults()
{
    QMutexLocker lock(&m_mutex);
    m_filter = defaultFilter();
    m_modulationScheme = 0;
    m_rangeOffset = 0.0f;
    m_storedBaudRate = 115200;
    ++m_storeCount;
}

int SensorScene::settingsStoreCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_storeCount;
}

quint32 SensorScene::storedBaudRate() const
{
    QMutexLocker lock(&m_mutex);
    return m_storedBaudRate;
}
