#include "paintedarea.h"

#include <QRegion>

void paintedArea::add(const QRectF &box, const QRect &layerRect)
{
    const QRectF clipped = box.intersected(QRectF(layerRect));
    if (clipped.isEmpty())
        return;
    const QRect aligned = clipped.toAlignedRect() & layerRect;
    boxes.append(aligned);
    bounds |= aligned;
}

void paintedArea::addShape(const QRectF &shapeBounds, double penWidth, const QRect &layerRect)
{
    const double margin = penWidth + 2;
    add(shapeBounds.adjusted(-margin, -margin, margin, margin), layerRect);
}

void paintedArea::addText(const QPointF &baseline, const QString &text, const QFontMetricsF &metrics,
                          const QRect &layerRect)
{
    // Generous: glyphs may overhang their advance and ascent.
    const double margin = 4 + metrics.height();
    add(QRectF(baseline.x() - margin, baseline.y() - metrics.ascent() - margin,
               metrics.horizontalAdvance(text) + 2 * margin, metrics.height() + 2 * margin),
        layerRect);
}

void paintedArea::clear()
{
    boxes.clear();
    bounds = QRect();
}

QVector<QRect> paintedArea::rects() const
{
    if (boxes.size() > exactBoxes)
        return {bounds};
    QRegion region;
    for (const QRect &box : boxes)
        region += box;
    if (region.rectCount() > coverLimit)
        return {bounds};
    return QVector<QRect>(region.begin(), region.end());
}
