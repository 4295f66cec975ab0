// Set-up and exit of the QX adapters.
#include "scene/qx/vornholtz/ryk_vml_system.h"

#include "qxlib/qxglproc.h"
#include "scene/kernel/ryk_spangle.h"
#include "scene/qx/ryk_camera_spangle.h"
#include "scene/qx/ryk_light_spangle.h"
#include "scene/qx/ryk_primitive.h"
#include "scene/qx/ryk_qx_essence.h"
#include "scene/qx/ryk_qx_spangle.h"
#include "scene/qx/ryk_qx_texture.h"

// Registers the essence and spangle factories with the default servers and undoes that on exit.
// The link starts empty, and its two pointers are tested separately at set-up and at exit, so the
// callback is installed only if the link was filled before set-up ran.
RykEffectKernelLink g_RykEffectKernelLink = {nullptr, nullptr};

void RykPrimitiveCleanup2(unsigned) { RykPrimitiveCleanup(); }

void RykClearDepthBuff() {
    // The clear depth stays at 1.0 afterwards, and glClear obeys the current depth mask and
    // scissor box.
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
}

int RykSetupGlintoraVMLSystem(RykEssenceServer* essences, RykSpangleServer* spangles) {
    RykSetDefaultEssenceServer(essences);
    // A null server is still made the default; just its registrations are skipped.
    if (essences) {
        essences->AttachEssence(SetUpQXDataInstance, essenceModel_GetMatchingID);
        essences->AttachEssence(SetUpQXTextureDDMInstance, essenceTexureDDM_GetMatchingID);
        essences->AttachEssence(SetUpQXTextureDDSInstance, essenceTexureDDS_GetMatchingID);
    }
    RykSetDefaultSpangleServer(spangles);
    if (spangles) {
        spangles->AttachSpangle(RykQXSpangleObject::SetUp, RykQXSpangleObject::GetId);
        spangles->AttachSpangle(RykSpangleCamera::SetUp, RykSpangleCamera::GetId);
        spangles->AttachSpangle(RykQXSpanglePrimitive::SetUp, RykQXSpanglePrimitive::GetId);
        spangles->AttachSpangle(RykSpangleLight::SetUp, RykSpangleLight::GetId);
    }
    if (g_RykEffectKernelLink.setPreBranchDrawCallback) g_RykEffectKernelLink.setPreBranchDrawCallback(RykPrimitiveCleanup2);
    return 1;
}

int RykExitGlintoraVMLSystem() {
    // The callback is released before the servers go, and the spangle server goes before the
    // essence server, the reverse of set-up.
    if (g_RykEffectKernelLink.releasePreBranchDrawCallback) g_RykEffectKernelLink.releasePreBranchDrawCallback(nullptr);
    RykEraseDefaultSpangleServer();
    RykEraseDefaultEssenceServer();
    return 1;
}
