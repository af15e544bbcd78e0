// The time plots' fast dots look as QCustomPlot draws the same disc pixmap
// point by point, and keep the curve's data and fall-back paths.
#include "dotscatter.h"
#include "testregistry.h"

#include <QtTest>
#include <cmath>

namespace {

// A plot of the time plots' kind with a few thousand dots, some on and
// beyond the edges, drawn by the given curve.
QImage render(bool fast, QCPCurve::LineStyle style = QCPCurve::lsNone)
{
    QCustomPlot plot;
    plot.resize(473, 349);
    plot.axisRect()->setupFullAxesBox();
    QCPCurve *curve = fast ? new DotCurve(plot.xAxis, plot.yAxis, Qt::blue, 3)
                           : new QCPCurve(plot.xAxis, plot.yAxis);
    curve->setPen(QPen(Qt::blue));
    curve->setLineStyle(style);
    if (!fast)
        curve->setScatterStyle(QCPScatterStyle(discPixmap(Qt::blue, 3)));
    for (int frame = 0; frame < 600; ++frame)
        for (int i = 0; i < 8; ++i) {
            const double t = 1.7e9 + frame * 0.05;
            curve->addData(t, t, 5.0 + 6.0 * std::sin(frame * 0.013 * (i + 1) + i));
        }
    plot.xAxis->setRange(1.7e9 + 0.25 + 29.95, 30, Qt::AlignRight);
    plot.yAxis->setRange(0, 10);
    plot.replot();
    return plot.toPixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestDotCurve : public QObject
{
    Q_OBJECT
private slots:
    void looksLikeThePixmapScatter();
    void discIsTheSsDisc();
    void otherStylesDrawAsBefore();
};

void TestDotCurve::looksLikeThePixmapScatter()
{
    const QImage fast = render(true);
    const QImage slow = render(false);
    QCOMPARE(fast.size(), slow.size());
    // QCustomPlot leaves out a pixmap that is not wholly inside the axis
    // rect, the stamp cuts it at the edge: only those pixels may differ.
    int differing = 0, blue = 0;
    for (int y = 0; y < fast.height(); ++y)
        for (int x = 0; x < fast.width(); ++x) {
            differing += fast.pixel(x, y) != slow.pixel(x, y);
            blue += qBlue(fast.pixel(x, y)) > 200 && qRed(fast.pixel(x, y)) < 50;
        }
    QVERIFY2(blue > 2000, qPrintable(QString::number(blue)));
    QVERIFY2(differing < blue / 100, qPrintable(QString::number(differing)));
}

void TestDotCurve::discIsTheSsDisc()
{
    // The disc as ssDisc draws it at a pixel's centre.
    QPixmap reference(5, 5);
    reference.fill(Qt::transparent);
    {
        QCPPainter painter(&reference);
        painter.setAntialiasing(true);
        QCPScatterStyle disc(QCPScatterStyle::ssDisc, Qt::red, Qt::red, 3);
        disc.applyTo(&painter, QPen(Qt::red));
        disc.drawShape(&painter, 2.5, 2.5);
    }
    QCOMPARE(discPixmap(Qt::red, 3).toImage(), reference.toImage());
}

void TestDotCurve::otherStylesDrawAsBefore()
{
    QCOMPARE(render(true, QCPCurve::lsLine), render(false, QCPCurve::lsLine));
}

ORQ_REGISTER_TEST(TestDotCurve)
#include "test_dotcurve.moc"
