// The event label hands every mouse, wheel, enter and leave event to its
// owner as the matching signal, with the very event pointer.
#include "labelclass.h"
#include "testregistry.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

#include <memory>

// QSignalSpy stores arguments as QVariant, which needs a metatype for each pointer type.
Q_DECLARE_METATYPE(QMouseEvent *)
Q_DECLARE_METATYPE(QWheelEvent *)
Q_DECLARE_METATYPE(QEvent *)

class TestLabelClass : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Lets the spies keep the pointers the signals carry.
        qRegisterMetaType<QMouseEvent *>();
        qRegisterMetaType<QWheelEvent *>();
        qRegisterMetaType<QEvent *>();
    }
    void eachEvent_data();
    void eachEvent();
};

// Pairs each event type with the one signal it must cause. SIGNAL() yields plain text, so the
// signatures here must match those in eachEvent.
void TestLabelClass::eachEvent_data()
{
    QTest::addColumn<int>("eventType");
    QTest::addColumn<QByteArray>("signal");

    QTest::newRow("press") << int(QEvent::MouseButtonPress) << QByteArray(SIGNAL(signalMousePressed(QMouseEvent*)));
    QTest::newRow("release") << int(QEvent::MouseButtonRelease) << QByteArray(SIGNAL(signalMouseRelease(QMouseEvent*)));
    QTest::newRow("double click") << int(QEvent::MouseButtonDblClick) << QByteArray(SIGNAL(signalMouseDoubleClick(QMouseEvent*)));
    QTest::newRow("move") << int(QEvent::MouseMove) << QByteArray(SIGNAL(signalMouseMove(QMouseEvent*)));
    QTest::newRow("wheel") << int(QEvent::Wheel) << QByteArray(SIGNAL(signalMouseWheel(QWheelEvent*)));
    QTest::newRow("enter") << int(QEvent::Enter) << QByteArray(SIGNAL(signalMouseEnterEvent(QEvent*)));
    QTest::newRow("leave") << int(QEvent::Leave) << QByteArray(SIGNAL(signalMouseLeaveEvent(QEvent*)));
}

// Spies on all seven signals at once and sends a single event, which shows both that the right
// signal fires and that the other six stay silent.
void TestLabelClass::eachEvent()
{
    QFETCH(int, eventType);
    QFETCH(QByteArray, signal);

    labelclass label(nullptr);
    label.resize(100, 100);
    const char *all[] = {SIGNAL(signalMouseDoubleClick(QMouseEvent*)), SIGNAL(signalMousePressed(QMouseEvent*)),
                         SIGNAL(signalMouseMove(QMouseEvent*)),        SIGNAL(signalMouseWheel(QWheelEvent*)),
                         SIGNAL(signalMouseRelease(QMouseEvent*)),     SIGNAL(signalMouseEnterEvent(QEvent*)),
                         SIGNAL(signalMouseLeaveEvent(QEvent*))};
    // QSignalSpy is a QObject and cannot be copied, so the list holds shared pointers.
    QList<std::shared_ptr<QSignalSpy>> spies;
    for (const char *name : all)
        spies << std::make_shared<QSignalSpy>(&label, name);

    const QPointF at(10, 20);
    std::unique_ptr<QEvent> event;
    const auto type = QEvent::Type(eventType);
    // The event class must fit the type, as handlers cast by type. Types not named here become
    // mouse events, so a new row of another kind needs its own branch.
    if (type == QEvent::Wheel)
        event.reset(new QWheelEvent(at, at, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                                    Qt::NoScrollPhase, false));
    else if (type == QEvent::Enter || type == QEvent::Leave)
        event.reset(new QEvent(type));
    else
        event.reset(new QMouseEvent(type, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    // sendEvent delivers at once and takes no ownership; the event stays alive for the pointer
    // comparison below.
    QCoreApplication::sendEvent(&label, event.get());

    for (int i = 0; i < spies.size(); ++i) {
        // Compares the characters, not the addresses, as one side is a QByteArray.
        const bool expected = signal == all[i];
        QCOMPARE(spies[i]->count(), expected ? 1 : 0);
        if (expected) {
            const QVariant argument = spies[i]->first().at(0);
            // Each signal carries the event object itself, not a copy.
            const void *carried = *static_cast<void *const *>(argument.constData());
            QCOMPARE(carried, static_cast<const void *>(event.get()));
        }
    }
}

ORQ_REGISTER_TEST(TestLabelClass)
#include "test_labelclass.moc"
