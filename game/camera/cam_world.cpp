// The enemies and the background as the camera modes see them. The enemy manager is not
// built yet: no enemy counts.
#include "game/camera/internal/cam_world.h"

#include "framework/zv_collision.h"
#include "game/stage/bg_colli_mgr.h"

namespace camworld {

namespace {
const KfVectorQXGL kZero = {0.0f, 0.0f, 0.0f, 0.0f};
}  // namespace

bool AnyEnemy(bool) { return false; }
bool BossAlive(bool) { return false; }
bool EnemyCenter(KfVectorQXGL*, float, unsigned, unsigned) { return false; }
float NearestEnemyDistance(unsigned) { return kNoEnemyDistance; }
int NumAttack() { return -1; }
int NumJump() { return -1; }
int NumCatched() { return -1; }
int NumPushDown() { return -1; }
int NumPushDownAttack() { return -1; }
int NumLynch() { return 0; }
bool FirstPushDownPosition(KfVectorQXGL*) { return false; }
bool PushDownAttackCenter(KfVectorQXGL*) { return false; }
bool LynchCenter(KfVectorQXGL*) { return false; }
bool IsThrowing() { return false; }
float ThrowingFrame() { return 0.0f; }
bool ThrowingNode(KfVectorQXGL* out, int, float) {
    *out = kZero;
    return false;
}
void NodeMeans(bool, bool, KfVectorQXGL* a, KfVectorQXGL* b, KfVectorQXGL* c, KfVectorQXGL* one) {
    *a = *b = *c = *one = kZero;
}
bool WallTest(const KfVectorQXGL* centre, float radius, const KfVectorQXGL* reference, KfVectorQXGL* hit) {
    ZvCollisionSphere sphere = {*centre, radius};
    KfVectorQXGL from = *reference;
    if (!CBgColliMgr::CheckCollision(&sphere, &from, 1, nullptr, eColOrder_3, 0)) return false;
    *hit = CBgColliMgr::GetPosSphere();
    return true;
}

}  // namespace camworld
