// Reference line (the metres-per-pixel scale) and rulers of the radar view.
#include "swplot.h"

#include "pixelmath.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>

#include <cmath>

using pixelmath::effectiveLength;
using pixelmath::toPixel;

namespace {

// The width of 2 is repeated as a literal in the addShape calls of both draw methods, so a new
// width has to be changed there too.
QPen linePen(const QColor &color)
{
    return QPen(QBrush(color), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// Weights follow Qt 5's scale of 0 to 99, where 50 is normal and 75 is bold. Qt rejects a pixel
// size of zero or less, hence the floor of 1.
QFont timesFont(int weight, int pixelSize)
{
    QFont font;
    font.setWeight(weight);
    font.setFamily("times");
    font.setPixelSize(pixelSize > 0 ? pixelSize : 1);
    return font;
}

double distance(double x1, double y1, double x2, double y2)
{
    return std::hypot(x2 - x1, y2 - y1);
}

} // namespace

// The ends are stored without zoom, so zooming does not alter the result. The distance goes
// through effectiveLength just as in updateReferenceScale, which keeps both on one measure: a
// reference of 10 m over an effective length of 200 gives 0.05 m per pixel, and a ruler of
// effective length 100 then reads 5 m.
float swplot::rulerLength(const lineal_t &ruler) const
{
    return float(effectiveLength(distance(ruler.x1, ruler.y1, ruler.x2, ruler.y2)) * metersPerPixel);
}

void swplot::updateReferenceScale()
{
    // Coinciding ends would make the scale infinite and collapse every
    // target onto the sensor: keep the scale we have.
    const double length = effectiveLength(distance(referencePoints[0], referencePoints[1],
                                                   referencePoints[2], referencePoints[3]));
    // The negated test also turns away NaN, which fails every comparison.
    if (!(length > 0))
        return;
    const float scale = float(referenceLength / length);
    // A reference length of zero or below, or a quotient too large for a float, ends here.
    // metersPerPixel is a divisor in placeSensorPoints and drawGrid, so it must stay finite and
    // above zero.
    if (std::isfinite(scale) && scale > 0)
        metersPerPixel = scale;
}

// Each item drawn is also recorded in referencePainted with the same geometry; keep the two calls
// paired when adding anything.
void swplot::drawReferenceLength()
{
    if (!prepareLayer(referenceLayer, false, &referencePainted))
        return;
    QPainter painter(referenceLayer);
    const QRect layerRect = referenceLayer->rect();
    painter.setBrush(QColor(255, 0, 0, 0));
    painter.setPen(linePen(QColor(255, 0, 0)));

    const float x1 = referencePoints[0], y1 = referencePoints[1];
    const float x2 = referencePoints[2], y2 = referencePoints[3];
    // The stored points are the top left corners of circles 6 units wide, so the visible centre
    // lies 3 units further right and down. The connecting line below, the hit test in
    // slotMousePressed and the drag in slotMouseMove all apply this offset of 3.
    const int side = toPixel(zoom * 6.0);
    for (const QRectF &circle : {QRectF(toPixel(zoom * double(x1)), toPixel(zoom * double(y1)), side, side),
                                 QRectF(toPixel(zoom * double(x2)), toPixel(zoom * double(y2)), side, side)}) {
        painter.drawEllipse(circle);
        referencePainted.addShape(circle, 2, layerRect);
    }

    painter.setFont(timesFont(75, toPixel(8.0 * zoom)));
    const QPointF baseline(toPixel(zoom * 0.5 * (double(x1) + x2)), toPixel(zoom * 0.5 * (double(y1) + y2)));
    const QString text = QString::number(referenceLength, 'g', 6) + " m";
    painter.drawText(baseline, text);
    referencePainted.addText(baseline, text, QFontMetricsF(painter.font()), layerRect);
    const QLineF line(toPixel(zoom * (x1 + 3.0)), toPixel(zoom * (y1 + 3.0)), toPixel(zoom * (x2 + 3.0)),
                      toPixel(zoom * (y2 + 3.0)));
    painter.drawLine(line);
    // With the second end left of or above the first, the rectangle has a negative width or
    // height; normalized() swaps the edges.
    referencePainted.addShape(QRectF(line.p1(), line.p2()).normalized(), 2, layerRect);
}

// In measuring mode, highlight 1 or 2 enlarges the first or second end of selectedRuler, -1 draws
// the markers with none enlarged, and 0 leaves the markers out.
void swplot::drawLineals(int highlight)
{
    // Lengths are refreshed ahead of the layer check, so a changed scale reaches ruler.length even
    // if nothing gets drawn.
    for (lineal_t &ruler : rulers) {
        if (ruler.used)
            ruler.length = rulerLength(ruler);
    }
    if (!prepareLayer(rulerLayer, false, &rulerPainted))
        return;
    QPainter painter(rulerLayer);
    const QRect layerRect = rulerLayer->rect();
    const QFontMetricsF boldMetrics(timesFont(75, 12));
    const QFontMetricsF normalMetrics(timesFont(50, 12));
    painter.setBrush(QColor(255, 255, 255, 0));
    const QPen black = linePen(QColor(0, 0, 0));
    const QPen cyan = linePen(QColor(0, 255, 255));
    const QFont bold = timesFont(75, 12);
    const QFont normal = timesFont(50, 12);

    for (int index = 0; index < rulerCount; ++index) {
        lineal_t &ruler = rulers[index];
        if (!ruler.used)
            continue;
        const int x1 = toPixel(zoom * double(ruler.x1)), y1 = toPixel(zoom * double(ruler.y1));
        const int x2 = toPixel(zoom * double(ruler.x2)), y2 = toPixel(zoom * double(ruler.y2));

        if (editMode == EDIT_MODE_MEASURE_DISTANCE && highlight >= -1 && highlight <= 2
            && highlight != 0) {
            // Without a selection selectedRuler is -1, which equals no index, so the markers stay
            // small and black.
            const bool selected = index == selectedRuler;
            const bool bigFirst = selected && highlight == 1;
            const bool bigSecond = selected && highlight == 2;
            auto marker = [&](double x, double y, bool big) {
                const int k = big ? 32 : 16;
                painter.setPen(big ? cyan : black);
                // Half the circle is subtracted after zooming, so markers keep their size on
                // screen: x = 100 at zoom 2 gives a left edge of 192 for the circle of 16, centred
                // on 200.
                const QRectF circle(toPixel(zoom * x - k / 2), toPixel(zoom * y - k / 2), k, k);
                painter.drawEllipse(circle);
                rulerPainted.addShape(circle, 2, layerRect);
            };
            marker(ruler.x1, ruler.y1, bigFirst);
            marker(ruler.x2, ruler.y2, bigSecond);
        }

        // The marker calls may have left the cyan pen set.
        painter.setPen(black);
        painter.setFont(bold);
        const QPointF lengthAt(toPixel(zoom * double(ruler.x1) + 8), y1);
        const QString lengthText = QString::number(ruler.length, 'f', 2) + " m ";
        painter.drawText(lengthAt, lengthText);
        rulerPainted.addText(lengthAt, lengthText, boldMetrics, layerRect);
        painter.setFont(normal);
        const QPointF numberAt(toPixel(zoom * double(ruler.x2) + 8), y2);
        // The number shown is the slot number plus one, so removing the first ruler does not
        // renumber the second.
        painter.drawText(numberAt, QString::number(index + 1));
        rulerPainted.addText(numberAt, QString::number(index + 1), normalMetrics, layerRect);
        painter.drawLine(QLineF(x1, y1, x2, y2));
        rulerPainted.addShape(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized(), 2, layerRect);
    }
}

// Takes the first free slot; with all slots in use nothing happens.
void swplot::slotAddLineal()
{
    for (lineal_t &ruler : rulers) {
        if (ruler.used)
            continue;
        ruler.used = true;
        // Dividing by zoom puts the new ruler at the same place on screen at any zoom: at zoom 2
        // the ends are stored as x = 75 and 125 and appear at 150 and 250.
        ruler.x1 = 150 / zoom;
        ruler.y1 = 150 / zoom;
        ruler.x2 = 250 / zoom;
        ruler.y2 = 150 / zoom;
        showRulerLayer = true;
        drawLineals(1);
        refreshPlot();
        return;
    }
}

void swplot::slotRemoveLineal(uint8_kt index)
{
    if (index >= rulerCount)
        return;
    // Later rulers are not moved up; the freed slot is reused by slotAddLineal.
    lineal_t &ruler = rulers[index];
    ruler.used = false;
    ruler.x1 = ruler.y1 = ruler.x2 = ruler.y2 = 0;
    ruler.length = 0;
    drawLineals(1);
    refreshPlot();
}

// Length of the unbroken run of used slots from the start: with slots 0, 1 and 3 in use the result
// is 2.
int swplot::countLineals() const
{
    int count = 0;
    while (count < rulerCount && rulers[count].used)
        ++count;
    return count;
}

// Twice the signed area of the triangle a, b, c, and 0 when they lie on one line. For (0,0),
// (1,0), (0,1) it is 1; with y pointing down, a positive value means the turn from b to c about a
// is clockwise on screen.
float swplot::crossProduct(QPair<float, float> a, QPair<float, float> b, QPair<float, float> c)
{
    return (b.first - a.first) * (c.second - a.second) - (c.first - a.first) * (b.second - a.second);
}
