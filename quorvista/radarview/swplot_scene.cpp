// Sensor, background and grid layers of the radar view.
#include "swplot.h"
#include "ui_swplot.h"

#include "dialogseam.h"
#include "pixelmath.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QTransform>

#include <cmath>

using pixelmath::toPixel;

namespace {

constexpr double degToRad = 0.017453292;
// Larger sides are refused before decoding: 16384 x 16384 ARGB is already 1 GiB.
constexpr int maxBackgroundSide = 16384;

QPen scenePen(const QColor &color, int width)
{
    return QPen(QBrush(color), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

// Rotates in place about (0, 0), angle in degrees. A positive angle turns anticlockwise on screen,
// where y points down: (0, 20) turned by 90 becomes (20, 0). The result is always true.
bool swplot::rotatePolygon(float angle, QVector<QPointF> *polygon)
{
    const double a = angle * degToRad;
    const double c = std::cos(a);
    const double s = std::sin(a);
    for (QPointF &p : *polygon) {
        const double x = p.x();
        const double y = p.y();
        p = QPointF(x * c + y * s, y * c - x * s);
    }
    return true;
}

// Metric points of the sensor layer: rotated by the sensor angle, then
// placed around the sensor origin in label pixels.
static QPolygonF placeSensorPoints(swplot &view, QVector<QPointF> points)
{
    // Sensor points look along +y, which is down on screen; the -180 turns azimuth 0 upwards.
    // drawSensor computes the same angle for its handle and arrow, so change both together.
    const float phi = view.radarAzimuth - 180 - view.backgroundRotation;
    view.rotatePolygon(phi, &points);
    const double ox = view.sensorPos.x() + 1;
    const double oy = view.sensorPos.y() + 1;
    QPolygonF placed;
    placed.reserve(points.size());
    // Metres become stored units, are moved to the origin and zoomed last: with 0.05 m per pixel,
    // 10 m is 200 units, or 400 label pixels from the origin at zoom 2.
    for (const QPointF &p : qAsConst(points))
        placed << QPointF((p.x() / view.metersPerPixel + ox) * view.zoom,
                          (p.y() / view.metersPerPixel + oy) * view.zoom);
    return placed;
}

// Draws a wedge in metres with its tip at the sensor, using the pen and brush the caller has set.
// Angle 0 of arcPoint is the +y axis, the viewing direction before placeSensorPoints turns it.
void swplot::drawBeamSector(QPainter *painter, double halfAngle, double radius)
{
    auto arcPoint = [radius](double t) {
        return QPointF(radius * std::sin(t * degToRad), radius * std::cos(t * degToRad));
    };
    QVector<QPointF> points;
    points << QPointF(0, 0) << arcPoint(-halfAngle);
    // The 0.1 absorbs rounding in the summed steps. The explicit end point after the loop
    // completes arcs that whole degrees do not reach: with a half angle of 2.25 the steps stop at
    // 1.75.
    for (double t = -halfAngle; t <= halfAngle + 0.1; t += 1)
        points << arcPoint(t);
    points << arcPoint(halfAngle) << QPointF(0, 0);
    const QPolygonF placed = placeSensorPoints(*this, points);
    painter->drawPolygon(placed, Qt::OddEvenFill);
    // The painted area belongs to sensorLayer, so drawing on another device must not be recorded
    // in it.
    if (sensorLayer && painter->device() == sensorLayer)
        sensorPainted.addShape(placed.boundingRect(), painter->pen().widthF(), sensorLayer->rect());
}

void swplot::drawSensor()
{
    const float phi = radarAzimuth - 180 - backgroundRotation;
    const double ox = sensorPos.x() + 1;
    const double oy = sensorPos.y() + 1;
    // The handle lies 20 stored units from the origin, not metres, so a new scale does not move
    // it. It is set ahead of the layer check because slotMousePressed tests against it.
    QPair<float, float> handle(0, 20);
    rotatePoint(&handle, phi);
    azimuthHandle = QPointF(ox + handle.first, oy + handle.second);

    markSceneChanged();
    if (!prepareLayer(sensorLayer, false, &sensorPainted))
        return;
    QPainter painter(sensorLayer);
    const QRect layerRect = sensorLayer->rect();
    const QFontMetricsF metrics(painter.font());

    painter.setBrush(QColor(0, 0, 0, 100));
    // The box is 2 units wide and 1 high, with the sensor origin in the middle of its upper edge.
    const QRectF marker(toPixel(zoom * sensorPos.x()), toPixel(zoom * (sensorPos.y() + 1)), toPixel(2 * zoom),
                        toPixel(zoom));
    painter.drawRect(marker);
    sensorPainted.addShape(marker, 1, layerRect);

    // Ten half circles, 1 m apart, on the viewing side of the sensor.
    for (int n = 1; n <= 10; ++n) {
        painter.setPen(scenePen(QColor(0, 0, 0, 100), 1));
        QVector<QPointF> ring;
        ring.reserve(181);
        for (int t = 0; t <= 180; ++t) {
            const float rad = float(t * M_PI / 180.0);
            ring << QPointF(std::cos(rad) * n, std::sin(rad) * n);
        }
        const QPolygonF placed = placeSensorPoints(*this, ring);
        painter.drawPolyline(placed);
        sensorPainted.addShape(placed.boundingRect(), 1, layerRect);
        // Text takes its colour from the pen, so the faint ring pen is replaced for the label and
        // set again on the next pass.
        painter.setPen(scenePen(QColor(0, 0, 0, 255), 3));
        // The label goes to the ring's starting end, shifted 5 label pixels whatever the zoom.
        const QPointF baseline(toPixel(placed.first().x() + 5), toPixel(placed.first().y()));
        const QString text = QString::number(n) + "m";
        painter.drawText(baseline, text);
        sensorPainted.addText(baseline, text, metrics, layerRect);
    }

    if (!hideSensorBeam) {
        // Ordered from wide to narrow, because each sector is painted over the one before; in the
        // reverse order the wide one would tint the inner two.
        static const struct {
            QColor color;
            double halfAngle;
        } sectors[] = {{QColor(213, 232, 212, 100), 10},
                       {QColor(185, 224, 165, 100), 5},
                       {QColor(151, 208, 119, 100), 2}};
        for (const auto &sector : sectors) {
            painter.setPen(scenePen(sector.color, 2));
            painter.setBrush(sector.color);
            drawBeamSector(&painter, sector.halfAngle, 10);
        }
    }

    if (editMode == EDIT_MODE_SENSOR_POSITION) {
        painter.setPen(scenePen(QColor(255, 0, 0), 2));
        painter.setBrush(QColor(255, 0, 0, 0));
        const QLineF line(toPixel(zoom * ox), toPixel(zoom * oy), toPixel(zoom * azimuthHandle.x()),
                          toPixel(zoom * azimuthHandle.y()));
        painter.drawLine(line);
        sensorPainted.addShape(QRectF(line.p1(), line.p2()).normalized(), 2, layerRect);
        // The circle has a radius of 2 units, the same as the reach tested in slotMousePressed.
        const int diameter = toPixel(4 * zoom);
        const QRectF circle(toPixel(zoom * (azimuthHandle.x() - 2)), toPixel(zoom * (azimuthHandle.y() - 2)),
                            diameter, diameter);
        painter.drawEllipse(circle);
        sensorPainted.addShape(circle, 2, layerRect);
        painter.setBrush(QColor(255, 0, 0));
        // The tip at (0, 20) equals the handle before rotation, so it ends in the circle's centre.
        // These are stored units and not metres, which is why placeSensorPoints, with its division
        // by metersPerPixel, is not used.
        QVector<QPointF> arrow{{0, 20}, {-2, 15}, {2, 15}};
        rotatePolygon(phi, &arrow);
        QPolygonF placed;
        for (const QPointF &p : qAsConst(arrow))
            placed << QPointF((ox + p.x()) * zoom, (oy + p.y()) * zoom);
        painter.drawPolygon(placed, Qt::OddEvenFill);
        sensorPainted.addShape(placed.boundingRect(), 2, layerRect);
    }
}

// With rebuild set, the pixmap is prepared again from the untouched source image, so repeated
// scaling and rotating do not add up losses. Without it just the position and zoom are applied,
// which is enough for a pan or a wheel step.
void swplot::drawBackground(bool rebuild)
{
    if (rebuild) {
        if (backgroundImage->isNull()) {
            *backgroundPrepared = QPixmap();
        } else {
            *backgroundPrepared = backgroundImage->scaled(
                int(backgroundScale / 100 * backgroundImage->width()),
                int(backgroundScale / 100 * backgroundImage->height()), Qt::KeepAspectRatio,
                Qt::FastTransformation);
            if (backgroundRotation != 0)
                *backgroundPrepared = backgroundPrepared->transformed(
                    QTransform().rotate(backgroundRotation), Qt::FastTransformation);
        }
    }

    // Half of the unscaled image, the same centre from which slotMouseMove measures the rotation;
    // the two must agree. A null pixmap has size 0, so the handle then turns about
    // backgroundOffset itself.
    const int halfW = backgroundImage->width() / 2;
    const int halfH = backgroundImage->height() / 2;
    QPair<float, float> handle(0, 60);
    rotatePoint(&handle, backgroundRotation - 180);
    backgroundHandle = QPointF(halfW + backgroundOffset.x() + handle.first,
                               halfH + backgroundOffset.y() + handle.second);

    markSceneChanged();
    // Empty means neither an image nor the edit handle is to be drawn.
    backgroundEmpty = editMode != EDIT_MODE_BACKGROUND && backgroundPrepared->isNull();
    const QRectF target(toPixel(zoom * backgroundOffset.x()), toPixel(zoom * backgroundOffset.y()),
                        toPixel(backgroundPrepared->width() * double(zoom)),
                        toPixel(backgroundPrepared->height() * double(zoom)));
    // An opaque image over the whole layer overwrites every pixel: no need
    // to clear first, nor to put light grey under it.
    const QSize size = layerSize();
    backgroundCoversLayer = !backgroundPrepared->isNull() && !backgroundPrepared->hasAlphaChannel()
                            && target.contains(QRectF(QPointF(0, 0), QSizeF(size)));
    // Without an image or handle the layer stays transparent: the program
    // never loads an image, so a pan would clear a clear layer each time.
    if (backgroundEmpty && backgroundLayer && backgroundLayer->size() == size
        && backgroundLayer->cacheKey() == clearBackgroundKey)
        return;
    // Forgotten before anything is drawn, so that a failed prepareLayer or a painted layer cannot
    // later pass for a clear one.
    clearBackgroundKey = 0;
    // Skipping the clear needs a layer that already exists in the right size.
    const bool overwritten = backgroundCoversLayer && backgroundLayer && backgroundLayer->size() == size;
    if (!prepareLayer(backgroundLayer, overwritten))
        return;
    if (backgroundEmpty) {
        // Qt gives a pixmap a new key when it is altered, so finding this key again on the next
        // call shows that the layer has not been painted on since.
        clearBackgroundKey = backgroundLayer->cacheKey();
        return;
    }
    QPainter painter(backgroundLayer);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    // Zoom is applied here by stretching into target, which is why a zoom change needs no rebuild.
    if (!backgroundPrepared->isNull())
        painter.drawPixmap(target, *backgroundPrepared, QRectF(backgroundPrepared->rect()));

    if (editMode == EDIT_MODE_BACKGROUND) {
        const double cx = halfW + backgroundOffset.x();
        const double cy = halfH + backgroundOffset.y();
        painter.setPen(scenePen(QColor(255, 0, 0), 2));
        painter.setBrush(QColor(255, 0, 0, 0));
        painter.drawLine(QLineF(toPixel(zoom * cx), toPixel(zoom * cy), toPixel(zoom * backgroundHandle.x()),
                                toPixel(zoom * backgroundHandle.y())));
        const int diameter = toPixel(25 * zoom);
        painter.drawEllipse(QRectF(toPixel(zoom * (backgroundHandle.x() - 12)),
                                   toPixel(zoom * (backgroundHandle.y() - 12)), diameter, diameter));
        painter.setBrush(QColor(255, 0, 0));
        // The tip at (0, 60) and the angle below match those of backgroundHandle, so the arrow
        // ends at the handle's position.
        QVector<QPointF> arrow{{0, 60}, {-10, 40}, {10, 40}};
        rotatePolygon(backgroundRotation - 180, &arrow);
        QPolygonF placed;
        for (const QPointF &p : qAsConst(arrow))
            placed << QPointF((cx + p.x()) * zoom, (cy + p.y()) * zoom);
        painter.drawPolygon(placed, Qt::OddEvenFill);
    }
}

void swplot::drawGrid()
{
    const QSize area = ui->scrollArea->size();
    // The grid starts at the label's corner and ignores the pan offset, so a pan leaves it valid.
    // The key comparison notices a layer that was replaced or painted on elsewhere.
    if (gridLayer && gridLayer->cacheKey() == gridDrawn.layerKey && gridLayer->size() == layerSize()
        && gridDrawn.zoom == zoom && gridDrawn.metersPerPixel == metersPerPixel && gridDrawn.area == area)
        return;
    // Marks the cache as invalid until the drawing is finished; if prepareLayer returns false, the
    // next call tries again.
    gridDrawn.layerKey = 0;
    markSceneChanged();
    if (!prepareLayer(gridLayer, false, &gridPainted))
        return;
    QPainter painter(gridLayer);
    const QRect layerRect = gridLayer->rect();
    painter.setPen(scenePen(QColor(216, 216, 216, 50), 2));

    // Metres between lines, closer the further one zooms in: 9 at zoom 0.5, 7 at zoom 1, 5 at zoom
    // 3 and 1 at zoom 8.
    int spacing = 9;
    if (zoom > 7.3f)
        spacing = 1;
    else if (zoom > 4.9f)
        spacing = 3;
    else if (zoom > 2.5f)
        spacing = 5;
    else if (zoom > 0.7f)
        spacing = 7;

    const int width = ui->scrollArea->width();
    const int height = ui->scrollArea->height();
    for (int i = 0; i <= 899; i += spacing) {
        // Line i stands i metres from the edge: at zoom 1 and 0.05 m per pixel the line for 7 m is
        // at pixel 140. Lines begin at 21, which leaves a strip along the top and left edges free.
        const int x = toPixel(double(zoom) * i / metersPerPixel);
        painter.drawLine(QLineF(x, 21, x, height));
        gridPainted.addShape(QRectF(x, 21, 0, height - 21), 2, layerRect);
    }
    for (int j = 0; j <= 899; j += spacing) {
        const int y = toPixel(double(zoom) * j / metersPerPixel);
        painter.drawLine(QLineF(21, y, width, y));
        gridPainted.addShape(QRectF(21, y, width - 21, 0), 2, layerRect);
    }
    painter.end();
    // The key is read after the last drawing, since painting changes it. A key taken earlier would
    // not match and the grid would be redrawn on each call.
    gridDrawn = {gridLayer->cacheKey(), zoom, metersPerPixel, area};
}

// The exact text REMOVE drops the image, and an empty path keeps the current one and just prepares
// and draws it again. Both are tested before the path is looked up as a file. The two failure
// cases return before the redraw, so image and layer stay as they were.
void swplot::slotSetBackgroundImage(QString Path)
{
    if (Path == QLatin1String("REMOVE")) {
        *backgroundImage = QPixmap();
        *backgroundPrepared = QPixmap();
    } else if (Path.isEmpty()) {
        *backgroundPrepared = *backgroundImage;
    } else if (!QFileInfo::exists(Path)) {
        DialogSeam::information(QString(), "Could not find Backgroundimage: " + Path);
        return;
    } else {
        // Decode into a temporary: a file that fails keeps the old image.
        QImageReader reader(Path);
        // Asks for the size without decoding the picture. A format that cannot tell reports an
        // invalid size of -1, which passes the check and leaves the decision to read().
        const QSize claimed = reader.size();
        QImage decoded;
        if (claimed.width() <= maxBackgroundSide && claimed.height() <= maxBackgroundSide)
            decoded = reader.read();
        // An oversized image was never decoded and is null here too, so it gets the same message
        // as a broken file.
        if (decoded.isNull()) {
            DialogSeam::information(QString(), "Could not load Backgroundimage: " + Path);
            return;
        }
        *backgroundImage = QPixmap::fromImage(decoded);
        *backgroundPrepared = *backgroundImage;
    }
    // Applies the current scale and rotation, which the plain copy made above does not have yet.
    drawBackground(true);
    refreshPlot();
}
