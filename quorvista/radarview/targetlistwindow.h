// A stay-on-top window that lists the points of the current frame.
#ifndef TARGETLISTWINDOW_H
#define TARGETLISTWINDOW_H

#include "orq7318.h"

#include <QDialog>

class QStandardItemModel;

namespace Ui {
class targetlistwindow;
}

class targetlistwindow : public QDialog
{
    Q_OBJECT
public:
    explicit targetlistwindow(QWidget *parent = nullptr);
    ~targetlistwindow() override;

    // One row for each point a frame can hold, as capped by usablePointCount; columnCount also
    // sizes the header and value arrays.
    enum { rowCount = 100, columnCount = 6 };

    Ui::targetlistwindow *ui = nullptr;
    // Created in initModel with this dialog as parent, which therefore owns it.
    QStandardItemModel *model = nullptr;

public slots:
    void slotUpdateTargetList(ORQ7318_PointCloud_kt pointCloudList, ORQ7318_RangeProfile_kt rangeProfile);

private:
    void initModel();
};

#endif
