// What the Orqbench window tests share: the emulated sensor as COM3 in a
// port directory of its own (set before the window lists the ports), a
// fresh working directory, the debug lines caught whole, and clicks on the
// real window's buttons.
#ifndef ORQBENCH_BENCHTESTSUPPORT_H
#define ORQBENCH_BENCHTESTSUPPORT_H

#include "bootloaderdevice.h"
#include "mainwindow.h"
#include "orq7318.h"
#include "scopedtestenv.h"
#include "sensoremulator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTableWidget>
#include <QtTest>
#include <memory>

// Debug lines while it exists. The busy wait's lines (bare numbers) are
// only counted: a recording writes thousands of them per cycle.
class LogCapture {
public:
    LogCapture()
    {
        current() = this;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        current() = nullptr;
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList lines;
    int numberLines = 0;

    void clear()
    {
        lines.clear();
        numberLines = 0;
    }

private:
    static LogCapture *&current()
    {
        static LogCapture *capture = nullptr;
        return capture;
    }
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        LogCapture *capture = current();
        if (!capture || type != QtDebugMsg)
            return;
        static const QRegularExpression number(QStringLiteral("^\\d+$"));
        if (number.match(message).hasMatch())
            ++capture->numberLines;
        else
            capture->lines << message;
    }

    QtMessageHandler m_previous = nullptr;
};

// The emulated sensor (port 3 unless said otherwise), the port directory
// and a working directory of its own for the window's CSV files.
class BenchRig {
public:
    static constexpr int kPort = 3;

    BenchRig()
        : m_portDir(ports.path())
        , m_savedCurrent(QDir::currentPath())
    {
        QDir::setCurrent(work.path());
    }
    ~BenchRig()
    {
        window.reset();
        ORQ7318_deInit();
        emulator.stop();
        QDir::setCurrent(m_savedCurrent);
    }
    BenchRig(const BenchRig &) = delete;
    BenchRig &operator=(const BenchRig &) = delete;

    bool startSensor(quint32 rate = 1250000, bool paced = false, int port = kPort)
    {
        SensorEmulator::Options options;
        options.portDir = ports.path();
        options.port = port;
        options.baudRate = rate;
        options.paced = paced;
        options.timeScale = orqTimeScale();
        // A fixed clock makes the scene's records reproducible by a twin.
        emulator.scene().setClock([] { return quint64(4242424242ull); });
        return emulator.start(options);
    }
    // Before startSensor(): the bootloader answers the firmware download.
    void withBootloader()
    {
        // Like the sensor, which runs its new firmware once it is loaded.
        BootloaderSettings settings;
        settings.startsAfterLoad = true;
        device->setSettings(settings);
        device->setScene(&emulator.scene());
        emulator.setBootloaderFactory(device->modeFactory());
    }

    // The window, created once the ports exist; shown so that clicks land.
    MainWindow &openWindow()
    {
        window.reset(new MainWindow);
        window->show();
        return *window;
    }
    // The window connected to the sensor; false when it did not connect.
    bool connectWindow()
    {
        openWindow();
        click("pushButton_connect");
        return widget<QAbstractButton>("pushButton_disconnect")->isEnabled();
    }

    // The sensor of this product at 1250000 baud and the window connected to
    // it, with the emulator's request counts started afresh.
    bool startConnected(quint32 productCode = 7318)
    {
        emulator.scene().setProductCode(productCode);
        if (!startSensor() || !connectWindow())
            return false;
        emulator.stats().reset();
        return true;
    }

    template <typename T>
    T *widget(const char *name) const
    {
        return window->findChild<T *>(QLatin1String(name));
    }

    // A QTest click on a form button, on its own tab.
    void click(const char *name)
    {
        QAbstractButton *button = widget<QAbstractButton>(name);
        QVERIFY2(button, name);
        auto *tabs = widget<QTabWidget>("tabWidget");
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->widget(i)->isAncestorOf(button))
                tabs->setCurrentIndex(i);
        }
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QString workFile(const QString &name) const { return work.filePath(name); }

    QTemporaryDir ports;
    QTemporaryDir work;
    std::shared_ptr<BootloaderDevice> device = BootloaderDevice::create();
    SensorEmulator emulator;
    std::unique_ptr<MainWindow> window;

private:
    ScopedPortDirectory m_portDir;
    QString m_savedCurrent;
};

// The window's top-level table titled "Point Cloud", if it was made.
inline QTableWidget *pointCloudTable()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        auto *table = qobject_cast<QTableWidget *>(top);
        if (table && table->windowTitle() == QLatin1String("Point Cloud"))
            return table;
    }
    return nullptr;
}

inline QStringList tableRow(const QTableWidget *table, int row)
{
    QStringList cells;
    for (int column = 0; column < table->columnCount(); ++column)
        cells << (table->item(row, column) ? table->item(row, column)->text() : QString());
    return cells;
}

#endif
