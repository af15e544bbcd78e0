// Safe forms of the two file operations every recording and export needs:
// creating a private file that nobody can have planted beforehand, and
// putting a finished file in place so that the target is only replaced once
// the new content is really there.
#ifndef ORQ_SAFEFILE_H
#define ORQ_SAFEFILE_H

#include <QIODevice>
#include <QString>

class QFile;

namespace safefile {

// Creates `path` exclusively (fails if anything, a link included, exists
// there), mode 0600, and opens `file` on it for reading and writing.
// `file` must not be open. Its fileName() stays empty on POSIX, so keep the
// path yourself. On failure *error (if given) says why. `extraMode` is
// added to the open mode (for example QIODevice::Unbuffered).
bool createExclusive(QFile &file, const QString &path, QString *error = nullptr,
                     QIODevice::OpenMode extraMode = QIODevice::NotOpen);

// Like createExclusive for stem + tail, then stem + "_1" + tail up to
// stem + "_<maxSuffix>" + tail while the name is taken. Returns the path
// created, or an empty string.
QString createUnique(QFile &file, const QString &stem, const QString &tail, int maxSuffix = 99,
                     QString *error = nullptr, QIODevice::OpenMode extraMode = QIODevice::NotOpen);

// Pushes what the system holds of an open file to the disk (fsync).
bool syncToDisk(QFile &file);

// Gives a file that was created private (see createExclusive) the mode any
// newly created file gets under the process's umask, once it has been moved
// to where the user keeps it. Does nothing where there are no such modes.
bool applyUsualMode(const QString &path);

// Moves `source` to `target`. The target is replaced only by a successful
// move: a rename, or across file systems a complete copy beside the target
// that is then renamed over it. On failure the source is kept untouched and
// the target (if any) is unchanged. A target that is the source itself
// keeps the file and counts as success.
bool replaceByMove(const QString &source, const QString &target, QString *error = nullptr);

// True when both names lead to the same file (or the same absolute path).
bool sameFile(const QString &a, const QString &b);

// Opens `file` read-only on `path` only when that is a regular file (a link
// to one counts): a FIFO or a device neither blocks the open nor is read.
// `file` must not be open. Its fileName() stays empty on POSIX. On failure
// *error (if given) says why. `extraMode` is added to the open mode.
bool openRegularForReading(QFile &file, const QString &path, QString *error = nullptr,
                           QIODevice::OpenMode extraMode = QIODevice::NotOpen);

} // namespace safefile

#endif
