// Build step: writes every picture of the program's two resource trees into
// the directory given as the only argument, under the paths the trees use.
#include "gifwriter.h"
#include "icowriter.h"
#include "picturedesigns.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <cstdio>
#include <functional>

using namespace pictures;

namespace {

// Empty bytes fail before anything is created, so an encoder that returns nothing counts as a
// failure and leaves no empty file behind.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    if (bytes.isEmpty() || !QDir().mkpath(QFileInfo(path).path()))
        return false;
    QFile file(path);
    // write() may report fewer bytes than given, or -1, hence the comparison of sizes. QFile
    // buffers its output, so a full disk may not show until flush(); the destructor would close
    // the file without reporting it.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

bool writePng(const QString &path, const QImage &image)
{
    // QImage::save() creates no folders, so mkpath() comes first; it also succeeds when the folder
    // already exists. A null image makes save() return false.
    return QDir().mkpath(QFileInfo(path).path()) && image.save(path, "PNG");
}

// Calls draw once per side, in list order, instead of scaling one picture, so small sizes get
// their own drawing.
bool writeIco(const QString &path, const QList<int> &sides, const std::function<QImage(int)> &draw)
{
    QList<QImage> images;
    for (int side : sides)
        images.append(draw(side));
    return writeBytes(path, icoFromImages(images));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output directory>\n", argv[0]);
        return 2;
    }
    // The argument arrives in the system's 8-bit encoding. With the slash appended here, the paths
    // below are plain concatenations.
    const QString out = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    const QList<int> nineSizes{16, 20, 24, 32, 48, 64, 96, 128, 256};
    const QList<int> tenSizes{16, 20, 24, 32, 40, 48, 64, 96, 128, 256};
    const QList<int> searchSizes{16, 20, 22, 24, 28, 30, 32, 36, 40, 44, 48, 52,
                                 56, 60, 64, 72, 80, 96, 112, 128, 160, 192, 256};
    const QSize titleBar(45, 21);

    // Unlike &&, the &= below evaluates its right side even when ok is already false: after one
    // failure the remaining pictures are still attempted, and the failure is reported at the end.
    bool ok = true;
    // The camera pictures, at the root of their tree.
    ok &= writeIco(out + "camera-626069.ico", {64}, cameraIcon);
    ok &= writePng(out + "ONVIF.png", cameraBanner(QSize(720, 194)));
    ok &= writeIco(out + "Search.ico", searchSizes, searchIcon);

    // Window, player and logo pictures.
    const QString icons = out + "icons/";
    ok &= writePng(icons + "Minimize_White.png", titleBarSymbol(titleBar, TitleSymbol::Minimize, true));
    ok &= writePng(icons + "Maximize_White.png", titleBarSymbol(titleBar, TitleSymbol::Maximize, true));
    ok &= writePng(icons + "Close_White.png", titleBarSymbol(titleBar, TitleSymbol::Close, true));
    ok &= writePng(icons + "Minimize.png", titleBarSymbol(titleBar, TitleSymbol::Minimize, false));
    ok &= writePng(icons + "Maximize.png", titleBarSymbol(titleBar, TitleSymbol::Maximize, false));
    ok &= writePng(icons + "Close.png", titleBarSymbol(titleBar, TitleSymbol::Close, false));
    ok &= writePng(icons + "Korvanex_stripes.png", stripesLogo(QSize(130, 92)));
    // stripesLogo() takes a QSize, so the lambda turns a side such as 16 into 16 x 16; the PNG
    // above is oblong.
    ok &= writeIco(icons + "Korvanex_Stripes.ico", tenSizes, [](int side) { return stripesLogo(QSize(side, side)); });
    ok &= writePng(icons + "KorvanexBlockLogo.png", blockLogo(QSize(270, 65)));
    ok &= writePng(icons + "windowClose.png", dockButton(9, true));
    ok &= writePng(icons + "windowSize.png", dockButton(9, false));
    ok &= writePng(icons + "player_record.png", playerButton(110, PlayerSymbol::RecordOff));
    ok &= writePng(icons + "player_record_active.png", playerButton(110, PlayerSymbol::RecordOn));
    ok &= writePng(icons + "player_play.png", playerButton(110, PlayerSymbol::Play));
    ok &= writeIco(icons + "Start.ico", nineSizes, [](int side) { return playerButton(side, PlayerSymbol::Play); });
    ok &= writeIco(icons + "Stop.ico", nineSizes, [](int side) { return playerButton(side, PlayerSymbol::Stop); });
    ok &= writePng(icons + "button_skip_music_play_backward_first-512.png",
                   playerButton(512, PlayerSymbol::RewindFirst));
    ok &= writePng(icons + "fast_backwrad.png", playerButton(512, PlayerSymbol::StepBack));
    ok &= writePng(icons + "fast_forward.png", playerButton(512, PlayerSymbol::StepForward));
    ok &= writeBytes(out + "intro/logo.gif", gifFromImage(introPicture(QSize(480, 270))));

    // Exit code 1 means a picture failed, 2 above means wrong usage. Files already written stay in
    // place.
    if (!ok) {
        std::fprintf(stderr, "picturegen: could not write every picture to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
