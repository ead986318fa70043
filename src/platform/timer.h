// Millisecond timer. Results are float milliseconds.
#pragma once

void timerInit();
void timerDone();
float timerGetTime();
float timerGetDelta();
void timerSleep(int ms);
