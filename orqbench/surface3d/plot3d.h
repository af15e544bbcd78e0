// A top-level window that shows a range-Doppler FFT magnitude matrix and a
// threshold over the same bins as two 3-D surfaces, with an optional
// settings panel at the left.
#ifndef ORQBENCH_PLOT3D_H
#define ORQBENCH_PLOT3D_H

#include <QImage>
#include <QString>
#include <QWidget>
#include <QtDataVisualization/Q3DSurface>
#include <QtDataVisualization/QSurface3DSeries>
#include <QtDataVisualization/QSurfaceDataArray>

class plot3dConfig;

namespace Ui {
class plot3d;
}

class plot3d : public QWidget
{
    Q_OBJECT

public:
    // The most Doppler bins (rows) the view holds.
    static constexpr int maxDopplerBins = 512;

    plot3d(int rangeBins, int dopplerBins, bool showConfig);
    ~plot3d() override;

    // Renders the graph (32 samples, the graph window's size); the format
    // follows the file name's suffix. False when nothing could be saved.
    bool saveImage(const QString &fileName);
    void grabImage(QImage &image);

    // For tests: the graph lives in a window container and is no child.
    const QtDataVisualization::Q3DSurface *graphView() const { return graph; }
    const QtDataVisualization::QSurface3DSeries *fftSurface() const { return fftSeries; }
    const QtDataVisualization::QSurface3DSeries *thresholdSurface() const { return thresholdSeries; }
    const plot3dConfig *panel() const { return config; }
    int storedRangeBins() const { return rangeBins; }
    int storedDopplerBins() const { return dopplerBins; }

public slots:
    // Matrices of dopplerBins x rangeBins values, row by row per Doppler
    // bin; a null matrix empties its surface. Read during the call only.
    // slotUpdate ignores the data while the view is hidden or minimised.
    void slotUpdate(double *pFFT = nullptr, double *pThresh = nullptr);
    void slotUpdateForced(double *pFFT = nullptr, double *pThresh = nullptr);

private:
    void setUpSurface();
    void applyDimensions(int rangeBinCount, int dopplerBinCount);
    QImage render();

    Ui::plot3d *ui;
    QtDataVisualization::Q3DSurface *graph = nullptr;
    QtDataVisualization::QSurface3DSeries *fftSeries = nullptr;
    QtDataVisualization::QSurface3DSeries *thresholdSeries = nullptr;
    // Handed to the proxies at every update; each proxy owns its array once
    // given, but the rows are put back in our hands before it goes.
    QtDataVisualization::QSurfaceDataArray *fftArray = nullptr;
    QtDataVisualization::QSurfaceDataArray *thresholdArray = nullptr;
    QVector<QtDataVisualization::QSurfaceDataRow *> fftRows;
    QVector<QtDataVisualization::QSurfaceDataRow *> thresholdRows;
    int rangeBins = 0;
    int dopplerBins = 0;
    plot3dConfig *config = nullptr;
};

#endif
