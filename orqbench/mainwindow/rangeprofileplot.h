// The window that shows the last range profile read: one plot of the 256
// bins and the profile's distance range.
#ifndef ORQBENCH_RANGEPROFILEPLOT_H
#define ORQBENCH_RANGEPROFILEPLOT_H

#include <QWidget>

class plottingWidget;
class Ui_rangeProfile;

class rangeProfilePlot : public QWidget
{
    Q_OBJECT

public:
    explicit rangeProfilePlot(QWidget *parent = nullptr);
    ~rangeProfilePlot() override;

    // Amplitudes in dB over their bin numbers; replaces what was shown.
    void setRangeProfile(const unsigned char *amplitudes, quint16 count);
    // Shown only; the plot's axes do not follow.
    void setDistanceRange(float minDist, float maxDist);

private:
    Ui_rangeProfile *ui;
    plottingWidget *plot;
};

#endif
