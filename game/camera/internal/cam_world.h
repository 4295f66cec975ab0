// What the camera modes ask of the enemies, the players and the background: counts, centres
// and node positions of the enemies that grab, push, throw or mob the player, the nearest
// enemy, the players' push-down rate and shot vectors, and the wall test of the offset motions.
// One place, so the modes read the same rules everywhere; a test may put a world of its own in
// place of the managers (SetSource).
#pragma once

#include "framework/kf_vorn/kf_types.h"

namespace camworld {

constexpr float kNoEnemyDistance = 100000000.0f;  // the enemy manager's "none"

struct Source {
    // Enemies counted by the live rule (life above 0 and not behind a shutter, or a to-the-last
    // fighter), or by the mode-2 rule (life not tested).
    bool (*anyEnemy)(bool liveRule);
    // A boss exists; with the life test it also has life above 0.
    bool (*bossAlive)(bool lifeTest);
    // The weighted centre of the enemies within `limit`; false when nothing counts.
    bool (*enemyCenter)(KfVectorQXGL* out, float limit, unsigned strict, unsigned withBoss);
    // The smallest camera distance to an enemy with life above 0 (and the boss when asked).
    float (*nearestEnemyDistance)(unsigned withBoss);
    // Enemies (and the boss) attacking, jumping, holding the player, pushing it down, push-down
    // attacking, lynching; -1 without the enemy manager (0 for lynching).
    int (*numAttack)();
    int (*numJump)();
    int (*numCatched)();
    int (*numPushDown)();
    int (*numPushDownAttack)();
    int (*numLynch)();
    bool (*firstPushDownPosition)(KfVectorQXGL* out);
    bool (*pushDownAttackCenter)(KfVectorQXGL* out);
    bool (*lynchCenter)(KfVectorQXGL* out);
    bool (*isThrowing)();
    float (*throwingFrame)();
    // A node of the thrower at a motion frame; (0, 0, 0) when nobody throws.
    bool (*throwingNode)(KfVectorQXGL* out, int node, float frame);
    // Mean node positions of the holding (or jumping) enemies and the boss: a and b the hand
    // nodes (mirrored for a southpaw), c node 31, one the mean of node 1; end nodes for a and b
    // when asked; all (0, 0, 0) for an empty set.
    void (*nodeMeans)(bool holding, bool endNodes, KfVectorQXGL* a, KfVectorQXGL* b, KfVectorQXGL* c,
                      KfVectorQXGL* one);
    // The players' push-down rate, 0 to 1.
    float (*pushDownRate)();
    // The current player's shot vectors (world direction, mirrored, unused, doubled); false
    // when no player is in play.
    bool (*shotVectors)(KfVectorQXGL* four);
    // The offset motion's wall test: a sphere of `radius` at `centre` from `reference`; true
    // with the sphere's stopping place in `hit`.
    bool (*wallTest)(const KfVectorQXGL* centre, float radius, const KfVectorQXGL* reference, KfVectorQXGL* hit);
};

// The managers' answers.
const Source& Managers();
// The source the modes read; null puts the managers back.
void SetSource(const Source* source);
const Source& Get();

}  // namespace camworld
