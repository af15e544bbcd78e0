// Docks and view actions: each View entry shows or hides its dock or the
// tool bar, and each dock and the tool bar report their visibility back.
#include "mainwindow.h"

void MainWindow::on_actionConnection_triggered()
{
    // The docks and view actions come here.
}

void MainWindow::on_actionParameter_triggered()
{
    // The docks and view actions come here.
}

void MainWindow::on_actionRange_Profile_triggered()
{
    // The docks and view actions come here.
}

void MainWindow::on_actionRange_vs_Time_triggered()
{
    // The docks and view actions come here.
}

void MainWindow::on_actionVelocity_vs_Time_triggered()
{
    // The docks and view actions come here.
}

void MainWindow::on_actionToolbar_triggered()
{
    // The docks and view actions come here.
}

void MainWindow::on_dockWidgetParameter_visibilityChanged(bool visible)
{
    // The docks and view actions come here.
}

void MainWindow::on_dockWidgetConnection_visibilityChanged(bool visible)
{
    // The docks and view actions come here.
}

void MainWindow::on_dockWidgetRangeProfile_visibilityChanged(bool visible)
{
    // The docks and view actions come here.
}

void MainWindow::on_dockWidgetRangeTime_visibilityChanged(bool visible)
{
    // The docks and view actions come here.
}

void MainWindow::on_dockWidgetVelocityTime_visibilityChanged(bool visible)
{
    // The docks and view actions come here.
}

void MainWindow::slotToolBarvisibilityChanged(bool visible)
{
    // The docks and view actions come here.
}

void MainWindow::on_dockWidgetRangeProfile_dockLocationChanged(Qt::DockWidgetArea area)
{
    // The docks and view actions come here.
}

void MainWindow::on_actionTargetList_Window_triggered()
{
    // The docks and view actions come here.
}
