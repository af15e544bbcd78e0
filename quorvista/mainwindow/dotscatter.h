// The time plots' dots. A curve of many thousand dots spends its replot in
// QCustomPlot's per-point path (clip test, transform and drawPixmap for each
// dot). DotCurve keeps QCPCurve's data and look, a pre-rendered antialiased
// disc in the pen's colour, and stamps that disc straight into one image of
// the axis rect, which goes onto the plot in a single draw.
#ifndef QUORVISTA_DOTSCATTER_H
#define QUORVISTA_DOTSCATTER_H

#include "qcustomplot.h"

#include <QColor>
#include <QImage>

// The disc ssDisc draws at this diameter, pen and fill in the colour, on a
// transparent square whose middle pixel is the disc's centre.
QPixmap discPixmap(const QColor &colour, double diameter);

class DotCurve : public QCPCurve
{
public:
    DotCurve(QCPAxis *keyAxis, QCPAxis *valueAxis, const QColor &colour, double diameter);

protected:
    // Dots without lines on a raster device take the stamping path; any
    // other style or device (printing, vector export) QCustomPlot's own.
    void draw(QCPPainter *painter) override;

private:
    void stampDots(const QRect &area);

    // Every dot has the one colour, so the picture is a coverage plane:
    // source over of the disc's pixel k onto coverage c is over[k][c], and
    // the plane becomes the colour's premultiplied pixels at the end.
    struct StampPixel {
        int dx, dy; // from the disc's corner
        quint8 over[256];
    };
    QVector<StampPixel> stamp;
    int stampSide = 0;
    quint32 premultiplied[256]; // the colour at each coverage
    QVector<quint8> coverage;   // of the axis rect, row by row
    QImage canvas;              // the axis rect, kept between replots
};

#endif
