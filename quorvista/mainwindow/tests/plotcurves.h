// What the window's plots hold: a plot's curve by number, and its points.
#ifndef MAINWINDOW_TESTS_PLOTCURVES_H
#define MAINWINDOW_TESTS_PLOTCURVES_H

#include "qcustomplot.h"

#include <QPointF>
#include <QVector>

inline QCPCurve *curveOf(QWidget *plot, int index)
{
    return qobject_cast<QCPCurve *>(qobject_cast<QCustomPlot *>(plot)->plottable(index));
}

// (key, value) in the curve's order.
inline QVector<QPointF> pointsOf(QCPCurve *curve)
{
    QVector<QPointF> points;
    for (auto it = curve->data()->constBegin(); it != curve->data()->constEnd(); ++it)
        points << QPointF(it->key, it->value);
    return points;
}

#endif
