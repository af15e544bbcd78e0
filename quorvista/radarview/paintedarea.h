// Where a layer holds paint: the layer is transparent everywhere else, so
// composing or clearing it there alone gives the same pixels as the whole.
#ifndef PAINTEDAREA_H
#define PAINTEDAREA_H

#include <QFontMetricsF>
#include <QRect>
#include <QRectF>
#include <QVector>

class paintedArea
{
public:
    // Boxes that span the layer (grid lines) cross into many rectangles:
    // such an area takes a lower limit of exact boxes.
    explicit paintedArea(int exactLimit = 256) : exactBoxes(exactLimit) {}

    // Adds a box known to hold all the paint of one drawing, clipped to the layer.
    void add(const QRectF &box, const QRect &layerRect);
    // A shape's bounding box grown by its pen and the antialiasing fringe.
    void addShape(const QRectF &bounds, double penWidth, const QRect &layerRect);
    // A text drawn with its baseline starting at the given point.
    void addText(const QPointF &baseline, const QString &text, const QFontMetricsF &metrics,
                 const QRect &layerRect);
    void clear();
    bool isEmpty() const { return boxes.isEmpty(); }
    // Non-overlapping rectangles that cover every painted pixel once. Kept
    // until the next change: a layer's area is asked for when it is
    // composed and again when it is cleared.
    const QVector<QRect> &rects() const;

private:
    // Past this many boxes, or cover rectangles, their bounding box is
    // cheaper than the exact cover.
    enum { coverLimit = 600 };
    int exactBoxes;
    QVector<QRect> boxes;
    QRect bounds;
    mutable QVector<QRect> cover;
    mutable bool coverValid = false;
};

#endif
