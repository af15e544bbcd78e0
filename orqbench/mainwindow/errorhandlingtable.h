// The modal dialog that lists the sensor's error handling table.
#ifndef ORQBENCH_ERRORHANDLINGTABLE_H
#define ORQBENCH_ERRORHANDLINGTABLE_H

#include "orq7318.h"

#include <QDialog>

class Ui_ErrorHandlingTable;

class ErrorHandlingTable : public QDialog
{
    Q_OBJECT

public:
    explicit ErrorHandlingTable(QWidget *parent = nullptr);
    ~ErrorHandlingTable() override;

    // One row per valid entry: time stamp, category, code.
    void setErrorTable(const ORQ7318_ErrorHandlingTable_kt *table);
    void initTable();

private:
    Ui_ErrorHandlingTable *ui;
};

#endif
