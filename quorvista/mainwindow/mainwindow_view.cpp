// Docks and view actions: each View entry shows or hides its dock or the
// tool bar, and each dock and the tool bar report their visibility back, so
// the check marks follow what is on screen, also after a dock is closed with
// its own button.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "targetlistwindow.h"

namespace {

// Qt has already flipped the action's check mark; the target's own report
// sets it to what is really shown.
void toggle(QWidget *target)
{
    target->setVisible(!target->isVisible());
}

} // namespace

void MainWindow::on_actionConnection_triggered()
{
    toggle(ui->dockWidgetConnection);
}

void MainWindow::on_actionParameter_triggered()
{
    toggle(ui->dockWidgetParameter);
}

void MainWindow::on_actionRange_Profile_triggered()
{
    toggle(ui->dockWidgetRangeProfile);
}

void MainWindow::on_actionRange_vs_Time_triggered()
{
    toggle(ui->dockWidgetRangeTime);
}

void MainWindow::on_actionVelocity_vs_Time_triggered()
{
    toggle(ui->dockWidgetVelocityTime);
}

void MainWindow::on_actionToolbar_triggered()
{
    toggle(ui->toolBar);
}

// The reports: setChecked emits no triggered(), so one never starts a toggle.
void MainWindow::on_dockWidgetParameter_visibilityChanged(bool visible)
{
    ui->actionParameter->setChecked(visible);
}

void MainWindow::on_dockWidgetConnection_visibilityChanged(bool visible)
{
    ui->actionConnection->setChecked(visible);
}

void MainWindow::on_dockWidgetRangeProfile_visibilityChanged(bool visible)
{
    ui->actionRange_Profile->setChecked(visible);
}

void MainWindow::on_dockWidgetRangeTime_visibilityChanged(bool visible)
{
    ui->actionRange_vs_Time->setChecked(visible);
}

void MainWindow::on_dockWidgetVelocityTime_visibilityChanged(bool visible)
{
    ui->actionVelocity_vs_Time->setChecked(visible);
}

void MainWindow::slotToolBarvisibilityChanged(bool visible)
{
    ui->actionToolbar->setChecked(visible);
}

void MainWindow::on_dockWidgetRangeProfile_dockLocationChanged(Qt::DockWidgetArea area)
{
    // The side widgets centre the plot in the wide bottom area; elsewhere
    // the plot takes the dock's whole width.
    const bool bottom = area == Qt::BottomDockWidgetArea;
    ui->horizontalWidget->setVisible(bottom);
    ui->horizontalWidget2->setVisible(bottom);
}

void MainWindow::on_actionTargetList_Window_triggered()
{
    targetListWindow->setVisible(!targetListWindow->isVisible());
}
