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
    coverValid = false;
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
    cover.clear();
    coverValid = false;
}

// Unites the boxes pairwise, as a tree: each union costs about the size of
// its operands, so this stays near n log n where adding one by one is n^2.
static QRegion unite(const QRect *first, int count)
{
    if (count == 1)
        return QRegion(*first);
    const int half = count / 2;
    return unite(first, half).united(unite(first + half, count - half));
}

const QVector<QRect> &paintedArea::rects() const
{
    if (coverValid)
        return cover;
    coverValid = true;
    cover.clear();
    if (boxes.isEmpty())
        return cover;
    if (boxes.size() > exactBoxes) {
        cover.append(bounds);
        return cover;
    }
    const QRegion region = unite(boxes.constData(), boxes.size());
    if (region.rectCount() > coverLimit)
        cover.append(bounds);
    else
        cover = QVector<QRect>(region.begin(), region.end());
    return cover;
}
