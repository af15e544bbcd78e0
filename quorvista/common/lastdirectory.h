// The directories the program remembers between runs (last recording, last
// playback file). A remembered directory that no longer exists falls back to
// the home directory.
#ifndef QUORVISTA_LASTDIRECTORY_H
#define QUORVISTA_LASTDIRECTORY_H

#include <QString>

// The stored directory under `key` when it still exists, else QDir::homePath().
QString loadLastDirectory(const QString &key);
// Stores the absolute directory of `filePath` under `key`; an empty path stores nothing.
void saveLastDirectory(const QString &key, const QString &filePath);

#endif
