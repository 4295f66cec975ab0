// The sample's sound: the audio device, the AQS bridge with the middleware's threads and the
// audio runtime started in the game's order; music from the data tree's "bgm.pfs" on stream
// port 0 and the coin cue sheet's cue 1 played every two seconds.
#pragma once

#include <X11/Xlib.h>

// 1 when the output and the runtime started (the sample runs on without sound otherwise).
int ZvSampleSoundInit(Window window);
// Once a frame: the AQS and runtime servers, the cue server, and what the sample plays.
void ZvSampleSoundFrame(long frame);
// Stops everything in the game's order and prints one line on what was played.
void ZvSampleSoundFinish();
