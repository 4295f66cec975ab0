// What the wall-crawler types share: the points they aim at, the blend before a motion change,
// the random start of a looping motion and the thuds of a falling body.
#pragma once

#include "framework/kf_vorn/kf_types.h"

class CZakoSpiderman;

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
void BlendTime(CZakoSpiderman* z, float share);
// A start position of a looping motion, uniform in [0, 0.99) of its length.
float RandomStart();
// One of the five thuds of a body hitting the floor, by an integer draw.
void PlayThud();
// The camera shakes along y by `amount` for `frames`.
void Shake(float amount, float frames);

// The thuds 0x12AF9 to 0x12AFD: the first is the floor's, the third the wall's.
constexpr int kCueFloor = 0x12AF9, kCueWall = 0x12AFB;

}  // namespace zs
