// The point-cloud recording and the range-profile file, both in the
// working directory.
#include "benchcsv.h"
#include "mainwindow.h"
#include "safefile.h"
#include "ui_mainwindow.h"

#include <QDateTime>
#include <QDebug>
#include <QElapsedTimer>
#include <QFile>

namespace {

void logFileError(const char *what, const QString &name, const QString &reason)
{
    qDebug().noquote() << QStringLiteral("%1 %2: %3").arg(QLatin1String(what), name, reason);
}

} // namespace

void MainWindow::on_pushButton_recordingPointCloud_clicked()
{
    const int cycles = ui->spinBox_numberOfCycles->value();
    const QString stem = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_hh_mm_ss"));
    const QString tail = QLatin1String(benchcsv::kPointCloudTail);
    // Exclusive, so that a second recording within the same second gets a
    // name of its own ("_1" to "_99") instead of overwriting the first.
    QFile file;
    QString error;
    const QString name = safefile::createUnique(file, stem, tail, 99, &error, QIODevice::Unbuffered);
    if (name.isEmpty()) {
        logFileError("recording not started, cannot create", stem + tail, error);
        return;
    }
    safefile::applyUsualMode(name);
    if (productCode != 7318)
        return;

    benchcsv::LineFile out(file);
    auto flushed = [&] {
        if (out.flush())
            return true;
        logFileError("recording ended, cannot write", name, out.errorString());
        return false;
    };
    benchcsv::writePointCloudHeader(out.stream());
    if (!flushed())
        return;
    int failed = 0;
    int read = 0;
    bool writing = true;
    for (int cycle = 0; cycle < cycles && writing; ++cycle) {
        // The pacing is a busy wait that logs every look at the clock.
        QElapsedTimer clock;
        clock.start();
        for (qint64 elapsed = clock.elapsed(); elapsed <= 49; elapsed = clock.elapsed())
            qDebug() << elapsed;
        ORQ7318_PointCloud_kt cloud{};
        const ORQ7318_Result_kt r = ORQ7318_get_PointCloud(&cloud);
        ++read;
        // The zero lines of a failed read stay, so that cycle numbers keep their meaning.
        if (r != ORQ7318_OK) {
            ++failed;
            qDebug() << " ORQ7318_get_PointCloud - error " << r;
        }
        for (int slot = 0; slot < ORQ7318_MAX_POINTS && writing; ++slot) {
            benchcsv::writePointLine(out.stream(), quint32(cycle), quint32(slot), cloud.points[slot]);
            writing = flushed();
        }
    }
    if (failed > 0)
        qDebug() << failed << "of" << read << "cycles failed";
}

void MainWindow::appendRangeProfile(const ORQ7318_RangeProfile_kt &profile) const
{
    const QString name = benchcsv::rangeProfileFileName(productCode);
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        logFileError("cannot append to", name, file.errorString());
        return;
    }
    if (productCode != 7318)
        return;
    benchcsv::LineFile out(file);
    benchcsv::writeRangeProfileLine(out.stream(), profile);
    if (!out.flush())
        logFileError("cannot append to", name, out.errorString());
}
