// Shape items, extra item texts and text labels: where they land, what
// their slots keep, and the refused inputs.
#include "plothost.h"

#include "testregistry.h"

#include <qwt_plot_marker.h>
#include <qwt_plot_shapeitem.h>
#include <qwt_plot_textlabel.h>

// Tests that read pixels go through PlotHost, which shows the widget at a set size; the others
// build a bare 1 x 1 plottingWidget and look into its records and Qwt items. Slots are expected to
// give 1 when done and -1 for an unknown address, unknown name or unusable argument.
class TestPlotAnnotations : public QObject
{
    Q_OBJECT
private slots:
    void filledTriangle();
    void shapeItemSlots();
    void sameNameShapes();
    void itemTextDefaultsAndSetters();
    void itemTextOnVerticalLineStandsAtTop();
    void itemTextDeletion();
    void labelStaysInCornerWhenZoomed();
    void labelSlotsKeepTheText();
    void nullPointers();
};

void TestPlotAnnotations::filledTriangle()
{
    PlotHost host(1, 1, QSize(500, 400));
    // At 100 pixels per unit from -0.5 the triangle's corners fall on whole pixels, and x = 0.8
    // lies 130 pixels from the scale's start, so the exact colour comparisons below stay clear of
    // antialiased edges.
    host.alignScales(-0.5, -0.5, 100);
    QCOMPARE(host->addShapeItem(1, 1, "t", QPen(Qt::black), QBrush(Qt::red)), 1);
    // The lists pair up by index into the corners (0,0), (1,0) and (1,1). The slanted edge is y =
    // x, with (0.8, 0.2) below it and (0.2, 0.8) above.
    QCOMPARE(host->setShapeItem(1, 1, "t", {0, 1, 1}, {0, 0, 1}), 1);
    host->replot(1, 1);
    const QImage image = host.canvasImage();
    QCOMPARE(image.pixelColor(host.toCanvas(0.8, 0.2)), QColor(Qt::red));  // inside
    QCOMPARE(image.pixelColor(host.toCanvas(0.2, 0.8)), QColor(Qt::white));  // the other half
    QVERIFY(host.sub().shapeItems[0]->testRenderHint(QwtPlotItem::RenderAntialiased));
    QCOMPARE(host.sub().shapeItems[0]->title().text(), QString("t"));

    // y shorter than x would be read past its end: refused, the shape stays.
    QCOMPARE(host->setShapeItem(1, 1, "t", {0, 1, 1}, {0, 0}), -1);
    // The mismatch the other way round, one x for two y, through the other slot.
    QCOMPARE(host->setShapeItemValues(1, 1, "t", {0}, {0, 0}), -1);
    // One path element per corner: the refused calls changed nothing, and the outline gets no
    // fourth, closing element because filling closes it anyway.
    QCOMPARE(host.sub().shapeItems[0]->shape().elementCount(), 3);
    // The point lists match here, so only the unknown name, and in the next call the column
    // outside the 1 x 1 grid, can cause the -1.
    QCOMPARE(host->setShapeItem(1, 1, "none", {0}, {0}), -1);
    QCOMPARE(host->setShapeItem(1, 2, "t", {0}, {0}), -1);
}

void TestPlotAnnotations::shapeItemSlots()
{
    plottingWidget w(1, 1);
    QCOMPARE(w.addShapeItem(1, 1, "s", QPen(Qt::blue), QBrush(Qt::green), false), 1);
    QwtPlotShapeItem *item = w.subPlots[0].shapeItems[0];
    QVERIFY(!item->isVisible());
    QVERIFY(item->shape().isEmpty());
    QCOMPARE(item->plot(), w.plots[0]);
    // New points alone must not bring a hidden item back; setShapeItem below does so by its
    // default.
    QCOMPARE(w.setShapeItemValues(1, 1, "s", {0, 2, 2, 0}, {0, 0, 2, 2}), 1);
    QVERIFY(!item->isVisible());
    QCOMPARE(item->shape().boundingRect(), QRectF(0, 0, 2, 2));
    QCOMPARE(w.setShapeItem(1, 1, "s", {0, 3, 3}, {0, 0, 3}), 1);  // default shows
    QVERIFY(item->isVisible());
    QCOMPARE(w.setShapeItemVisible(1, 1, "s", false), 1);
    QVERIFY(!item->isVisible());
    QCOMPARE(w.setShapeItemColor(1, 1, "s", QPen(Qt::red), QBrush(Qt::yellow)), 1);
    QCOMPARE(item->pen().color(), QColor(Qt::red));
    QCOMPARE(item->brush().color(), QColor(Qt::yellow));
    // Recolouring without the flag leaves the item hidden; with true as the last argument it also
    // shows it.
    QVERIFY(!item->isVisible());
    QCOMPARE(w.setShapeItemColor(1, 1, "s", QPen(Qt::cyan), QBrush(Qt::gray), true), 1);
    QCOMPARE(item->pen().color(), QColor(Qt::cyan));
    QVERIFY(item->isVisible());
    QCOMPARE(w.setShapeItemColor(1, 1, "x", QPen(Qt::cyan), QBrush(Qt::gray), true), -1);
    QCOMPARE(w.setShapeItemVisible(1, 1, "x"), -1);
}

// Names need not be unique: a slot reaches the first entry of that name, and deleting that entry
// lets the same name reach the next one.
void TestPlotAnnotations::sameNameShapes()
{
    plottingWidget w(1, 1);
    w.addShapeItem(1, 1, "s", QPen(Qt::red), QBrush(Qt::red));
    w.addShapeItem(1, 1, "s", QPen(Qt::blue), QBrush(Qt::blue));
    QwtPlotShapeItem *second = w.subPlots[0].shapeItems[1];
    w.setShapeItemVisible(1, 1, "s", false);  // reaches the first
    QVERIFY(second->isVisible());
    QCOMPARE(w.deleteShapeItem(1, 1, "s"), 1);
    QCOMPARE(w.subPlots[0].shapeItems, QList<QwtPlotShapeItem *>{second});
    // Dropping the list entry is not enough, the item must leave the plot too.
    QCOMPARE(w.plots[0]->itemList(QwtPlotItem::Rtti_PlotShape).size(), 1);
    // The name now finds the former second item at index 0, which works only if the names and the
    // items lost the same entry.
    QCOMPARE(w.setShapeItemVisible(1, 1, "s", false), 1);
    QVERIFY(!second->isVisible());
    QCOMPARE(w.deleteShapeItem(1, 1, "s"), 1);
    QCOMPARE(w.deleteShapeItem(1, 1, "s"), -1);
    QVERIFY(w.subPlots[0].shapeItemNames.isEmpty());
}

void TestPlotAnnotations::itemTextDefaultsAndSetters()
{
    plottingWidget w(1, 1);
    // With default arguments the text starts hidden at the origin, without a line. The marker
    // pointer stays usable below because the setters change this item and do not replace it.
    QCOMPARE(w.addExtraItemText(1, 1, "t"), 1);
    QwtPlotMarker *marker = w.subPlots[0].itemTexts[0];
    QVERIFY(!marker->isVisible());
    QCOMPARE(marker->value(), QPointF(0, 0));
    QCOMPARE(marker->labelAlignment(), Qt::AlignLeft | Qt::AlignBottom);
    QCOMPARE(marker->lineStyle(), QwtPlotMarker::NoLine);
    QCOMPARE(marker->linePen().style(), Qt::NoPen);
    QCOMPARE(marker->title().text(), QString("t"));
    QCOMPARE(marker->label().font().family(), QString("Helvetica"));
    QCOMPARE(marker->label().font().pointSize(), 8);
    // Without a text argument the slot still shows the marker, with an empty label.
    QCOMPARE(w.setExtraItemText(1, 1, "t"), 1);
    QVERIFY(marker->isVisible());
    QVERIFY(marker->label().text().isEmpty());

    w.setExtraItemTextVisible(1, 1, "t", false);
    w.setExtraItemTextPosition(1, 1, "t", 3, 4);
    // This form sets the text and shows the marker hidden just above, but leaves the position at
    // (3, 4).
    QCOMPARE(w.setExtraItemText(1, 1, "t", QString("hello")), 1);
    QVERIFY(marker->isVisible());
    QCOMPARE(marker->value(), QPointF(3, 4));
    QCOMPARE(marker->label().text(), QString("hello"));

    QCOMPARE(w.setExtraItemTextColor(1, 1, "t", Qt::red), 1);
    QCOMPARE(w.setExtraItemTextBackground(1, 1, "t", Qt::yellow), 1);
    // This form sets position, text and visibility together. The colour, background and font given
    // earlier must survive, so the new text has to go into the existing label's settings.
    QCOMPARE(w.setExtraItemText(1, 1, "t", 5, 6, "moved", false), 1);
    QVERIFY(!marker->isVisible());
    QCOMPARE(marker->value(), QPointF(5, 6));
    const QwtText label = marker->label();
    QCOMPARE(label.text(), QString("moved"));
    QCOMPARE(label.color(), QColor(Qt::red));
    QCOMPARE(label.backgroundBrush().color(), QColor(Qt::yellow));
    QCOMPARE(label.font().family(), QString("Helvetica"));
    // The record keeps its own copy of the label, which must follow the marker's.
    QCOMPARE(w.subPlots[0].itemTextLabels[0].text(), QString("moved"));

    // All calls run before the first comparison. The name x is unknown to the first six; the last
    // one fails on row 2 of a one-row widget.
    for (int result : {w.setExtraItemText(1, 1, "x", QString("a")), w.setExtraItemTextPosition(1, 1, "x"),
                       w.setExtraItemTextVisible(1, 1, "x"), w.setExtraItemTextColor(1, 1, "x", Qt::red),
                       w.setExtraItemTextBackground(1, 1, "x", Qt::red), w.deleteExtraItemText(1, 1, "x"),
                       w.addExtraItemText(2, 1, "x")})
        QCOMPARE(result, -1);
}

void TestPlotAnnotations::itemTextOnVerticalLineStandsAtTop()
{
    PlotHost host(1, 1, QSize(500, 400));
    // At 20 pixels per unit x = 5 lies 100 pixels from the left end of the scale and y = 2 lies 40
    // above its bottom, far from the top band.
    host.alignScales(0, 0, 20);
    host->addExtraItemText(1, 1, "v", alignTop, positionVLine, Qt::red, 14, true, "XXXX", 5, 2);
    host->replot(1, 1);
    const QImage image = host.canvasImage();
    // Red only in a band at the top above x = 5, none near y = 2.
    int topRed = 0, lowRed = 0;
    const int column = host.toCanvas(5, 0).x();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = column - 40; x <= column + 40; ++x) {
            const QColor c = image.pixelColor(x, y);
            // Rows 0 to 39 count as the top, all others as low. A label placed at y = 2, or a red
            // vertical line, would show up in lowRed.
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                (y < 40 ? topRed : lowRed)++;
        }
    }
    QVERIFY(topRed > 10);
    QCOMPARE(lowRed, 0);
}

void TestPlotAnnotations::itemTextDeletion()
{
    plottingWidget w(1, 1);
    // Each text equals its name, so the labels left after a deletion show which entry went.
    for (const char *name : {"a", "b", "a"})
        w.addExtraItemText(1, 1, name, alignTop, positionNoLine, Qt::black, 8, true, name);
    // The old entry must be gone afterwards: the slot replaces the list's content and does not
    // append.
    QList<QString> handles{"old"};
    QCOMPARE(w.getExtraItemTextHandles(1, 1, &handles), 1);
    QCOMPARE(handles, (QList<QString>{"a", "b", "a"}));
    QCOMPARE(w.deleteExtraItemText(1, 1, "a"), 1);
    QCOMPARE(w.subPlots[0].itemTextNames, (QList<QString>{"b", "a"}));
    QCOMPARE(w.subPlots[0].itemTextLabels.size(), 2);
    // Only the first a went, and from the label list at the same index as from the names.
    QCOMPARE(w.subPlots[0].itemTextLabels[0].text(), QString("b"));
    QCOMPARE(w.plots[0]->itemList(QwtPlotItem::Rtti_PlotMarker).size(), 2);
    QCOMPARE(w.deleteExtraItemTextAll(1, 1), 1);
    QCOMPARE(w.plots[0]->itemList(QwtPlotItem::Rtti_PlotMarker).size(), 0);
    // Clearing an empty list still counts as done, unlike deleting an unknown name.
    QCOMPARE(w.deleteExtraItemTextAll(1, 1), 1);
    QCOMPARE(w.getExtraItemTextHandles(1, 1, &handles), 1);
    QVERIFY(handles.isEmpty());
    QCOMPARE(w.deleteExtraItemTextAll(1, 3), -1);
}

void TestPlotAnnotations::labelStaysInCornerWhenZoomed()
{
    PlotHost host(1, 1, QSize(500, 400));
    host->addExtraTextLabel(1, 1, "l", alignTopLeft, Qt::red, 14, true, "CORNER");
    // Bounding box of the red pixels on the canvas; it stays empty when there are none. The label
    // is the only red thing drawn.
    const auto redBox = [&] {
        const QImage image = host.canvasImage();
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                    box |= QRect(x, y, 1, 1);
            }
        return box;
    };
    host.fixScales(0, 10, 0, 10);
    const QRect before = redBox();
    QVERIFY(!before.isEmpty());
    QVERIFY(before.left() < 20 && before.top() < 20);
    // A label tied to plot coordinates would move or leave the canvas when the range shrinks from
    // 0..10 to 3..4. This one has to cover exactly the same pixels.
    host.fixScales(3, 4, 3, 4);
    QCOMPARE(redBox(), before);
    QCOMPARE(host.sub().textLabels[0]->text().font().family(), QString("Courier New"));
    // QwtPlotTextLabel places its text by these flags, so they are what holds it in the corner.
    QCOMPARE(host.sub().textLabels[0]->text().renderFlags(), int(Qt::AlignLeft | Qt::AlignTop));
}

void TestPlotAnnotations::labelSlotsKeepTheText()
{
    plottingWidget w(1, 1);
    QCOMPARE(w.addExtraTextLabel(1, 1, "l"), 1);
    QwtPlotTextLabel *label = w.subPlots[0].textLabels[0];
    QVERIFY(!label->isVisible());
    QCOMPARE(label->plot(), w.plots[0]);
    QCOMPARE(w.setExtraTextLabel(1, 1, "l", "text"), 1);
    QVERIFY(label->isVisible());
    // Each setter changes one property; reading the text only after all three shows that none of
    // them resets what another set.
    QCOMPARE(w.setExtraTextLabelColor(1, 1, "l", Qt::blue), 1);
    QCOMPARE(w.setExtraTextLabelBackground(1, 1, "l", QColor(Qt::yellow)), 1);
    QCOMPARE(w.setExtraTextLabelSize(1, 1, "l", 17), 1);
    QwtText text = label->text();
    QCOMPARE(text.text(), QString("text"));
    QCOMPARE(text.font().family(), QString("Courier New"));
    QCOMPARE(text.font().pointSize(), 17);
    QCOMPARE(text.color(), QColor(Qt::blue));
    QCOMPARE(text.backgroundBrush().color(), QColor(Qt::yellow));
    QCOMPARE(w.subPlots[0].textLabelTexts[0].font().pointSize(), 17);
    // A brush keeps its pattern, and the font size set before must outlast the change.
    QCOMPARE(w.setExtraTextLabelBackground(1, 1, "l", QBrush(Qt::green, Qt::Dense4Pattern)), 1);
    QCOMPARE(label->text().backgroundBrush().style(), Qt::Dense4Pattern);
    QCOMPARE(label->text().font().pointSize(), 17);
    QCOMPARE(w.setExtraTextLabelVisible(1, 1, "l", false), 1);
    QVERIFY(!label->isVisible());
    // The last call fails on its address: rows count from 1, so row 0 is refused.
    for (int result : {w.setExtraTextLabel(1, 1, "x"), w.setExtraTextLabelVisible(1, 1, "x"),
                       w.setExtraTextLabelColor(1, 1, "x", Qt::red), w.setExtraTextLabelSize(1, 1, "x", 3),
                       w.setExtraTextLabelBackground(1, 1, "x", QColor(Qt::red)), w.addExtraTextLabel(0, 1, "x")})
        QCOMPARE(result, -1);
}

void TestPlotAnnotations::nullPointers()
{
    plottingWidget w(1, 1);
    // With a text present and a valid address, the null pointer alone accounts for the -1.
    w.addExtraItemText(1, 1, "a");
    QCOMPARE(w.getExtraItemTextHandles(1, 1, nullptr), -1);
    QCOMPARE(w.getTitleOfSubplot(1, 1, nullptr), -1);
}

ORQ_REGISTER_TEST(TestPlotAnnotations)
#include "test_annotations.moc"
