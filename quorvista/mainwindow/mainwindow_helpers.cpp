// Operations of the window that nothing calls: the configuration entries
// behind the hidden File actions, and the dormant helpers.
#include "mainwindow.h"

void MainWindow::on_actionSave_Configuration_to_File_triggered()
{
    // The action is hidden and saves nothing.
}

void MainWindow::on_actionLoad_Configuration_from_File_triggered()
{
    // The action is hidden and loads nothing.
}
