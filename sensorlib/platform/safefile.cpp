/*
 * Creates files under names that must not exist yet, puts finished files in place and opens
 * existing ones for reading. On POSIX, createExclusive and openRegularForReading open a raw
 * descriptor first and then hand it to the caller's QFile, which closes it from then on.
 * createUnique repeats createExclusive over numbered names, and replaceByMove uses it for a
 * temporary copy when a rename cannot cross file systems. No state is kept between calls: failure
 * is the return value, with an optional text beside it.
 */
#include "safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace safefile {

namespace {
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

#ifndef Q_OS_WIN
QString errnoText(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

// Copies source to a fresh private file beside target and renames it over
// the target; the copy is removed again on any failure.
bool copyBesideAndRename(const QString &source, const QString &target, QString *error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        setError(error, in.errorString());
        return false;
    }
    QFile out;
    // The copy sits in the target's own directory, so the final rename stays within one file
    // system. For target "a.csv" the names tried are "a.csv.part", "a.csv_1.part" and so on up to
    // "a.csv_99.part".
    const QString part = createUnique(out, target, QStringLiteral(".part"), 99, error);
    if (part.isEmpty())
        return false;
    bool ok = true;
    QByteArray chunk;
    // Reads 1 MiB at a time, so memory use does not grow with the file. An empty chunk means
    // either end of file or a read error; the in.error() test below tells them apart.
    while (ok && !(chunk = in.read(1 << 20)).isEmpty())
        ok = out.write(chunk) == chunk.size();
    // flush() hands QFile's own buffer to the system before the sync, which only covers what the
    // system already has. Both come before the rename, so the target name never points at content
    // still waiting to be written.
    ok = ok && in.error() == QFileDevice::NoError && out.flush() && syncToDisk(out);
    // Fetched before close(), which resets the error string.
    const QString writeError = out.errorString();
    out.close();
    ok = ok && out.error() == QFileDevice::NoError;
    if (!ok) {
        setError(error, writeError);
        // Removed by path, since a QFile opened on a descriptor has no file name of its own.
        QFile::remove(part);
        return false;
    }
    if (::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) != 0) {
        setError(error, errnoText(errno));
        QFile::remove(part);
        return false;
    }
    in.close();
    // The source goes last, after the rename has succeeded, so every earlier failure leaves it in
    // place.
    QFile::remove(source);
    return true;
}
#endif
} // namespace

bool createExclusive(QFile &file, const QString &path, QString *error, QIODevice::OpenMode extraMode)
{
#ifdef Q_OS_WIN
    file.setFileName(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::NewOnly | extraMode)) {
        setError(error, file.errorString());
        return false;
    }
    return true;
#else
    // O_NOFOLLOW and O_EXCL make the call fail on an existing link instead of creating a file
    // where it points. O_CLOEXEC keeps the descriptor out of programs the process starts.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        setError(error, errnoText(errno));
        return false;
    }
    // Until this open succeeds the descriptor is still ours, so the failure path closes it and
    // removes the file, which O_EXCL proves this call created.
    if (!file.open(fd, QIODevice::ReadWrite | extraMode, QFileDevice::AutoCloseHandle)) {
        setError(error, file.errorString());
        ::close(fd);
        ::unlink(QFile::encodeName(path).constData());
        return false;
    }
    return true;
#endif
}

QString createUnique(QFile &file, const QString &stem, const QString &tail, int maxSuffix, QString *error,
                     QIODevice::OpenMode extraMode)
{
    for (int i = 0; i <= maxSuffix; ++i) {
        // With stem "run", tail ".csv" and maxSuffix 2 the order is run.csv, run_1.csv, run_2.csv:
        // maxSuffix + 1 attempts.
        const QString path = i == 0 ? stem + tail : stem + QLatin1Char('_') + QString::number(i) + tail;
        if (createExclusive(file, path, error, extraMode))
            return path;
        // Only a taken name is worth another try.
        const QFileInfo info(path);
        // exists() follows links and is false for a dangling one, yet such a link does take the
        // name, hence the second test. Any other failure, such as a missing directory, would
        // repeat for every suffix.
        if (!info.exists() && !info.isSymLink())
            return QString();
    }
    return QString();
}

bool syncToDisk(QFile &file)
{
    if (!file.isOpen() || file.handle() < 0)
        return false;
#ifdef Q_OS_WIN
    return FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()))) != 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

#ifndef Q_OS_WIN
namespace {
// The umask without changing it: umask(2) can only be read by setting it,
// and setting it races with every other thread that creates files.
mode_t currentUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                // The value is octal: "0022" parses to 18, which is 022.
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return mode_t(mask & 0777);
            }
        }
    }
    return 022;
}
} // namespace
#endif

bool applyUsualMode(const QString &path)
{
#ifdef Q_OS_WIN
    Q_UNUSED(path);
    return true;
#else
    // With umask 022 this gives 0644, with 077 it gives 0600. Execute bits are never set.
    return ::chmod(QFile::encodeName(path).constData(), 0666 & ~currentUmask()) == 0;
#endif
}

bool sameFile(const QString &a, const QString &b)
{
    const QFileInfo fa(a), fb(b);
    if (fa.absoluteFilePath() == fb.absoluteFilePath())
        return true;
    // Canonical paths resolve links but are empty for missing files, so without the existence
    // tests two different missing names would compare equal.
    return fa.exists() && fb.exists() && !fa.canonicalFilePath().isEmpty()
           && fa.canonicalFilePath() == fb.canonicalFilePath();
}

bool replaceByMove(const QString &source, const QString &target, QString *error)
{
    if (target.isEmpty()) {
        setError(error, QStringLiteral("no target name"));
        return false;
    }
    // If the target is a link to the source, a rename would put the file in the link's place and
    // the source name would be gone.
    if (sameFile(source, target))
        return true;
#ifdef Q_OS_WIN
    const std::wstring from = QDir::toNativeSeparators(source).toStdWString();
    const std::wstring to = QDir::toNativeSeparators(target).toStdWString();
    if (!MoveFileExW(from.c_str(), to.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH)) {
        setError(error, QStringLiteral("move failed (error %1)").arg(GetLastError()));
        return false;
    }
    return true;
#else
    if (::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    // Saved at once, because later calls may overwrite errno.
    const int err = errno;
    // Only a rename across file systems is helped by copying. The copied file ends up with mode
    // 0600 whatever the source had; applyUsualMode can widen it afterwards.
    if (err == EXDEV)
        return copyBesideAndRename(source, target, error);
    setError(error, errnoText(err));
    return false;
#endif
}

bool openRegularForReading(QFile &file, const QString &path, QString *error, QIODevice::OpenMode extraMode)
{
#ifdef Q_OS_WIN
    if (!QFileInfo(path).isFile()) {
        setError(error, QStringLiteral("not a regular file"));
        return false;
    }
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly | extraMode)) {
        setError(error, file.errorString());
        return false;
    }
    return true;
#else
    // Non-blocking for the open itself, so that a FIFO cannot hang it; the
    // type is then judged on what was really opened.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        setError(error, errnoText(errno));
        return false;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        setError(error, QStringLiteral("not a regular file"));
        ::close(fd);
        return false;
    }
    // F_SETFL replaces the whole set of status flags, so the current ones are read first and only
    // O_NONBLOCK is taken out.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0
        || !file.open(fd, QIODevice::ReadOnly | extraMode, QFileDevice::AutoCloseHandle)) {
        setError(error, flags < 0 ? errnoText(errno) : file.errorString());
        ::close(fd);
        return false;
    }
    return true;
#endif
}

} // namespace safefile
