// The one sleep of the library's fixed waits. Tests shrink the waits with
// ORQ_TIME_SCALE (read once, e.g. 0.01) or orqSetTimeScale; production
// never scales. Polls and budgets are counted, not slept, and never scaled.
#ifndef ORQ_ORQSLEEP_H
#define ORQ_ORQSLEEP_H

void orqSleepMs(int ms);
void orqSetTimeScale(double scale);
double orqTimeScale();
// What orqSleepMs(ms) sleeps with the current scale.
int orqScaledMs(int ms);

#endif
