// Docks and view actions: the View entries follow what is on screen however
// a dock or the tool bar is shown or hidden, the Range Profile's side
// widgets follow its dock area, and the dock state survives a round trip.
#include "mainwindowhost.h"
#include "targetlistwindow.h"
#include "testregistry.h"

#include <QAbstractButton>
#include <QDockWidget>
#include <QToolBar>
#include <QtTest>

namespace {

// Both pointers belong to the window's form; a pair is valid only as long as its MainWindowHost
// lives.
struct ViewPair {
    QAction *action;
    QWidget *target;
};

// The mismatch check sees just the pairs listed here, so a new View entry that follows a widget
// has to be added. The target list entry is absent because it isn't checkable.
QList<ViewPair> viewPairs(Ui::MainWindow *ui)
{
    return {{ui->actionConnection, ui->dockWidgetConnection},
            {ui->actionParameter, ui->dockWidgetParameter},
            {ui->actionRange_Profile, ui->dockWidgetRangeProfile},
            {ui->actionRange_vs_Time, ui->dockWidgetRangeTime},
            {ui->actionVelocity_vs_Time, ui->dockWidgetVelocityTime},
            {ui->actionToolbar, ui->toolBar}};
}

// Returns the object names of the entries that disagree with their widget, or an empty text if all
// agree. isVisible() is also false for a child of a window that isn't shown, so the window has to
// be shown before this says anything useful.
QString mismatches(Ui::MainWindow *ui)
{
    QStringList wrong;
    for (const ViewPair &pair : viewPairs(ui)) {
        if (pair.action->isChecked() != pair.target->isVisible())
            wrong << pair.action->objectName();
    }
    return wrong.join(QLatin1Char(' '));
}

// Finds the button by the object name Qt gives it inside the dock's title bar. findChild returns
// null if there is no such child.
QAbstractButton *closeButton(QDockWidget *dock)
{
    return dock->findChild<QAbstractButton *>(QStringLiteral("qt_dockwidget_closebutton"));
}

} // namespace

// Each test builds its own window, so docks closed or moved in one test don't affect the next.
class TestViews : public QObject
{
    Q_OBJECT
private slots:
    void actionsToggleTheirTargets();
    void closeButtonUnchecksTheEntry();
    void otherWaysOfHidingAreFollowed();
    void mismatchIsMendedByTheNextTrigger();
    void rangeProfileSideWidgetsFollowItsArea();
    void targetListWindowToggles();
    void dockStateRoundTrip();
};

void TestViews::actionsToggleTheirTargets()
{
    MainWindowHost w;
    QVERIFY(w.show());
    for (const ViewPair &pair : viewPairs(w.ui())) {
        const QString name = pair.action->objectName();
        // Every target starts out visible, so the first trigger hides it and the second brings it
        // back.
        pair.action->trigger();
        QVERIFY2(!pair.target->isVisible(), qPrintable(name));
        QVERIFY2(!pair.action->isChecked(), qPrintable(name));
        // Looks at all the pairs, not just the current one, so an action that also moves another
        // view is noticed.
        QVERIFY2(mismatches(w.ui()).isEmpty(), qPrintable(mismatches(w.ui())));
        pair.action->trigger();
        QVERIFY2(pair.target->isVisible(), qPrintable(name));
        QVERIFY2(pair.action->isChecked(), qPrintable(name));
    }
}

void TestViews::closeButtonUnchecksTheEntry()
{
    MainWindowHost w;
    QVERIFY(w.show());
    Ui::MainWindow *ui = w.ui();
    // The tool bar is left out, having no dock title bar with a close button. The docks stay
    // closed from one round to the next, so the last check sees all five closed together.
    for (QDockWidget *dock : {ui->dockWidgetConnection, ui->dockWidgetParameter, ui->dockWidgetRangeProfile,
                              ui->dockWidgetRangeTime, ui->dockWidgetVelocityTime}) {
        QAbstractButton *button = closeButton(dock);
        QVERIFY2(button && button->isVisible(), qPrintable(dock->objectName()));
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY2(!dock->isVisible(), qPrintable(dock->objectName()));
        QVERIFY2(mismatches(ui).isEmpty(), qPrintable(mismatches(ui)));
    }
    // A single trigger has to reopen the dock. Had the close button left the entry's state behind,
    // the first trigger might only have caught up with it.
    ui->actionConnection->trigger();
    QVERIFY(ui->dockWidgetConnection->isVisible());
    QVERIFY(ui->actionConnection->isChecked());
    QVERIFY2(mismatches(ui).isEmpty(), qPrintable(mismatches(ui)));
}

void TestViews::otherWaysOfHidingAreFollowed()
{
    MainWindowHost w;
    QVERIFY(w.show());
    Ui::MainWindow *ui = w.ui();
    // The window's own context menu over a dock title uses the dock's view action.
    ui->dockWidgetRangeTime->toggleViewAction()->trigger();
    QVERIFY(!ui->dockWidgetRangeTime->isVisible());
    QVERIFY(!ui->actionRange_vs_Time->isChecked());
    ui->dockWidgetRangeTime->toggleViewAction()->trigger();
    QVERIFY(ui->actionRange_vs_Time->isChecked());
    // Hides the widget directly, with no action involved, so the entry can only follow by watching
    // the tool bar's visibility.
    ui->toolBar->hide();
    QVERIFY(!ui->actionToolbar->isChecked());
    ui->toolBar->show();
    QVERIFY(ui->actionToolbar->isChecked());
    QVERIFY2(mismatches(ui).isEmpty(), qPrintable(mismatches(ui)));
}

void TestViews::mismatchIsMendedByTheNextTrigger()
{
    MainWindowHost w;
    QVERIFY(w.show());
    Ui::MainWindow *ui = w.ui();
    // setChecked() doesn't emit triggered(), so the entry changes while the dock stays as it is.
    ui->actionParameter->setChecked(false); // disagrees: the dock is shown
    // trigger() first flips the entry back to checked. A handler that passed this state on would
    // show a dock already shown; the dock must hide, so its own visibility has to decide, and the
    // entry then ends up unchecked.
    ui->actionParameter->trigger();         // still toggles the dock
    QVERIFY(!ui->dockWidgetParameter->isVisible());
    QVERIFY(!ui->actionParameter->isChecked());
    ui->actionToolbar->setChecked(false);
    ui->actionToolbar->trigger();
    QVERIFY(!ui->toolBar->isVisible());
    QVERIFY2(mismatches(ui).isEmpty(), qPrintable(mismatches(ui)));
}

void TestViews::rangeProfileSideWidgetsFollowItsArea()
{
    MainWindowHost w;
    QVERIFY(w.show());
    Ui::MainWindow *ui = w.ui();
    QVERIFY(ui->horizontalWidget->isVisible());
    QVERIFY(ui->horizontalWidget2->isVisible());
    for (Qt::DockWidgetArea area : {Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea, Qt::TopDockWidgetArea}) {
        // Adding a dock the window already has moves it to the new area.
        w->addDockWidget(area, ui->dockWidgetRangeProfile);
        QCOMPARE(w->dockWidgetArea(ui->dockWidgetRangeProfile), area);
        // isHidden() asks whether the widget itself was hidden; !isVisible() would also be true
        // because of a hidden parent.
        QVERIFY(ui->horizontalWidget->isHidden());
        QVERIFY(ui->horizontalWidget2->isHidden());
        // Going back to the bottom between the areas makes each round a real change from shown to
        // hidden and back again.
        w->addDockWidget(Qt::BottomDockWidgetArea, ui->dockWidgetRangeProfile);
        QVERIFY(ui->horizontalWidget->isVisible());
        QVERIFY(ui->horizontalWidget2->isVisible());
    }
    // Floating is no area at all: the plot has the width to itself.
    ui->dockWidgetRangeProfile->setFloating(true);
    QVERIFY(ui->horizontalWidget->isHidden());
    QVERIFY(ui->horizontalWidget2->isHidden());
}

void TestViews::targetListWindowToggles()
{
    MainWindowHost w;
    targetlistwindow *list = MainWindowTestAccess::targetListWindow(*w);
    QVERIFY(!w.ui()->actionTargetList_Window->isCheckable());
    w.ui()->actionTargetList_Window->trigger();
    // The main window is never shown in this test, so the list can be visible only as a window of
    // its own.
    QVERIFY(list->isVisible());
    w.ui()->actionTargetList_Window->trigger();
    QVERIFY(!list->isVisible());
}

void TestViews::dockStateRoundTrip()
{
    MainWindowHost w;
    QVERIFY(w.show());
    Ui::MainWindow *ui = w.ui();
    // Taken before anything moves, as the reference that the first restore has to bring back.
    const QByteArray fresh = w->saveState();

    // Rearrange: Parameter closed with its button, Range Profile to the
    // left, Velocity vs. Time floating, tool bar hidden; then save that.
    QTest::mouseClick(closeButton(ui->dockWidgetParameter), Qt::LeftButton);
    w->addDockWidget(Qt::LeftDockWidgetArea, ui->dockWidgetRangeProfile);
    ui->dockWidgetVelocityTime->setFloating(true);
    ui->actionToolbar->trigger();
    const QByteArray arranged = w->saveState();

    // restoreState() returns false if it can't use the data. The checks after it cover each of the
    // four changes, since restoring could undo some and miss others.
    QVERIFY(w->restoreState(fresh));
    QCOMPARE(w->dockWidgetArea(ui->dockWidgetRangeProfile), Qt::BottomDockWidgetArea);
    QVERIFY(!ui->dockWidgetVelocityTime->isFloating());
    QVERIFY(ui->dockWidgetParameter->isVisible());
    QVERIFY(ui->toolBar->isVisible());
    // No dock was moved by hand here, so the side widgets have to react to the restore as well.
    QVERIFY(ui->horizontalWidget->isVisible());
    QVERIFY2(mismatches(ui).isEmpty(), qPrintable(mismatches(ui)));

    // A second window of the same form takes the arranged state by the
    // objects' names, as the stored settings do at start-up.
    MainWindowHost second;
    QVERIFY(second.show());
    // Restores into a window that never had this arrangement, so nothing left over from the first
    // window can make the checks pass.
    QVERIFY(second->restoreState(arranged));
    Ui::MainWindow *ui2 = second.ui();
    QCOMPARE(second->dockWidgetArea(ui2->dockWidgetRangeProfile), Qt::LeftDockWidgetArea);
    QVERIFY(ui2->dockWidgetVelocityTime->isFloating());
    QVERIFY(!ui2->dockWidgetParameter->isVisible());
    QVERIFY(!ui2->toolBar->isVisible());
    // Follows from the Range Profile now being on the left, where its side widgets are hidden.
    QVERIFY(ui2->horizontalWidget->isHidden());
    QVERIFY2(mismatches(ui2).isEmpty(), qPrintable(mismatches(ui2)));
}

ORQ_REGISTER_TEST(TestViews)
#include "test_views.moc"
