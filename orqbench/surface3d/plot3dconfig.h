// The settings panel of the 3-D surface view: shows or hides the two
// surfaces and limits the range, Doppler and height axes.
#ifndef ORQBENCH_PLOT3DCONFIG_H
#define ORQBENCH_PLOT3DCONFIG_H

#include <QWidget>
#include <QtDataVisualization/Q3DSurface>
#include <QtDataVisualization/QSurface3DSeries>

namespace Ui {
class plot3dConfig;
}

class plot3dConfig : public QWidget
{
    Q_OBJECT

public:
    // The graph and series stay the view's; the panel only steers them.
    plot3dConfig(QtDataVisualization::Q3DSurface *graph,
                 QtDataVisualization::QSurface3DSeries *fftSeries,
                 QtDataVisualization::QSurface3DSeries *thresholdSeries);
    ~plot3dConfig() override;

    // Each sets its box (clamped to the box's range). Range and Doppler act
    // through valueChanged; the height limit acts once editing finishes.
    void setRangeMax(int value);
    void setDopplerMax(int value);
    void setHeightMax(int value);

private slots:
    void on_checkBox_toggled(bool checked);
    void on_checkBox_2_toggled(bool checked);
    void on_spinBox_RangeMin_valueChanged(int value);
    void on_spinBox_RangeMax_valueChanged(int value);
    void on_spinBox_DopplerMin_valueChanged(int value);
    void on_spinBox_DopplerMax_valueChanged(int value);
    void on_spinBox_Height_Min_editingFinished();
    void on_spinBox_Height_Max_editingFinished();

private:
    Ui::plot3dConfig *ui;
    QtDataVisualization::Q3DSurface *graph;
    QtDataVisualization::QSurface3DSeries *fftSeries;
    QtDataVisualization::QSurface3DSeries *thresholdSeries;
};

#endif
