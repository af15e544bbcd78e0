#include "ptyrate.h"

#include <asm/ioctls.h>
#include <asm/termbits.h>

// <sys/ioctl.h> would drag in the glibc termios types that clash with termbits.
extern "C" int ioctl(int fd, unsigned long request, ...);

uint32_t ptyHostRate(int masterFd)
{
    struct termios2 settings {};
    if (ioctl(masterFd, TCGETS2, &settings) != 0)
        return 0;
    return settings.c_ospeed;
}

bool ptySetRate(int fd, uint32_t rate)
{
    struct termios2 settings {};
    if (ioctl(fd, TCGETS2, &settings) != 0)
        return false;
    settings.c_cflag &= ~tcflag_t(CBAUD | (CBAUD << IBSHIFT));
    settings.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
    settings.c_ispeed = rate;
    settings.c_ospeed = rate;
    return ioctl(fd, TCSETS2, &settings) == 0;
}
