// Operations of the window that nothing calls: the configuration entries
// behind the hidden File actions, and the dormant helpers.
#include "mainwindow.h"

#include "rangebinwidth.h"
#include "swplot.h"
#include "xmlelement.h"

void MainWindow::on_actionSave_Configuration_to_File_triggered()
{
    // The action is hidden and saves nothing.
}

void MainWindow::on_actionLoad_Configuration_from_File_triggered()
{
    // The action is hidden and loads nothing.
}

// No device is ever attached to xmlWriter, so these write nowhere.
void MainWindow::writeXmlElement(const QString &element, const QString &attribute, double value)
{
    ::writeXmlElement(xmlWriter, element, attribute, QString::number(value, 'f', 2));
}

void MainWindow::writeXmlElement(const QString &element, const QString &attribute, float value)
{
    writeXmlElement(element, attribute, double(value));
}

void MainWindow::writeXmlElement(const QString &element, const QString &attribute, int value)
{
    ::writeXmlElement(xmlWriter, element, attribute, QString::number(value));
}

void MainWindow::writeXmlElement(const QString &element, const QString &attribute, unsigned int value)
{
    ::writeXmlElement(xmlWriter, element, attribute, QString::number(value));
}

void MainWindow::writeXmlElement(const QString &element, const QString &attribute, QString value)
{
    ::writeXmlElement(xmlWriter, element, attribute, value);
}

void MainWindow::setEditTool(int tool)
{
    if (!radarView)
        return;
    edit_mode_t mode;
    switch (tool) {
    case 0:
        mode = EDIT_MODE_NONE;
        break;
    case 1:
        mode = EDIT_MODE_SENSOR_POSITION;
        break;
    case 4:
        mode = EDIT_MODE_MEASURE_DISTANCE;
        break;
    default:
        return;
    }
    radarView->slotSetEditMode(mode);
    radarView->drawLineals(-1); // no ruler highlighted
    radarView->refreshPlot();
}

void MainWindow::setRangeBinWidth(int column, int sensorProductCode)
{
    rangeBinWidth = rangeBinWidthFor(quint32(sensorProductCode), column);
}
