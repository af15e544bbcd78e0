// The firmware download's log file in the temp directory: created afresh
// for each download, never through a link, readable only by its owner.
#ifndef FIRMWARELOG_H
#define FIRMWARELOG_H

#include <QString>

namespace firmwareLog {

// "quorvista_fw.log" in the temp directory.
QString defaultPath();

// Creates the log for writing (append, mode 0600) without following links.
// When the default name cannot be had as a fresh regular file, a unique
// name beside it is used. Returns the descriptor (-1 on failure) and sets
// *path to the file actually created.
int create(QString *path);

// At most the last maxBytes of the log, as text. False when it cannot be read.
bool readTail(const QString &path, QString *text, qint64 maxBytes = 1024 * 1024);

// Removes the log if it is ours to remove (a regular file or a link, never
// what a link points to).
void remove(const QString &path);

} // namespace firmwareLog

#endif
