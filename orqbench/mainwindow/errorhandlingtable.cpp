/*
 * Lists the sensor's error entries in a three-column table inside a dialog. The caller constructs
 * the dialog, hands over the record through setErrorTable, which sets up the table and then adds
 * the rows, and runs it afterwards. The entries are copied into cell texts, so the record is not
 * needed once setErrorTable returns.
 */
#include "errorhandlingtable.h"
#include "ui_errorhandlingtable.h"

#include <QHeaderView>

ErrorHandlingTable::ErrorHandlingTable(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_ErrorHandlingTable)
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Error Handling Table"));
}

ErrorHandlingTable::~ErrorHandlingTable()
{
    delete ui;
}

void ErrorHandlingTable::initTable()
{
    QTableWidget *table = ui->tableWidget;
    QFont font = table->font();
    font.setWeight(75);
    font.setPointSize(10);
    table->horizontalHeader()->setFont(font);
    // The column count must come before the labels, because labels beyond the existing columns are
    // ignored.
    table->setColumnCount(3);
    table->setHorizontalHeaderLabels({"Time Stamp [s]", "Error Category", "Error Code"});
    table->setShowGrid(true);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setHighlightSections(false);
}

void ErrorHandlingTable::setErrorTable(const ORQ7318_ErrorHandlingTable_kt *table)
{
    initTable();
    // The count comes from the sensor: no more rows than the record holds.
    const int count = qMin<int>(table->si32_nrOfEntries, ORQ7318_MAX_ERROR_ENTRIES);
    // A count of zero or less adds no rows and leaves just the headers.
    for (int i = 0; i < count; ++i) {
        const ORQ7318_ErrorEntry_kt &entry = table->entries[i];
        // The row has to exist before setItem, and the table then owns the items.
        ui->tableWidget->insertRow(i);
        ui->tableWidget->setItem(i, 0, new QTableWidgetItem(QString::number(entry.ui32_timeStamp_s)));
        ui->tableWidget->setItem(i, 1, new QTableWidgetItem(QString::number(entry.si32_errorCategory)));
        ui->tableWidget->setItem(i, 2, new QTableWidgetItem(QString::number(entry.si32_errorCode)));
    }
    // The bold headers are wider than the default columns.
    ui->tableWidget->resizeColumnsToContents();
}
