// Builds a MainWindow for a test the way the program does, with the quit
// seam scripted and a WarningGuard around the window's whole life, and
// reaches its private parts through MainWindowTestAccess. Later flows add
// their accessors to the struct.
#ifndef MAINWINDOW_TESTS_MAINWINDOWHOST_H
#define MAINWINDOW_TESTS_MAINWINDOWHOST_H

#include "mainwindow.h"
#include "quitseam.h"
#include "ui_mainwindow.h"
#include "warningguard.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QtTest>

struct MainWindowTestAccess {
    static Ui::MainWindow *ui(MainWindow &w) { return w.ui; }
    static QLabel *labelConnection(MainWindow &w) { return w.labelConnection; }
    static QLabel *labelLeft(MainWindow &w) { return w.labelLeft; }
    static QLabel *labelMiddle(MainWindow &w) { return w.labelMiddle; }
    static QLabel *labelRight(MainWindow &w) { return w.labelRight; }
    static QTimer &statusTimer(MainWindow &w) { return w.statusTimer; }
    static QTimer &fileSizeTimer(MainWindow &w) { return w.fileSizeTimer; }
    static qRecordData *&recorder(MainWindow &w) { return w.recorder; }
    static serialread *&serialReader(MainWindow &w) { return w.serialReader; }
    static tcpread *&tcpReader(MainWindow &w) { return w.tcpReader; }
    static qVideoDecoder *videoDecoder(MainWindow &w) { return w.videoDecoder; }
    static targetlistwindow *targetListWindow(MainWindow &w) { return w.targetListWindow; }
    static uint32_t &productCode(MainWindow &w) { return w.productCode; }
    static float &rangeBinWidth(MainWindow &w) { return w.rangeBinWidth; }
    static float &rangeOffset(MainWindow &w) { return w.rangeOffset; }
    static ORQ7318_ModulationScheme_kt &reportedModulationScheme(MainWindow &w) { return w.reportedModulationScheme; }
    // How many connections a signal of the window has, e.g. SIGNAL(signalShowGrid(bool)).
    static int receivers(MainWindow &w, const char *signal) { return w.receivers(signal); }
    // Bridge, recording, about box and dormant helpers.
    static AboutDialog *aboutDialog(MainWindow &w) { return w.aboutDialog; }
    static FirmwareUpdate *firmwareUpdate(MainWindow &w) { return w.firmwareUpdate; }
    static QFile &recordingFile(MainWindow &w) { return w.recordingFile; }
    static QXmlStreamWriter &xmlWriter(MainWindow &w) { return w.xmlWriter; }
    static void setEditTool(MainWindow &w, int tool) { w.setEditTool(tool); }
    static void setRangeBinWidth(MainWindow &w, int column, int product) { w.setRangeBinWidth(column, product); }
    template <class Value>
    static void writeXmlElement(MainWindow &w, const QString &element, const QString &attribute, Value value)
    {
        w.writeXmlElement(element, attribute, value);
    }
};

class MainWindowHost
{
public:
    MainWindowHost()
    {
        // Text renders the same everywhere.
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        window = new MainWindow;
    }
    ~MainWindowHost() { delete window; }
    MainWindowHost(const MainWindowHost &) = delete;
    MainWindowHost &operator=(const MainWindowHost &) = delete;

    MainWindow &operator*() const { return *window; }
    MainWindow *operator->() const { return window; }
    Ui::MainWindow *ui() const { return MainWindowTestAccess::ui(*window); }

    // Shows the window at its form size and waits until it is on screen.
    bool show()
    {
        window->show();
        return QTest::qWaitForWindowExposed(window);
    }
    // Ends the window now, inside the guard (for shutdown tests).
    void destroy()
    {
        delete window;
        window = nullptr;
    }

    WarningGuard warnings;
    QuitScript quits;

private:
    MainWindow *window = nullptr;
};

#endif
