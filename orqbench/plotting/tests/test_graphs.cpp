// Graphs and their buffers: adding, feeding, trimming, deleting, styles and
// what replot brings to the screen.
#include "plothost.h"

#include "testregistry.h"

#include <qwt_plot_curve.h>
#include <qwt_plot_marker.h>
#include <qwt_symbol.h>

// Makes the type known to Qt's meta type system, through which trimming_data() stores its column
// of sizes and trimming() fetches it.
Q_DECLARE_METATYPE(QVector<int>)

namespace {

// Reads the subplot's own buffer and not the samples of the curve, so results can be checked
// without a replot. The graph index counts from 0, and it must exist because at() does not allow
// for a missing one.
QVector<double> xs(const plottingWidget &w, int graph = 0) { return w.subPlots[0].xData.at(graph); }
QVector<double> ys(const plottingWidget &w, int graph = 0) { return w.subPlots[0].yData.at(graph); }

} // namespace

// A graph is an index into several parallel lists of its subplot: names, curves, symbols, x and y
// buffers, limits and item texts. The tests change graphs through the widget's calls and then
// compare these lists, which must stay in step. Mostly 1 means done and -1 refused, but addGraph()
// answers 0 when it has added a graph. Each test builds its own widget, and the two _data slots
// supply rows for the test of the same name.
class TestPlotGraphs : public QObject
{
    Q_OBJECT
private slots:
    void addGraphNames();
    void addGraphSettings();
    void trimming_data();
    void trimming();
    void singlePointForms();
    void vectorForm();
    void nullPointers();
    void deleteGraphMovesUp();
    void clearing();
    void widths();
    void lineStyles_data();
    void lineStyles();
    void symbolStyles();
    void colourChange();
    void itemTexts();
    void pointsShowAfterReplot();
    void shortArgumentLists();
    void slotAddGraphOverloads();
};

void TestPlotGraphs::addGraphNames()
{
    plottingWidget w(1, 2);
    QCOMPARE(w.addGraph(1, 1, "a"), 0);
    // A name that is taken is refused whatever the other arguments are, and the lists stay as they
    // were.
    QCOMPARE(w.addGraph(1, 1, "a", Qt::red), -1);
    QCOMPARE(w.subPlots[0].graphNames, QStringList{"a"});
    QCOMPARE(w.subPlots[0].curves.size(), 1);
    // Names have to differ within one subplot only, so the second one can have its own "a".
    QCOMPARE(w.addGraph(1, 2, "a"), 0);
    QCOMPARE(w.addGraph(1, 1, "A"), 0);  // names compare exactly
    QCOMPARE(w.subPlots[0].graphNames, (QStringList{"a", "A"}));
    const subPlot_t &sub = w.subPlots[0];
    QCOMPARE(sub.xData.size(), 2);
    // 20000 is the limit a graph gets until setMaxDataBufferSize() changes it.
    QCOMPARE(sub.maxDataBufferSize, (QList<uint>{20000, 20000}));
    QCOMPARE(sub.graphItemTexts.size(), 2);
    QCOMPARE(sub.curves[1]->title().text(), QString("A"));
    QCOMPARE(sub.curves[1]->plot(), w.plots[0]);
}

void TestPlotGraphs::addGraphSettings()
{
    plottingWidget w(1, 1);
    // The two sizes are treated differently: the line width 2.7 is kept as it is, the symbol size
    // 7.9 is cut to 7.
    QCOMPARE(w.addGraph(1, 1, "g", QColor(10, 20, 30), dashLine, 2.7, diamondScatter, 7.9, alignTopRight,
                        positionVLine, Qt::blue, 11, true),
             0);
    const subPlot_t &sub = w.subPlots[0];
    QwtPlotCurve *curve = sub.curves[0];
    QCOMPARE(curve->pen().color(), QColor(10, 20, 30));
    QCOMPARE(curve->pen().widthF(), 2.7);
    QCOMPARE(curve->pen().style(), Qt::DashLine);
    QCOMPARE(curve->style(), QwtPlotCurve::Lines);
    // The list and the curve point to the same symbol. The curve owns it, as Qwt deletes a curve's
    // symbol together with the curve or when another is set, so the pointer in the list must not
    // outlive either.
    QCOMPARE(curve->symbol(), sub.symbols[0]);
    QCOMPARE(sub.symbols[0]->style(), QwtSymbol::Diamond);
    QCOMPARE(sub.symbols[0]->size(), QSize(7, 7));
    // The symbol is hollow: a fully transparent brush, with the outline in the colour of the
    // graph.
    QCOMPARE(sub.symbols[0]->brush().color().alpha(), 0);
    QCOMPARE(sub.symbols[0]->pen().color(), QColor(10, 20, 30));
    QVERIFY(!curve->testPaintAttribute(QwtPlotCurve::FilterPoints));
    QVERIFY(curve->testRenderHint(QwtPlotItem::RenderAntialiased));
    QVERIFY(curve->testItemAttribute(QwtPlotItem::Legend));
    QVERIFY(curve->testLegendAttribute(QwtPlotCurve::LegendShowSymbol));
    QCOMPARE(curve->legendIconSize(), QSize(6, 6));

    // The marker for the item text is made together with the graph, but stays hidden and empty
    // until a text is set.
    QwtPlotMarker *marker = sub.graphItemTexts[0];
    QVERIFY(!marker->isVisible());
    QCOMPARE(marker->lineStyle(), QwtPlotMarker::VLine);
    // The line style is stored, yet with no pen the line is not drawn.
    QCOMPARE(marker->linePen().style(), Qt::NoPen);
    QCOMPARE(marker->labelAlignment(), Qt::AlignRight | Qt::AlignTop);
    // Colour and font wait in the marker's title, whose text is empty. Once a text is set, the
    // label shows the colour and size given here, which itemTexts() checks.
    QCOMPARE(marker->title().color(), QColor(Qt::blue));
    QCOMPARE(marker->title().font().family(), QString("Helvetica"));
    QCOMPARE(marker->title().font().pointSize(), 11);
    QVERIFY(marker->title().text().isEmpty());
    QCOMPARE(marker->plot(), w.plots[0]);

    // The second graph shows the defaults: black, no legend entry, no symbol but a size of 6 all
    // the same, and the text at the lower left without a line.
    QCOMPARE(w.addGraph(1, 1, "plain"), 0);
    QVERIFY(!w.subPlots[0].curves[1]->testItemAttribute(QwtPlotItem::Legend));
    QCOMPARE(w.subPlots[0].curves[1]->pen().color(), QColor("black"));
    QCOMPARE(w.subPlots[0].symbols[1]->style(), QwtSymbol::NoSymbol);
    QCOMPARE(w.subPlots[0].symbols[1]->size(), QSize(6, 6));
    QCOMPARE(w.subPlots[0].graphItemTexts[1]->labelAlignment(), Qt::AlignLeft | Qt::AlignBottom);
    QCOMPARE(w.subPlots[0].graphItemTexts[1]->lineStyle(), QwtPlotMarker::NoLine);
}

void TestPlotGraphs::trimming_data()
{
    QTest::addColumn<uint>("limit");
    // Entry v - 1 is the expected buffer size after v points have been added one at a time.
    QTest::addColumn<QVector<int>>("sizes");
    QTest::addColumn<QVector<double>>("after7");
    // A point that finds more than 4 values first drops the oldest 4 / 2 = 2. The sixth point
    // finds 5, leaves 3 and makes 4, the seventh makes 5, the eighth again 4. So the buffer may
    // hold one more than the limit, and after seven points it has lost 1 and 2.
    QTest::newRow("limit 4") << 4u << QVector<int>{1, 2, 3, 4, 5, 4, 5, 4, 5} << QVector<double>{3, 4, 5, 6, 7};
    // Half of 1 is 0 in whole numbers, so nothing is ever dropped and the buffer keeps growing.
    QTest::newRow("limit 1") << 1u << QVector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}
                             << QVector<double>{1, 2, 3, 4, 5, 6, 7};
    // Here too the half is 0, so a limit of 0 neither empties the buffer nor stops it from
    // growing.
    QTest::newRow("limit 0") << 0u << QVector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}
                             << QVector<double>{1, 2, 3, 4, 5, 6, 7};
    // Half of 3 is 1: the buffer settles at limit + 1.
    QTest::newRow("limit 3") << 3u << QVector<int>{1, 2, 3, 4, 4, 4, 4, 4, 4}
                             << QVector<double>{4, 5, 6, 7};
}

void TestPlotGraphs::trimming()
{
    QFETCH(uint, limit);
    QFETCH(QVector<int>, sizes);
    QFETCH(QVector<double>, after7);
    plottingWidget w(1, 1);
    w.addGraph(1, 1, "g");
    QCOMPARE(w.setMaxDataBufferSize(1, 1, "g", limit), 1);
    QCOMPARE(w.setMaxDataBufferSize(1, 1, "nope", limit), -1);
    for (int v = 1; v <= 9; ++v) {
        // The false matters: by default a single point clears the buffer first, and the sizes
        // would stay at 1.
        QCOMPARE(w.addData(1, 1, "g", double(v), 10.0 * v, false), 1);
        QCOMPARE(xs(w).size(), sizes[v - 1]);
        QCOMPARE(ys(w).size(), sizes[v - 1]);
        if (v == 7) {
            QCOMPARE(xs(w), after7);
            // y was fed as ten times x. If the two buffers had dropped different points, the pairs
            // would no longer match, which the sizes alone would not show.
            QVector<double> tenfold;
            for (double x : after7)
                tenfold << 10.0 * x;
            QCOMPARE(ys(w), tenfold);
        }
    }
}

void TestPlotGraphs::singlePointForms()
{
    plottingWidget w(1, 1);
    w.addGraph(1, 1, "a");
    w.addGraph(1, 1, "b");
    for (int i = 0; i < 5; ++i)
        w.addData(1, 1, "a", i, i, false);
    QCOMPARE(w.addData(1, 1, "a", 7.0, 8.0), 1);  // clears first by default
    QCOMPARE(xs(w), QVector<double>{7.0});
    // An int in third place selects the graph by index, counted from 0, so 1 is "b". Rows and
    // columns count from 1.
    QCOMPARE(w.addData(1, 1, 1, 1.0, 2.0), 1);
    QCOMPARE(w.addData(1, 1, 1, 3.0, 4.0, false), 1);
    QCOMPARE(xs(w, 1), (QVector<double>{1.0, 3.0}));
    // There are two graphs, so 2 is the first index past the end.
    QCOMPARE(w.addData(1, 1, 2, 1.0, 2.0), -1);
    QCOMPARE(w.addData(1, 1, -1, 1.0, 2.0), -1);
    QCOMPARE(w.addData(1, 1, "c", 1.0, 2.0), -1);
    QCOMPARE(w.addData(2, 1, "a", 1.0, 2.0), -1);

    // A time is stored as milliseconds since the epoch, in UTC. A double holds whole numbers
    // exactly up to 2^53, about 9.0e15, so 1700000000123 can be compared without a tolerance.
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC);
    QCOMPARE(w.addData(1, 1, "b", t, 5.0, false), 1);
    QCOMPARE(xs(w, 1).last(), 1700000000123.0);
    QCOMPARE(ys(w, 1).last(), 5.0);

    // This form does two things: it adds the point to the buffer and moves the graph's text marker
    // to it, making it visible.
    QCOMPARE(w.addData(1, 1, "a", 2.5, 3.5, QString("12 km/h"), false), 1);
    QwtPlotMarker *marker = w.subPlots[0].graphItemTexts[0];
    QVERIFY(marker->isVisible());
    QCOMPARE(marker->value(), QPointF(2.5, 3.5));
    QCOMPARE(marker->label().text(), QString("12 km/h"));
    // Values stay in the order in which they arrive. 2.5 follows 7.0 and is not sorted in.
    QCOMPARE(xs(w), (QVector<double>{7.0, 2.5}));
    QCOMPARE(w.addData(1, 1, "zz", 2.5, 3.5, QString("x"), false), -1);
}

void TestPlotGraphs::vectorForm()
{
    plottingWidget w(1, 1);
    w.addGraph(1, 1, "g");
    // The small limit leaves a few old points in the buffer, so the loop below can show that they
    // are replaced. It also makes the 50 values further down exceed the limit clearly.
    w.setMaxDataBufferSize(1, 1, "g", 2);
    for (int i = 0; i < 100; ++i)
        w.addData(1, 1, "g", i, i, false);
    const QVector<double> x{1, 2, 3}, y{4, 5, 6};
    // The flag makes no difference for vectors: even with false they take the place of the old
    // contents and are not appended.
    for (bool clearFirst : {false, true}) {
        QCOMPARE(w.addData(1, 1, "g", x, y, clearFirst), 1);
        QCOMPARE(xs(w), x);
        QCOMPARE(ys(w), y);
    }
    // The limit does not apply to what a vector brings.
    QVector<double> many(50, 1.0);
    QCOMPARE(w.addData(1, 1, "g", many, many), 1);
    QCOMPARE(xs(w).size(), 50);
    // Unequal lengths would put the buffers out of step: refused, nothing changes.
    QCOMPARE(w.addData(1, 1, "g", x, QVector<double>{1, 2}), -1);
    QCOMPARE(w.addData(1, 1, "g", QVector<double>(), y), -1);
    QCOMPARE(xs(w).size(), 50);
    QCOMPARE(ys(w).size(), 50);
    QCOMPARE(w.addData(1, 1, "none", x, y), -1);
    // Two empty vectors have equal lengths, so they are accepted, and replacing the contents with
    // nothing empties the buffer.
    QCOMPARE(w.addData(1, 1, "g", QVector<double>(), QVector<double>()), 1);
    QVERIFY(xs(w).isEmpty());
}

void TestPlotGraphs::nullPointers()
{
    plottingWidget w(1, 1);
    w.addGraph(1, 1, "g");
    w.addData(1, 1, "g", 1.0, 2.0);
    // The value 9 appears nowhere in the graph. If it is still there after a refused call, nothing
    // was written.
    QVector<double> x{9}, y{9};
    QColor colour(Qt::green);
    QCOMPARE(w.getNumberOfGraphs(1, 1, nullptr), -1);
    // One null pointer is enough to refuse the call, and the vector that could have been filled is
    // left alone.
    QCOMPARE(w.getGraphData(1, 1, "g", nullptr, &y), -1);
    QCOMPARE(w.getGraphData(1, 1, "g", &x, nullptr), -1);
    QCOMPARE(x, QVector<double>{9});
    QCOMPARE(y, QVector<double>{9});
    QCOMPARE(w.getGraphColor(1, 1, "g", nullptr), -1);
    // The vectors are overwritten, not extended: the 9 is gone.
    QCOMPARE(w.getGraphData(1, 1, "g", &x, &y), 1);
    QCOMPARE(x, QVector<double>{1.0});
    QCOMPARE(y, QVector<double>{2.0});
    QCOMPARE(w.getGraphData(1, 1, "h", &x, &y), -1);
    QCOMPARE(w.getGraphColor(1, 1, "g", &colour), 1);
    QCOMPARE(colour, QColor("black"));
}

void TestPlotGraphs::deleteGraphMovesUp()
{
    plottingWidget w(1, 1);
    // Graph "b" gets a value of its own in each list: colour, data, limit and text. A list that
    // failed to move up when "a" is deleted would then show the wrong one.
    w.addGraph(1, 1, "a", Qt::red);
    w.addGraph(1, 1, "b", Qt::blue);
    w.addData(1, 1, "b", QVector<double>{1, 2}, QVector<double>{3, 4});
    w.setMaxDataBufferSize(1, 1, "b", 77);
    w.setGraphItemText(1, 1, "b", 1.0, 3.0, "bee", true);
    // Kept to check that the very same marker moves up and is not replaced by a new one.
    QwtPlotMarker *markerB = w.subPlots[0].graphItemTexts[1];
    QCOMPARE(w.deleteGraph(1, 1, 0), 1);
    const subPlot_t &sub = w.subPlots[0];
    QCOMPARE(sub.graphNames, QStringList{"b"});
    QCOMPARE(xs(w), (QVector<double>{1, 2}));
    QCOMPARE(ys(w), (QVector<double>{3, 4}));
    QCOMPARE(sub.maxDataBufferSize, QList<uint>{77});
    QCOMPARE(sub.graphItemTexts, QList<QwtPlotMarker *>{markerB});
    QCOMPARE(markerB->label().text(), QString("bee"));
    QColor colour;
    w.getGraphColor(1, 1, "b", &colour);
    QCOMPARE(colour, QColor(Qt::blue));
    QCOMPARE(sub.curves.size(), 1);
    QCOMPARE(sub.symbols.size(), 1);
    // Only the survivor is still on the plot.
    int curvesOnPlot = 0;
    // Asks the plot itself, since a curve could be gone from the list and still be attached. The
    // survivor counts 1 and another curve 100, so a sum of 1 means the survivor alone, while a
    // forgotten "a" would give 101.
    for (QwtPlotItem *item : w.plots[0]->itemList(QwtPlotItem::Rtti_PlotCurve))
        curvesOnPlot += item == sub.curves[0] ? 1 : 100;
    QCOMPARE(curvesOnPlot, 1);
    QCOMPARE(w.plots[0]->itemList(QwtPlotItem::Rtti_PlotMarker).size(), 1);

    // Index 1 was valid before the deletion. Indexes held by a caller are out of date once a graph
    // in front of them is deleted.
    QCOMPARE(w.deleteGraph(1, 1, 1), -1);
    QCOMPARE(w.deleteGraph(1, 1, -1), -1);
    QCOMPARE(w.deleteGraph(1, 1, "a"), -1);
    QCOMPARE(w.deleteGraph(1, 1, "b"), 1);
    QVERIFY(w.subPlots[0].graphNames.isEmpty());
    // Deleting the last graph leaves the lists empty, with no buffer or limit left behind.
    QVERIFY(w.subPlots[0].xData.isEmpty() && w.subPlots[0].maxDataBufferSize.isEmpty());
}

void TestPlotGraphs::clearing()
{
    plottingWidget w(1, 1);
    w.addGraph(1, 1, "a");
    w.addGraph(1, 1, "b");
    w.addData(1, 1, "a", QVector<double>{1, 2}, QVector<double>{1, 2});
    w.addData(1, 1, "b", QVector<double>{1, 2}, QVector<double>{1, 2});
    QCOMPARE(w.clearData(1, 1, 2), 1);  // the graph count: done, nothing changes
    // A negative index is answered in the same way, while addData() and deleteGraph() refuse one
    // with -1. A result of 1 from the index form therefore does not prove that something was
    // cleared.
    QCOMPARE(w.clearData(1, 1, -5), 1);
    QCOMPARE(xs(w, 0).size() + xs(w, 1).size(), 4);
    // The subplot is checked all the same, and so is the name in the other form below.
    QCOMPARE(w.clearData(2, 2, 0), -1);
    QCOMPARE(w.clearData(1, 1, 1), 1);
    QVERIFY(xs(w, 1).isEmpty() && ys(w, 1).isEmpty());
    QCOMPARE(w.clearData(1, 1, "x"), -1);
    QCOMPARE(w.clearData(1, 1, "a"), 1);
    QVERIFY(xs(w, 0).isEmpty() && ys(w, 0).isEmpty());
    // Both graphs are empty by now and need a point again, or clearAllData() would have nothing to
    // show.
    w.addData(1, 1, "a", 1.0, 1.0);
    w.addData(1, 1, "b", 1.0, 1.0);
    QCOMPARE(w.clearAllData(1, 1), 1);
    QVERIFY(xs(w, 0).isEmpty() && xs(w, 1).isEmpty() && ys(w, 1).isEmpty());
    QCOMPARE(w.clearAllData(0, 1), -1);
    QCOMPARE(w.removeDataBefore(1, 1, 5.0), 1);
}

void TestPlotGraphs::widths()
{
    plottingWidget w(1, 1);
    w.addGraph(1, 1, "g", Qt::red, dotLine, 2.7);
    QwtPlotCurve *curve = w.subPlots[0].curves[0];
    QCOMPARE(curve->pen().widthF(), 2.7);
    QCOMPARE(w.changeGraphLineSize(1, 1, "g", 2.7), 1);
    // Changing the width cuts it to whole pixels, so 2.7 becomes 2, although addGraph() had kept
    // the same 2.7. Line style and colour stay.
    QCOMPARE(curve->pen().widthF(), 2.0);
    QCOMPARE(curve->pen().style(), Qt::DotLine);
    QCOMPARE(curve->pen().color(), QColor(Qt::red));
    QCOMPARE(w.changeGraphLineSize(1, 1, "h", 2.7), -1);
}

void TestPlotGraphs::lineStyles_data()
{
    // Plain ints, so that the rows can also hold values without a line style of their own. 7 and
    // 11 are expected to give a solid line.
    QTest::addColumn<int>("style");
    QTest::addColumn<Qt::PenStyle>("pen");
    QTest::addColumn<bool>("sticks");
    QTest::newRow("0") << 0 << Qt::NoPen << false;
    QTest::newRow("1") << 1 << Qt::SolidLine << false;
    QTest::newRow("2 dotted") << 2 << Qt::DotLine << false;
    QTest::newRow("3 dashed") << 3 << Qt::DashLine << false;
    QTest::newRow("4") << 4 << Qt::DashDotLine << false;
    QTest::newRow("5") << 5 << Qt::DashDotDotLine << false;
    QTest::newRow("7") << 7 << Qt::SolidLine << false;
    // 10 is the one row where the curve style changes. A new graph then has a solid pen.
    QTest::newRow("10 sticks") << 10 << Qt::SolidLine << true;
    QTest::newRow("11") << 11 << Qt::SolidLine << false;
}

void TestPlotGraphs::lineStyles()
{
    QFETCH(int, style);
    QFETCH(Qt::PenStyle, pen);
    QFETCH(bool, sticks);
    plottingWidget w(1, 1);
    // The same style is tried on two paths, which do not agree in all points: given when the graph
    // is added, and set later on a graph that began dashed.
    w.addGraph(1, 1, "added", Qt::black, lineStyle_t(style));
    w.addGraph(1, 1, "changed", Qt::black, dashLine, 3.0);
    QwtPlotCurve *added = w.subPlots[0].curves[0];
    QwtPlotCurve *changed = w.subPlots[0].curves[1];
    QCOMPARE(added->pen().style(), pen);
    QCOMPARE(added->style(), sticks ? QwtPlotCurve::Sticks : QwtPlotCurve::Lines);
    QCOMPARE(w.changeGraphLineStyle(1, 1, "changed", lineStyle_t(style), 4.9), 1);
    // As in widths(), a later change cuts the width: 4.9 becomes 4.
    QCOMPARE(changed->pen().widthF(), 4.0);
    // A change to sticks keeps the pen style it had.
    QCOMPARE(changed->pen().style(), sticks ? Qt::DashLine : pen);
    QCOMPARE(changed->style(), sticks ? QwtPlotCurve::Sticks : QwtPlotCurve::Lines);
    // Once sticks, always sticks.
    w.changeGraphLineStyle(1, 1, "changed", dotLine, 1.0);
    QCOMPARE(changed->style(), sticks ? QwtPlotCurve::Sticks : QwtPlotCurve::Lines);
    // The pen still follows: a graph that has become sticks takes the dotted pen while its curve
    // style stays.
    QCOMPARE(changed->pen().style(), Qt::DotLine);
    QCOMPARE(w.changeGraphLineStyle(1, 1, "other", dotLine, 1.0), -1);
}

void TestPlotGraphs::symbolStyles()
{
    // Indexed by the number of the scatter style, 0 to 15. Several numbers share a symbol, for
    // example 1, 4 and 5. The last two entries are for 16 and -1, which have no symbol.
    const QwtSymbol::Style expected[] = {
        QwtSymbol::NoSymbol, QwtSymbol::Ellipse,   QwtSymbol::XCross,   QwtSymbol::Cross,    QwtSymbol::Ellipse,
        QwtSymbol::Ellipse,  QwtSymbol::Rect,      QwtSymbol::Diamond,  QwtSymbol::Star1,    QwtSymbol::Triangle,
        QwtSymbol::UTriangle, QwtSymbol::Hexagon,  QwtSymbol::Hexagon,  QwtSymbol::Star2,    QwtSymbol::Star2,
        QwtSymbol::HLine,    QwtSymbol::NoSymbol,  QwtSymbol::NoSymbol};
    plottingWidget w(1, 1);
    for (int s = 0; s < 18; ++s) {
        // The last round tests -1, which cannot be an index itself. The graph still lands at
        // position 17, so the lists are read with s and not with v.
        const int v = s == 17 ? -1 : s;
        // The number serves as the name, because a repeated name would be refused.
        QCOMPARE(w.addGraph(1, 1, QString::number(v), Qt::black, solidLine, 1.0, scatterStyle_t(v)), 0);
        QCOMPARE(w.subPlots[0].symbols[s]->style(), expected[s]);
    }
}

void TestPlotGraphs::colourChange()
{
    plottingWidget w(1, 1);
    w.addGraph(1, 1, "g", Qt::red, dashLine, 3.0, discScatter);
    // A copy made before the change. Only the pens may take the new colour, so the fill has to
    // compare equal afterwards.
    QBrush brushBefore = w.subPlots[0].symbols[0]->brush();
    QCOMPARE(w.changeGraphColor(1, 1, "g", Qt::green), 1);
    QwtPlotCurve *curve = w.subPlots[0].curves[0];
    QCOMPARE(curve->pen().color(), QColor(Qt::green));
    QCOMPARE(curve->pen().widthF(), 3.0);
    QCOMPARE(curve->pen().style(), Qt::DashLine);
    QCOMPARE(w.subPlots[0].symbols[0]->pen().color(), QColor(Qt::green));
    // The outline of the symbol stays solid even though the line of the graph is dashed.
    QCOMPARE(w.subPlots[0].symbols[0]->pen().style(), Qt::SolidLine);
    QCOMPARE(w.subPlots[0].symbols[0]->brush(), brushBefore);
    QCOMPARE(w.changeGraphColor(1, 1, "x", Qt::green), -1);
    QColor c;
    QCOMPARE(w.getGraphColor(1, 1, "g", &c), 1);
    QCOMPARE(c, QColor(Qt::green));
}

void TestPlotGraphs::itemTexts()
{
    plottingWidget w(1, 1);
    w.addGraph(1, 1, "g", Qt::black, solidLine, 1.0, noScatter, 6.0, alignTop, positionNoLine, Qt::red, 14);
    QwtPlotMarker *marker = w.subPlots[0].graphItemTexts[0];
    QCOMPARE(w.setGraphItemText(1, 1, "g", 3.0, 4.0, "hello", true), 1);
    QVERIFY(marker->isVisible());
    QCOMPARE(marker->value(), QPointF(3.0, 4.0));
    QCOMPARE(marker->label().text(), QString("hello"));
    QCOMPARE(marker->label().color(), QColor(Qt::red));
    QCOMPARE(marker->label().font().pointSize(), 14);
    // Left out, the flag hides the text, whereas setGraphVisible() further down shows the graph by
    // default.
    QCOMPARE(w.setGraphItemTextVisible(1, 1, "g"), 1);  // default hides
    QVERIFY(!marker->isVisible());
    QCOMPARE(w.setGraphItemTextVisible(1, 1, "g", true), 1);
    QVERIFY(marker->isVisible());
    // Without further arguments the call resets the text: position (0, 0), empty and hidden,
    // although it was visible just before.
    QCOMPARE(w.setGraphItemText(1, 1, "g"), 1);
    QCOMPARE(marker->value(), QPointF(0.0, 0.0));
    QVERIFY(marker->label().text().isEmpty());
    QVERIFY(!marker->isVisible());
    QCOMPARE(w.setGraphItemText(1, 1, "h"), -1);
    QCOMPARE(w.setGraphItemTextVisible(1, 1, "h"), -1);
    QCOMPARE(w.setGraphVisible(1, 1, "g", false), 1);
    QVERIFY(!w.subPlots[0].curves[0]->isVisible());
    QCOMPARE(w.setGraphVisible(1, 1, "g"), 1);
    QVERIFY(w.subPlots[0].curves[0]->isVisible());
    QCOMPARE(w.setGraphVisible(1, 1, "h"), -1);
}

void TestPlotGraphs::pointsShowAfterReplot()
{
    PlotHost host(1, 1);
    // Fixed scales keep the point (5, 5) in one place on the canvas. Auto scaling could move it
    // once the data arrive.
    host.fixScales(0, 10, 0, 10);
    // A width of 5 pixels leaves room for rounding when the canvas position is worked out.
    host->addGraph(1, 1, "g", Qt::red, solidLine, 5.0);
    host->addData(1, 1, "g", QVector<double>{0, 10}, QVector<double>{5, 5});
    // addData() fills only the buffers of the subplot, so nothing is drawn yet.
    QVERIFY(!colourNear(host.canvasImage(), host.toCanvas(5, 5), Qt::red));
    QCOMPARE(host->replot(1, 1), 1);
    QVERIFY(colourNear(host.canvasImage(), host.toCanvas(5, 5), Qt::red));
    // Cleared buffers stay on screen until the next replot.
    host->clearAllData(1, 1);
    // This is the plot's own replot, which draws the samples the curve already has. The widget's
    // replot(1, 1) below first hands over the buffers, and only then does the line disappear.
    host.plot()->replot();
    QVERIFY(colourNear(host.canvasImage(), host.toCanvas(5, 5), Qt::red));
    host->replot(1, 1);
    QVERIFY(!colourNear(host.canvasImage(), host.toCanvas(5, 5), Qt::red));
    QCOMPARE(host->replot(1, 2), -1);
}

void TestPlotGraphs::shortArgumentLists()
{
    plottingWidget w(1, 1);
    // A start value that the slot does not return here, so a 0 afterwards must come from the call.
    int result = 99;
    // Calls by name reach the short forms that moc registers for default arguments. If a default
    // is taken away, C++ callers fail to compile, but a call like this fails only at run time, by
    // returning false.
    QVERIFY(QMetaObject::invokeMethod(&w, "addGraph", Q_RETURN_ARG(int, result), Q_ARG(int, 1), Q_ARG(int, 1)));
    QCOMPARE(result, 0);
    // The default name is an empty string. It counts as a name like others, so the graph is added.
    QCOMPARE(w.subPlots[0].graphNames, QStringList{QString()});
    // Arguments are matched by the name of their type, so lineStyle_t has to be written just as
    // the slot declares it.
    QVERIFY(QMetaObject::invokeMethod(&w, "addGraph", Q_RETURN_ARG(int, result), Q_ARG(int, 1), Q_ARG(int, 1),
                                      Q_ARG(QString, "g"), Q_ARG(QColor, QColor(Qt::red)),
                                      Q_ARG(lineStyle_t, dotLine)));
    QCOMPARE(result, 0);
    QCOMPARE(w.subPlots[0].curves[1]->pen().style(), Qt::DotLine);
    QCOMPARE(w.subPlots[0].curves[1]->pen().widthF(), 1.0);
    // Three points to be cleared: the short addData() below must use its default and leave 5.0 as
    // the only value.
    for (int i = 0; i < 3; ++i)
        w.addData(1, 1, "g", i, i, false);
    QVERIFY(QMetaObject::invokeMethod(&w, "addData", Q_RETURN_ARG(int, result), Q_ARG(int, 1), Q_ARG(int, 1),
                                      Q_ARG(QString, "g"), Q_ARG(double, 5.0), Q_ARG(double, 6.0)));
    QCOMPARE(result, 1);
    QCOMPARE(w.subPlots[0].xData[1], QVector<double>{5.0});
    QVERIFY(QMetaObject::invokeMethod(&w, "setGraphVisible", Q_RETURN_ARG(int, result), Q_ARG(int, 1),
                                      Q_ARG(int, 1), Q_ARG(QString, "g")));
    QCOMPARE(result, 1);
    // Same slot name and again five arguments. The type names alone lead to the vector form and
    // not to the one for single points.
    QVERIFY(QMetaObject::invokeMethod(&w, "addData", Q_RETURN_ARG(int, result), Q_ARG(int, 1), Q_ARG(int, 1),
                                      Q_ARG(QString, "g"), Q_ARG(QVector<double>, QVector<double>{1}),
                                      Q_ARG(QVector<double>, QVector<double>{2})));
    QCOMPARE(result, 1);
    QCOMPARE(w.subPlots[0].yData[1], QVector<double>{2.0});
}

void TestPlotGraphs::slotAddGraphOverloads()
{
    plottingWidget w(1, 1);
    // These slots return nothing, so a refusal can be seen only in the lists afterwards. The four
    // calls use the forms from the shortest argument list to the full one.
    w.slotAddGraph(1, 1, "a", Qt::red);
    w.slotAddGraph(1, 1, "b", Qt::red, dashLine, 2.5);
    w.slotAddGraph(1, 1, "c", Qt::red, dotLine, 1.5, triangleScatter, 9.0);
    w.slotAddGraph(1, 1, "d", Qt::red, dotLine, 1.5, triangleScatter, 9.0, alignTop, positionHLine, Qt::blue, 9,
                   true);
    w.slotAddGraph(1, 1, "a", Qt::blue);  // refused, result dropped
    // Row 3 and column 3 do not exist. The call must simply have no effect.
    w.slotAddGraph(3, 3, "z", Qt::blue);
    const subPlot_t &sub = w.subPlots[0];
    QCOMPARE(sub.graphNames, (QStringList{"a", "b", "c", "d"}));
    // Still red: the second "a" in blue neither added a graph nor changed the first.
    QCOMPARE(sub.curves[0]->pen().color(), QColor(Qt::red));
    QCOMPARE(sub.curves[1]->pen().widthF(), 2.5);
    QCOMPARE(sub.symbols[2]->style(), QwtSymbol::Triangle);
    QCOMPARE(sub.symbols[2]->size(), QSize(9, 9));
    QVERIFY(sub.curves[3]->testItemAttribute(QwtPlotItem::Legend));
    QCOMPARE(sub.graphItemTexts[3]->lineStyle(), QwtPlotMarker::HLine);
    // The shortest form must end with the same text alignment as addGraph() gives by default.
    QCOMPARE(sub.graphItemTexts[0]->labelAlignment(), Qt::AlignLeft | Qt::AlignBottom);
}

ORQ_REGISTER_TEST(TestPlotGraphs)
#include "test_graphs.moc"
