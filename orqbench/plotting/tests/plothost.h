// A plotting widget shown at a fixed size, with canvas pixels read at plot
// coordinates the way Qwt maps them.
#ifndef PLOTHOST_H
#define PLOTHOST_H

#include "plottingwidget.h"

#include <QDir>
#include <QImage>
#include <QtTest>

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_scale_map.h>

#include <memory>

class PlotHost
{
public:
    PlotHost(int rows, int cols, QSize size = QSize(400, 300))
        : widget(new plottingWidget(rows, cols))
    {
        widget->resize(size);
        widget->show();
        QCoreApplication::processEvents();
    }

    plottingWidget *operator->() const { return widget.get(); }
    QwtPlot *plot(int row = 1, int col = 1) const { return widget->plots.at(widget->calcIndex(row, col)); }
    subPlot_t &sub(int row = 1, int col = 1) const { return widget->subPlots[widget->calcIndex(row, col)]; }
    QWidget *canvas(int row = 1, int col = 1) const { return plot(row, col)->canvas(); }

    // Fixed scales on which whole pixels fall on round values are the
    // caller's business; this only maps and reads.
    QPoint toCanvas(double x, double y, int row = 1, int col = 1) const
    {
        QwtPlot *p = plot(row, col);
        return QPoint(qRound(p->transform(QwtPlot::xBottom, x)), qRound(p->transform(QwtPlot::yLeft, y)));
    }
    QImage canvasImage(int row = 1, int col = 1) const
    {
        return canvas(row, col)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    QColor pixelAt(double x, double y, int row = 1, int col = 1) const
    {
        return canvasImage(row, col).pixelColor(toCanvas(x, y, row, col));
    }
    void fixScales(double xMin, double xMax, double yMin, double yMax, int row = 1, int col = 1) const
    {
        plot(row, col)->setAxisScale(QwtPlot::xBottom, xMin, xMax);
        plot(row, col)->setAxisScale(QwtPlot::yLeft, yMin, yMax);
        plot(row, col)->replot();
    }

    // Scales on which every canvas pixel falls on a multiple of
    // 1 / pixelsPerUnit, starting at (xMin, yMin) in the lower left.
    void alignScales(double xMin, double yMin, int pixelsPerUnit, int row = 1, int col = 1) const
    {
        QwtPlot *p = plot(row, col);
        // New tick labels can move the canvas edges: repeat until they stay.
        for (int round = 0; round < 5; ++round) {
            p->replot();
            const QwtScaleMap xMap = p->canvasMap(QwtPlot::xBottom);
            const QwtScaleMap yMap = p->canvasMap(QwtPlot::yLeft);
            const double xSpan = xMap.p2() - xMap.p1();
            const double ySpan = yMap.p1() - yMap.p2();
            if (qFuzzyCompare(xMap.sDist(), xSpan / pixelsPerUnit) && qFuzzyCompare(yMap.sDist(), ySpan / pixelsPerUnit)
                && xMap.s1() == xMin && yMap.s1() == yMin)
                break;
            p->setAxisScale(QwtPlot::xBottom, xMin, xMin + xSpan / pixelsPerUnit);
            p->setAxisScale(QwtPlot::yLeft, yMin, yMin + ySpan / pixelsPerUnit);
        }
        p->replot();
        QCoreApplication::processEvents();
    }

    std::unique_ptr<plottingWidget> widget;
};

inline QString testOutputDir()
{
    const QString dir = qEnvironmentVariableIsEmpty("ORQ_TEST_TMP") ? QDir::tempPath()
                                                                     : qEnvironmentVariable("ORQ_TEST_TMP");
    QDir().mkpath(dir);
    return dir;
}

// True when some pixel of the square of half-side `reach` around p has the colour.
inline bool colourNear(const QImage &image, QPoint p, QColor colour, int reach = 2, int tolerance = 40)
{
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            if (!image.rect().contains(q))
                continue;
            const QColor c = image.pixelColor(q);
            if (qAbs(c.red() - colour.red()) <= tolerance && qAbs(c.green() - colour.green()) <= tolerance
                && qAbs(c.blue() - colour.blue()) <= tolerance)
                return true;
        }
    }
    return false;
}

#endif
