// The view settings of the main window: its first Show event and the
// restore-default action.
#include "mainwindow.h"

void MainWindow::on_actionRestore_default_view_settings_triggered()
{
    // Forgetting the stored view settings comes with the view settings.
}
