// View slots of a subplot: title, visibility, frame, margins and export.
#include "plottingwidget_p.h"

#include "safefile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageWriter>

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_renderer.h>

namespace {

// Expects the suffix in lower case without its dot, as QImageWriter lists its formats. Qwt renders
// pdf and svg without QImageWriter, so they are accepted by name.
bool exportableFormat(const QString &format)
{
    return format == "pdf" || format == "svg"
           || (!format.isEmpty() && QImageWriter::supportedImageFormats().contains(format.toLatin1()));
}

} // namespace

// Hiding sets an empty text and keeps no copy: showing the title again needs titleString once
// more, and getTitleOfSubplot reads an empty string meanwhile.
int plottingWidget::setTitle(int row, int column, bool visible, const QString &titleString, int textSize)
{
    return withSubplot(row, column, [&](subPlot_t &, int k) {
        QwtText title(visible ? titleString : QString());
        title.setFont(QFont("Helvetica", textSize));
        title.setColor(QColor("black"));
        plots[k]->setTitle(title);
    });
}

int plottingWidget::getTitleOfSubplot(int row, int col, QString *title)
{
    // Refused before the lookup, since the body writes through the pointer. On a bad address the
    // caller's string stays untouched.
    if (!title)
        return -1;
    return withSubplotUnlocked(row, col, [&](subPlot_t &, int k) { *title = plots[k]->title().text(); });
}

// The flag goes to setVisible as it is: true shows the plot, false hides it.
int plottingWidget::setPlotVisible(int row, int col, bool hide)
{
    return withSubplotUnlocked(row, col, [&](subPlot_t &, int k) { plots[k]->setVisible(hide); });
}

int plottingWidget::setBoxLayout(int row, int col, int lineWidth)
{
    return withSubplot(row, col, [&](subPlot_t &, int k) {
        // The cast gives null when the canvas is not a QwtPlotCanvas; withSubplot then hands on
        // the body's -1.
        auto *canvas = qobject_cast<QwtPlotCanvas *>(plots[k]->canvas());
        if (!canvas)
            return -1;
        canvas->setLineWidth(lineWidth);
        return 1;
    });
}

void plottingWidget::setBorderMargin(int left, int top, int right, int bottom)
{
    // These margins belong to the layout as a whole, so the slot takes no subplot address.
    layout->setContentsMargins(left, top, right, bottom);
}

// Qwt writes nothing, silently, for a format it does not know, and a full
// disk leaves an empty file: render beside the target and put the file in
// place only once it holds something, so a failure leaves the old file.
int plottingWidget::savePlotAsImage(int row, int col, const QString &fileName)
{
    return withSubplot(row, col, [&](subPlot_t &, int k) {
        const QFileInfo target(fileName);
        const QString format = target.suffix().toLower();
        if (!exportableFormat(format)) {
            qDebug() << "savePlotAsImage: no image format for" << fileName;
            return -1;
        }
        QFile file;
        QString error;
        // For /data/run.1.PNG the stem is /data/.run.1.part and the ending .png. Staying in the
        // target's directory keeps the final move within one file system.
        const QString stem = target.absolutePath() + "/." + target.completeBaseName() + ".part";
        const QString temporary = safefile::createUnique(file, stem, "." + format, 99, &error);
        if (temporary.isEmpty()) {
            qDebug() << "savePlotAsImage: cannot write beside" << fileName << error;
            return -1;
        }
        file.close();
        QwtPlotRenderer renderer;
        // The size is in millimetres, the resolution in dots per inch: 300 / 25.4 * 85 makes an
        // image about 1004 pixels a side.
        renderer.renderDocument(plots[k], temporary, format, QSizeF(300, 300), 85);
        // renderDocument returns nothing, so the file's size has to tell whether it worked.
        if (QFileInfo(temporary).size() <= 0) {
            QFile::remove(temporary);
            qDebug() << "savePlotAsImage: nothing was written for" << fileName;
            return -1;
        }
        if (!safefile::replaceByMove(temporary, fileName, &error)) {
            QFile::remove(temporary);
            qDebug() << "savePlotAsImage: cannot put the image in place:" << fileName << error;
            return -1;
        }
        safefile::applyUsualMode(fileName);
        return 1;
    });
}
