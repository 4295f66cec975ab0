// The enemies, the players and the background as the camera modes see them: the enemy
// manager's flat functions, the player manager and the background collision.
#include "game/camera/internal/cam_world.h"

#include "framework/zv_collision.h"
#include "game/combat/player_mgr.h"
#include "game/enemy/enemy_mgr.h"
#include "game/stage/bg_colli_mgr.h"

namespace camworld {

namespace {

// Gives the camera modes one table of queries about enemies, players and walls, reached through
// Get(). The table kManagers forwards to the game's managers and is in use from the start;
// SetSource can put another in its place. ShotVectors fails without a player manager or a current
// player, and leaves the third vector unwritten.
bool ShotVectors(KfVectorQXGL* four) {
    const int player = pPlayerMgr ? pPlayerMgr->GetNowPlayer(0) : -1;
    if (player == -1) return false;
    return pPlayerMgr->GetPlayerShotVector(&four[0], &four[1], nullptr, &four[3], player) != 0;
}

bool WallTest(const KfVectorQXGL* centre, float radius, const KfVectorQXGL* reference, KfVectorQXGL* hit) {
    ZvCollisionSphere sphere = {*centre, radius};
    // A local copy, because the collision call takes a pointer it may write through, while
    // reference is const.
    KfVectorQXGL from = *reference;
    // hit is written only after a collision; otherwise it keeps the caller's value.
    if (!CBgColliMgr::CheckCollision(&sphere, &from, 1, nullptr, eColOrder_3, 0)) return false;
    *hit = CBgColliMgr::GetPosSphere();
    return true;
}

// The entries are matched to the fields of Source by position. Several share one signature, so
// swapping two could still compile and answer the wrong question.
const Source kManagers = {
    [](bool liveRule) { return EnemyMgr_IsAnyZako(liveRule) != 0; },
    [](bool lifeTest) { return EnemyMgr_IsBossAlive(lifeTest) != 0; },
    [](KfVectorQXGL* out, float limit, unsigned strict, unsigned withBoss) {
        return EnemyMgr_GetEnemyCenter(out, limit, strict, withBoss) != 0;
    },
    EnemyMgr_GetDistanceNearestZako,
    EnemyMgr_GetNumAttack,
    EnemyMgr_GetNumJump,
    EnemyMgr_GetNumCatched,
    EnemyMgr_GetNumPushDown,
    EnemyMgr_GetNumPushDownAttack,
    EnemyMgr_GetNumLynch,
    [](KfVectorQXGL* out) { return EnemyMgr_GetPushDownFirstEnemyPosition(out) != 0; },
    [](KfVectorQXGL* out) { return EnemyMgr_GetPushDownAttackEnemyCenter(out) != 0; },
    [](KfVectorQXGL* out) { return EnemyMgr_GetLynchEnemyCenter(out) != 0; },
    [] { return EnemyMgr_IsThrowing() != 0; },
    EnemyMgr_GetThrowingEnemyFrameNo,
    [](KfVectorQXGL* out, int node, float frame) { return EnemyMgr_GetThrowingEnemyNodeCenter(out, node, frame) != 0; },
    [](bool holding, bool endNodes, KfVectorQXGL* a, KfVectorQXGL* b, KfVectorQXGL* c, KfVectorQXGL* one) {
        EnemyMgr_GetCatchNodeMeans(holding, endNodes, a, b, c, one);
    },
    PlMgr_GetPushDownRate,
    ShotVectors,
    WallTest,
};

const Source* s_source = &kManagers;

}  // namespace

const Source& Managers() { return kManagers; }
// Only the pointer is kept, so the source has to outlive its use; null brings the managers back.
void SetSource(const Source* source) { s_source = source ? source : &kManagers; }
const Source& Get() { return *s_source; }

}  // namespace camworld
