// A user's double click on a table row: press and release, then the second
// press that the window system reports as a double click.
#ifndef MAINWINDOW_TESTS_DOUBLECLICK_H
#define MAINWINDOW_TESTS_DOUBLECLICK_H

#include <QAbstractItemView>
#include <QtTest>

// The view's window must be shown; false when it never came on screen.
inline bool doubleClickRow(QAbstractItemView *view, int row)
{
    if (!QTest::qWaitForWindowExposed(view->window()))
        return false;
    const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    return true;
}

#endif
