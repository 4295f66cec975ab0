// What the zombie types of both human families share: the turns, cones and distances of their
// decisions, the world matrix of a pose node, the point a projectile aims at for a player, and
// the hook of a carried projectile.
#pragma once

#include "framework/kf_vorn/kf_types.h"
#include "game/combat/missile.h"

class CEnemyBase;

namespace zn {

constexpr int kTurnSpeed = 864;
constexpr int kFrontCone = 3200;
constexpr int kAmbushCone = 1536;
// Outside the front cone a zombie nearer than this backs off.
constexpr float kBackOffDistance = 40.0f;
// The attack band is [A - 3, A).
constexpr float kAttackSlack = 3.0f;
constexpr float kWalkLead = 0.5f, kRunLead = 0.65f;
// The running grab keeps running while walks at half the spacing are allowed.
constexpr float kRunGrabWalkScale = 0.5f;
constexpr float kAttackCoolDown = 120.0f;
constexpr float kAttackWaitLimit = 120.0f;

// The draw matrix times the node's matrix in the current pose; a node outside the pose answers
// as the root.
void NodeWorldMatrix(CEnemyBase* e, int node, KfMatrixQXGL* out);
// The camera position, (0, 0, 0) without a camera.
KfVectorQXGL CameraPoint();
// Player `player`'s position with the two-player offset scaled by `scale`; the camera position
// without a player manager.
KfVectorQXGL PlayerPoint(int player, float scale);
// Of the two players' vectors the one the target asks for: player 1's for target 1, the
// shorter for target 2 (player 0's on a tie), else player 0's.
int ChooseTarget(int target, float length0, float length1);
// True while a push-down attack, a lynch or a grab of the player is going on.
bool PlayerBusy();

// The carrying of a projectile (`MissileCarry`, `MissileLetGo` of the projectiles).
template <class M>
void Carry(M** held, M* m) {
    MissileCarry(held, m);
}
template <class M>
void LetGo(M** held, bool kill) {
    MissileLetGo(held, kill);
}

}  // namespace zn
