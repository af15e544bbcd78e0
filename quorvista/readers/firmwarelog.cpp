/*
 * Opens a fresh log file in the temporary directory and reads back its end. create clears the
 * fixed name, opens it exclusively and turns to a unique name if that fails; the caller gets the
 * descriptor, which it must close, and the path really used. The platform variants of openFresh
 * and openUnique share one contract: a descriptor, or -1.
 */
#include "firmwarelog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace firmwareLog {

QString defaultPath()
{
    return QDir::tempPath() + QDir::separator() + QStringLiteral("quorvista_fw.log");
}

#ifdef _WIN32
static int openFresh(const QString &path)
{
    return _wopen(reinterpret_cast<const wchar_t *>(path.utf16()),
                  _O_WRONLY | _O_CREAT | _O_EXCL | _O_APPEND | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}

static int openUnique(QString *path)
{
    // Any failure moves on to the next number, up to 99.
    for (int i = 1; i < 100; ++i) {
        const QString candidate = QDir::tempPath() + QDir::separator()
            + QStringLiteral("quorvista_fw_%1_%2.log").arg(QCoreApplication::applicationPid()).arg(i);
        const int fd = openFresh(candidate);
        if (fd >= 0) {
            *path = candidate;
            return fd;
        }
    }
    return -1;
}
#else
static int openFresh(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // O_EXCL fails when the name exists, even as a link, and O_APPEND puts each write at the
    // current end of the file.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

static int openUnique(QString *path)
{
    QByteArray name = QFile::encodeName(QDir::tempPath() + QDir::separator() + QStringLiteral("quorvista_fw_XXXXXX.log"));
    // The 4 is the length of ".log", which stays behind the six replaced characters. Close-on-exec
    // and append mode are added afterwards, as the call takes no flags.
    const int fd = ::mkstemps(name.data(), 4);
    if (fd < 0)
        return -1;
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_APPEND);
    *path = QFile::decodeName(name);
    return fd;
}
#endif

int create(QString *path)
{
    const QString wanted = defaultPath();
    // A leftover log would make the exclusive open fail. A directory of that name is not removed,
    // so the unique name is used then.
    remove(wanted);
    int fd = openFresh(wanted);
    if (fd >= 0) {
        *path = wanted;
        return fd;
    }
    fd = openUnique(path);
    if (fd < 0)
        path->clear();
    return fd;
}

bool readTail(const QString &path, QString *text, qint64 maxBytes)
{
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    // With 1000 bytes and a limit of 200 reading starts at offset 800, possibly inside a line.
    if (size > maxBytes)
        file.seek(size - maxBytes);
    *text = QString::fromLocal8Bit(file.readAll());
    return true;
}

void remove(const QString &path)
{
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    // isFile follows links and is false for a dangling one, hence the separate link test.
    if (info.isSymLink() || info.isFile())
        QFile::remove(path); // unlinks a link itself, not its target
}

} // namespace firmwareLog
