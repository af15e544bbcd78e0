// View slots: title, visibility, frame, margins and the image export.
#include "plothost.h"

#include "testregistry.h"

#include <QGridLayout>
#include <QImageReader>
#include <QTemporaryDir>

#include <sys/stat.h>

class TestPlotView : public QObject
{
    Q_OBJECT
private slots:
    void titles();
    void visibilityFrameAndMargins();
    void exportWrites_data();
    void exportWrites();
    void exportRefuses_data();
    void exportRefuses();
};

void TestPlotView::titles()
{
    plottingWidget w(1, 1);
    QString title = "old";
    QCOMPARE(w.setTitle(1, 1, true, "Range Profile", 14), 1);
    QCOMPARE(w.getTitleOfSubplot(1, 1, &title), 1);
    QCOMPARE(title, QString("Range Profile"));
    QCOMPARE(w.plots[0]->title().font().family(), QString("Helvetica"));
    QCOMPARE(w.plots[0]->title().font().pointSize(), 14);
    QCOMPARE(w.plots[0]->title().color(), QColor("black"));
    QCOMPARE(w.setTitle(1, 1, false, "hidden"), 1);
    QCOMPARE(w.getTitleOfSubplot(1, 1, &title), 1);
    QVERIFY(title.isEmpty());
    QCOMPARE(w.setTitle(1, 2), -1);
    QCOMPARE(w.getTitleOfSubplot(2, 1, &title), -1);
}

void TestPlotView::visibilityFrameAndMargins()
{
    PlotHost host(1, 2, QSize(600, 300));
    QCOMPARE(host->setPlotVisible(1, 1, false), 1);
    QCoreApplication::processEvents();
    QVERIFY(!host.plot(1, 1)->isVisible());
    QVERIFY(host.plot(1, 2)->width() > 500);  // takes the room
    QCOMPARE(host->setPlotVisible(1, 1), 1);
    QVERIFY(host.plot(1, 1)->isVisible());
    QCOMPARE(host->setPlotVisible(1, 3), -1);

    QCOMPARE(host->setBoxLayout(1, 2, 3), 1);
    QCOMPARE(qobject_cast<QwtPlotCanvas *>(host.canvas(1, 2))->lineWidth(), 3);
    QCOMPARE(host->setBoxLayout(1, 2, 0), 1);
    QCOMPARE(host.canvasImage(1, 2).pixelColor(0, 50), QColor(Qt::white));
    QCOMPARE(host->setBoxLayout(2, 2, 0), -1);

    host->setBorderMargin(1, 2, 3, 4);
    QCOMPARE(host->layout->contentsMargins(), QMargins(1, 2, 3, 4));
}

void TestPlotView::exportWrites_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("png") << "plot.png" << QByteArray("png");
    QTest::newRow("jpg") << "plot.jpg" << QByteArray("jpeg");
    QTest::newRow("upper-case suffix") << "plot.PNG" << QByteArray("png");
    QTest::newRow("bmp over an old file") << "old.bmp" << QByteArray("bmp");
}

void TestPlotView::exportWrites()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (name.startsWith("old")) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    PlotHost host(1, 1);
    host->addGraph(1, 1, "g", Qt::red);
    host->addData(1, 1, "g", QVector<double>{0, 1}, QVector<double>{0, 1});
    host->replot(1, 1);
    QCOMPARE(host->savePlotAsImage(1, 1, path), 1);
    QImageReader reader(path);
    QCOMPARE(reader.format(), format);
    const QImage image = reader.read();
    QCOMPARE(image.size(), QSize(1004, 1004));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    struct stat info;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    QCOMPARE(info.st_mode & 0777, 0666 & ~mask);
}

void TestPlotView::exportRefuses_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("existing");
    QTest::newRow("unknown suffix") << "plot.xyz" << false;
    QTest::newRow("no suffix") << "plot" << false;
    QTest::newRow("missing directory") << "nowhere/plot.png" << false;
    QTest::newRow("existing file, unknown suffix") << "keep.xyz" << true;
}

void TestPlotView::exportRefuses()
{
    QFETCH(QString, name);
    QFETCH(bool, existing);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (existing) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("keep me");
    }
    PlotHost host(1, 1);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^savePlotAsImage: "));
    QCOMPARE(host->savePlotAsImage(1, 1, path), -1);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             existing ? QStringList{name} : QStringList());
    if (existing) {
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("keep me"));
    }
    QCOMPARE(host->savePlotAsImage(2, 1, dir.filePath("x.png")), -1);
}

ORQ_REGISTER_TEST(TestPlotView)
#include "test_view.moc"
