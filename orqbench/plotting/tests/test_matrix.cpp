// Scatter symbols, histograms and colour-mapped matrices.
#include "plothost.h"

#include "colormap.h"
#include "testregistry.h"

#include <qwt_matrix_raster_data.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_histogram.h>
#include <qwt_plot_spectrogram.h>
#include <qwt_symbol.h>

// Checks scatter graphs, histograms and spectrograms, both by the state of the Qwt items and by
// the pixels of a rendered canvas. Tests that read pixels follow one path: set the scales through
// PlotHost, add the item, give it data, call replot and only then take the image. The helper
// matrix packs values into a spectroData_t, which is declared to Qt's meta type system because
// refusedMatrices fetches it from its data table.
Q_DECLARE_METATYPE(spectroData_t)

namespace {

// Values run row by row and only the column count is given; the row count follows from the number
// of values. Both ranges start at 0, so an end of 2 makes each cell of a 2x2 matrix one unit wide.
spectroData_t matrix(QVector<double> values, int columns, double xMax = 10, double yMax = 20)
{
    spectroData_t data;
    data.values = values;
    data.numColumns = columns;
    data.xMin = 0;
    data.xMax = xMax;
    data.yMin = 0;
    data.yMax = yMax;
    return data;
}

} // namespace

class TestPlotMatrix : public QObject
{
    Q_OBJECT
private slots:
    void scatterDefaults();
    void scatterSymbolSlots();
    void scatterRefusedGraph();
    void histogramBars();
    void spectrogramRange();
    void colourMaps();
    void newMatrixAfterReplot();
    void refusedMatrices_data();
    void refusedMatrices();
};

void TestPlotMatrix::scatterDefaults()
{
    PlotHost host(1, 1, QSize(500, 400));
    host.alignScales(0, 0, 20);
    QCOMPARE(host->addScatter(1, 1, "s", Qt::black, Qt::red), 0);
    const subPlot_t &sub = host.sub();
    QwtSymbol *symbol = sub.symbols[0];
    QCOMPARE(symbol->style(), QwtSymbol::Ellipse);
    QCOMPARE(symbol->size(), QSize(12, 12));
    QCOMPARE(symbol->brush().color(), QColor(Qt::red));
    QCOMPARE(symbol->brush().style(), Qt::SolidPattern);
    QCOMPARE(sub.curves[0]->pen().style(), Qt::NoPen);
    QVERIFY(!sub.curves[0]->testItemAttribute(QwtPlotItem::Legend));
    // Both points share y = 3, so a connecting line would run through (5.5, 3), the spot checked
    // for white below.
    host->addData(1, 1, "s", QVector<double>{3, 8}, QVector<double>{3, 3});
    host->replot(1, 1);
    const QImage image = host.canvasImage();
    QCOMPARE(image.pixelColor(host.toCanvas(3, 3)), QColor(Qt::red));  // filled
    QCOMPARE(image.pixelColor(host.toCanvas(5.5, 3)), QColor(Qt::white));  // no line between

    // The last argument turns the fill off, which shows as a brush with alpha 0. The outline of a
    // symbol of size 20 lies 10 pixels from its centre, so blue is looked for there while the
    // centre stays white.
    QCOMPARE(host->addScatter(1, 1, "hollow", Qt::blue, Qt::red, discScatter, 20.0, false), 0);
    QCOMPARE(host.sub().symbols[1]->brush().color().alpha(), 0);
    host->addData(1, 1, "hollow", QVector<double>{5}, QVector<double>{6});
    host->replot(1, 1);
    QCOMPARE(host.canvasImage().pixelColor(host.toCanvas(5, 6)), QColor(Qt::white));
    QVERIFY(colourNear(host.canvasImage(), host.toCanvas(5, 6) + QPoint(10, 0), Qt::blue, 2, 100));
}

void TestPlotMatrix::scatterSymbolSlots()
{
    plottingWidget w(1, 1);
    w.addScatter(1, 1, "s", Qt::black, Qt::red);
    QwtSymbol *symbol = w.subPlots[0].symbols[0];
    // Size 0 is refused and leaves the 12 pixels as they were. On success these slots return 1,
    // not an index as addScatter does.
    QCOMPARE(w.changeScatterSize(1, 1, "s", 0), -1);
    QCOMPARE(w.changeScatterSize(9, 9, "nothing", 0), -1);
    QCOMPARE(symbol->size(), QSize(12, 12));
    QCOMPARE(w.changeScatterSize(1, 1, "s", 3), 1);
    QCOMPARE(symbol->size(), QSize(3, 3));
    for (int style : {0, 16}) {
        // Starting from a diamond each time shows that NoSymbol comes from the call under test and
        // is not left over from the pass before.
        w.changeScatterStyle(1, 1, "s", diamondScatter);
        QCOMPARE(w.changeScatterStyle(1, 1, "s", scatterStyle_t(style)), 1);
        QCOMPARE(symbol->style(), QwtSymbol::NoSymbol);
    }
    QPainterPath path;
    path.addRect(0, 0, 4, 2);
    QCOMPARE(w.setScatterStyle(1, 1, "s", path, QPointF(2, 1)), 1);
    QCOMPARE(symbol->style(), QwtSymbol::Path);
    QCOMPARE(symbol->pinPoint(), QPointF(2, 1));
    QVERIFY(symbol->isPinPointEnabled());
    QPixmap pixmap(5, 5);
    pixmap.fill(Qt::green);
    QCOMPARE(w.setScatterStylePixmap(1, 1, "s", pixmap), 1);
    QCOMPARE(symbol->style(), QwtSymbol::Pixmap);
    QCOMPARE(w.setScatterFullBrush(1, 1, "s", Qt::yellow), 1);
    QCOMPARE(symbol->brush().color(), QColor(Qt::yellow));
    // The curve owns its symbol, and subPlot_t holds a second pointer to it. The slots have to
    // change the symbol in place: giving the curve a new one would delete the old and leave the
    // list entry dangling.
    QCOMPARE(w.subPlots[0].curves[0]->symbol(), symbol);
    for (int result : {w.setScatterFullBrush(1, 1, "x", Qt::red), w.changeScatterSize(1, 1, "x", 3),
                       w.changeScatterStyle(1, 1, "x", discScatter), w.setScatterStyle(1, 1, "x", path, QPointF()),
                       w.setScatterStylePixmap(1, 1, "x", pixmap)})
        QCOMPARE(result, -1);
}

void TestPlotMatrix::scatterRefusedGraph()
{
    plottingWidget w(1, 1);
    QCOMPARE(w.addScatter(2, 1, "s", Qt::black, Qt::red), -1);
    QCOMPARE(w.addScatter(1, 1, "s", Qt::black, Qt::red), 0);
    QCOMPARE(w.addScatter(1, 1, "s", Qt::black, Qt::blue), -1);  // the name is taken
    QCOMPARE(w.subPlots[0].graphNames, QStringList{"s"});
    // The refused call asked for blue, so red shows that the first symbol was not touched.
    QCOMPARE(w.subPlots[0].symbols[0]->brush().color(), QColor(Qt::red));
}

void TestPlotMatrix::histogramBars()
{
    PlotHost host(1, 1, QSize(500, 400));
    host.alignScales(-0.5, -0.5, 25);
    QCOMPARE(host->addHistogram(1, 1, "h", QColor(0, 0, 255, 40)), 0);
    QCOMPARE(host->addHistogram(3, 1, "h"), -1);
    QwtPlotHistogram *histogram = host.sub().histograms[0];
    // The alpha of 40 passed in is replaced by 180.
    QCOMPARE(histogram->brush().color().alpha(), 180);
    QCOMPARE(histogram->style(), QwtPlotHistogram::Columns);
    QVERIFY(histogram->testItemAttribute(QwtPlotItem::Legend));
    QCOMPARE(host->addDataHist(1, 1, "h", {0, 1}, {1, 2}, {5, 7}), 1);
    QCOMPARE(histogram->dataSize(), size_t(2));
    QCOMPARE(histogram->sample(1).value, 7.0);
    QCOMPARE(histogram->sample(1).interval, QwtInterval(1, 2, QwtInterval::ExcludeMaximum));
    host->replot(1, 1);
    const QImage image = host.canvasImage();
    // Each bar is probed below and above its top: at 4.5 and 6 for height 5, at 6.5 and 7.5 for
    // height 7. The bars are translucent, so inside them any colour but white will do.
    const auto bar = [&](double x, double y) { return image.pixelColor(host.toCanvas(x, y)); };
    QVERIFY(bar(0.5, 4.5) != QColor(Qt::white));
    QCOMPARE(bar(0.5, 6), QColor(Qt::white));
    QVERIFY(bar(1.5, 6.5) != QColor(Qt::white));
    QCOMPARE(bar(1.5, 7.5), QColor(Qt::white));
    QCOMPARE(bar(2.5, 1), QColor(Qt::white));

    // Lists of unequal length are refused and the two old samples remain. Three empty lists do
    // match in length, so the last call is accepted and clears the histogram.
    QCOMPARE(host->addDataHist(1, 1, "h", {0, 1}, {1}, {5, 7}), -1);
    QCOMPARE(host->addDataHist(1, 1, "h", {0}, {1}, {5, 7}), -1);
    QCOMPARE(histogram->dataSize(), size_t(2));
    QCOMPARE(host->addDataHist(1, 1, "none", {0}, {1}, {5}), -1);
    QCOMPARE(host->addDataHist(1, 1, "h", {}, {}, {}), 1);
    QCOMPARE(histogram->dataSize(), size_t(0));
}

void TestPlotMatrix::spectrogramRange()
{
    plottingWidget w(1, 1);
    // The subplot holds a single spectrogram pointer, so the result is 1 rather than an index, and
    // setSpectrogram below accepts a name that was not added.
    QCOMPARE(w.addSpectrogram(1, 1, "sp"), 1);
    const subPlot_t &sub = w.subPlots[0];
    QVERIFY(sub.spectrogram && sub.rasterData);
    QCOMPARE(sub.spectrogram->plot(), w.plots[0]);
    QCOMPARE(sub.spectrogram->cachePolicy(), QwtPlotRasterItem::PaintCache);
    // To Qwt 0 means the system's ideal thread count, not rendering without threads.
    QCOMPARE(sub.spectrogram->renderThreadCount(), 0u);
    QCOMPARE(w.setSpectrogram(1, 1, "any name", matrix({1, 5, 3, 2}, 2)), 1);
    QCOMPARE(sub.rasterData->interval(Qt::ZAxis), QwtInterval(1, 5));
    QCOMPARE(sub.rasterData->interval(Qt::XAxis), QwtInterval(0, 10, QwtInterval::ExcludeBorders));
    QCOMPARE(sub.rasterData->interval(Qt::YAxis), QwtInterval(0, 20, QwtInterval::ExcludeBorders));
    QCOMPARE(sub.rasterData->numColumns(), 2);
    QCOMPARE(sub.rasterData->numRows(), 2);
    QCOMPARE(sub.rasterData->resampleMode(), QwtMatrixRasterData::BilinearInterpolation);
    // A part row at the end is dropped, and safe.
    QCOMPARE(w.setSpectrogram(1, 1, "", matrix({1, 2, 3, 4, 5}, 2)), 1);
    QCOMPARE(sub.rasterData->numRows(), 2);
}

void TestPlotMatrix::colourMaps()
{
    const QwtInterval range(0, 1);
    const auto at = [&](predefinedColorMap_t map, double v) { return QColor(ColorMap(map).rgb(range, v)); };
    QCOMPARE(at(colorMapJet, 0), QColor(Qt::darkBlue));
    QCOMPARE(at(colorMapJet, 0.5), QColor(Qt::green));
    QCOMPARE(at(colorMapJet, 1), QColor(Qt::red));
    QCOMPARE(at(colorMapRainbow, 0.572), QColor(Qt::green));
    QCOMPARE(at(colorMapRainbow, 0.858), QColor(Qt::red));
    QCOMPARE(at(colorMapGrayInverted, 1), QColor(Qt::black));
    QCOMPARE(at(colorMapGrayInverted, 0), QColor(Qt::white));
    QCOMPARE(at(colorMapBlue, 1), QColor(Qt::darkBlue));
    QCOMPARE(at(colorMapGreen, 1), QColor(Qt::darkGreen));
    QCOMPARE(at(colorMapThermal, 0.5), QColor(Qt::blue));
    QCOMPARE(at(colorMapThermal, 0.7), QColor(Qt::yellow));
    const QwtLinearColorMap plain;
    // The value 9 has to give Qwt's default linear map, with the same end colours and stops.
    QCOMPARE(at(predefinedColorMap_t(9), 0), plain.color1());
    QCOMPARE(at(predefinedColorMap_t(9), 1), plain.color2());
    QCOMPARE(ColorMap(predefinedColorMap_t(9)).colorStops(), plain.colorStops());

    // Drawn: map 2 paints the largest value black.
    PlotHost host(1, 1, QSize(500, 400));
    host.fixScales(0, 2, 0, 2);
    host->addSpectrogram(1, 1, "sp", colorMapGrayInverted);
    // The 10 is the second value of the second row, and rows go upwards in y, so it lands at the
    // top right. The probes sit close to the corners because bilinear interpolation blends the
    // values between the cell centres at 0.5 and 1.5.
    host->setSpectrogram(1, 1, "sp", matrix({0, 0, 0, 10}, 2, 2, 2));
    host->replot(1, 1);
    const QImage image = host.canvasImage();
    QCOMPARE(image.pixelColor(host.toCanvas(1.98, 1.98)).value() < 30, true);
    QCOMPARE(image.pixelColor(host.toCanvas(0.02, 0.02)).value() > 225, true);
}

void TestPlotMatrix::newMatrixAfterReplot()
{
    PlotHost host(1, 1, QSize(500, 400));
    host.fixScales(0, 2, 0, 2);
    host->addSpectrogram(1, 1, "sp", colorMapGrayInverted);
    // White on the left and black on the right; the second matrix is the reverse. Both have the
    // same size and the same range of 0 to 10, so nothing but the order of the values tells them
    // apart. The spectrogram caches its painted image, and if that cache outlived the new data,
    // the second replot would still show the first matrix.
    host->setSpectrogram(1, 1, "sp", matrix({0, 10, 0, 10}, 2, 2, 2));
    host->replot(1, 1);
    const QPoint left = host.toCanvas(0.1, 0.7), right = host.toCanvas(1.9, 0.7);
    QImage image = host.canvasImage();
    QVERIFY(image.pixelColor(left).value() > 225 && image.pixelColor(right).value() < 30);
    host->setSpectrogram(1, 1, "sp", matrix({10, 0, 10, 0}, 2, 2, 2));
    host->replot(1, 1);
    image = host.canvasImage();
    QVERIFY(image.pixelColor(left).value() < 30 && image.pixelColor(right).value() > 225);
}

void TestPlotMatrix::refusedMatrices_data()
{
    QTest::addColumn<bool>("withSpectrogram");
    QTest::addColumn<spectroData_t>("data");
    // This matrix would be accepted elsewhere; the missing spectrogram alone causes the refusal.
    QTest::newRow("no spectrogram") << false << matrix({1, 2}, 1);
    QTest::newRow("empty values") << true << matrix({}, 2);
    QTest::newRow("0 columns") << true << matrix({1, 2, 3}, 0);
    QTest::newRow("-1 columns") << true << matrix({1, 2, 3}, -1);
    // 3 / 5 leaves no full row at all, unlike the part row that spectrogramRange sees dropped.
    QTest::newRow("3 values for 5 columns") << true << matrix({1, 2, 3}, 5);
}

void TestPlotMatrix::refusedMatrices()
{
    QFETCH(bool, withSpectrogram);
    QFETCH(spectroData_t, data);
    PlotHost host(1, 1);
    if (withSpectrogram) {
        host->addSpectrogram(1, 1, "sp");
        // An accepted matrix goes in first, so that the checks after the refusal can show its two
        // columns and its range of 7 to 10 unchanged.
        QCOMPARE(host->setSpectrogram(1, 1, "sp", matrix({7, 8, 9, 10}, 2)), 1);
    }
    QCOMPARE(host->setSpectrogram(1, 1, "sp", data), -1);
    if (withSpectrogram) {
        QCOMPARE(host.sub().rasterData->numColumns(), 2);
        QCOMPARE(host.sub().rasterData->interval(Qt::ZAxis), QwtInterval(7, 10));
    }
    host->replot(1, 1);  // draws the kept matrix without reading out of range
    QCOMPARE(host->setSpectrogram(2, 2, "sp", matrix({1}, 1)), -1);
}

ORQ_REGISTER_TEST(TestPlotMatrix)
#include "test_matrix.moc"
