// Construction and destruction of the grid, and the subplot addressing.
#include "plottingwidget.h"

#include "myzoomer.h"
#include "scaleborders.h"

#include <QEvent>
#include <QGridLayout>

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_layout.h>
#include <qwt_plot_legenditem.h>
#include <qwt_plot_magnifier.h>
#include <qwt_plot_marker.h>
#include <qwt_plot_panner.h>
#include <qwt_plot_shapeitem.h>
#include <qwt_plot_textlabel.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_widget.h>

namespace {

// Builds and tears down the grid of Qwt plots and turns a row and column into an index. For each
// cell the constructor makes a plot, hangs grid lines, zoomer, panner, magnifier and a hidden
// legend on it, and stores plot and record at the same position in plots and subPlots. That shared
// index ties the two lists together, and calcIndex computes it from 1-based coordinates. The
// widget filters events of each canvas and two of its scales, so the destructor unhooks the
// filters first, then deletes the items, then the plots.
QwtPlot *newPlot()
{
    auto *plot = new QwtPlot;
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setHorizontalStretch(1);
    policy.setVerticalStretch(1);
    plot->setSizePolicy(policy);
    // With auto replot off, a series of changes costs no redraw until one is requested.
    plot->setAutoReplot(false);

    auto *canvas = new QwtPlotCanvas;
    canvas->setFrameStyle(QFrame::Box | QFrame::Plain);
    canvas->setLineWidth(1);
    canvas->setPalette(QPalette(Qt::white));
    // setCanvas deletes the previous canvas, so it has to run before zoomer, panner and magnifier
    // are created as children of the canvas.
    plot->setCanvas(canvas);

    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis) {
        // Without margin and backbone the ticks sit directly on the canvas frame, which already
        // draws a line along that edge.
        plot->axisWidget(axis)->setMargin(0);
        plot->axisScaleDraw(axis)->enableComponent(QwtAbstractScaleDraw::Backbone, false);
    }
    setScaleBorderDistances(plot);
    plot->plotLayout()->setAlignCanvasToScales(true);
    return plot;
}

QwtPlotGrid *newGrid(QwtPlot *plot)
{
    auto *grid = new QwtPlotGrid;
    grid->enableXMin(false);
    // Pen width 0 is cosmetic in Qt: one pixel wide whatever the painter's scaling.
    grid->setMajorPen(Qt::gray, 0, Qt::DotLine);
    grid->setMinorPen(Qt::darkGray, 0, Qt::DotLine);
    grid->attach(plot);
    return grid;
}

// The zoomer works with the right and middle buttons because the panner takes the left one.
MyZoomer *newZoomer(QWidget *canvas)
{
    auto *zoomer = new MyZoomer(canvas, true);
    zoomer->setTrackerMode(QwtPicker::ActiveOnly);
    zoomer->setMousePattern(QwtEventPattern::MouseSelect1, Qt::RightButton);
    zoomer->setMousePattern(QwtEventPattern::MouseSelect2, Qt::RightButton, Qt::ShiftModifier);
    zoomer->setMousePattern(QwtEventPattern::MouseSelect3, Qt::MiddleButton);
    // Keys stay with the widget ('<' toggles measuring), not with the zoom stack.
    zoomer->setKeyPattern(QwtEventPattern::KeyRedo, 0, Qt::ShiftModifier);
    zoomer->setKeyPattern(QwtEventPattern::KeyUndo, 0, Qt::ShiftModifier);
    return zoomer;
}

QwtPlotLegendItem *newLegendItem(QwtPlot *plot)
{
    auto *legend = new QwtPlotLegendItem;
    legend->attach(plot);
    legend->hide();
    legend->setMaxColumns(1);
    legend->setBackgroundMode(QwtPlotLegendItem::LegendBackground);
    legend->setAlignment(Qt::AlignRight | Qt::AlignTop);
    QColor background(Qt::gray);
    // Alpha 50 of 255 is about 20 percent opaque, so curves stay visible behind the legend.
    background.setAlpha(50);
    legend->setBackgroundBrush(QBrush(background));
    return legend;
}

} // namespace

plottingWidget::plottingWidget(int rows_, int cols_)
    : QWidget(nullptr)
{
    registerPlottingMetaTypes();
    layout = new QGridLayout;
    layout->setObjectName("gridLayout_2");
    // Clamping each factor keeps two negative sizes from multiplying to a positive count: -2 and
    // -3 would give 6. With a count of 0 the loop never runs, so the division by cols_ is never
    // reached with zero.
    const int count = qMax(0, rows_) * qMax(0, cols_);
    plots.resize(count);
    for (int i = 0; i < count; ++i) {
        QwtPlot *plot = newPlot();
        plots[i] = plot;
        installScaleFilters(plot);
        QwtPlotGrid *grid = newGrid(plot);
        plot->setAxisFont(QwtPlot::yLeft, QFont("Helvetica", 8));
        plot->setAxisFont(QwtPlot::xBottom, QFont("Helvetica", 8));
        QWidget *canvas = plot->canvas();
        MyZoomer *zoomer = newZoomer(canvas);
        auto *panner = new QwtPlotPanner(canvas);
        panner->setMouseButton(Qt::LeftButton, Qt::NoModifier);
        auto *magnifier = new QwtPlotMagnifier(canvas);
        magnifier->setMouseButton(Qt::NoButton);
        // Fills row by row: with 3 columns, i = 4 goes to layout row 1, column 1, the cell that
        // calcIndex(2, 2) finds.
        layout->addWidget(plot, i / cols_, i % cols_, 1, 1);

        subPlot_t sub;
        sub.grid = grid;
        sub.magnifier = magnifier;
        sub.zoomer = zoomer;
        sub.panner = panner;
        sub.wheelZoomEnabled = true;
        sub.legendItem = newLegendItem(plot);
        subPlots.append(sub);
        canvas->installEventFilter(this);
    }
    setLayout(layout);
    rows = rows_;
    cols = cols_;
}

plottingWidget::~plottingWidget()
{
    // No event of a plot being torn down may reach the filter, which looks
    // into the plot.
    for (QwtPlot *plot : qAsConst(plots)) {
        plot->canvas()->removeEventFilter(this);
        plot->axisWidget(QwtPlot::xBottom)->removeEventFilter(this);
        plot->axisWidget(QwtPlot::yLeft)->removeEventFilter(this);
    }
    // Items go while their plots still exist. A Qwt item detaches itself when destroyed, so the
    // plot does not delete it again; in the reverse order the plots would delete the attached
    // items and leave these lists dangling.
    for (subPlot_t &sub : subPlots) {
        qDeleteAll(sub.curves);  // each curve takes its symbol along
        qDeleteAll(sub.itemTexts);
        qDeleteAll(sub.graphItemTexts);
        qDeleteAll(sub.textLabels);
        qDeleteAll(sub.shapeItems);
    }
    for (subPlot_t &sub : subPlots) {
        delete sub.grid;
        delete sub.legendItem;
    }
    // Each plot takes its canvas, zoomer, panner, magnifier and the items
    // still attached (histograms, spectrograms) along.
    qDeleteAll(plots);
    plots.clear();
}

// In a grid of 2 rows and 3 columns, (2, 1) gives 1 * 3 + 0 = 3, while (3, 1) and (0, 1) give -1.
// An empty grid answers -1 for every pair.
int plottingWidget::calcIndex(int row, int col) const
{
    if (row < 1 || col < 1 || row > rows || col > cols)
        return -1;
    return (row - 1) * cols + (col - 1);
}

// The destructor removes the filter from the same two scales; a scale added here must be added
// there too.
void plottingWidget::installScaleFilters(QwtPlot *plot)
{
    plot->axisWidget(QwtPlot::xBottom)->installEventFilter(this);
    plot->axisWidget(QwtPlot::yLeft)->installEventFilter(this);
}
