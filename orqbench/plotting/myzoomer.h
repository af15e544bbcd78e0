// Rubber-band zoomer of a subplot whose tracker shows the position with one
// decimal on a light, half-opaque box, readable over dense graphs.
#ifndef ORQ_MYZOOMER_H
#define ORQ_MYZOOMER_H

#include <qwt_plot_zoomer.h>

class MyZoomer : public QwtPlotZoomer
{
public:
    using QwtPlotZoomer::QwtPlotZoomer;

    QwtText trackerTextF(const QPointF &pos) const override;
};

#endif
