// What the camera modes ask of the enemies and the background: counts, centres and node
// positions of the enemies that grab, push, throw or mob the player, the nearest enemy, and the
// wall test of the offset motions. One place, so the modes read the same rules everywhere.
#pragma once

#include "framework/kf_vorn/kf_types.h"

namespace camworld {

constexpr float kNoEnemyDistance = 100000000.0f;

// Enemies counted by the live rule (life above 0 and not behind a shutter, or a to-the-last
// fighter), or by the mode-2 rule (life not tested).
bool AnyEnemy(bool liveRule);
// A boss exists; with the life test it also has life above 0.
bool BossAlive(bool lifeTest);
// The weighted centre of the enemies within `limit`; false when nothing counts.
bool EnemyCenter(KfVectorQXGL* out, float limit, unsigned strict, unsigned withBoss);
// The smallest camera distance to an enemy with life above 0 (and the boss when asked).
float NearestEnemyDistance(unsigned withBoss);
// Enemies (and the boss) attacking, jumping, holding the player, pushing it down, push-down
// attacking, lynching; -1 without the enemy manager (0 for lynching).
int NumAttack();
int NumJump();
int NumCatched();
int NumPushDown();
int NumPushDownAttack();
int NumLynch();
bool FirstPushDownPosition(KfVectorQXGL* out);
bool PushDownAttackCenter(KfVectorQXGL* out);
bool LynchCenter(KfVectorQXGL* out);
bool IsThrowing();
float ThrowingFrame();
bool ThrowingNode(KfVectorQXGL* out, int node, float frame);
// Mean node positions of the holding (or jumping) enemies and the boss: a and b the hand nodes
// (mirrored for a southpaw), c node 31, one the mean of node 1; end nodes for a and b when asked.
void NodeMeans(bool holding, bool endNodes, KfVectorQXGL* a, KfVectorQXGL* b, KfVectorQXGL* c, KfVectorQXGL* one);
// The offset motion's wall test: a sphere of `radius` at `centre` from `reference`; true with
// the sphere's stopping place in `hit`.
bool WallTest(const KfVectorQXGL* centre, float radius, const KfVectorQXGL* reference, KfVectorQXGL* hit);

}  // namespace camworld
