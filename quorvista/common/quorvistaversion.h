// The program's version: the title, the about box and every recording
// header show the same number.
#ifndef QUORVISTA_VERSION_H
#define QUORVISTA_VERSION_H

constexpr double quorvistaVersion = 1.009;
constexpr int quorvistaVersionDecimals = 3;

#endif
