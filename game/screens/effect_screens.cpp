// The 3D set-up the title and the ranking share: their own fog, effect-play, light and camera
// control managers (the ranking also its background and reflection managers) under the screen,
// the screen lights, and their effect set played in the game scene in front of the game camera.
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/cam_mgr.h"
#include "game/camera/fog_mgr.h"
#include "game/camera/light_mgr.h"
#include "game/camera/reflect_mgr.h"
#include "game/effects/ufv_mgr.h"
#include "game/screens/attract_screens.h"
#include "game/stage/bg_mgr.h"
#include "renderer/qb_camera.h"

namespace {

constexpr int kEffectData = 0, kEffectResources = 1;
// The screen lights: light sets 1, 2, 4 and 3 (slot 0) with their extra types.
constexpr int kLightSets[4] = {1, 2, 4, 3}, kLightTypes[4] = {2, 7, 1, 1};

}  // namespace

void ScreenSceneSetUp(MlTask* screen, bool ranking) {
    new_FogMgr(screen);
    new_UfrPlayMgr(screen);
    if (ranking) new_BgMgr(screen);
    new_LightMgr(screen);
    if (ranking) new_ReflectMgr(screen);
    FogMgr_FogOff();
    // In front of the set's origin. Mode 0 leaves the camera alone; it is set without a blend,
    // which would start from the view the camera last drew with.
    if (QbCamera* c = CamMgr_GetCameraPtr(kCamGameCamera)) {
        c->SetPosition(0.0f, 0.0f, 20.0f);
        c->SetTarget(0.0f, 0.0f, 0.0f);
        c->SetUpVector(0.0f, 1.0f, 0.0f);
    }
    new_CamCtrlMgr(screen);
    if (pCamCtrlMgr) pCamCtrlMgr->SetCamCtrlMode(0, 0, 10.0f);
    if (pLightMgr)
        for (int i = 0; i < 4; ++i) pLightMgr->SetLightExtraType(kLightSets[i], 0, kLightTypes[i], 1.0f, 1.0f, 1.0f, 60.0f);
    ScreenBackColor(0.1f);
    LightMgr_SetLightUniform1(0.0f, 0.0f, 0.0f, 0.0f);
    LightMgr_SetLightUniform2(1.0f, 1.0f, 1.0f, 4.0f, 0.0f);
}

void ScreenSceneTearDown() {
    UfrPlyMgr_KillUfrPlayAll();
    FogMgr_FogOff();
    ScreenBackColor(1.0f);
}

void ScreenStartEffect(int bank) {
    SUfrPlayCreateParam p = {};
    p.bank = bank;
    p.dataEntry = kEffectData;
    p.resourceEntry = kEffectResources;
    p.env = kEnvGameScene;
    UfrPlyMgr_CreateUfrPlay(&p);
}
