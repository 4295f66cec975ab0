// What the spider types share: the points they aim at, the blend before a motion change, the
// random start of a looping motion, the thuds of a falling body, and a dead body's fall and rest.
#pragma once

#include "framework/kf_vorn/kf_types.h"
#include "framework/zv_collision.h"
#include "game/stage/bg_colli_mgr.h"

class CZakoBase;

namespace zs {

// Where the camera is, as the player manager gives it (the camera control's without one).
KfVectorQXGL CameraPoint();
// Player `player`'s position (one side of the camera when both play).
KfVectorQXGL PlayerPoint(int player);
// `v` scaled to length 1; a zero vector stays zero.
KfVectorQXGL Unit(const KfVectorQXGL& v);
// The rotation part of `m` transposed: the inverse of a rotation.
void TransposeRotation(KfMatrixQXGL* m);
// The next motion change blends over `share` of the default blend, at least one frame step.
void BlendTime(CZakoBase* z, float share);
// A start position of a looping motion, uniform in [0, 0.99) of its length.
float RandomStart();
// One of the five thuds of a body hitting the floor, by an integer draw.
void PlayThud();
// The camera shakes along y by `amount` for `frames`.
void Shake(float amount, float frames);

// The thuds 0x12AF9 to 0x12AFD: the first is the floor's, the third the wall's.
constexpr int kCueFloor = 0x12AF9, kCueWall = 0x12AFB;

// The nearest crossing of `line` with the background under `order`: its point and unit normal.
bool Crossing(ZvCollisionLine line, eColOrder order, KfVectorQXGL* at, KfVectorQXGL* normal);

// How a type's body falls once it is dead.
struct SFallRule {
    float gravity;          // per squared frame step
    float drift;            // away from the camera along the drift vector, per frame step
    eColOrder order;        // of the motion and floor probes
    int anyWallStops;       // the first wall contact stops the fall whatever the wall's slope
    int ceilingOnlyRising;  // a ceiling met is only one while the body rises
    int doubleThud;         // the first landing thuds twice, the first time with a faint shake
};
// What one body's fall reads and moves.
struct SFallBody {
    KfVectorQXGL* velocity;
    KfVectorQXGL* drift;  // unit, the way the body drifts back
    ZvCollisionLine* floorProbe;
    ZvCollisionLine* motionProbe;
    float radius;
    KfVectorQXGL from;      // where the body is (the motion probe's origin)
    KfVectorQXGL lift;      // from the base point to `from` where the motion probe stops the body
    KfVectorQXGL previous;  // the base point of the previous frame
    int wallContact;        // this frame's wall check, and the normal it found
    KfVectorQXGL wallNormal;
    int* wallDone;
    int* landings;
};
// One frame of the death fall of `z` from the base point `p` (moved): gravity and the drift, the
// wall contacts, the floor's bounce (a fifth of the speed kept) and a ceiling. 1 on the frame of
// the first landing, after its cues, the fade and the shakes; the type then lays the body down.
// Mode END once a bounce is slower than 0.05.
int FallFrame(CZakoBase* z, const SFallRule& rule, SFallBody& body, KfVectorQXGL& p);
// The body at rest once dead: the END state's start (the catch let go, the fade, a thud and the
// shake, the motion played once), and each frame (the pose frozen at its end, lifted back onto a
// floor it sank into through `probe`).
void RestStart(CZakoBase* z, int& step);
void RestFrame(CZakoBase* z, ZvCollisionLine* probe, int& step);

}  // namespace zs
