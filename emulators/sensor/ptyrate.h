// The line rate the host set on a pseudo-terminal, read from its master side.
// Kept apart because the kernel's termios2 header clashes with <termios.h>.
#ifndef ORQ_PTYRATE_H
#define ORQ_PTYRATE_H

#include <cstdint>

// The slave's output rate in baud, or 0 when it cannot be read.
uint32_t ptyHostRate(int masterFd);
// Sets both rates of a terminal to any value (also one without a B constant).
bool ptySetRate(int fd, uint32_t rate);

#endif
