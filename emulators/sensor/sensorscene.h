// What the emulated sensor "sees" and knows, apart from any transport: the
// pseudo-terminal emulator and the bridge emulator both ask a scene for the
// records they send.
//
// Up to 100 targets move at constant speed between the range limits and turn
// there; power falls with range. The point-cloud filter last set is applied
// to the reported points. All members are thread-safe.
#ifndef ORQ_SENSORSCENE_H
#define ORQ_SENSORSCENE_H

#include "orq7318.h"

#include <QMutex>
#include <QVector>
#include <functional>

class SensorScene {
public:
    struct Target {
        float startRange_m;   // at time 0
        float speed_mps;      // > 0 moves away first
        sint8_kt rcs_dBm2;
    };

    explicit SensorScene(int targetCount = 5, quint32 seed = 7318);

    // Random targets spread over the range limits; 0 to 100 of them.
    void setTargetCount(int count);
    int targetCount() const;
    void setTargets(const QVector<Target> &targets); // at most 100 are kept
    QVector<Target> targets() const;
    void setRangeLimits(float min_m, float max_m); // before setTargetCount()
    // Spacing of the range profile's bins; 0 (the default) spreads the 256
    // bins over 0 to the upper range limit.
    void setBinWidth(float width_m);

    // Microseconds since the scene's start; tests may install their own.
    void setClock(std::function<quint64()> clock);

    // Next measurement: filtered points, rising cycle id, time stamp.
    ORQ7318_PointCloud_kt pointCloud();
    // Noise floor with a peak at each target's range (unfiltered).
    ORQ7318_RangeProfile_kt rangeProfile();
    // Range of target i at time t, with turns at the limits.
    float rangeAt(int index, quint64 time_us) const;

    ORQ7318_Identification_kt identification() const;
    void setIdentification(const ORQ7318_Identification_kt &identification);
    void setProductCode(quint32 productCode); // 7318, 7326, 7334 or any other

    ORQ7318_PointCloudFilterParm_kt filter() const;
    void setFilter(const ORQ7318_PointCloudFilterParm_kt &filter);

    ORQ7318_RfTemperature_kt rfTemperature() const;
    void setRfTemperature(const ORQ7318_RfTemperature_kt &temperature);
    ORQ7318_ErrorHandlingTable_kt errorTable() const;
    void setErrorTable(const ORQ7318_ErrorHandlingTable_kt &table);

    quint16 modulationScheme() const;
    void setModulationScheme(quint16 scheme);
    float rangeOffset() const;
    void setRangeOffset(float offset_m);

    // Stored application settings: the filter and the line rate.
    void storeApplicationSettings(quint32 baudRate);
    void restoreFactoryDefaults();
    int settingsStoreCount() const;
    quint32 storedBaudRate() const;

    static ORQ7318_PointCloudFilterParm_kt defaultFilter();
    static ORQ7318_Identification_kt defaultIdentification();

private:
    void randomTargets(int count);
    bool passesMinMax(float range_m, float velocity_mps) const;
    static void reduceToSingle(QVector<ORQ7318_Point_kt> &points, quint16 type);

    mutable QMutex m_mutex;
    QVector<Target> m_targets;
    quint32 m_seed;
    quint32 m_noise;
    float m_rangeMin = 0.5f;
    float m_rangeMax = 40.0f;
    float m_binWidth = 0.0f;
    std::function<quint64()> m_clock;
    quint16 m_cycleId = 0;
    quint16 m_modulationScheme = 0;
    float m_rangeOffset = 0.0f;
    ORQ7318_Identification_kt m_identification;
    ORQ7318_PointCloudFilterParm_kt m_filter;
    ORQ7318_RfTemperature_kt m_temperature;
    ORQ7318_ErrorHandlingTable_kt m_errorTable;
    int m_storeCount = 0;
    quint32 m_storedBaudRate = 115200;
};

#endif
