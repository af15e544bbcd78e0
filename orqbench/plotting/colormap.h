// The six colour maps a spectrogram can use, as linear maps over the
// normalised value range.
#ifndef ORQ_COLORMAP_H
#define ORQ_COLORMAP_H

#include "plottingtypes.h"

#include <qwt_color_map.h>

class ColorMap : public QwtLinearColorMap
{
public:
    explicit ColorMap(predefinedColorMap_t map);
    ~ColorMap() override;
};

#endif
