// The stream URL handed to the player: the camera's address with its
// credentials inserted after "://".
#ifndef QUORVISTA_CAMERASTREAMURL_H
#define QUORVISTA_CAMERASTREAMURL_H

#include <QString>

// Without credentials the address as it is. With them, user name and
// password percent-encoded (all but the unreserved characters), so that
// no "@", "/", ":" or "%" in them can move the host. Empty when the
// address has no "://", or more than one (a debug line "Strange").
QString streamUrlWithCredentials(const QString &address, const QString &username, const QString &password);

#endif
