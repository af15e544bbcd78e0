/*
 * Fills a QwtLinearColorMap with the end colours and inner stops of the chosen map. Stops lie
 * between 0 and 1, and Qwt blends linearly between neighbours.
 */
#include "colormap.h"

ColorMap::ColorMap(predefinedColorMap_t map)
    : QwtLinearColorMap(QwtColorMap::RGB)
{
    switch (map) {
    case colorMapJet:
        // This has to come before the inner stops, because setting the interval discards the stops
        // already there.
        setColorInterval(Qt::darkBlue, Qt::red);
        addColorStop(0.25, Qt::cyan);
        addColorStop(0.5, Qt::green);
        addColorStop(0.75, Qt::yellow);
        break;
    case colorMapRainbow:
        setColorInterval(Qt::black, Qt::white);
        // Six inner stops about a seventh apart spread eight colours evenly.
        addColorStop(0.143, Qt::magenta);
        addColorStop(0.286, Qt::darkBlue);
        addColorStop(0.429, Qt::cyan);
        addColorStop(0.572, Qt::green);
        addColorStop(0.715, Qt::yellow);
        addColorStop(0.858, Qt::red);
        break;
    case colorMapGrayInverted:
        setColorInterval(Qt::white, Qt::black);
        break;
    case colorMapBlue:
        setColorInterval(Qt::white, Qt::darkBlue);
        break;
    case colorMapGreen:
        setColorInterval(Qt::black, Qt::darkGreen);
        break;
    case colorMapThermal:
        setColorInterval(Qt::black, Qt::white);
        addColorStop(0.286, Qt::darkBlue);
        addColorStop(0.429, Qt::cyan);
        addColorStop(0.5, Qt::blue);
        addColorStop(0.7, Qt::yellow);
        addColorStop(0.9, Qt::red);
        break;
    // An unknown value keeps the two-colour map set up by the base constructor.
    default:
        break;
    }
}

ColorMap::~ColorMap() = default;
