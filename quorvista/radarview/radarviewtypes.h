// Small records of the radar view.
#ifndef RADARVIEWTYPES_H
#define RADARVIEWTYPES_H

#include <QColor>
#include <QMetaType>

// 3 and values above 5 act as a mode in which the mouse only reports the range.
enum edit_mode_t : qint32 {
    EDIT_MODE_NONE = 0,
    EDIT_MODE_BACKGROUND = 1,
    EDIT_MODE_SENSOR_POSITION = 2,
    EDIT_MODE_REFERENCE_LENGTH = 4,
    EDIT_MODE_MEASURE_DISTANCE = 5
};

// One ruler: end points in image pixels, length in metres.
struct lineal_t {
    float x1 = -9999;
    float y1 = -9999;
    float x2 = -9999;
    float y2 = -9999;
    float length = 0;
    bool used = false;
};

// One drawn target: position in metres in the sensor frame.
struct plotPoint_t {
    double x = 0;
    double y = 0;
    QColor textColor;
    QColor fillColor;
    double pointSize = 0;
    float power = 0;
};

Q_DECLARE_METATYPE(edit_mode_t)

#endif
