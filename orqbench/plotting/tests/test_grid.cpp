// The subplot grid: addressing, the look of a new subplot and its zoomer.
#include "plothost.h"

#include "myzoomer.h"
#include "testregistry.h"

#include <QGridLayout>

#include <qwt_plot_grid.h>
#include <qwt_plot_layout.h>
#include <qwt_plot_legenditem.h>
#include <qwt_plot_magnifier.h>
#include <qwt_plot_panner.h>
#include <qwt_scale_widget.h>

// Checks how a plottingWidget builds its grid: where a one-based row and column lead in the
// parallel lists plots and subPlots, where the layout puts each plot, and how a subplot looks and
// reacts before it is changed. addressing_data feeds addressing with one table row per case; the
// other slots build a small widget of their own, so they share no widget. Much is read straight
// from members such as subPlots, so a change to those has to be followed here.
class TestPlotGrid : public QObject
{
    Q_OBJECT
private slots:
    void addressing_data();
    void addressing();
    void layoutPlacesRowMajor();
    void newSubplotLook();
    void zoomerPatterns();
    void trackerText();
    void metaTypesRegistered();
};

// The index is (row - 1) * cols + (col - 1), or -1 outside the grid. For 2x3 and (2,1) that is 1 *
// 3 + 0 = 3. The formula alone would also give 3 for (1,4), which is another subplot's place, so
// the column needs its own bound.
void TestPlotGrid::addressing_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("index");
    QTest::newRow("1x1 (1,1)") << 1 << 1 << 1 << 1 << 0;
    QTest::newRow("1x1 (0,1)") << 1 << 1 << 0 << 1 << -1;
    QTest::newRow("1x1 (1,2)") << 1 << 1 << 1 << 2 << -1;
    QTest::newRow("1x1 (2,1)") << 1 << 1 << 2 << 1 << -1;
    QTest::newRow("1x1 (1,0)") << 1 << 1 << 1 << 0 << -1;
    QTest::newRow("2x3 (2,1)") << 2 << 3 << 2 << 1 << 3;
    QTest::newRow("2x3 (1,3)") << 2 << 3 << 1 << 3 << 2;
    QTest::newRow("2x3 (2,3)") << 2 << 3 << 2 << 3 << 5;
    QTest::newRow("2x3 (3,1)") << 2 << 3 << 3 << 1 << -1;
    QTest::newRow("2x3 (1,4)") << 2 << 3 << 1 << 4 << -1;
    QTest::newRow("0x0 (1,1)") << 0 << 0 << 1 << 1 << -1;
    QTest::newRow("0x0 (0,0)") << 0 << 0 << 0 << 0 << -1;
}

void TestPlotGrid::addressing()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(int, index);
    plottingWidget widget(rows, cols);
    QCOMPARE(widget.plots.size(), rows * cols);
    QCOMPARE(widget.subPlots.size(), rows * cols);
    QCOMPARE(widget.calcIndex(row, col), index);
    QCOMPARE(widget.addGraph(row, col, "g"), index < 0 ? -1 : 0);
    // Counting over all subplots shows that a refused graph did not end up in some other cell.
    int total = 0;
    for (const subPlot_t &sub : widget.subPlots)
        total += sub.graphNames.size();
    QCOMPARE(total, index < 0 ? 0 : 1);
    if (index >= 0)
        QCOMPARE(widget.subPlots[index].graphNames, QStringList{"g"});
    // The 123 is a mark: a refused address has to leave the out parameter alone, while a valid one
    // overwrites it with 1.
    int count = 123;
    QCOMPARE(widget.getNumberOfGraphs(row, col, &count), index < 0 ? -1 : 1);
    QCOMPARE(count, index < 0 ? 123 : 1);
}

// Ties the list order to the screen: entry k sits at column k % 3 and row k / 3, so k = 4 is in
// the second column of the second row.
void TestPlotGrid::layoutPlacesRowMajor()
{
    plottingWidget widget(2, 3);
    QCOMPARE(widget.layout->objectName(), QString("gridLayout_2"));
    // The member layout hides QWidget::layout(), so the inherited function needs its qualified
    // name.
    QCOMPARE(widget.QWidget::layout(), widget.layout);
    for (int k = 0; k < 6; ++k) {
        int r = -1, c = -1, rs = 0, cs = 0;
        widget.layout->getItemPosition(widget.layout->indexOf(widget.plots[k]), &r, &c, &rs, &cs);
        // getItemPosition fills the row before the column, but QPoint takes x first, hence c
        // before r.
        QCOMPARE(QPoint(c, r), QPoint(k % 3, k / 3));
        QCOMPARE(QSize(cs, rs), QSize(1, 1));
        QCOMPARE(widget.plots[k]->parentWidget(), &widget);
    }
    QCOMPARE(widget.plots[widget.calcIndex(2, 1)], widget.plots[3]);
}

void TestPlotGrid::newSubplotLook()
{
    PlotHost host(1, 1);
    QwtPlot *plot = host.plot();
    const subPlot_t &sub = host.sub();

    // With auto replot off, changed items and scales show only after an explicit replot.
    QVERIFY(!plot->autoReplot());
    QCOMPARE(plot->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(plot->sizePolicy().verticalStretch(), 1);

    auto *canvas = qobject_cast<QwtPlotCanvas *>(plot->canvas());
    QVERIFY(canvas);
    QCOMPARE(canvas->frameStyle(), int(QFrame::Box | QFrame::Plain));
    QCOMPARE(canvas->lineWidth(), 1);
    QCOMPARE(canvas->palette().color(QPalette::Window), QColor(Qt::white));
    // By pixel: the frame line at the edge, white inside.
    const QImage image = host.canvasImage();
    QCOMPARE(image.pixelColor(0, image.height() / 2), QColor(Qt::black));
    QCOMPARE(image.pixelColor(3, 3), QColor(Qt::white));

    QVERIFY(sub.legendItem);
    QVERIFY(!sub.legendItem->isVisible());
    QCOMPARE(sub.legendItem->plot(), plot);
    QCOMPARE(sub.legendItem->maxColumns(), 1u);
    QCOMPARE(sub.legendItem->alignment(), Qt::AlignRight | Qt::AlignTop);
    QCOMPARE(sub.legendItem->backgroundMode(), QwtPlotLegendItem::LegendBackground);
    QColor legendBackground(Qt::gray);
    legendBackground.setAlpha(50);
    QCOMPARE(sub.legendItem->backgroundBrush().color(), legendBackground);
    QCOMPARE(sub.legendItem->backgroundBrush().style(), Qt::SolidPattern);

    QVERIFY(sub.grid);
    QCOMPARE(sub.grid->plot(), plot);
    QVERIFY(sub.grid->xEnabled() && sub.grid->yEnabled());
    QVERIFY(!sub.grid->xMinEnabled());
    QCOMPARE(sub.grid->majorPen().style(), Qt::DotLine);
    QCOMPARE(sub.grid->majorPen().color(), QColor(Qt::gray));
    QCOMPARE(sub.grid->minorPen().style(), Qt::DotLine);
    QCOMPARE(sub.grid->minorPen().color(), QColor(Qt::darkGray));

    for (int axis : {QwtPlot::xBottom, QwtPlot::yLeft}) {
        QCOMPARE(plot->axisFont(axis).family(), QString("Helvetica"));
        QCOMPARE(plot->axisFont(axis).pointSize(), 8);
    }
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis) {
        QCOMPARE(plot->axisWidget(axis)->margin(), 0);
        QVERIFY(!plot->axisScaleDraw(axis)->hasComponent(QwtAbstractScaleDraw::Backbone));
    }
    int start = -1, end = -1;
    // Measured before the axis fonts became Helvetica 8, from the default font.
    plot->axisWidget(QwtPlot::xBottom)->getMinBorderDist(start, end);
    QCOMPARE(start, 0);
    // The end distance is twice some height h, so it must be even for the halving to be exact. The
    // left axis then starts at half of h, cut to an integer: an end of 30 gives h = 15 and a start
    // of 7.
    QVERIFY(end > 0 && end % 2 == 0);
    const int h = end / 2;
    plot->axisWidget(QwtPlot::yLeft)->getMinBorderDist(start, end);
    QCOMPARE(start, int(h * 0.5));
    QCOMPARE(end, 0);
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis)
        QVERIFY(plot->plotLayout()->alignCanvasToScale(axis));

    QVERIFY(sub.wheelZoomEnabled);
    QVERIFY(!sub.xAxisSelected && !sub.yAxisSelected && !sub.graphPointByClick && !sub.measurementMode);
    QVERIFY(!sub.picker && !sub.spectrogram && !sub.rasterData);
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    sub.panner->getMouseButton(button, modifiers);
    QCOMPARE(button, Qt::LeftButton);
    QCOMPARE(modifiers, Qt::NoModifier);
    sub.magnifier->getMouseButton(button, modifiers);
    QCOMPARE(button, Qt::NoButton);
    QCOMPARE(sub.zoomer->canvas(), plot->canvas());
    QCOMPARE(sub.magnifier->parent(), plot->canvas());
}

// The left button belongs to the panner, so selecting with the right one keeps the two apart. In
// QwtPlotZoomer MouseSelect2 returns to the zoom base and MouseSelect3 goes back one step.
void TestPlotGrid::zoomerPatterns()
{
    plottingWidget widget(1, 1);
    MyZoomer *zoomer = widget.subPlots[0].zoomer;
    QCOMPARE(zoomer->trackerMode(), QwtPicker::ActiveOnly);
    const QVector<QwtEventPattern::MousePattern> mouse = zoomer->mousePattern();
    QCOMPARE(mouse[QwtEventPattern::MouseSelect1].button, Qt::RightButton);
    QCOMPARE(mouse[QwtEventPattern::MouseSelect1].modifiers, Qt::NoModifier);
    QCOMPARE(mouse[QwtEventPattern::MouseSelect2].button, Qt::RightButton);
    QCOMPARE(mouse[QwtEventPattern::MouseSelect2].modifiers, Qt::ShiftModifier);
    QCOMPARE(mouse[QwtEventPattern::MouseSelect3].button, Qt::MiddleButton);
    const QVector<QwtEventPattern::KeyPattern> keys = zoomer->keyPattern();
    // These entries replace Qwt's plus and minus keys for stepping through the zoom stack.
    for (auto code : {QwtEventPattern::KeyRedo, QwtEventPattern::KeyUndo}) {
        QCOMPARE(keys[code].key, 0);
        QCOMPARE(keys[code].modifiers, Qt::ShiftModifier);
    }
}

void TestPlotGrid::trackerText()
{
    plottingWidget widget(1, 1);
    const QwtText text = widget.subPlots[0].zoomer->trackerTextF(QPointF(12.34, 5.0));
    QCOMPARE(text.text(), QString("12.3 , 5.0"));
    QColor background(Qt::white);
    background.setAlpha(200);
    QCOMPARE(text.backgroundBrush().color(), background);
    // Values are rounded, not cut: -0.06 becomes -0.1 and 1234.56 becomes 1234.6.
    QCOMPARE(widget.subPlots[0].zoomer->trackerTextF(QPointF(-0.06, 1234.56)).text(), QString("-0.1 , 1234.6"));
}

void TestPlotGrid::metaTypesRegistered()
{
    // The widget comes before the lookup because QMetaType::type finds a type by name only once it
    // is registered. Qt needs such names to copy the arguments of queued signals.
    plottingWidget widget(0, 0);
    for (const char *name : {"lineStyle_t", "scatterStyle_t", "itemTextAlignment_t", "itemTextPositionStyle_t",
                             "QVector<double>", "QList<QwtLegendData>"})
        QVERIFY2(QMetaType::type(name) != QMetaType::UnknownType, name);
    QCOMPARE(QMetaType::sizeOf(QMetaType::type("lineStyle_t")), 4);
    QVERIFY(QMetaType::typeFlags(QMetaType::type("itemTextPositionStyle_t")) & QMetaType::MovableType);
}

ORQ_REGISTER_TEST(TestPlotGrid)
#include "test_grid.moc"
