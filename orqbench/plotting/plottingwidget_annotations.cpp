// Annotations: shape items, extra item texts and extra text labels, each
// found by its name. The widget's copy of a text is the master: a change
// goes into the copy, and the whole copy goes to the item again.
#include "plottingwidget_p.h"

#include <QPainterPath>
#include <QPolygonF>

#include <qwt_plot.h>
#include <qwt_plot_marker.h>
#include <qwt_plot_shapeitem.h>
#include <qwt_plot_textlabel.h>

namespace {

// Creates, changes and deletes the named annotations of a subplot: polygons, texts pinned to a
// point and texts fixed to the canvas. Each kind lives in parallel lists of the subplot record,
// items beside names and, for the two text kinds, a QwtText copy as well. Adding appends to all
// lists of the kind and deleting removes from all of them, so the index that withNamed finds for a
// name fits each list. Setters change the item at that index, and text setters pass the changed
// copy on to it.
QPainterPath polygonPath(const QVector<double> &x, const QVector<double> &y)
{
    QPolygonF polygon;
    polygon.reserve(x.size());
    for (int i = 0; i < x.size(); ++i)
        polygon << QPointF(x.at(i), y.at(i));
    QPainterPath path;
    // The subpath is not closed. Points (0,0), (4,0), (4,3) fill a triangle, but the pen draws
    // only two sides unless (0,0) is repeated at the end. Empty vectors give an empty path, which
    // draws nothing.
    path.addPolygon(polygon);
    return path;
}

} // namespace

// The new item has no polygon yet and stays blank until setShapeItem or setShapeItemValues
// supplies one. Names are not checked for duplicates: a second item of the same name is out of
// reach until the first is deleted.
int plottingWidget::addShapeItem(int row, int col, const QString &name, const QPen &pen, const QBrush &brush,
                                 bool visible)
{
    return withSubplot(row, col, [&](subPlot_t &sub, int k) {
        auto *item = new QwtPlotShapeItem(name);
        item->setRenderHint(QwtPlotItem::RenderAntialiased, true);
        item->setPen(pen);
        item->setBrush(brush);
        item->attach(plots[k]);
        item->setVisible(visible);
        sub.shapeItems.append(item);
        sub.shapeItemNames.append(name);
    });
}

int plottingWidget::setShapeItem(int row, int col, const QString &name, const QVector<double> &x,
                                 const QVector<double> &y, bool visible)
{
    // One point per pair: a shorter y would be read past its end.
    if (x.size() != y.size())
        return -1;
    return withNamed(row, col, &subPlot_t::shapeItemNames, name, [&](subPlot_t &sub, int i) {
        // setShape replaces the whole polygon; points are never added to the old one.
        sub.shapeItems.at(i)->setShape(polygonPath(x, y));
        sub.shapeItems.at(i)->setVisible(visible);
    });
}

// Leaves the visibility alone, so a hidden shape can be updated and stays hidden.
int plottingWidget::setShapeItemValues(int row, int col, const QString &name, const QVector<double> &x,
                                       const QVector<double> &y)
{
    if (x.size() != y.size())
        return -1;
    return withNamed(row, col, &subPlot_t::shapeItemNames, name,
                     [&](subPlot_t &sub, int i) { sub.shapeItems.at(i)->setShape(polygonPath(x, y)); });
}

int plottingWidget::setShapeItemVisible(int row, int col, const QString &name, bool visible)
{
    return withNamed(row, col, &subPlot_t::shapeItemNames, name,
                     [&](subPlot_t &sub, int i) { sub.shapeItems.at(i)->setVisible(visible); });
}

// Pen and brush are both replaced, so a caller who wants to change one must pass the current value
// of the other.
int plottingWidget::setShapeItemColor(int row, int col, const QString &name, const QPen &pen, const QBrush &brush)
{
    return withNamed(row, col, &subPlot_t::shapeItemNames, name, [&](subPlot_t &sub, int i) {
        sub.shapeItems.at(i)->setBrush(brush);
        sub.shapeItems.at(i)->setPen(pen);
    });
}

int plottingWidget::setShapeItemColor(int row, int col, const QString &name, const QPen &pen, const QBrush &brush,
                                      bool visible)
{
    return withNamed(row, col, &subPlot_t::shapeItemNames, name, [&](subPlot_t &sub, int i) {
        sub.shapeItems.at(i)->setBrush(brush);
        sub.shapeItems.at(i)->setPen(pen);
        sub.shapeItems.at(i)->setVisible(visible);
    });
}

int plottingWidget::deleteShapeItem(int row, int col, const QString &name)
{
    return withNamed(row, col, &subPlot_t::shapeItemNames, name, [&](subPlot_t &sub, int i) {
        // Item and name must leave their lists in the same callback. With names a, b, c, deleting
        // b moves c to index 1 in both lists; removing from only one would pair c with the wrong
        // item.
        QwtPlotShapeItem *item = sub.shapeItems.takeAt(i);
        item->detach();
        delete item;
        sub.shapeItemNames.removeAt(i);
    });
}

int plottingWidget::addExtraItemText(int row, int col, const QString &name, itemTextAlignment_t itemTextAlign,
                                     itemTextPositionStyle_t pos, const QColor &itemTextColor, uchar size,
                                     bool visible, const QString &text, double xPos, double yPos)
{
    return withSubplot(row, col, [&](subPlot_t &sub, int k) {
        auto *marker = new QwtPlotMarker(name);
        marker->hide();
        marker->attach(plots[k]);
        marker->setValue(xPos, yPos);
        // The line style matters although the pen below draws nothing: Qwt uses it to place the
        // label. With a vertical line, for example, the label is aligned vertically to the canvas
        // and not to the point.
        marker->setLineStyle(toMarkerLineStyle(pos));
        marker->setLinePen(QColor("black"), 0.0, Qt::NoPen);
        marker->setLabelAlignment(toQtAlignment(itemTextAlign));
        QwtText label(text);
        label.setColor(itemTextColor);
        label.setFont(QFont("Helvetica", size));
        marker->setLabel(label);
        marker->setVisible(visible);
        sub.itemTexts.append(marker);
        sub.itemTextNames.append(name);
        // The copy is stored after colour and font are set. Later setters hand this copy back to
        // the marker, so anything missing from it would be lost at the next change.
        sub.itemTextLabels.append(label);
    });
}

int plottingWidget::setExtraItemTextVisible(int row, int col, const QString &name, bool visible)
{
    return withNamed(row, col, &subPlot_t::itemTextNames, name,
                     [&](subPlot_t &sub, int i) { sub.itemTexts.at(i)->setVisible(visible); });
}

int plottingWidget::setExtraItemText(int row, int col, const QString &name, double xPos, double yPos,
                                     const QString &text, bool visible)
{
    return withNamed(row, col, &subPlot_t::itemTextNames, name, [&](subPlot_t &sub, int i) {
        QwtPlotMarker *marker = sub.itemTexts.at(i);
        marker->setVisible(visible);
        // Only the string changes; colour, font and background stay in the copy and reach the
        // marker again with setLabel.
        sub.itemTextLabels[i].setText(text);
        marker->setLabel(sub.itemTextLabels.at(i));
        marker->setValue(xPos, yPos);
    });
}

// Shows the marker even if it was hidden before, and leaves its position as it is.
int plottingWidget::setExtraItemText(int row, int col, const QString &name, const QString &text)
{
    return withNamed(row, col, &subPlot_t::itemTextNames, name, [&](subPlot_t &sub, int i) {
        sub.itemTextLabels[i].setText(text);
        sub.itemTexts.at(i)->setLabel(sub.itemTextLabels.at(i));
        sub.itemTexts.at(i)->show();
    });
}

// The label is not touched, so no copy has to be updated, and a hidden text moves without
// appearing.
int plottingWidget::setExtraItemTextPosition(int row, int col, const QString &name, double xPos, double yPos)
{
    return withNamed(row, col, &subPlot_t::itemTextNames, name,
                     [&](subPlot_t &sub, int i) { sub.itemTexts.at(i)->setValue(xPos, yPos); });
}

int plottingWidget::setExtraItemTextBackground(int row, int col, const QString &name, const QColor &color)
{
    return withNamed(row, col, &subPlot_t::itemTextNames, name, [&](subPlot_t &sub, int i) {
        // The background goes into the copy too, so it survives later changes of text or colour.
        sub.itemTextLabels[i].setBackgroundBrush(QBrush(color));
        sub.itemTexts.at(i)->setLabel(sub.itemTextLabels.at(i));
    });
}

int plottingWidget::setExtraItemTextColor(int row, int col, const QString &name, const QColor &color)
{
    return withNamed(row, col, &subPlot_t::itemTextNames, name, [&](subPlot_t &sub, int i) {
        sub.itemTextLabels[i].setColor(color);
        sub.itemTexts.at(i)->setLabel(sub.itemTextLabels.at(i));
    });
}

// Three lists shrink here, one more than for shapes, because the text copy has to go along with
// marker and name.
int plottingWidget::deleteExtraItemText(int row, int col, const QString &name)
{
    return withNamed(row, col, &subPlot_t::itemTextNames, name, [&](subPlot_t &sub, int i) {
        QwtPlotMarker *marker = sub.itemTexts.takeAt(i);
        marker->detach();
        delete marker;
        sub.itemTextNames.removeAt(i);
        sub.itemTextLabels.removeAt(i);
    });
}

// The lists are cleared only after the loop, since they hold the only pointers the record has to
// the markers. With no texts the loop simply does nothing.
int plottingWidget::deleteExtraItemTextAll(int row, int col)
{
    return withSubplot(row, col, [](subPlot_t &sub, int) {
        for (QwtPlotMarker *marker : qAsConst(sub.itemTexts)) {
            marker->detach();
            delete marker;
        }
        sub.itemTexts.clear();
        sub.itemTextNames.clear();
        sub.itemTextLabels.clear();
    });
}

// Overwrites the caller's list with the names in the order they were added, duplicates included. A
// null pointer is refused before the subplot is looked up.
int plottingWidget::getExtraItemTextHandles(int row, int col, QList<QString> *pExtraItemTextHandles)
{
    if (!pExtraItemTextHandles)
        return -1;
    return withSubplot(row, col, [&](subPlot_t &sub, int) { *pExtraItemTextHandles = sub.itemTextNames; });
}

int plottingWidget::addExtraTextLabel(int row, int col, const QString &name, itemTextAlignment_t itemTextAlign,
                                      const QColor &itemTextColor, uchar size, bool visible, const QString &text)
{
    return withSubplot(row, col, [&](subPlot_t &sub, int k) {
        QwtText label(text);
        label.setColor(itemTextColor);
        label.setFont(QFont("Courier New", size, QFont::Normal));
        // A QwtPlotTextLabel takes its place on the canvas from the render flags of its text. The
        // flags therefore have to be in the stored copy, or the next setText would move the label
        // to the centre, the QwtText default.
        label.setRenderFlags(int(toQtAlignment(itemTextAlign)));
        auto *item = new QwtPlotTextLabel;
        item->setText(label);
        item->attach(plots[k]);
        sub.textLabels.append(item);
        sub.textLabelNames.append(name);
        sub.textLabelTexts.append(label);
        sub.textLabels.last()->setVisible(visible);
    });
}

int plottingWidget::setExtraTextLabelVisible(int row, int col, const QString &name, bool visible)
{
    return withNamed(row, col, &subPlot_t::textLabelNames, name,
                     [&](subPlot_t &sub, int i) { sub.textLabels.at(i)->setVisible(visible); });
}

int plottingWidget::setExtraTextLabelColor(int row, int col, const QString &name, const QColor &itemColor)
{
    return withNamed(row, col, &subPlot_t::textLabelNames, name, [&](subPlot_t &sub, int i) {
        sub.textLabelTexts[i].setColor(itemColor);
        sub.textLabels.at(i)->setText(sub.textLabelTexts.at(i));
    });
}

// Starts from the text the item holds, not from the copy, and then writes the result to both.
// Without the write to the copy, the next colour or text change would bring the old size back.
int plottingWidget::setExtraTextLabelSize(int row, int col, const QString &name, int size)
{
    return withNamed(row, col, &subPlot_t::textLabelNames, name, [&](subPlot_t &sub, int i) {
        QwtText label = sub.textLabels.at(i)->text();
        QFont font = label.font();
        font.setPointSize(size);
        label.setFont(font);
        sub.textLabelTexts[i] = label;
        sub.textLabels.at(i)->setText(label);
    });
}

// The text is replaced before the visibility is set; alignment, font and colours come along from
// the copy.
int plottingWidget::setExtraTextLabel(int row, int col, const QString &name, const QString &text, bool visible)
{
    return withNamed(row, col, &subPlot_t::textLabelNames, name, [&](subPlot_t &sub, int i) {
        sub.textLabelTexts[i].setText(text);
        sub.textLabels.at(i)->setText(sub.textLabelTexts.at(i));
        sub.textLabels.at(i)->setVisible(visible);
    });
}

int plottingWidget::setExtraTextLabelBackground(int row, int col, const QString &name, const QColor &color)
{
    // Forwards without holding the mutex, as the other overload does the locked work and the mutex
    // is not recursive.
    return setExtraTextLabelBackground(row, col, name, QBrush(color));
}

int plottingWidget::setExtraTextLabelBackground(int row, int col, const QString &name, const QBrush &brush)
{
    return withNamed(row, col, &subPlot_t::textLabelNames, name, [&](subPlot_t &sub, int i) {
        sub.textLabelTexts[i].setBackgroundBrush(brush);
        sub.textLabels.at(i)->setText(sub.textLabelTexts.at(i));
    });
}
