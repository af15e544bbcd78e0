#include "plot3dconfig.h"
#include "ui_plot3dconfig.h"

#include <QSpinBox>
#include <QtDataVisualization/QValue3DAxis>

using namespace QtDataVisualization;

plot3dConfig::plot3dConfig(Q3DSurface *graph_, QSurface3DSeries *fftSeries_,
                           QSurface3DSeries *thresholdSeries_)
    : QWidget(nullptr), ui(new Ui::plot3dConfig), graph(graph_), fftSeries(fftSeries_),
      thresholdSeries(thresholdSeries_)
{
    ui->setupUi(this);
}

plot3dConfig::~plot3dConfig()
{
    delete ui;
}

void plot3dConfig::setRangeMax(int value)
{
    ui->spinBox_RangeMax->setValue(value);
}

void plot3dConfig::setDopplerMax(int value)
{
    ui->spinBox_DopplerMax->setValue(value);
}

void plot3dConfig::setHeightMax(int value)
{
    ui->spinBox_Height_Max->setValue(value);
}

void plot3dConfig::on_checkBox_toggled(bool checked)
{
    fftSeries->setVisible(checked);
}

void plot3dConfig::on_checkBox_2_toggled(bool checked)
{
    thresholdSeries->setVisible(checked);
}

namespace {
// Each limit keeps its minimum below its maximum: the partner box's bound
// follows the value that was taken, and a value that would cross it is not.
void takeMinimum(QValue3DAxis *axis, int low, QSpinBox *maxBox)
{
    if (low >= maxBox->value())
        return;
    axis->setRange(low, maxBox->value());
    maxBox->setMinimum(low);
}

void takeMaximum(QValue3DAxis *axis, QSpinBox *minBox, int high)
{
    if (minBox->value() >= high)
        return;
    axis->setRange(minBox->value(), high);
    minBox->setMaximum(high);
}
} // namespace

void plot3dConfig::on_spinBox_RangeMin_valueChanged(int value)
{
    takeMinimum(graph->axisX(), value, ui->spinBox_RangeMax);
}

void plot3dConfig::on_spinBox_RangeMax_valueChanged(int value)
{
    takeMaximum(graph->axisX(), ui->spinBox_RangeMin, value);
}

void plot3dConfig::on_spinBox_DopplerMin_valueChanged(int value)
{
    takeMinimum(graph->axisZ(), value, ui->spinBox_DopplerMax);
}

void plot3dConfig::on_spinBox_DopplerMax_valueChanged(int value)
{
    takeMaximum(graph->axisZ(), ui->spinBox_DopplerMin, value);
}

// The height limits act once editing ends, not on every keystroke.
void plot3dConfig::on_spinBox_Height_Min_editingFinished()
{
    takeMinimum(graph->axisY(), ui->spinBox_Height_Min->value(), ui->spinBox_Height_Max);
}

void plot3dConfig::on_spinBox_Height_Max_editingFinished()
{
    takeMaximum(graph->axisY(), ui->spinBox_Height_Min, ui->spinBox_Height_Max->value());
}
