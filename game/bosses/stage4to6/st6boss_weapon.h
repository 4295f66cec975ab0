// What the last boss's attack objects (ice-rock heads and rocks, the axe, dragon heads and
// segments, the lumps) share: the damage of a shot on them, the shooter's hit message, and the
// ice and ground sounds with the camera's distance to them. Each object is a task and a
// CWeaponBase entered in the boss's weapon slots, through which the boss ends them.
#pragma once

struct HitMsgParam;
struct KfMatrixQXGL;
struct KfVectorQXGL;

namespace NBossStage06 {

// The distance answered when the camera's position cannot be had.
constexpr float kNoCameraDistance = 10000.0f;
constexpr float kBlastDamage = 50.0f;

// One hit's damage, at most `max`: a blast 50; a shot 1 plus its depth through the object at
// `at` (near 2 through the centre, near 1 grazing); 1 without `at`.
float CalcDamage(const HitMsgParam* hit, float max, const KfMatrixQXGL* at);
// Player message 9 to the shooter; blasts (part -1) and swallowed shots (part -2) earn none.
void SendHitShotMes(const HitMsgParam* hit);
float GetCameraDistance(const KfVectorQXGL& point);
void SePlayIceHit();
// The break fades with the square of the camera's distance; full from a distance of 1 in.
void SePlayIceDestroy(const KfMatrixQXGL& at);
float IceDestroyVolume(float distance);
// A ground impact: the camera shakes and the impact sounds.
void SePlayGround();

}  // namespace NBossStage06
