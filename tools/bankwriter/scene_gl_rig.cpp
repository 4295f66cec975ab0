// The render world rig.
#include "tools/bankwriter/scene_gl_rig.h"

#include "framework/zv_fileserver.h"
#include "framework/zv_heap.h"
#include "game/camera/cam_mgr.h"
#include "game/camera/env_mgr.h"
#include "game/core/frame_rate.h"
#include "game/program/my_app.h"
#include "qxlib/System/qxsystem.h"
#include "qxlib/qxglproc.h"
#include "renderer/qb_system.h"

namespace {

const tagFRAMERATE_CONFIG kFrameRate = {0, 1, 5, 20, 5};

}  // namespace

bool SceneGlRig::Start(Display* display, GLXDrawable drawable, GLXContext context, unsigned width,
                       unsigned height, const char* shaderDir) {
    // A second Start replaces the running world instead of stacking another on it.
    Finish();
    qxLoadGLProcs();
    QbSystemConfigure c;
    SetQbSystemConfigure(&c, int(width), int(height));
    void* buffer = ZvHeapAlign(unsigned(QbSystemCalcBufferSize(&c)), kQbSystemAlign, 0);
    if (!buffer) return false;
    if (QbSystemInit(display, drawable, context, &c, buffer) != 1) {
        ZvHeapFree(buffer, 0);
        return false;
    }
    const int32_t size[2] = {int32_t(width), int32_t(height)};
    qxConfigureSystemGL(size);
    ZvFileServerInitLibrary();
    if (ZvFileServerInit() != 1 || ZvFileServerAssign("shader+", kZvfsDeviceHost, shaderDir, kZvfsAccessStd) != 1) {
        // Finish does nothing while m_buffer is null, so a failure here has to undo its own steps,
        // latest first.
        ZvFileServerFinish();
        QbSystemFinish();
        ZvHeapFree(buffer, 0);
        return false;
    }
    FrameRateMgr_Init(&kFrameRate);
    // The manager is reached through its global pointer, so this must follow FrameRateMgr_Init.
    pFrameRateMgr->m_frameStep = 1.0f;
    EnvMgrInit();
    CamMgrInit();
    // Stored only when everything runs: a set m_buffer is what marks the rig as started.
    m_buffer = buffer;
    return true;
}

// Takes the parts down in the reverse order of Start. The buffer is freed after QbSystemFinish
// because the render system works in it, and clearing the pointer makes a repeated call harmless.
void SceneGlRig::Finish() {
    if (!m_buffer) return;
    CamMgrExit();
    EnvMgrExit();
    FrameRateMgr_Finish();
    ZvFileServerUnassign("shader+");
    ZvFileServerFinish();
    QbSystemFinish();
    ZvHeapFree(m_buffer, 0);
    m_buffer = nullptr;
}
