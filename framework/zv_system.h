// Framework start-up and shutdown around the application's life.
#pragma once

// Notify table, math stack, constants, random seeds, error system, heap system, timer;
// 1 when the timer started.
int ZvSystemInit();
int ZvSystemInitWin(void* ignored);
// Heap system, then error system; always 1. Timer, stack and notify tables stay.
int ZvSystemFinish();
int ZvSystemFinishWin();

// Size of the math layer's stack work area.
constexpr int kZvStackWorkBytes = 65536;
