/*
 * Reserves a minimum distance at one end of each scale: a font height of 13 gives 26 at the x
 * scale's end and, truncated, 6 at the y scale's start.
 */
#include "scaleborders.h"

#include <QFontMetrics>

#include <qwt_plot.h>
#include <qwt_scale_widget.h>

void setScaleBorderDistances(QwtPlot *plot)
{
    QwtScaleWidget *xScale = plot->axisWidget(QwtPlot::xBottom);
    QwtScaleWidget *yScale = plot->axisWidget(QwtPlot::yLeft);
    const int xHeight = QFontMetrics(xScale->font()).height();
    xScale->setMinBorderDist(0, 2 * xHeight);
    const int yHeight = QFontMetrics(yScale->font()).height();
    yScale->setMinBorderDist(int(yHeight * 0.5), 0);
}
