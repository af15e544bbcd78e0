// The box both camera sources show when a network camera does not open.
#ifndef QUORVISTA_CAMERAFAILUREBOX_H
#define QUORVISTA_CAMERAFAILUREBOX_H

void showCameraFailureBox();

#endif
