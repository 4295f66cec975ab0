// What the event manager's opcode files share: reading a record's payload (float words, radians
// turned into binary angles, optional trailing words that take their default when the record is
// too short to hold them) and the camera mode switch of the waits and camera commands.
#pragma once

#include <cstdint>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_types.h"
#include "game/director/evt_script.h"

// Word i read as a float.
inline float EvtFloat(const int32_t* p, int i) { return EventWordFloat(p[i]); }

// Word i, or `absent` when the n payload words do not reach it.
inline int32_t EvtWord(int32_t n, const int32_t* p, int i, int32_t absent) { return i < n ? p[i] : absent; }
inline float EvtFloatOr(int32_t n, const int32_t* p, int i, float absent) { return i < n ? EvtFloat(p, i) : absent; }

// Word i as radians turned into a binary angle (truncated); 0 when absent.
inline int EvtAngle(int32_t n, const int32_t* p, int i) { return i < n ? KfRadianToBinaryAngle(EvtFloat(p, i)) : 0; }

// Three float words from i on, each 0 when absent; w 1 (a point).
inline KfVectorQXGL EvtPos(int32_t n, const int32_t* p, int i) {
    return {EvtFloatOr(n, p, i, 0.0f), EvtFloatOr(n, p, i + 1, 0.0f), EvtFloatOr(n, p, i + 2, 0.0f), 1.0f};
}

// Three radian words from i on as binary angles, each 0 when absent.
inline KfRotationWIN EvtRot(int32_t n, const int32_t* p, int i) {
    return {EvtAngle(n, p, i), EvtAngle(n, p, i + 1), EvtAngle(n, p, i + 2), 0};
}

// A record too short for the words its command reads is refused (false) with one log line; the
// command then changes nothing and the run goes past it.
bool EvtNeed(int32_t op, int32_t n, int32_t words);

// The camera control mode switch (mode m, interpolated or not, over the frames); 0 without the
// camera control manager.
int EvtCamMode(int mode, unsigned interpolate, float frames);

// Stops and frees a loop-sound slot's player when its handle is still valid, and frees the slot.
void EvtStopLoopSound(int* slot);
