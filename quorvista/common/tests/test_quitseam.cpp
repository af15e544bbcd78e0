#include "quitseam.h"
#include "testregistry.h"

#include <QEventLoop>
#include <QTimer>
#include <QtTest>

class TestQuitSeam : public QObject
{
    Q_OBJECT
private slots:
    void scriptsCountAndNest();
};

void TestQuitSeam::scriptsCountAndNest()
{
    QuitScript outer;
    QuitSeam::quit();
    {
        QuitScript inner;
        QuitSeam::quit();
        QuitSeam::quit();
        QCOMPARE(inner.count(), 2);
    }
    QuitSeam::quit();
    QCOMPARE(outer.count(), 2);

    // No real quit() happened: a later event loop still runs until it is told to end.
    QEventLoop loop;
    bool ran = false;
    QTimer::singleShot(0, &loop, [&] {
        ran = true;
        loop.quit();
    });
    loop.exec();
    QVERIFY(ran);
}

ORQ_REGISTER_TEST(TestQuitSeam)
#include "test_quitseam.moc"
