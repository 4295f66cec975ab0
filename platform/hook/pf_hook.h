// The hooks that let a whole run be checked from outside: the frame count, the trace of game
// events (pf_trace.h), PNG shots of listed frames (pf_shot.h), a clock that does not depend on
// the machine's speed, and a last frame. Settings, read by PfHookStart (part of the platform
// settings check):
//   ZV_TRACE=PATH          the trace is written to PATH (replaced at start)
//   ZV_SHOT_FRAMES=LIST    frames whose picture is saved: numbers separated by commas
//   ZV_SHOT_DIR=DIR        where the shots go, "frame-NNNNNN.png" (default: the working
//                          directory); made when missing (one level)
//   ZV_FRAME_CLOCK=fixed   every frame lasts the frame pacer's minimum ticks and nobody waits
//                          for them; the program then keeps what would follow the wall clock
//                          (gated servers, the sound mix, the middleware's reads) in step with
//                          the frames (default "real": the pacer waits on the system timer)
//   ZV_END_FRAME=N         the program ends after frame N, as after SIGTERM
//   ZV_START_STAGE=N       the first game starts at stage N (0 to 5), scene 0
//   ZV_START_SCENE=N       ... and at row N of that stage's script (0 to 31) instead
// Frames count from 0, the program's first frame, and advance once at the end of each frame,
// so a frame's number is the same on every run whatever the machine's speed.
#pragma once

// Reads and checks the settings above (again on every call; the frame count restarts at 0). 0,
// or -1 after a message for each one that cannot be used, naming it and what it accepts.
int PfHookStart();
// The frame under way, counted from the program's first.
long PfHookFrame();
// Ends the frame under way: the trace is flushed and the count moves on. 1 when that frame was
// ZV_END_FRAME's (the program should end now), else 0.
int PfHookEndFrame();
// 1 with ZV_FRAME_CLOCK=fixed.
int PfHookFixedClock();
// The stage the game manager starts its game at: ZV_START_STAGE's the first time after
// PfHookStart, 0 from then on (later games start at the first stage, as on the cabinet).
int PfHookTakeStartStage();
// The same for the row of that stage's script (ZV_START_SCENE).
int PfHookTakeStartScene();
// Closes the trace and forgets the settings and the count (tests).
void PfHookReset();
