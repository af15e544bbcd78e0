// Process-wide signal settings the program makes before anything else.
#ifndef QUORVISTA_STARTUPSIGNALS_H
#define QUORVISTA_STARTUPSIGNALS_H

// Where the system kills a process that writes past its file-size limit
// (SIGXFSZ on POSIX), ignore that: the write then comes back short, which
// the recorder and the exports report, and a running recording can still
// be offered for saving. Elsewhere nothing to do.
void ignoreFileSizeLimitSignal();

#endif
