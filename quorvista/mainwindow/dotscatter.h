// A pre-rendered disc for the time plots' dots. QCustomPlot draws a
// pixmap scatter with one drawPixmap per point, about ten times faster than
// its ssDisc ellipse, which the picture copies: the same antialiased disc of
// the given diameter in the pen's colour, filled in the same colour.
#ifndef QUORVISTA_DOTSCATTER_H
#define QUORVISTA_DOTSCATTER_H

#include "qcustomplot.h"

#include <QColor>

QPixmap discPixmap(const QColor &colour, double diameter);
QCPScatterStyle discScatter(const QColor &colour, double diameter);

#endif
