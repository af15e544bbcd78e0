// A picture against a reviewed golden image: channels within a tolerance
// count as equal (text antialiasing differs by a few levels between FreeType
// builds), and a small share of pixels may differ beyond it. On failure the
// actual picture and a diff (differing pixels red) go to ORQ_TEST_TMP.
// ORQ_UPDATE_GOLDEN=1 writes the golden image anew instead (and says so).
#ifndef ORQ_GOLDENIMAGE_H
#define ORQ_GOLDENIMAGE_H

#include <QDir>
#include <QImage>
#include <QString>
#include <QtTest>

namespace orqtest {

struct GoldenTolerance {
    int channel = 24;
    double pixelShare = 0.002;
};

inline QString goldenOutputDir()
{
    const QString dir = qEnvironmentVariableIsEmpty("ORQ_TEST_TMP") ? QDir::tempPath()
                                                                     : qEnvironmentVariable("ORQ_TEST_TMP");
    QDir().mkpath(dir);
    return dir;
}

// Use through ORQ_COMPARE_GOLDEN. Returns false with *message set on failure;
// *skipped when the golden image was written.
inline bool compareGolden(const QImage &picture, const QString &goldenPath, GoldenTolerance tolerance,
                          QString *message, bool *skipped)
{
    *skipped = false;
    const QImage actual = picture.convertToFormat(QImage::Format_RGB32);
    if (qEnvironmentVariableIsSet("ORQ_UPDATE_GOLDEN")) {
        *skipped = true;
        *message = actual.save(goldenPath) ? QStringLiteral("golden picture written; review it before committing")
                                           : QStringLiteral("could not write ") + goldenPath;
        return true;
    }
    QImage golden(goldenPath);
    if (golden.isNull()) {
        *message = QStringLiteral("missing ") + goldenPath;
        return false;
    }
    golden = golden.convertToFormat(QImage::Format_RGB32);
    if (actual.size() != golden.size()) {
        *message = QStringLiteral("size %1 x %2, golden %3 x %4")
                       .arg(actual.width()).arg(actual.height()).arg(golden.width()).arg(golden.height());
        return false;
    }
    QImage diff = actual.copy();
    int differing = 0;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y), g = golden.pixel(x, y);
            const bool same = qAbs(qRed(a) - qRed(g)) <= tolerance.channel
                              && qAbs(qGreen(a) - qGreen(g)) <= tolerance.channel
                              && qAbs(qBlue(a) - qBlue(g)) <= tolerance.channel;
            const int grey = qGray(a) / 3 + 170;
            diff.setPixel(x, y, same ? qRgb(grey, grey, grey) : qRgb(255, 0, 0));
            differing += same ? 0 : 1;
        }
    }
    const double share = double(differing) / (actual.width() * actual.height());
    if (share <= tolerance.pixelShare)
        return true;
    const QString base = goldenOutputDir() + QLatin1Char('/') + QFileInfo(goldenPath).completeBaseName();
    actual.save(base + QStringLiteral("_actual.png"));
    diff.save(base + QStringLiteral("_diff.png"));
    *message = QStringLiteral("%1 pixels differ; actual and diff written beside %2").arg(differing).arg(base);
    return false;
}

} // namespace orqtest

#define ORQ_COMPARE_GOLDEN(picture, goldenPath, tolerance)                                       \
    do {                                                                                         \
        QString goldenMessage_;                                                                  \
        bool goldenSkipped_ = false;                                                             \
        const bool goldenOk_ = orqtest::compareGolden(picture, goldenPath, tolerance,            \
                                                      &goldenMessage_, &goldenSkipped_);         \
        if (goldenSkipped_)                                                                      \
            qWarning("%s", qPrintable(goldenMessage_));                                          \
        QVERIFY2(goldenOk_, qPrintable(goldenMessage_));                                         \
    } while (false)

#endif
