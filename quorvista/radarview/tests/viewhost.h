// Hosts a radar view the way the main window does (its layout moved into
// another widget) at a known scroll-area size, and reads what the label shows.
#ifndef VIEWHOST_H
#define VIEWHOST_H

#include "swplot.h"
#include "labelclass.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QScrollArea>
#include <QtTest>

#include <memory>

// Text must render the same everywhere: one font, fixed for "times" too.
inline void useTestFonts()
{
    QApplication::setFont(QFont("DejaVu Sans", 9));
    QFont::insertSubstitution("times", "DejaVu Sans");
}

class ViewHost
{
public:
    explicit ViewHost(QSize scrollAreaSize)
        : host(new QWidget)
        , view(new swplot)
    {
        useTestFonts();
        host->setLayout(view->layout());
        host->resize(scrollAreaSize);
        host->show();
        QCoreApplication::processEvents();
        // Later layout changes (the edit-mode label) must not place the
        // sensor again in the middle of a test.
        view->resizeCount = 2;
        scrollArea()->removeEventFilter(view);
    }
    ~ViewHost()
    {
        delete view;
        delete host;
    }
    ViewHost(const ViewHost &) = delete;
    ViewHost &operator=(const ViewHost &) = delete;

    QScrollArea *scrollArea() const { return host->findChild<QScrollArea *>("scrollArea"); }
    labelclass *label() const { return host->findChild<labelclass *>("label"); }
    QImage shown() const
    {
        return label()->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_RGB32);
    }

    QWidget *host;
    swplot *view;
};

inline QList<targetList_kt> oneTarget(float range, float azimuth, float velocity, float power)
{
    return {targetList_kt{power, range, velocity, azimuth, 0, 0}};
}

#endif
