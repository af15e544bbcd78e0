// Target drawing of the radar view: polar to metric, the accepted window,
// power classes to sizes, speed classes to shades, and the history.
#include "swplot.h"

#include "pixelmath.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace {

// Pi / 180 to eight significant digits, used by rotatePoint; the polar conversion in drawTargets
// takes M_PI instead.
constexpr double degToRad = 0.017453292;

// The look of one target, worked out once by styleOf so that drawing and selectPointStyle cannot
// disagree.
struct targetStyle {
    double pointSize;
    QColor fill;
    // Decides which of hideStaticTargets and hideMovingTargets applies in drawTargets.
    bool moving;
};

} // namespace

// Power picks the size alone and velocity picks the colour alone. The classes are used directly as
// list indexes, so each list needs an entry for every class pixelmath can return.
static targetStyle styleOf(const swplot &view, float power, float velocity)
{
    targetStyle style;
    style.pointSize = view.pointSizes.at(pixelmath::powerClass(power));
    const float speed = std::fabs(velocity);
    // Both ends count as static. Comparing as float matters there: 0.1f is slightly above the
    // double 0.1, so a double limit of 0.1 would shut out a speed of 0.1f.
    if (speed <= float(view.staticMax) && speed >= float(view.staticMin)) {
        style.fill = QColor("black");
        style.moving = false;
        return style;
    }
    const QList<QString> &shades = velocity > 0 ? view.greenShades : view.redShades;
    style.fill = QColor(shades.at(pixelmath::speedClass(velocity)));
    style.moving = true;
    return style;
}

// Each output may be null and is then left out.
void swplot::selectPointStyle(float power, float velocity, QPainter *painter, double *pointSize,
                              int *moving)
{
    const targetStyle style = styleOf(*this, power, velocity);
    if (painter)
        painter->setBrush(QBrush(style.fill, Qt::SolidPattern));
    if (pointSize)
        *pointSize = style.pointSize;
    if (moving)
        *moving = style.moving ? 1 : 0;
}

// Turns the point clockwise, with y pointing up, for a positive angle: (0, 10) turned by 90
// degrees becomes about (10, 0).
bool swplot::rotatePoint(QPair<float, float> *point, float angle)
{
    const double a = angle * degToRad;
    // Both coordinates are read before either is written, since each result needs the two old
    // values.
    const double x = point->first;
    const double y = point->second;
    point->first = float(x * std::cos(a) + y * std::sin(a));
    point->second = float(y * std::cos(a) - x * std::sin(a));
    return true;
}

void swplot::drawTargets(QList<targetList_kt> *targets)
{
    // A null list leaves the history and redrawOnly as they were, so a redraw-only call must still
    // pass a list; an empty one will do.
    if (!targets)
        return;

    // In a redraw-only call the list is ignored and the stored history is painted again.
    if (!redrawOnly) {
        if (!holdTracks)
            targetHistory.clear();
        for (const targetList_kt &target : *targets) {
            const float range = target.range_m;
            const float azimuth = target.azimuth_deg;
            // Wire floats: NaN, infinite and negative ranges are no detections.
            if (!(range >= 0.0f) || std::isinf(range))
                continue;
            // Written as a negated range test so that a NaN azimuth is rejected too.
            if (!(azimuth >= -70.0f && azimuth <= 70.0f))
                continue;
            // Azimuth 0 lies along +y and positive angles go to +x: range 10 at 30 degrees gives y
            // 8.66 and x 5.
            const float y = float(range * std::cos(azimuth * M_PI / 180.0));
            const float x = float(range * std::sin(azimuth * M_PI / 180.0));
            if (std::isnan(x) || std::isnan(y) || y < float(distanceYMin) || y > float(distanceYMax)
                || x < float(distanceXMin) || x > float(distanceXMax))
                continue;
            const targetStyle style = styleOf(*this, target.power_dB, target.velocity_mps);
            // Hidden targets never enter the history, so a changed setting shows from the next
            // frame on.
            if ((hideStaticTargets && !style.moving) || (hideMovingTargets && style.moving))
                continue;
            plotPoint_t entry;
            entry.x = x;
            entry.y = y;
            entry.textColor = QColor(std::fabs(target.velocity_mps) > 2.5f ? "black" : "white");
            entry.fillColor = style.fill;
            entry.pointSize = style.pointSize;
            entry.power = target.power_dB;
            targetHistory.append(entry);
        }
        // The oldest entries go first: with a limit of 1000, 1050 entries lose the first 50.
        const int excess = targetHistory.size() - historyLimit;
        if (excess > 0)
            targetHistory.erase(targetHistory.begin(), targetHistory.begin() + excess);
    }

    // Held tracks paint over the earlier frames' points.
    const bool keep = holdTracks && !redrawOnly;
    // Cleared after keep has read it and before the early return, so the flag serves one call.
    redrawOnly = false;
    // prepareLayer stands first so that it runs even while targets are hidden.
    if (!prepareLayer(targetLayer, keep, &targetPainted) || hideTargets)
        return;

    using pixelmath::toPixel;
    QPainter painter(targetLayer);
    QFont font;
    font.setWeight(50);
    font.setFamily("times");
    const int textSize = toPixel(10 * pointSizeFactor * zoom);
    // QFont accepts pixel sizes above zero only, which a small zoom could miss.
    font.setPixelSize(textSize > 0 ? textSize : 1);
    painter.setFont(font);
    const QPen outline(QBrush(Qt::black), 1, Qt::SolidLine);
    const QFontMetricsF metrics(font);
    const QRect layerRect = targetLayer->rect();

    for (const plotPoint_t &entry : qAsConst(targetHistory)) {
        painter.setBrush(QBrush(entry.fillColor, Qt::SolidPattern));
        QPair<float, float> point(float(entry.x), float(entry.y));
        // Only the local copy turns; the history stays in sensor coordinates and can be redrawn
        // after a rotation.
        rotatePoint(&point, backgroundRotation - radarAzimuth);
        const double X = zoom * (double(point.first) / metersPerPixel + sensorPos.x() + 1);
        // Pixel rows grow downwards, so y is subtracted: sensor row 90, 5 m at 0.1 m per pixel and
        // zoom 6 give 6 * (91 - 50) = 246.
        const double Y = zoom * (sensorPos.y() + 1 - double(point.second) / metersPerPixel);

        painter.setPen(outline);
        // The circle is half of s across: s = 24 gives a diameter of 12 that starts 6 pixels left
        // of and above the centre.
        const double s = entry.pointSize * pointSizeFactor * zoom;
        // Real-valued rectangle: an int one would overflow at large zooms.
        const QRectF circle(toPixel(X - 0.25 * s), toPixel(Y - 0.25 * s), toPixel(0.5 * s), toPixel(0.5 * s));
        painter.drawEllipse(circle);
        targetPainted.addShape(circle, 1, layerRect);

        painter.setPen(entry.textColor);
        // Below 1 one decimal is kept: -12.34 reads -12.3, while 12.6 reads 13.
        const QString text = entry.power < 1 ? QString::number(entry.power, 'f', 1)
                                             : QString::number(entry.power, 'f', 0);
        const QPointF baseline(toPixel(X - 4), toPixel(Y + 4));
        painter.drawText(baseline, text);
        targetPainted.addText(baseline, text, metrics, layerRect);
    }
}
