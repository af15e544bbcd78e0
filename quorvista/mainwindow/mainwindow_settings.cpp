// The view settings of the main window: its first Show event and the
// restore-default action.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "dialogseam.h"
#include "viewsettings.h"

#include <QDockWidget>
#include <QShowEvent>
#include <QToolBar>

// Qt sends a Show each time the window comes back from minimised: only the
// first one restores, or un-minimising would throw the user's layout away.
void MainWindow::showEvent(QShowEvent *event)
{
    if (!viewRestored) {
        viewRestored = true;
        viewsettings::restoreMain(*this);
        // The restored layout may hide a dock or the tool bar: its View
        // entry follows (setChecked emits no triggered(), so nothing toggles).
        const QList<QPair<QAction *, QWidget *>> entries{
            {ui->actionConnection, ui->dockWidgetConnection},
            {ui->actionParameter, ui->dockWidgetParameter},
            {ui->actionRange_Profile, ui->dockWidgetRangeProfile},
            {ui->actionRange_vs_Time, ui->dockWidgetRangeTime},
            {ui->actionVelocity_vs_Time, ui->dockWidgetVelocityTime},
            {ui->actionToolbar, ui->toolBar},
        };
        for (const auto &entry : entries) {
            if (!entry.second->isVisible())
                entry.first->setChecked(false);
        }
    }
    event->accept();
}

void MainWindow::on_actionRestore_default_view_settings_triggered()
{
    viewsettings::removeAll();
    restoreDefaultView = true;
    DialogSeam::Request box;
    box.icon = QMessageBox::Information;
    box.caption = QStringLiteral("ORQ Quorvista");
    box.text = QStringLiteral("View settings restored. Please restart the software.");
    DialogSeam::message(box);
}
