/*
 * Draws large numbers of equal dots quickly by stamping a prepared disc into a plane of coverage
 * bytes. The constructor renders the disc once and turns it into blend tables; draw() clears the
 * plane, lets stampDots() add the points, colours the result and paints it as one image. A single
 * byte per pixel is enough because the dots share one colour, so overlaps change just the opacity.
 * Where the conditions for this do not hold, QCPCurve does the drawing with the same disc as a
 * pixmap.
 */
#include "dotscatter.h"

#include <algorithm>
#include <cmath>

QPixmap discPixmap(const QColor &colour, double diameter)
{
    // Room for the cosmetic pen's half pixel around the disc, odd so that
    // the disc's centre is the middle of a pixel.
    const int side = int(std::ceil(diameter)) / 2 * 2 + 3;
    // Diameters 4 and 5 both give side 7, with the centre at 3.5, the middle of pixel 3.
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QCPPainter painter(&pixmap);
    painter.setAntialiasing(true);
    QCPScatterStyle shape(QCPScatterStyle::ssDisc, colour, colour, diameter);
    shape.applyTo(&painter, QPen(colour));
    shape.drawShape(&painter, side / 2.0, side / 2.0);
    return pixmap;
}

DotCurve::DotCurve(QCPAxis *keyAxis, QCPAxis *valueAxis, const QColor &colour, double diameter)
    : QCPCurve(keyAxis, valueAxis)
{
    const QPixmap pixmap = discPixmap(colour, diameter);
    // The fallback in draw() uses this pixmap, and the stamp below is made from it too, so both
    // ways show the same disc.
    setScatterStyle(QCPScatterStyle(pixmap));
    const QImage disc = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    stampSide = disc.width();
    // Qt blends a source over a destination per channel as
    // s + d * (255 - alpha) / 255, rounded; coverage blends the same way.
    auto over = [](int source, int destination) {
        // The shifts divide by 255 with rounding. For source 128 over 128, t is 16256 and the sum
        // is 128 + 64 = 192; the result cannot exceed 255.
        const int t = destination * (255 - source);
        return quint8(source + ((t + (t >> 8) + 0x80) >> 8));
    };
    for (int y = 0; y < stampSide; ++y)
        for (int x = 0; x < stampSide; ++x) {
            const int alpha = qAlpha(disc.pixel(x, y));
            if (alpha == 0)
                continue;
            // Holds the blended result for each possible coverage underneath, so stamping a pixel
            // is one table lookup.
            StampPixel p{x, y, {}};
            for (int c = 0; c < 256; ++c)
                p.over[c] = over(alpha, c);
            stamp.append(p);
        }
    // The colour's own alpha is left out here, as it is already part of the disc's alpha and thus
    // of the coverage.
    const QRgb rgb = colour.rgb();
    for (int a = 0; a < 256; ++a)
        premultiplied[a] = qPremultiply(qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), a));
}

void DotCurve::draw(QCPPainter *painter)
{
    // The constructor does not set the line style, so the caller has to choose lsNone for
    // stamping. Vector output, logarithmic axes or another scatter shape go to the base class.
    const bool stampable = lineStyle() == lsNone && scatterStyle().shape() == QCPScatterStyle::ssPixmap
                           && painter->paintEngine() && painter->paintEngine()->type() == QPaintEngine::Raster
                           && !painter->modes().testFlag(QCPPainter::pmVectorized) && keyAxis() && valueAxis()
                           && keyAxis()->scaleType() == QCPAxis::stLinear
                           && valueAxis()->scaleType() == QCPAxis::stLinear;
    if (!stampable) {
        QCPCurve::draw(painter);
        return;
    }
    const QRect area = clipRect();
    if (area.isEmpty() || mDataContainer->isEmpty())
        return;
    // The canvas is reused between draws and needs no clearing, since the loop below overwrites
    // each of its pixels; coverage 0 becomes transparent.
    if (canvas.size() != area.size())
        canvas = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
    coverage.fill(0, area.width() * area.height());
    stampDots(area);
    for (int y = 0; y < area.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(canvas.scanLine(y));
        const quint8 *row = coverage.constData() + y * area.width();
        for (int x = 0; x < area.width(); ++x)
            line[x] = premultiplied[row[x]];
    }
    painter->drawImage(area.topLeft(), canvas);
}

void DotCurve::stampDots(const QRect &area)
{
    // Both axes are linear: pixel = origin + (coordinate - lower) * scale,
    // the same mapping QCPAxis::coordToPixel makes point by point. Key axis
    // horizontal, value axis vertical, as the plots have them.
    const QCPRange keys = keyAxis()->range();
    const QCPRange values = valueAxis()->range();
    const double keyOrigin = keyAxis()->coordToPixel(keys.lower);
    const double keyScale = (keyAxis()->coordToPixel(keys.upper) - keyOrigin) / keys.size();
    // Pixel rows grow downwards, so the scale is normally negative: values 0 to 10 on rows 300 to
    // 100 give -20, and value 4 lands on row 220.
    const double valueOrigin = valueAxis()->coordToPixel(values.lower);
    const double valueScale = (valueAxis()->coordToPixel(values.upper) - valueOrigin) / values.size();

    const int side = stampSide;
    const double half = side / 2.0;
    const int width = area.width();
    const int height = area.height();
    quint8 *plane = coverage.data();
    for (auto it = mDataContainer->constBegin(); it != mDataContainer->constEnd(); ++it) {
        const double x = keyOrigin + (it->key - keys.lower) * keyScale - area.left();
        const double y = valueOrigin + (it->value - values.lower) * valueScale - area.top();
        // The margin of one side keeps dots that reach in from outside. It also keeps huge
        // coordinates away from the int conversions below.
        if (!(x > -side && x < width + side && y > -side && y < height + side))
            continue; // outside, or NaN
        // Where QCustomPlot puts a pixmap scatter: its corner rounded.
        const int left = int(std::floor(x - half + 0.5));
        const int top = int(std::floor(y - half + 0.5));
        // A disc wholly inside the area needs no bounds check per pixel.
        if (left >= 0 && top >= 0 && left + side <= width && top + side <= height) {
            quint8 *corner = plane + top * width + left;
            for (const StampPixel &p : stamp) {
                quint8 &c = corner[p.dy * width + p.dx];
                c = p.over[c];
            }
            continue;
        }
        // Cut at the edges of the axis rect.
        for (const StampPixel &p : stamp) {
            const int px = left + p.dx, py = top + p.dy;
            if (px >= 0 && py >= 0 && px < width && py < height) {
                quint8 &c = plane[py * width + px];
                c = p.over[c];
            }
        }
    }
}
