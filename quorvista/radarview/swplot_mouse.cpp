// Mouse interaction of the radar view: pan, zoom about the pointer, the
// range readout and the handle drags of the edit modes.
#include "swplot.h"
#include "ui_swplot.h"

#include "pixelmath.h"

#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>

using pixelmath::isSet;

namespace {

// Event positions are whole label pixels, halves rounded upwards.
QPointF wholePixels(const QPointF &p)
{
    // Differs from std::round for negative halves: -2.5 becomes -2 and not -3, so the rounding has
    // the same direction on both sides of zero.
    return QPointF(std::floor(p.x() + 0.5), std::floor(p.y() + 0.5));
}

double distance(const QPointF &a, const QPointF &b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// Index of the nearer end within the threshold (0 or 1), or -1. A tie, as
// with ends laid on each other, takes the first end, but only within reach.
int nearerEnd(double toFirst, double toSecond, double threshold)
{
    if (toFirst < toSecond && toFirst < threshold)
        return 0;
    if (toSecond < toFirst && toSecond < threshold)
        return 1;
    if (toFirst == toSecond && toFirst < threshold)
        return 0;
    // A distance equal to the threshold is a miss. NaN fails all the comparisons above and ends
    // here as well.
    return -1;
}

bool isSet(const QPointF &p)
{
    // The qualified name is needed: inside this namespace a plain isSet finds this overload first
    // and hides the float version brought in by the using declaration above.
    return pixelmath::isSet(float(p.x())) && pixelmath::isSet(float(p.y()));
}

bool rulerPlaced(const lineal_t &ruler)
{
    return pixelmath::isSet(ruler.x1) && pixelmath::isSet(ruler.y1) && pixelmath::isSet(ruler.x2)
           && pixelmath::isSet(ruler.y2);
}

} // namespace

// The layers argument is a set of bits. Grid, sensor and history are handled on each call, since
// the sensor depends on position, scale and background rotation alike; refreshPlot comes last so
// that it follows all layer updates. rulerHighlight has an effect only together with the Rulers
// bit.
void swplot::redrawScene(int layers, int rulerHighlight)
{
    // Background repositions the already prepared pixmap, while BackgroundRebuilt scales and
    // rotates it again from the source image.
    if (layers & (Background | BackgroundRebuilt))
        drawBackground(layers & BackgroundRebuilt);
    // Returns early while zoom, scale and area are unchanged, so calling it during a pan costs
    // little.
    drawGrid();
    drawSensor();
    if (layers & Reference)
        drawReferenceLength();
    if (layers & Rulers)
        drawLineals(rulerHighlight);
    redrawHistory();
    refreshPlot();
}

// The reference layer is hidden on every mode change and comes back only in reference mode with
// all four coordinates set. The sensor and ruler layers are switched on here but not off.
void swplot::slotSetEditMode(edit_mode_t Mode)
{
    editMode = Mode;
    showReferenceLayer = false;
    // Indexed by the numeric value of the mode, so the order must follow the enum. The range check
    // below keeps other values from reading past the table.
    static const char *const texts[] = {"", "Edit Mode: Background", "Edit Mode: Sensor Position", "",
                                        "Edit Mode: Reference Length", "Edit Mode: Measure Distance"};
    if (Mode == EDIT_MODE_NONE) {
        ui->labelEditMode->hide();
    } else {
        ui->labelEditMode->setText(Mode > 0 && Mode <= 5 ? texts[Mode] : "");
        ui->labelEditMode->show();
    }
    const bool firstRulerPlaced = rulerPlaced(rulers[0]);
    const bool referencePlaced = isSet(referencePoints[0]) && isSet(referencePoints[1])
                                 && isSet(referencePoints[2]) && isSet(referencePoints[3]);
    if (Mode == EDIT_MODE_SENSOR_POSITION && isSet(sensorPos)) {
        showSensorLayer = true;
        if (firstRulerPlaced)
            showRulerLayer = true;
    } else if (Mode == EDIT_MODE_REFERENCE_LENGTH) {
        if (firstRulerPlaced)
            showRulerLayer = true;
        if (referencePlaced)
            showReferenceLayer = true;
    } else if (Mode == EDIT_MODE_MEASURE_DISTANCE && firstRulerPlaced) {
        showRulerLayer = true;
    }
    // The background and sensor layers contain the edit handles of their own modes, so both must
    // be redrawn to show or remove them when the mode changes.
    drawBackground(true);
    drawSensor();
    redrawHistory();
    refreshPlot();
}

// Picks what a following drag will move. selectedHandle and selectedRuler stay in force for
// slotMouseMove until slotMouseRelease sets them to -1; a press that hits nothing leaves them
// alone, and in the edit modes a handle of -1 makes the drag a pan.
void swplot::slotMousePressed(QMouseEvent *event)
{
    const QPointF P = wholePixels(event->localPos());
    // P is in label pixels, Q in the unzoomed units in which positions are stored: a click at 300
    // with zoom 2 is compared at 150.
    const QPointF Q = P / zoom;
    lastMousePos = P;

    switch (editMode) {
    case EDIT_MODE_MEASURE_DISTANCE:
        for (int index = 0; index < rulerCount; ++index) {
            const lineal_t &ruler = rulers[index];
            if (!ruler.used)
                continue;
            // The reach is 8 label pixels at any zoom, the radius of the small marker circle. The
            // loop runs on after a hit, so where ends of two rulers overlap the higher index is
            // taken.
            const int end = nearerEnd(distance(Q, QPointF(ruler.x1, ruler.y1)),
                                      distance(Q, QPointF(ruler.x2, ruler.y2)), 8 / zoom);
            if (end >= 0) {
                selectedHandle = end;
                selectedRuler = index;
            }
        }
        break;
    case EDIT_MODE_REFERENCE_LENGTH: {
        const bool anySet = isSet(referencePoints[0]) || isSet(referencePoints[1])
                            || isSet(referencePoints[2]) || isSet(referencePoints[3]);
        // The first press with no coordinate set lays down a horizontal line, 100 label pixels
        // long, from the pointer to the right.
        if (!anySet && !showReferenceLayer) {
            referencePoints[0] = float(Q.x());
            referencePoints[1] = float(Q.y());
            referencePoints[2] = float((P.x() + 100) / zoom);
            referencePoints[3] = float(Q.y());
            showReferenceLayer = true;
            drawReferenceLength();
            redrawHistory();
            refreshPlot();
        }
        const QPointF centre1(referencePoints[0] + 3.0, referencePoints[1] + 3.0);
        const QPointF centre2(referencePoints[2] + 3.0, referencePoints[3] + 3.0);
        // Measured from the circle centres with their radius of 3. A line just placed starts at
        // the pointer, about 4.24 units from the first centre, so the placing press does not also
        // grab an end.
        const int end = nearerEnd(distance(Q, centre1), distance(Q, centre2), 3);
        if (end >= 0)
            selectedHandle = end;
        break;
    }
    case EDIT_MODE_SENSOR_POSITION:
        // The sensor origin is sensorPos plus (1, 1), as in drawSensor. The azimuth handle sits 20
        // units away from it, so the two hit areas cannot overlap.
        if (distance(Q, sensorPos + QPointF(1, 1)) < 1)
            selectedHandle = 1;
        if (distance(Q, azimuthHandle) < 2)
            selectedHandle = 2;
        break;
    case EDIT_MODE_BACKGROUND:
        if (distance(Q, backgroundHandle) < 25)
            selectedHandle = 1;
        break;
    default:
        break;
    }
}

void swplot::slotMouseMove(QMouseEvent *event)
{
    const QPointF P = wholePixels(event->localPos());
    const QPointF Q = P / zoom;
    const QPointF origin = sensorPos + QPointF(1, 1);
    // Both points are in label pixels, so the zoom is divided out again: 400 pixels at zoom 2 and
    // 0.05 m per pixel read 10 m.
    emit signalRangeStatusbar(float(distance(P, origin * zoom) * metersPerPixel / zoom));

    // The exact comparison excludes a drag with a second button held.
    const bool leftOnly = event->buttons() == Qt::LeftButton;
    const bool handleMode = editMode == EDIT_MODE_BACKGROUND || editMode == EDIT_MODE_SENSOR_POSITION
                            || editMode == EDIT_MODE_REFERENCE_LENGTH
                            || editMode == EDIT_MODE_MEASURE_DISTANCE;
    // Panning moves the stored positions themselves, not a view offset. Anything newly placed in
    // the scene therefore has to be shifted here and in shiftPositions, or it will drift against
    // the rest.
    if (leftOnly && (editMode == EDIT_MODE_NONE || (handleMode && selectedHandle == -1))) {
        if (lastMousePos.x() != 0) {
            const double dx = (P.x() - lastMousePos.x()) / zoom;
            backgroundOffset.rx() += dx;
            backgroundHandle.rx() += dx;
            if (isSet(float(sensorPos.x()))) {
                sensorPos.rx() += dx;
                azimuthHandle.rx() += dx;
            }
            // A pair moves only when both values are set, so a half placed line is not distorted.
            if (isSet(referencePoints[0]) && isSet(referencePoints[2])) {
                referencePoints[0] += float(dx);
                referencePoints[2] += float(dx);
            }
            for (lineal_t &ruler : rulers) {
                if (ruler.used && isSet(ruler.x1) && isSet(ruler.x2)) {
                    ruler.x1 += float(dx);
                    ruler.x2 += float(dx);
                }
            }
        }
        if (lastMousePos.y() != 0) {
            const double dy = (P.y() - lastMousePos.y()) / zoom;
            backgroundOffset.ry() += dy;
            backgroundHandle.ry() += dy;
            if (isSet(float(sensorPos.y()))) {
                sensorPos.ry() += dy;
                azimuthHandle.ry() += dy;
            }
            if (isSet(referencePoints[1]) && isSet(referencePoints[3])) {
                referencePoints[1] += float(dy);
                referencePoints[3] += float(dy);
            }
            for (lineal_t &ruler : rulers) {
                if (ruler.used && isSet(ruler.y1) && isSet(ruler.y2)) {
                    ruler.y1 += float(dy);
                    ruler.y2 += float(dy);
                }
            }
        }
        // The next event's delta starts from here; without this the movement so far would be added
        // again.
        lastMousePos = P;
        redrawScene(Background | Reference | Rulers);
        return;
    }

    if (editMode == EDIT_MODE_BACKGROUND && selectedHandle == 1) {
        const int halfW = backgroundImage->width() / 2;
        const int halfH = backgroundImage->height() / 2;
        // The arguments are x before y, so the angle is measured from the vertical: a pointer
        // straight above the image centre gives 0, one straight to the left gives 90.
        backgroundRotation = float(std::atan2(halfW + backgroundOffset.x() - Q.x(),
                                              halfH + backgroundOffset.y() - Q.y())
                                   * 180 / 3.1415927);
        emit signalUpdateBackgroundRotationValue(backgroundRotation);
        lastMousePos = P;
        // The rotation is part of the prepared pixmap, so it has to be rebuilt.
        redrawScene(BackgroundRebuilt);
        return;
    }

    const bool dragging = leftOnly && lastMousePos.x() != 0 && lastMousePos.y() != 0;
    if (!dragging)
        return;
    if (editMode == EDIT_MODE_REFERENCE_LENGTH && selectedHandle != -1) {
        // Handle 0 maps to elements 0 and 1, handle 1 to elements 2 and 3.
        const int end = selectedHandle == 0 ? 0 : 2;
        referencePoints[end] = float(Q.x() - 3);
        referencePoints[end + 1] = float(Q.y() - 3);
        // Must come before the redraw, because grid, sensor rings and ruler lengths are all
        // computed from metersPerPixel.
        updateReferenceScale();
        lastMousePos = P;
        redrawScene(Rulers | Reference);
    } else if (editMode == EDIT_MODE_MEASURE_DISTANCE && selectedRuler >= 0 && selectedRuler < rulerCount
               && rulers[selectedRuler].used) {
        lineal_t &ruler = rulers[selectedRuler];
        if (selectedHandle == 0) {
            ruler.x1 = float(Q.x());
            ruler.y1 = float(Q.y());
        } else {
            ruler.x2 = float(Q.x());
            ruler.y2 = float(Q.y());
        }
        ruler.length = rulerLength(ruler);
        lastMousePos = P;
        // Handles count from 0 but highlights from 1, as 0 would hide the markers.
        redrawScene(Rulers, selectedHandle + 1);
    } else if (editMode == EDIT_MODE_SENSOR_POSITION && (selectedHandle == 1 || selectedHandle == 2)) {
        if (selectedHandle == 1) {
            if (isSet(sensorPos))
                sensorPos = Q - QPointF(1, 1);
        } else {
            // backgroundRotation is added because drawSensor subtracts it again, which keeps the
            // handle in the pointer's direction. The sum can leave the range of -180 to 180 and is
            // brought back by one turn: 170 + 30 = 200 becomes -160.
            float angle = float(std::atan2(sensorPos.x() - Q.x(), sensorPos.y() - Q.y()) * 180 / 3.1415927
                                + backgroundRotation);
            if (angle > 180)
                angle -= 360;
            if (angle < -180)
                angle += 360;
            radarAzimuth = angle;
            emit signalUpdateRadarAzimuthAngle(angle);
        }
        lastMousePos = P;
        redrawScene(Rulers | Reference);
    }
}

void swplot::slotMouseRelease(QMouseEvent *)
{
    selectedHandle = -1;
    selectedRuler = -1;
    // Redraws the rulers with no end enlarged, now that the drag is over.
    drawLineals(-1);
    refreshPlot();
}

void swplot::slotMouseWheel(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    const int dominant = std::abs(delta.y()) >= std::abs(delta.x()) ? delta.y() : delta.x();
    // Qt reports 120 per notch of a common wheel. Zoom changes for exactly one step either way;
    // otherwise it stays and the shift below comes out as practically zero.
    const int steps = dominant / 120;
    const QPointF P = wholePixels(event->position());
    const QPointF F = P / zoom;

    if (steps == 1) {
        // Steps are fine up to 1 and coarse above it: 1.0 goes to 1.1 and then 1.7, while going
        // down 1.7 leads to 1.1 and then 0.5.
        zoom += zoom > 1.0f ? 0.6f : 0.1f;
    } else if (steps == -1) {
        if (zoom <= 0.3f)
            return;
        const float z = zoom <= 1.0f ? zoom - 0.1f : zoom - 0.6f;
        if (z >= 0.1f)
            zoom = z;
    }
    // Keeps the scene point under the pointer in place. At P = 300, zooming from 1.0 to 1.1 gives
    // (300 - 330) / 1.1 = -27.27; the point stored at 300 moves to 272.73, which times 1.1 is 300
    // again. F must be taken before zoom changes.
    shiftPositions(float((P.x() - F.x() * zoom) / zoom), float((P.y() - F.y() * zoom) / zoom));
    redrawScene(Background | Reference | Rulers);
}

// Offsets are in unzoomed units. backgroundHandle is left out because drawBackground derives it
// anew from backgroundOffset, so a redraw that includes the background has to follow.
void swplot::shiftPositions(float dx, float dy)
{
    backgroundOffset += QPointF(dx, dy);
    if (isSet(sensorPos)) {
        sensorPos += QPointF(dx, dy);
        azimuthHandle += QPointF(dx, dy);
    }
    if (isSet(referencePoints[0]) && isSet(referencePoints[2])) {
        referencePoints[0] += dx;
        referencePoints[2] += dx;
    }
    if (isSet(referencePoints[1]) && isSet(referencePoints[3])) {
        referencePoints[1] += dy;
        referencePoints[3] += dy;
    }
    for (lineal_t &ruler : rulers) {
        if (!ruler.used)
            continue;
        if (isSet(ruler.x1) && isSet(ruler.x2)) {
            ruler.x1 += dx;
            ruler.x2 += dx;
        }
        if (isSet(ruler.y1) && isSet(ruler.y2)) {
            ruler.y1 += dy;
            ruler.y2 += dy;
        }
    }
}
