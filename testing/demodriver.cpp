// Test equipment for the headless demo (scripts/demo.sh): builds the
// program's windows as its main() does, answers every box through a
// DialogScript (a modal one would block the run), presses
// "Search && Connect", waits for the connection, lets frames arrive for a
// while and saves the whole screen as a PNG.
//   orq_demodriver <png> [seconds of frames, default 8]
// Exits 0 with the picture saved, else 1 with the reason on stderr.
#include "dialogseam.h"
#include "mainwindow.h"
#include "mainwrapper.h"
#include "qcustomplot.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Runs the event loop until done() or the time is up.
bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qSleep(5);
    }
    return true;
}

void wait(int ms)
{
    waitFor([] { return false; }, ms);
}

int fail(const char *reason)
{
    std::fprintf(stderr, "demo: %s\n", reason);
    return 1;
}

int dotsOn(MainWindow *window, const char *plotName)
{
    auto *plot = window->findChild<QCustomPlot *>(QString::fromLatin1(plotName));
    return plot && plot->plottableCount() ? plot->plottable(0)->interface1D()->dataCount() : 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s <png> [seconds]\n", argv[0]);
        return 2;
    }
    const QString png = QString::fromLocal8Bit(argv[1]);
    const int seconds = argc == 3 ? QString::fromLocal8Bit(argv[2]).toInt() : 8;

    DialogScript dialogs; // every box answered at once, none shown
    auto wrapper = std::make_unique<mainwrapper>();
    wrapper->show();
    auto *window = wrapper->findChild<MainWindow *>();
    auto *search = window ? window->findChild<QPushButton *>(QStringLiteral("pushButtonSearchAndConnect")) : nullptr;
    if (!search)
        return fail("the main window has no Search && Connect button");
    if (!QTest::qWaitForWindowExposed(wrapper.get()))
        return fail("the window did not appear on the screen");
    wait(500);

    QTest::mouseClick(search, Qt::LeftButton);
    const QString connected = QStringLiteral("Connected to Port: COM3");
    const bool up = waitFor(
        [&] {
            for (QLabel *label : window->findChildren<QLabel *>())
                if (label->text() == connected)
                    return true;
            return false;
        },
        10000);
    if (!up) {
        QString asked;
        for (const DialogSeam::Request &request : dialogs.asked())
            asked += QStringLiteral(" \"") + request.text + QLatin1Char('"');
        const QByteArray reason = ("no sensor: \"" + connected + "\" did not appear within 10 s"
                                   + (asked.isEmpty() ? QString() : QStringLiteral("; the program said") + asked))
                                      .toLocal8Bit();
        return fail(reason.constData());
    }

    wait(seconds * 1000);
    if (dotsOn(window, "widgetHistogramRange") == 0 || dotsOn(window, "widgetHistogramVelocity") == 0)
        return fail("no frames arrived after the connection");

    QScreen *screen = QGuiApplication::primaryScreen();
    const QPixmap shot = screen ? screen->grabWindow(0) : QPixmap();
    if (shot.isNull() || !shot.save(png, "PNG"))
        return fail("cannot save the screenshot");
    std::printf("%s\n", qPrintable(png));
    // Disconnect before the windows go, as a user would.
    if (search->text() == QLatin1String("Disconnect"))
        QTest::mouseClick(search, Qt::LeftButton);
    wait(200);
    return 0;
}
