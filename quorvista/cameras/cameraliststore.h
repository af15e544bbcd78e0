// The camera list in the camera store: "NrOfCams" and one "Cam<i>" value
// per entry. The store and its key file are private to the user (0600).
#ifndef QUORVISTA_CAMERALISTSTORE_H
#define QUORVISTA_CAMERALISTSTORE_H

#include "networkcameraentry.h"

#include <QList>
#include <QString>

namespace cameraliststore {

QString storeFile();
QString keyFile();

QList<NetworkCameraEntry> load();
// Writes the whole list from index 0 and removes the entries of a longer
// list before it. False, with nothing written, when no key can be had.
bool save(const QList<NetworkCameraEntry> &list);

} // namespace cameraliststore

#endif
