// The bank loader's warm-up draw: every model of a new bank drawn once in its initial pose into
// a one-pixel scissor box, so its shaders build and its textures upload at load time.
#include <GL/gl.h>

#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_types.h"
#include "framework/zv_aqs.h"
#include "framework/zv_fileserver.h"
#include "game/core/upper_links.h"
#include "game/core/data_mgr.h"
#include "qxlib/Light/qxlight.h"
#include "renderer/qb_model.h"
#include "renderer/qb_object3d.h"
#include "renderer/qb_system.h"
#include "renderer/qb_texture.h"
#include "sound/ar/ar.h"

namespace {
constexpr uint64_t kWarmUpDrawFlags = 0x10000;
}

void CDataManager::WarmUp(DATABANKENTRYINFO* r) {
    // Without a window there is nothing to draw into (tools and fuzzing load banks headless).
    if (!QbSystemGetWindowContext()) return;
    int box[4];
    DataMgr_BeginWarmUpDraw(box);
    for (int k = 0; k < r->object3DCount; ++k) {
        // The servers keep running (the sound's gated), but the board's wait for the load.
        ZvFileServerExecute();
        ZvAqsSystemExecute();
        ArServerExecute();
        AppExecGatedSoundServer();
        if (QbTextureSystemGetLoadBackGroundEnable() && QbTextureSystemGetLoadBackGroundCopy()) continue;
        QbObject3D* o = r->objects3D[k].object;
        const QXS_OBJECT* q = o && o->GetModel() ? o->GetModel()->GetQxObject() : nullptr;
        if (!q) continue;
        if (o->m_texture && !o->m_texture->_setup(1)) continue;
        KfMatrixQXGL m;
        KfUnitMatrix(&m);
        m.m[12] = -q->center.x;
        m.m[13] = -q->center.y;
        m.m[14] = q->radius - q->center.z;
        o->DrawDirectInitialPose(&m, kWarmUpDrawFlags);
    }
    DataMgr_EndWarmUpDraw(box);
}

void DataMgr_BeginWarmUpDraw(int box[4]) {
    glEnable(GL_SCISSOR_TEST);
    glGetIntegerv(GL_SCISSOR_BOX, box);
    glScissor(0, 0, 1, 1);
    QXS_LIGHT_PARALLEL light;
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    qxSetUpParallelLight(&light, white, 1.0f, 0.0f, 0.0f, -1.0f);
    qxSetLight(0, &light, kQxLightParallel);
    qxSetLightSwitch(0, 1);
    qxPutLightSettings();
}

void DataMgr_EndWarmUpDraw(const int box[4]) {
    glScissor(box[0], box[1], box[2], box[3]);
    glDisable(GL_SCISSOR_TEST);
}
