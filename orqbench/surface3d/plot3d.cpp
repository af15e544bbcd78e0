#include "plot3d.h"
#include "plot3dconfig.h"
#include "ui_plot3d.h"

#include <QLinearGradient>
#include <QtDataVisualization/QSurfaceDataProxy>
#include <QtDataVisualization/QValue3DAxis>
#include <QtDataVisualization/Q3DTheme>

using namespace QtDataVisualization;

plot3d::plot3d(int rangeBinCount, int dopplerBinCount, bool showConfig)
    : QWidget(nullptr), ui(new Ui::plot3d)
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("2D FFT - 3D Plot"));
    setUpSurface();
    QWidget *container = QWidget::createWindowContainer(graph, this);
    ui->gridLayout_Plot->addWidget(container);
    config = new plot3dConfig(graph, fftSeries, thresholdSeries);
    if (showConfig)
        ui->gridLayout_Config->addWidget(config);
    applyDimensions(rangeBinCount, dopplerBinCount);
}

plot3d::~plot3d()
{
    for (int i = 0; i < dopplerBins; ++i) {
        fftRows[i]->clear();
        thresholdRows[i]->clear();
    }
    fftArray->clear();
    thresholdArray->clear();
    fftSeries->dataProxy()->resetArray(fftArray);
    thresholdSeries->dataProxy()->resetArray(thresholdArray);
    config->setParent(nullptr);
    delete config;
    delete ui;
    // Out of the arrays nothing else owns the rows: a proxy deletes only
    // the rows its array still holds.
    qDeleteAll(fftRows);
    qDeleteAll(thresholdRows);
}

void plot3d::setUpSurface()
{
    graph = new Q3DSurface();
    fftSeries = new QSurface3DSeries;
    thresholdSeries = new QSurface3DSeries;
    fftArray = new QSurfaceDataArray;
    thresholdArray = new QSurfaceDataArray;
    fftRows.reserve(maxDopplerBins);
    thresholdRows.reserve(maxDopplerBins);
    for (int i = 0; i < maxDopplerBins; ++i) {
        fftRows.append(new QSurfaceDataRow);
        thresholdRows.append(new QSurfaceDataRow);
    }

    graph->setMeasureFps(false);
    graph->axisX()->setTitle(QStringLiteral("RANGE BINS (X)"));
    graph->axisY()->setTitle(QStringLiteral("MAGNITUDE (Y)"));
    graph->axisZ()->setTitle(QStringLiteral("DOPPLER BINS (Z)"));
    for (QValue3DAxis *axis : {graph->axisX(), graph->axisY(), graph->axisZ()})
        axis->setTitleVisible(true);
    graph->axisX()->setRange(0, 512);
    graph->axisY()->setRange(0, 100);
    graph->axisZ()->setRange(0, 512);

    graph->setShadowQuality(QAbstract3DGraph::ShadowQualityNone);
    graph->setSelectionMode(QAbstract3DGraph::SelectionItem);
    graph->setOptimizationHints(QAbstract3DGraph::OptimizationStatic);

    thresholdSeries->setBaseColor(QColor(230, 230, 230, 255));
    for (QSurface3DSeries *series : {fftSeries, thresholdSeries}) {
        series->setDrawMode(QSurface3DSeries::DrawSurface);
        series->setFlatShadingEnabled(true);
    }

    QLinearGradient gradient;
    gradient.setColorAt(0.0, Qt::black);
    gradient.setColorAt(0.33, Qt::green);
    gradient.setColorAt(0.67, Qt::red);
    gradient.setColorAt(1.0, Qt::yellow);
    fftSeries->setBaseGradient(gradient);
    fftSeries->setColorStyle(Q3DTheme::ColorStyleRangeGradient);

    graph->addSeries(fftSeries);
    graph->addSeries(thresholdSeries);
}

void plot3d::applyDimensions(int rangeBinCount, int dopplerBinCount)
{
    // A negative count means no bins; more Doppler bins than rows would
    // be written past the row storage.
    rangeBins = qMax(0, rangeBinCount);
    dopplerBins = qBound(0, dopplerBinCount, int(maxDopplerBins));
    graph->axisX()->setRange(0, rangeBins);
    graph->axisZ()->setRange(0, dopplerBins);
    config->setRangeMax(rangeBins);
    config->setDopplerMax(dopplerBins);
    for (int i = 0; i < dopplerBins; ++i) {
        fftRows[i]->resize(rangeBins);
        thresholdRows[i]->resize(rangeBins);
    }
}

void plot3d::slotUpdate(double *pFFT, double *pThresh)
{
    if (isMinimized() || !isVisible())
        return;
    slotUpdateForced(pFFT, pThresh);
}

void plot3d::slotUpdateForced(double *pFFT, double *pThresh)
{
    fftArray->clear();
    thresholdArray->clear();
    for (int i = 0; i < dopplerBins; ++i) {
        QSurfaceDataRow &fftRow = *fftRows[i];
        QSurfaceDataRow &thresholdRow = *thresholdRows[i];
        fftRow.clear();
        thresholdRow.clear();
        const qsizetype offset = qsizetype(i) * rangeBins;
        for (int j = 0; j < rangeBins; ++j) {
            if (pFFT)
                fftRow.append(QSurfaceDataItem(QVector3D(j, float(pFFT[offset + j]), i)));
            if (pThresh)
                thresholdRow.append(QSurfaceDataItem(QVector3D(j, float(pThresh[offset + j]), i)));
        }
        fftArray->append(&fftRow);
        thresholdArray->append(&thresholdRow);
    }
    fftSeries->dataProxy()->resetArray(fftArray);
    thresholdSeries->dataProxy()->resetArray(thresholdArray);
}

QImage plot3d::render()
{
    return graph->renderToImage(32, graph->size());
}

bool plot3d::saveImage(const QString &fileName)
{
    return render().save(fileName);
}

void plot3d::grabImage(QImage &image)
{
    image = render();
}
