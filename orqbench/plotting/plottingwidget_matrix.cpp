// Scatter graphs and symbols, histograms and colour-mapped matrices.
#include "plottingwidget_p.h"

#include "colormap.h"

#include <qwt_interval.h>
#include <qwt_matrix_raster_data.h>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_histogram.h>
#include <qwt_plot_spectrogram.h>
#include <qwt_samples.h>
#include <qwt_series_data.h>
#include <qwt_symbol.h>

#include <algorithm>

namespace {

// Symbols are changed in place; the curve gets its own one again.
template <class Change>
void changeSymbol(subPlot_t &sub, int graph, Change change)
{
    QwtSymbol *symbol = sub.symbols.at(graph);
    change(symbol);
    // The curve already holds this pointer, so setSymbol does not delete it. Handing over a
    // different symbol would delete the old one and leave sub.symbols pointing at freed memory,
    // unless the list entry were replaced too.
    sub.curves.at(graph)->setSymbol(symbol);
}

} // namespace

// No lock of its own: addGraph and setScatterFullBrush take it in turn.
int plottingWidget::addScatter(int row, int col, const QString &graphName, const QColor &colorPen,
                               const QColor &colorBrush, scatterStyle_t style, double size, bool fullBrush,
                               bool legendEntry)
{
    // A refused graph must not look added: the caller would go on with nothing.
    if (addGraph(row, col, graphName, colorPen, noLine, 0.0, style, size, alignBottomLeft, positionNoLine,
                 QColor("black"), 8, legendEntry)
        == -1)
        return -1;
    // Without fullBrush the points stay hollow, as addGraph makes them, and colorBrush goes
    // unused. The name is known to exist here, since addGraph has just accepted it.
    if (fullBrush)
        setScatterFullBrush(row, col, graphName, colorBrush);
    return 0;
}

// Changes the fill alone; the outline keeps the pen given to addGraph or changeGraphColor.
int plottingWidget::setScatterFullBrush(int row, int col, const QString &graphName, const QColor &color)
{
    return withGraph(row, col, graphName, [&](subPlot_t &sub, int g) {
        changeSymbol(sub, g, [&](QwtSymbol *symbol) { symbol->setBrush(QBrush(color)); });
    });
}

int plottingWidget::changeScatterSize(int row, int col, const QString &name, int size)
{
    // A symbol without at least one pixel could not be seen, so such a size is refused and the old
    // one stays.
    if (size < 1)
        return -1;
    return withGraph(row, col, name, [&](subPlot_t &sub, int g) {
        changeSymbol(sub, g, [&](QwtSymbol *symbol) { symbol->setSize(QSize(size, size)); });
    });
}

// Swaps the shape and keeps size, pen and brush.
int plottingWidget::changeScatterStyle(int row, int col, const QString &name, scatterStyle_t scatter)
{
    return withGraph(row, col, name, [&](subPlot_t &sub, int g) {
        changeSymbol(sub, g, [&](QwtSymbol *symbol) { symbol->setStyle(toSymbolStyle(scatter)); });
    });
}

int plottingWidget::setScatterStyle(int row, int col, const QString &graphName, const QPainterPath &path,
                                    const QPointF &pinPoint)
{
    return withGraph(row, col, graphName, [&](subPlot_t &sub, int g) {
        changeSymbol(sub, g, [&](QwtSymbol *symbol) {
            // setPath also switches the symbol to the path style, so no setStyle is needed.
            symbol->setPath(path);
            // The point of the path that is laid on the data position, for instance the tip of an
            // arrow; true switches it on.
            symbol->setPinPoint(pinPoint, true);
        });
    });
}

// setPixmap also switches the symbol's style; the picture brings its own colours, so pen and brush
// no longer show.
int plottingWidget::setScatterStylePixmap(int row, int col, const QString &graphName, const QPixmap &pixmap)
{
    return withGraph(row, col, graphName, [&](subPlot_t &sub, int g) {
        changeSymbol(sub, g, [&](QwtSymbol *symbol) { symbol->setPixmap(pixmap); });
    });
}

// Adds an empty histogram; its bars come with addDataHist. Histograms have two parallel lists of
// their own, apart from the graphs, so the graph methods do not find them by name.
int plottingWidget::addHistogram(int row, int col, const QString &graphName, const QColor &color, bool legendEntry)
{
    return withSubplot(row, col, [&](subPlot_t &sub, int k) {
        auto *histogram = new QwtPlotHistogram(graphName);
        histogram->setStyle(QwtPlotHistogram::Columns);
        QColor fill = color;
        // 180 of 255 is about 70 percent opaque, so whatever lies behind the bars shines through.
        // It replaces the alpha value the caller's colour came with.
        fill.setAlpha(180);
        histogram->setBrush(QBrush(fill));
        histogram->attach(plots[k]);
        histogram->setItemAttribute(QwtPlotItem::Legend, legendEntry);
        sub.histograms.append(histogram);
        sub.histogramNames.append(graphName);
        return 0;
    });
}

// Each bar takes one entry from all three vectors. Minima 0, 1 with maxima 1, 2 and values 5, 3
// give a bar of height 5 from 0 to 1 and one of 3 from 1 to 2. ExcludeMaximum gives the shared
// edge at 1 to the second bar alone.
int plottingWidget::addDataHist(int row, int col, const QString &graphName, const QVector<double> &minLimits,
                                const QVector<double> &maxLimits, const QVector<double> &yValue)
{
    return withNamed(row, col, &subPlot_t::histogramNames, graphName, [&](subPlot_t &sub, int i) {
        if (minLimits.size() != maxLimits.size() || minLimits.size() != yValue.size())
            return -1;
        QVector<QwtIntervalSample> samples;
        samples.reserve(minLimits.size());
        for (int s = 0; s < minLimits.size(); ++s)
            samples << QwtIntervalSample(yValue.at(s),
                                         QwtInterval(minLimits.at(s), maxLimits.at(s), QwtInterval::ExcludeMaximum));
        // Replaces the bars as a whole; the histogram owns the new series and deletes the old one.
        // Empty vectors pass the length test and so clear it.
        sub.histograms.at(i)->setData(new QwtIntervalSeriesData(samples));
        return 1;
    });
}

// The subplot remembers one spectrogram, the last one added, and setSpectrogram fills that one.
// Until then its matrix is empty.
int plottingWidget::addSpectrogram(int row, int col, const QString &name, predefinedColorMap_t cMap,
                                   resamplingMode_t myMode)
{
    return withSubplot(row, col, [&](subPlot_t &sub, int k) {
        auto *spectrogram = new QwtPlotSpectrogram(name);
        spectrogram->setRenderThreadCount(0);  // one per core
        spectrogram->setColorMap(new ColorMap(cMap));
        spectrogram->setCachePolicy(QwtPlotRasterItem::PaintCache);
        auto *matrix = new QwtMatrixRasterData;
        // The spectrogram owns the matrix as well as the colour map. The pointer kept in
        // sub.rasterData is for filling it in place and is valid as long as the spectrogram lives.
        spectrogram->setData(matrix);
        spectrogram->attach(plots[k]);
        sub.spectrogram = spectrogram;
        sub.rasterData = matrix;
    });
}

int plottingWidget::setSpectrogram(int row, int col, const QString &name, const spectroData_t &spectroData)
{
    return withSubplot(row, col, [&](subPlot_t &sub, int) {
        // Qwt reads out of range while drawing a matrix without a full row.
        const QVector<double> &values = spectroData.values;
        // This test also rules out an empty vector, so the iterators of minmax_element can be
        // dereferenced below. Four columns with 3 values are refused.
        if (!sub.spectrogram || !sub.rasterData || spectroData.numColumns < 1
            || values.size() < spectroData.numColumns)
            return -1;
        QwtMatrixRasterData *matrix = sub.rasterData;
        // Values are stored row by row, and the row count is size / numColumns: 8 values in 4
        // columns make 2 rows.
        matrix->setValueMatrix(values, spectroData.numColumns);
        matrix->setInterval(Qt::XAxis, QwtInterval(spectroData.xMin, spectroData.xMax, QwtInterval::ExcludeBorders));
        matrix->setInterval(Qt::YAxis, QwtInterval(spectroData.yMin, spectroData.yMax, QwtInterval::ExcludeBorders));
        // The colour range is fitted to the data on each call: with values from 2 to 10, these two
        // get the ends of the colour map. The same colour can mean different values after an
        // update.
        const auto range = std::minmax_element(values.cbegin(), values.cend());
        matrix->setInterval(Qt::ZAxis, QwtInterval(*range.first, *range.second));
        matrix->setResampleMode(QwtMatrixRasterData::BilinearInterpolation);
        // The data changed in place: the cached picture must go, or the
        // next replot shows the old matrix.
        sub.spectrogram->invalidateCache();
        // Tells the plot that the item changed. Unless the plot replots automatically, the new
        // matrix shows after the next replot.
        sub.spectrogram->itemChanged();
        return 1;
    });
}
