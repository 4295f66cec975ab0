// What the scenery articles share: the pause test, the frame step, the reflection planes of a
// draw-mask bit and the figures' passes into the shadow maps.
#pragma once

#include "framework/kf_vorn/kf_types.h"
#include "game/camera/reflect_mgr.h"

class CArticleBase;
class QbMotion;
class QbObject3D;

namespace scenery {

bool Paused();
float Step();
// Calls `f`(environment) for each active reflection plane 0 to 2 whose draw mask has `bit`.
template <class F> void EachReflection(int bit, F&& f) {
    for (int plane = 0; plane < kReflectSets; ++plane) {
        int env = -1, mask = 0;
        if (ReflectMgr_IsReflect(plane, &env, &mask, nullptr) && (mask & bit)) f(env);
    }
}
// The model drawn at `placement` into the environment of each enabled shadow set, marked as a
// caster of its own.
void DrawShadowPasses(QbObject3D* model, const KfMatrixQXGL& placement);
// The article's model `count` times in one entry into the game scene under the characters'
// light scene, the enemy texture bias switched off, then once more into each mirror of enemies.
void DrawCrowd(CArticleBase* a, const KfMatrixQXGL* matrices, int count, QbMotion* const* motions, const float* frames);
// 1 when the game camera sees a sphere of radius 10 around `centre`.
bool CameraSees(const KfVectorQXGL& centre);
// `v` scaled component-wise by `scale` and turned by the binary angles `rot`.
KfVectorQXGL ScaledAndTurned(const KfVectorQXGL& v, const KfVectorQXGL& scale, const KfRotationWIN& rot);

}  // namespace scenery
