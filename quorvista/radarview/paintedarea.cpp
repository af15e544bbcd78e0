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

void paintedArea::coverAll(const QRect &layerRect)
{
    boxes = {layerRect};
    bounds = layerRect;
}

void paintedArea::clear()
{
    boxes.clear();
    bounds = QRect();
}

QVector<QRect> paintedArea::rects() const
{
    if (boxes.size() > exactLimit)
        return {bounds};
    QRegion region;
    for (const QRect &box : boxes)
        region += box;
    return QVector<QRect>(region.begin(), region.end());
}
