// The enemies, the players and the background as the camera modes see them. The enemy manager
// is not built yet: no enemy counts; the players come from the player manager's flat
// functions and the walls from the background collision.
#include "game/camera/internal/cam_world.h"

#include "framework/zv_collision.h"
#include "game/combat/player_mgr.h"
#include "game/stage/bg_colli_mgr.h"

namespace camworld {

namespace {

const KfVectorQXGL kZero = {0.0f, 0.0f, 0.0f, 0.0f};

bool WallTest(const KfVectorQXGL* centre, float radius, const KfVectorQXGL* reference, KfVectorQXGL* hit) {
    ZvCollisionSphere sphere = {*centre, radius};
    KfVectorQXGL from = *reference;
    if (!CBgColliMgr::CheckCollision(&sphere, &from, 1, nullptr, eColOrder_3, 0)) return false;
    *hit = CBgColliMgr::GetPosSphere();
    return true;
}

const Source kManagers = {
    [](bool) { return false; },
    [](bool) { return false; },
    [](KfVectorQXGL*, float, unsigned, unsigned) { return false; },
    [](unsigned) { return kNoEnemyDistance; },
    [] { return -1; },
    [] { return -1; },
    [] { return -1; },
    [] { return -1; },
    [] { return -1; },
    [] { return 0; },
    [](KfVectorQXGL*) { return false; },
    [](KfVectorQXGL*) { return false; },
    [](KfVectorQXGL*) { return false; },
    [] { return false; },
    [] { return 0.0f; },
    [](KfVectorQXGL* out, int, float) {
        *out = kZero;
        return false;
    },
    [](bool, bool, KfVectorQXGL* a, KfVectorQXGL* b, KfVectorQXGL* c, KfVectorQXGL* one) { *a = *b = *c = *one = kZero; },
    [] { return PlMgr_GetPushDownRate(); },
    [](KfVectorQXGL*) { return false; },
    WallTest,
};

const Source* s_source = &kManagers;

}  // namespace

const Source& Managers() { return kManagers; }
void SetSource(const Source* source) { s_source = source ? source : &kManagers; }
const Source& Get() { return *s_source; }

}  // namespace camworld
