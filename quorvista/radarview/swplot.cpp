// Construction, layer sizing, composition and the setting slots of the
// radar view.
#include "swplot.h"
#include "ui_swplot.h"

#include "pixelmath.h"

#include <QDebug>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QScrollArea>

#include <cmath>
#include <utility>

swplot::swplot(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::swplot)
{
    ui->setupUi(this);

    // Sixteen sizes, as many as powerClass has results, and seven shades in each list, as many as
    // speedClass has; keep the counts in step.
    pointSizes = {28, 29, 30, 31, 34, 38, 42, 44, 46, 48, 49, 50, 51, 52, 53, 54};
    redShades = {"#6A0000", "#9D0000", "#BF0000", "#EF2500", "#FF4010", "#FF5020", "#FF6030"};
    greenShades = {"#144600", "#147200", "#14A000", "#42D600", "#67EF30", "#80EF40", "#A0EF60"};

    ui->labelEditMode->hide();
    ui->label_2->hide();
    ui->label_3->hide();

    backgroundImage = new QPixmap();
    backgroundPrepared = new QPixmap();

    // String-based connections are matched at run time: if a signature changes on one side, the
    // build still succeeds and the mouse input just stops arriving.
    connect(ui->label, SIGNAL(signalMouseMove(QMouseEvent*)), this, SLOT(slotMouseMove(QMouseEvent*)));
    connect(ui->label, SIGNAL(signalMousePressed(QMouseEvent*)), this, SLOT(slotMousePressed(QMouseEvent*)));
    connect(ui->label, SIGNAL(signalMouseWheel(QWheelEvent*)), this, SLOT(slotMouseWheel(QWheelEvent*)));
    connect(ui->label, SIGNAL(signalMouseRelease(QMouseEvent*)), this, SLOT(slotMouseRelease(QMouseEvent*)));

    ui->scrollArea->installEventFilter(this);
}

swplot::~swplot()
{
    // Layers that were never made are null, which delete accepts. composedPixmap is not deleted,
    // because it points at a member pixmap.
    delete underlay;
    delete backgroundLayer;
    delete sensorLayer;
    delete targetLayer;
    delete referenceLayer;
    delete rulerLayer;
    delete gridLayer;
    delete backgroundImage;
    delete backgroundPrepared;
    delete ui;
}

float swplot::checkedViewValue(float value, storedValue_t kind)
{
    if (!std::isfinite(value))
        return pixelmath::unsetPosition;
    // Compared as double: 0.1f widens to slightly more than 0.1, so a stored zoom of 0.1 still
    // passes.
    if (kind == storedValue_t::Zoom && !(double(value) >= 0.1))
        return pixelmath::unsetPosition;
    return value;
}

void swplot::restoreViewState(float posX, float posY, float zoomValue)
{
    posX = checkedViewValue(posX, storedValue_t::Position);
    posY = checkedViewValue(posY, storedValue_t::Position);
    zoomValue = checkedViewValue(zoomValue, storedValue_t::Zoom);
    if (pixelmath::isSet(posX))
        sensorPos.setX(posX);
    if (pixelmath::isSet(posY))
        sensorPos.setY(posY);
    if (pixelmath::isSet(posX) || pixelmath::isSet(posY) || pixelmath::isSet(zoomValue))
        endFirstPlacement();
    if (pixelmath::isSet(zoomValue)) {
        zoom = zoomValue;
        drawSensor();
        refreshPlot();
    }
}

// The user's stored view outlives the start-up layout: the scroll area's
// first resizes must not put the sensor back at its built-in place.
void swplot::endFirstPlacement()
{
    // The count makes the event filter's own condition false, and removing the filter ends the
    // calls altogether.
    resizeCount = 2;
    ui->scrollArea->removeEventFilter(this);
}

QSize swplot::composedSize() const
{
    return QSize(ui->scrollArea->width() - 5, ui->scrollArea->height() - 5);
}

QSize swplot::layerSize() const
{
    const QSize full = composedSize();
    // Layers stop at 2555 x 1435 while the composed pixmap does not. In a larger view the strip
    // beyond the layers shows just the grey fill, so code that treats a layer as covering must
    // compare the sizes first.
    return QSize(qMin(full.width(), 2555), qMin(full.height(), 1435));
}

// The layer pointer is taken by reference because a wrong-sized pixmap is deleted and replaced
// here. With keepContent an existing layer stays untouched, even at an old size.
bool swplot::prepareLayer(QPixmap *&layer, bool keepContent, paintedArea *painted)
{
    // Below 1 px a pixmap would be null and every painter on it would fail.
    const QSize size = layerSize();
    if (size.width() < 1 || size.height() < 1)
        return false;
    if (layer && layer->size() != size && !keepContent) {
        delete layer;
        layer = nullptr;
    }
    if (!layer) {
        layer = new QPixmap(size);
        layer->fill(Qt::transparent);
        if (painted)
            painted->clear();
    } else if (keepContent) {
        // drawn over as it is
    } else if (painted) {
        QPainter painter(layer);
        // In the default blend mode, painting transparent colour would change nothing; Source
        // overwrites the pixels.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect &rect : painted->rects())
            painter.fillRect(rect, Qt::transparent);
        // The area must be emptied together with the pixels, or later boxes would add to places
        // that no longer hold paint.
        painted->clear();
    } else {
        layer->fill(Qt::transparent);
    }
    return true;
}

void swplot::markSceneChanged()
{
    // The flag forces a new underlay; the counter lets refreshPlot see whether the scene moved
    // since the last composition. Code that alters a layer of the underlay has to call this, or
    // the old picture stays.
    underlayStale = true;
    ++sceneChanges;
}

void swplot::paintUnderlay(QPixmap &target, const QSize &size)
{
    if (target.size() != size || !target.isDetached())
        target = QPixmap(size); // fresh data: the label may still share the old
    // A new pixmap has undefined content, so the grey fill is left out only when the background
    // will overwrite every pixel.
    if (!(backgroundLayer && backgroundCoversLayer && backgroundLayer->size() == size))
        target.fill(QColor(247, 247, 247, 255));
    QPainter painter(&target);
    if (backgroundLayer && !backgroundEmpty) {
        // A covering background is opaque throughout: a copy is the blend.
        if (backgroundCoversLayer && backgroundLayer->size() == size)
            painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawPixmap(0, 0, *backgroundLayer);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    if (gridLayer && showGrid) {
        // The rectangles do not overlap, so half-transparent edge pixels are blended once; a
        // second pass would darken them.
        for (const QRect &rect : gridPainted.rects())
            painter.drawPixmap(rect, *gridLayer, rect);
    }
    if (sensorLayer && showSensorLayer) {
        for (const QRect &rect : sensorPainted.rects())
            painter.drawPixmap(rect, *sensorLayer, rect);
    }
}

// Composes the layers and hands the result to the label, drawing no layer itself: callers update
// the layers first. An unchanged scene reuses the underlay, and a scene that keeps changing is
// painted straight into a buffer.
void swplot::refreshPlot()
{
    const QSize size = composedSize();
    if (size.width() < 1 || size.height() < 1)
        return;
    const bool underlayCurrent = underlay && !underlayStale && underlayKey.size == size
                                 && underlayKey.grid == showGrid && underlayKey.sensor == showSensorLayer;
    // While the scene changes from one composition to the next (a pan, a
    // drag), an underlay would be built and copied each time for nothing:
    // the scene is then painted straight into the buffer.
    const bool changing = sceneChanges != sceneChangesComposed;
    // In a drag, the first changed composition still builds the underlay, since the one before was
    // unchanged. The second and later ones go direct. The first call without a change finds the
    // underlay stale and builds it again.
    const bool direct = !underlayCurrent && changing && lastCompositionChanged;
    sceneChangesComposed = sceneChanges;
    lastCompositionChanged = changing;
    if (!underlayCurrent && !direct) {
        if (!underlay)
            underlay = new QPixmap;
        paintUnderlay(*underlay, size);
        underlayStale = false;
        underlayKey.size = size;
        underlayKey.grid = showGrid;
        underlayKey.sensor = showSensorLayer;
        // The first underlay gets generation 1, so a buffer marked 0 never passes for a copy of
        // it.
        ++underlayGeneration;
    }

    // Layers over the underlay, in order, each only where it holds paint.
    const struct {
        QPixmap *layer;
        const paintedArea &painted;
    } overlays[] = {{targetLayer, targetPainted},
                    {showReferenceLayer ? referenceLayer : nullptr, referencePainted},
                    {showRulerLayer ? rulerLayer : nullptr, rulerPainted}};
    bool anyOverlay = false;
    for (const auto &overlay : overlays)
        anyOverlay = anyOverlay || (overlay.layer && !overlay.painted.isEmpty());
    // A direct pass cannot take this shortcut even without overlays, because its underlay is
    // missing or out of date.
    if (!anyOverlay && !direct) {
        // Nothing over the underlay: show it as it is.
        plainComposed = *underlay;
        // The assignment shares the underlay's data instead of copying it; paintUnderlay later
        // sees that it is not detached and starts a fresh pixmap.
        composedPixmap = &plainComposed;
    } else {
        composedBuffer_t &buffer = buffers[nextBuffer];
        nextBuffer = 1 - nextBuffer;
        if (direct) {
            paintUnderlay(buffer.pixmap, size);
            buffer.generation = 0; // holds no copy of the underlay
        } else {
            // A buffer is reusable if it has the right size, nobody else shares its data and it
            // was based on this very underlay. Then it differs from the underlay only in the
            // rectangles noted in its overlay list.
            const bool reuse = buffer.pixmap.size() == size && buffer.pixmap.isDetached()
                               && buffer.generation == underlayGeneration;
            if (buffer.pixmap.size() != size || !buffer.pixmap.isDetached())
                buffer.pixmap = QPixmap(size);
            QPainter painter(&buffer.pixmap);
            // Source replaces the old overlay pixels, so nothing of the previous frame shines
            // through.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            if (reuse) {
                for (const QRect &rect : qAsConst(buffer.overlay))
                    painter.drawPixmap(rect, *underlay, rect);
            } else {
                painter.drawPixmap(0, 0, *underlay);
            }
            buffer.generation = underlayGeneration;
        }
        // The painter used for the underlay has ended with its block; a pixmap takes only one
        // active painter at a time.
        QPainter painter(&buffer.pixmap);
        buffer.overlay.clear();
        for (const auto &overlay : overlays) {
            if (!overlay.layer)
                continue;
            const QVector<QRect> rects = overlay.painted.rects();
            for (const QRect &rect : rects)
                painter.drawPixmap(rect, *overlay.layer, rect);
            buffer.overlay += rects;
        }
        // Ended before the pixmap is handed on, since copying a pixmap that is still being painted
        // makes a deep copy.
        painter.end();
        composedPixmap = &buffer.pixmap;
    }
    // The label now shares this buffer's data, which is why the next frame takes the other buffer.
    ui->label->setPixmap(*composedPixmap);
    ++frameCounter;
}

void swplot::redrawHistory()
{
    // Set before the call, which passes an empty list so that no new detections come in. The
    // caller must still call refreshPlot to show the result.
    redrawOnly = true;
    QList<targetList_kt> none;
    drawTargets(&none);
}

bool swplot::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->scrollArea && event->type() == QEvent::Resize && resizeCount < 2) {
        // The first two layouts of the scroll area place the sensor at the
        // bottom centre at zoom 6; later resizes leave the user's view alone.
        const QSize size = static_cast<QResizeEvent *>(event)->size();
        // Label pixels divided by the zoom give image pixels: a 600 x 400 area puts the sensor at
        // 50, 58.33. Zoom and position are set before drawSensor so that it draws with the new
        // values.
        zoom = 6;
        sensorPos = QPointF(float(size.width() / 2) / 6.0f, float(size.height() - 50) / 6.0f);
        drawSensor();
        drawBackground(false);
        refreshPlot();
        if (++resizeCount >= 2)
            endFirstPlacement();
    }
    // The base class returns false, so the scroll area still handles its own resize.
    return QObject::eventFilter(watched, event);
}

void swplot::showEvent(QShowEvent *)
{
    drawBackground(false);
    refreshPlot();
}

void swplot::resizeEvent(QResizeEvent *)
{
    // A resize before any background layer exists is skipped; showEvent draws the background when
    // the view appears.
    if (backgroundLayer) {
        drawBackground(false);
        refreshPlot();
    }
}

void swplot::slotHideSensorBeam(bool enable)
{
    hideSensorBeam = enable;
    drawSensor();
    refreshPlot();
}

// Both slots only store the flag; unlike slotHideTargets they do not redraw.
void swplot::slotHideStaticTargets(bool enable) { hideStaticTargets = enable; }
void swplot::slotHideMovingTargets(bool enable) { hideMovingTargets = enable; }

void swplot::slotHideTargets(bool enable)
{
    hideTargets = enable;
    // The flag is stored first so that the redraw already runs with the new state.
    redrawHistory();
    refreshPlot();
}

void swplot::slotHoldTracks(bool enable) { holdTracks = enable; }

void swplot::slotFpsCounter()
{
    // Counts the compositions since the last call, so the number is a rate per second only when
    // the slot is called once a second.
    qDebug("FPS: %u", frameCounter);
    frameCounter = 0;
}

// The line numbers are ignored: any change redraws the whole sensor layer.
void swplot::slotChangeCircle(int, int)
{
    drawSensor();
    refreshPlot();
}

void swplot::slotPlotTargetData(QList<targetList_kt> Targetdata)
{
    // While targets are hidden, incoming lists are dropped before drawTargets sees them, and
    // nothing is composed.
    if (hideTargets)
        return;
    // Points at this call's own copy of the list, which is gone once the slot returns.
    drawTargets(&Targetdata);
    refreshPlot();
}

void swplot::slotChangePointSize(double size)
{
    pointSizeFactor = size;
    redrawHistory();
    refreshPlot();
}

// The limits are only stored; nothing on screen changes until another call redraws.
void swplot::slotDistanceYMin(double min) { distanceYMin = min; }
void swplot::slotDistanceYMax(double max) { distanceYMax = max; }
void swplot::slotDistanceXMin(double min) { distanceXMin = min; }
void swplot::slotDistanceXMax(double max) { distanceXMax = max; }
void swplot::slotDefineStaticMin(double min) { staticMin = min; }
void swplot::slotDefineStaticMax(double max) { staticMax = max; }
void swplot::slotBeamLength(double length) { beamLength = length; }

void swplot::slotShowGrid(bool enable)
{
    showGrid = enable;
    drawGrid();
    // showGrid is part of the underlay's key, so switching it makes the underlay out of date even
    // without a scene change.
    refreshPlot();
}
