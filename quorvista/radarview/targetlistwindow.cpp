/*
 * Shows the points of one frame in a table of fixed size. The constructor builds the form and then
 * the model behind the table; after that, slotUpdateTargetList writes each frame over the last
 * one, cell by cell, without adding or removing rows. Table and model are kept silent while the
 * cells change, and one signal follows at the end.
 */
#include "targetlistwindow.h"
#include "ui_targetlistwindow.h"

#include "targetlist.h"

#include <QStandardItemModel>

targetlistwindow::targetlistwindow(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::targetlistwindow)
{
    // Must come before initModel, which reaches the table through ui.
    ui->setupUi(this);
    initModel();
    setWindowFlag(Qt::WindowStaysOnTopHint);
}

targetlistwindow::~targetlistwindow()
{
    // The model is a child of this dialog, so Qt deletes it.
    delete ui;
}

void targetlistwindow::initModel()
{
    model = new QStandardItemModel(rowCount, columnCount, this);
    ui->tableViewTargetList->setSortingEnabled(true);
    const char *const headers[columnCount] = {"Range (m)", "Velocity (m/s)", "Power (dB)",
                                              "Snr (dB)", "Rcs (dBm2)", "Confidence"};
    for (int column = 0; column < columnCount; ++column)
        model->setHorizontalHeaderItem(column, new QStandardItem(headers[column]));
    ui->tableViewTargetList->setModel(model);
    ui->tableViewTargetList->resizeColumnsToContents();
    ui->tableViewTargetList->resizeRowsToContents();
}

void targetlistwindow::slotUpdateTargetList(ORQ7318_PointCloud_kt pointCloudList, ORQ7318_RangeProfile_kt)
{
    ui->tableViewTargetList->blockSignals(true);
    model->blockSignals(true);

    const int count = usablePointCount(pointCloudList);
    // The count must not exceed rowCount: past it the model gives invalid indexes and the values
    // would be dropped.
    for (int row = 0; row < count; ++row) {
        const ORQ7318_Point_kt &point = pointCloudList.points[row];
        // Stored as numbers rather than text, so that a header sort puts 9 before 10.
        const QVariant values[columnCount] = {point.f32_range_m,      point.f32_velocity_mps,
                                              int(point.ui8_power_dB), int(point.ui8_snr_dB),
                                              int(point.si8_rcs_dBm2), int(point.ui8_confidence)};
        for (int column = 0; column < columnCount; ++column)
            model->setData(model->index(row, column), values[column], Qt::EditRole);
    }
    // Every row past the frame is blanked: after a header sort the empty rows
    // sort first, so stopping at the first empty one would leave old rows.
    for (int row = count; row < model->rowCount(); ++row) {
        // A used row has its range in column 0, so an empty cell there means the row is already
        // blank.
        if (model->index(row, 0).data(Qt::DisplayRole).toString().isEmpty())
            continue;
        for (int column = 0; column < columnCount; ++column) {
            const QModelIndex index = model->index(row, column);
            model->setData(index, QString(), Qt::EditRole);
            model->setData(index, QColor(Qt::transparent), Qt::BackgroundRole);
        }
    }

    ui->tableViewTargetList->blockSignals(false);
    model->blockSignals(false);
    emit model->dataChanged(model->index(0, 0), model->index(0, 1));
}
