// Room at the axis ends for the outermost tick labels, measured from the
// current scale fonts: the constructor sets it and a new label size renews it.
#ifndef ORQ_SCALEBORDERS_H
#define ORQ_SCALEBORDERS_H

class QwtPlot;

void setScaleBorderDistances(QwtPlot *plot);

#endif
