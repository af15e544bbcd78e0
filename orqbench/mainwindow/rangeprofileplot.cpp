#include "rangeprofileplot.h"
#include "plottingwidget.h"
#include "ui_rangeprofileplot.h"

namespace {
const char kProfile[] = "rangeProfile";
// Never fed by this program; it stays empty.
const char kCalibration[] = "closeRangeBinCalib";
} // namespace

rangeProfilePlot::rangeProfilePlot(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui_rangeProfile)
    , plot(nullptr)
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Range Profile"));
    plot = new plottingWidget(1, 1);
    plot->setXLabel(1, 1, true, QStringLiteral("Range Bins [#]"));
    plot->setYLabel(1, 1, true, QStringLiteral("Amplitude [dB]"));
    plot->setTitle(1, 1, true, QStringLiteral("Range Profile"), 12);
    const struct {
        const char *name;
        const char *color;
    } graphs[] = {{kProfile, "black"}, {kCalibration, "red"}};
    for (const auto &graph : graphs) {
        plot->addGraph(1, 1, QLatin1String(graph.name), QColor(graph.color), solidLine, 1.0, noScatter, 6.0,
                       alignBottomLeft, positionNoLine, Qt::black, 8, false);
        plot->setGraphVisible(1, 1, QLatin1String(graph.name), true);
    }
    ui->gridLayout->addWidget(plot);
}

rangeProfilePlot::~rangeProfilePlot()
{
    delete ui;
}

void rangeProfilePlot::setRangeProfile(const unsigned char *amplitudes, quint16 count)
{
    plot->clearData(1, 1, QLatin1String(kProfile));
    plot->clearData(1, 1, QLatin1String(kCalibration));
    for (int i = 0; i < count; ++i)
        plot->addData(1, 1, QLatin1String(kProfile), double(i), double(amplitudes[i]), false);
    plot->replot(1, 1);
}

void rangeProfilePlot::setDistanceRange(float minDist, float maxDist)
{
    ui->doubleSpinBox_distanceMin->setValue(double(minDist));
    ui->doubleSpinBox_distanceMax->setValue(double(maxDist));
}
