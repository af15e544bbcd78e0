// Orqbench's one window: every button runs one sensor command synchronously
// in the GUI thread and reports it as one debug line.
#ifndef ORQBENCH_MAINWINDOW_H
#define ORQBENCH_MAINWINDOW_H

#include "orq7318.h"

#include <QMainWindow>
#include <QStringList>

class QTableWidget;
class rangeProfilePlot;
class Ui_MainWindow;

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

signals:
    void signalTimerStop();

    // Bound by name to the form's buttons; the order is the meta-object's.
private slots:
    // Qt links a slot named on_<object>_clicked to the object of that name, so renaming either one
    // drops the link without a compile error.
    void on_pushButton_get_identification_clicked();
    void on_pushButton_connect_clicked();
    void on_pushButton_disconnect_clicked();
    void on_pushButton_comPortRefresh_clicked();
    void on_pushButton_firmwareUpdate_clicked();
    void on_pushButton_firmwareFile_clicked();
    void on_pushButton_get_Rf_temperature_clicked();
    void on_pushButton_get_pointCloud_clicked();
    void on_pushButton_getErrorTable_clicked();
    void on_pushButton_write_applicationSettings_clicked();
    void on_pushButton_write_applicationFactoryDefaultSettings_clicked();
    void on_pushButton_read_rangeProfile_clicked();
    void on_pushButton_recordingPointCloud_clicked();
    void on_pushButton_getPointCloudFilter_clicked();
    void on_pushButton_setPointCloudFilter_clicked();
    void on_pushButton_get_baudrate_clicked();
    void on_pushButton_set_baudrate_clicked();

private:
    QStringList availablePorts() const;
    // Gives 0 when the name holds no usable number.
    int comPortNumber(const QString &portName) const;
    void enableControls(bool connected);
    QString lastPath(const QString &key) const;
    void saveLastPath(const QString &directory, const QString &key) const;
    void appendRangeProfile(const ORQ7318_RangeProfile_kt &profile) const;
    // Needs pointCloudTable to exist already; the point-cloud button creates it before calling.
    void showPointCloud(const ORQ7318_PointCloud_kt &cloud);

    Ui_MainWindow *ui;
    // Starts as 7318 and changes when a connect reads another code; disconnecting leaves it as it
    // is. It decides whether point clouds are read and recorded, and is part of the range-profile
    // file name.
    uint32_kt productCode;
    // Null until the first range-profile click, then reused for later profiles.
    rangeProfilePlot *rangeProfileWindow;
    // Null until the first point-cloud click, then refilled by each later one.
    QTableWidget *pointCloudTable;
};

#endif
