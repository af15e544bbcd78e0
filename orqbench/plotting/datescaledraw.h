// Clock-time tick labels in the user's local time.
#ifndef ORQ_DATESCALEDRAW_H
#define ORQ_DATESCALEDRAW_H

#include <qwt_date_scale_draw.h>

class DateScaleDraw : public QwtDateScaleDraw
{
public:
    DateScaleDraw();
    ~DateScaleDraw() override;
};

#endif
