// Ends a demo program's event loop on SIGTERM or SIGINT, safely: the handler
// only writes a byte that the event loop then reads.
#ifndef ORQ_QUITONSIGNAL_H
#define ORQ_QUITONSIGNAL_H

class QCoreApplication;

// Call once, after the application object exists. False when it cannot be set up.
bool quitOnTerminationSignals(QCoreApplication &app);

#endif
