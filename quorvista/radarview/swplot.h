// The radar view: a top view of the detections, painted into cached layer
// pixmaps (background, grid, sensor, targets, reference line, rulers) that
// are composed onto the pixmap shown by the event label. Positions are kept
// in image pixels (label pixels / zoom); metersPerPixel turns them into
// metres. -9999 marks an unset position.
#ifndef SWPLOT_H
#define SWPLOT_H

#include "orq7318.h"
#include "paintedarea.h"
#include "radarviewtypes.h"
#include "targetlist.h"

#include <QList>
#include <QPair>
#include <QPointF>
#include <QString>
#include <QVector>
#include <QWidget>

class QMouseEvent;
class QPainter;
class QPixmap;
class QWheelEvent;

namespace Ui {
class swplot;
}

class swplot : public QWidget
{
    Q_OBJECT
public:
    explicit swplot(QWidget *parent = nullptr);
    ~swplot() override;

    enum { rulerCount = 20, historyLimit = 5000 };

    // What a stored view value is (sensor position coordinate or zoom).
    enum class storedValue_t { Position, Zoom };
    // Stored view values come back from the settings store unchecked; a
    // zoom below the wheel's smallest step, NaN or infinity would stick for
    // good (it is saved again on close). Returns the value, or -9999 (unset)
    // when it must not be applied.
    static float checkedViewValue(float value, storedValue_t kind);
    // Applies stored values the way the outer window restores them: each
    // checked value that is not unset is taken; a taken zoom redraws the
    // sensor and composes. A taken value ends the first placement.
    void restoreViewState(float posX, float posY, float zoomValue);
    // Ends the placement of the sensor at the bottom centre, zoom 6, that
    // the scroll area's first two resizes make.
    void endFirstPlacement();

    void refreshPlot();
    void drawTargets(QList<targetList_kt> *targets);
    void drawSensor();
    void drawBackground(bool rebuild);
    void drawGrid();
    void drawReferenceLength();
    void drawLineals(int highlight);
    void updateReferenceScale();
    void shiftPositions(float dx, float dy);

    void selectPointStyle(float power, float velocity, QPainter *painter, double *pointSize,
                          int *moving);
    bool rotatePoint(QPair<float, float> *point, float angle);
    bool rotatePolygon(float angle, QVector<QPointF> *polygon);
    void drawBeamSector(QPainter *painter, double halfAngle, double radius);
    int countLineals() const;
    static float crossProduct(QPair<float, float> a, QPair<float, float> b, QPair<float, float> c);

    bool eventFilter(QObject *watched, QEvent *event) override;

    // Members: read and written directly by the outer window (sensorPos,
    // zoom) and by the drawers of every layer.
    Ui::swplot *ui = nullptr;
    QPixmap *composedPixmap = nullptr;
    QPixmap *backgroundLayer = nullptr;
    QPixmap *sensorLayer = nullptr;
    QPixmap *targetLayer = nullptr;
    QPixmap *referenceLayer = nullptr;
    QPixmap *rulerLayer = nullptr;
    QPixmap *gridLayer = nullptr;
    QPixmap *backgroundImage = nullptr;
    QPixmap *backgroundPrepared = nullptr;
    QPointF backgroundOffset{0, 0};
    float backgroundRotation = 0;
    float backgroundScale = 100;
    float zoom = 0.5f;
    QPointF backgroundHandle{-9999, -9999};
    edit_mode_t editMode = EDIT_MODE_NONE;
    float referencePoints[4] = {-9999, -9999, -9999, -9999};
    QPointF lastMousePos{0, 0};
    QPointF sensorPos{-9999, -9999};
    QPointF azimuthHandle{-9999, -9999};
    float radarAzimuth = 0;
    float metersPerPixel = 0.15f;
    float referenceLength = 10;
    qint32 selectedHandle = -1;
    qint32 selectedRuler = -1;
    bool showReferenceLayer = false;
    bool showSensorLayer = true;
    bool showRulerLayer = false;
    bool hideSensorBeam = false;
    bool hideStaticTargets = false;
    bool hideMovingTargets = false;
    bool hideTargets = false;
    bool holdTracks = false;
    bool showGrid = false;
    double pointSizeFactor = 0.05;
    double distanceYMin = 0;
    double distanceYMax = 500;
    double distanceXMin = -120;
    double distanceXMax = 120;
    double staticMin = 0;
    double staticMax = 0.01;
    double beamLength = 0;
    QVector<plotPoint_t> targetHistory;
    lineal_t rulers[rulerCount];
    bool redrawOnly = false;
    quint32 frameCounter = 0;
    QList<double> pointSizes;
    QList<QString> redShades;
    QList<QString> greenShades;
    quint8 resizeCount = 0;

signals:
    void signalUpdateBackgroundRotationValue(float32_kt angle);
    void signalUpdateRadarAzimuthAngle(float32_kt angle);
    void signalNewTrackColor(QColor, uint32_kt);
    void signalRemoveTrackColor(uint32_kt);
    void signalSetReadyForNextFrameFlag(bool state);
    void signalRangeStatusbar(float32_kt tmpRange);

private slots:
    void slotMousePressed(QMouseEvent *event);
    void slotMouseMove(QMouseEvent *event);
    void slotMouseRelease(QMouseEvent *event);
    void slotMouseWheel(QWheelEvent *event);

public slots:
    void slotSetBackgroundImage(QString Path);
    void slotSetEditMode(edit_mode_t Mode);
    void slotHideSensorBeam(bool enable);
    void slotHideStaticTargets(bool enable);
    void slotHideMovingTargets(bool enable);
    void slotHideTargets(bool enable);
    void slotHoldTracks(bool enable);
    void slotFpsCounter();
    void slotChangeCircle(int Line1, int Line2);
    void slotPlotTargetData(QList<targetList_kt> Targetdata);
    void slotChangePointSize(double size);
    void slotDistanceYMin(double min);
    void slotDistanceYMax(double max);
    void slotDistanceXMin(double min);
    void slotDistanceXMax(double max);
    void slotDefineStaticMin(double min);
    void slotDefineStaticMax(double max);
    void slotBeamLength(double length);
    void slotAddLineal();
    void slotRemoveLineal(uint8_kt index);
    void slotShowGrid(bool enable);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QSize layerSize() const;
    QSize composedSize() const;
    // Sizes and clears a layer; false when the view is too small to draw.
    // With a painted area only that part is cleared, and the area is reset.
    bool prepareLayer(QPixmap *&layer, bool keepContent = false, paintedArea *painted = nullptr);
    void redrawHistory();
    float rulerLength(const lineal_t &ruler) const;
    // Pan, zoom and handle drags: grid, sensor and targets from the
    // history always, the flagged layers too, then compose.
    enum sceneLayer_t { Background = 1, BackgroundRebuilt = 2, Reference = 4, Rulers = 8 };
    void redrawScene(int layers, int rulerHighlight = -1);

    // The composition reuses the light grey with background, grid and
    // sensor on it until one of them changes, and adds the target layer only
    // where it holds paint: the same pixels for less work per frame.
    QPixmap *underlay = nullptr;
    bool underlayStale = true;
    struct {
        QSize size;
        bool grid = false;
        bool sensor = false;
    } underlayKey;
    bool backgroundEmpty = true;
    qint64 clearBackgroundKey = 0; // the background layer's cache key while it is all transparent
    bool backgroundCoversLayer = false;
    paintedArea targetPainted;
    paintedArea sensorPainted;
    paintedArea gridPainted{40};
    // What the grid layer shows: it is anchored at the layer, not at the
    // sensor, so a pan leaves it as it is and it need not be drawn again.
    struct {
        qint64 layerKey = 0; // the layer's cache key once drawn, 0 for none
        float zoom = 0;
        float metersPerPixel = 0;
        QSize area;
    } gridDrawn;
    paintedArea referencePainted;
    paintedArea rulerPainted;
    quint64 underlayGeneration = 0; // 0: no underlay built yet
    // Two composed buffers taken in turn: the label still holds the other,
    // so painting never has to copy or allocate. Each remembers where it
    // differs from the underlay, so only those places are restored.
    struct composedBuffer_t {
        QPixmap pixmap;
        quint64 generation = 0;
        QVector<QRect> overlay;
    };
    composedBuffer_t buffers[2];
    int nextBuffer = 0;
    QPixmap plainComposed;
    quint64 sceneChanges = 0;
    quint64 sceneChangesComposed = 0;
    bool lastCompositionChanged = false;
    void markSceneChanged();
    void paintUnderlay(QPixmap &target, const QSize &size);
};

#endif
