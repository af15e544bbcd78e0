// The per-user store of the camera dialogs: the camera list and the
// search's network settings.
#ifndef QUORVISTA_CAMERASTORE_H
#define QUORVISTA_CAMERASTORE_H

#include <QString>

namespace camerastore {

inline QString organization()
{
    return QStringLiteral("Korvanex GmbH");
}

inline QString application()
{
    return QStringLiteral("Network Camera Manager");
}

} // namespace camerastore

#endif
