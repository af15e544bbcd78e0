/*
 * Creates the application object before any widget, shows the window and runs the event loop.
 */
#include "mainwindow.h"
#include "numtext.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    MainWindow window;
    window.setWindowTitle(QStringLiteral("Orqbench ") + orqFormatVersion(1, 1, 3));
    window.show();
    return application.exec();
}
