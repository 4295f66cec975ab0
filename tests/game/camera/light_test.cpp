// The light manager: timed blends, scene loading into the game scene's light pack, index
// checks, light motions with the shadow extra types, the rotating type and the user uniforms.
#include <cmath>
#include <cstring>

#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/env_mgr.h"
#include "game/camera/internal/cam_world.h"
#include "game/camera/light_mgr.h"
#include "game/camera/shadow_mgr.h"
#include "game/core/data_mgr.h"
#include "game/core/pause_mgr.h"
#include "qxlib/Shader/qxstdshader.h"
#include "renderer/qb_env.h"
#include "renderer/qb_light.h"
#include "tests/game/camera/camera_data.h"
#include "tests/game/camera/camera_fixture.h"

namespace {

// Adds the light manager to the camera world, but only when the world is ready, because the
// manager needs a root task. Other managers are made by the tests that use them.
class Light : public CameraWorld {
protected:
    void SetUp() override {
        CameraWorld::SetUp();
        if (!ready_) return;
        new_LightMgr(root_);
    }
    static QbLightPack* Pack() { return EnvMgr_GetEnvPtr(5)->GetLightPack(); }
    // The blend phase is kept as the bit pattern of a float in a field of another type. Copying
    // the bytes reads it without converting the number or breaking the aliasing rules.
    static float Phase(const LIGHT_SET& s) {
        float f;
        std::memcpy(&f, &s.extraState, sizeof f);
        return f;
    }
};

TEST_F(Light, SixtyFrameBlendArrivesExactlyAndWaitsWhilePaused) {
    CAMERA_WORLD_OR_SKIP();
    const KfVectorQXGL from = {0.0f, -1.0f, 0.0f, 0.0f}, to = {1.0f, 0.0f, 0.0f, 0.0f};
    // A duration of 0 sets the light at once, which gives the blend in the next call a known
    // start.
    ASSERT_EQ(LightMgr_SetParallelLight(4, 0, 0.2f, 0.2f, 0.2f, &from, 0.0f, -1, -1), 1);
    ASSERT_EQ(LightMgr_SetParallelLight(4, 0, 1.0f, 0.5f, 0.0f, &to, 60.0f, -1, -1), 1);
    for (int f = 0; f < 30; ++f) Frame();
    // The pause level is written straight into the entry for the current depth and put back to 0
    // afterwards, so the depth itself never changes.
    g_CPauseMgr.m_level[g_CPauseMgr.m_depth] = kPauseLevelPaused;
    for (int f = 0; f < 10; ++f) Frame();
    g_CPauseMgr.m_level[g_CPauseMgr.m_depth] = 0;
    // Forty frames have run, but the ten paused ones do not count.
    EXPECT_EQ(pLightMgr->m_scene[4].inter[0].elapsed, 30.0f);
    for (int f = 0; f < 30; ++f) Frame();
    float r, g, b;
    KfVectorQXGL d;
    ASSERT_EQ(pLightMgr->GetParallelLight(4, 0, &r, &g, &b, &d), 1);
    // The colours are compared exactly, as the blend must end on the target itself. The direction
    // is allowed a small tolerance.
    EXPECT_EQ(r, 1.0f);
    EXPECT_EQ(g, 0.5f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_NEAR(d.x, 1.0f, 1e-5f);
    EXPECT_NEAR(d.y, 0.0f, 1e-5f);
    Frame();
    // The flag is checked one frame after arrival, so the blend may still count as active on the
    // frame that reaches the target.
    EXPECT_EQ(pLightMgr->m_scene[4].inter[0].active, 0);
    // From another light: the blend starts at that light's colour.
    ASSERT_EQ(LightMgr_SetParallelLight(3, 1, 0.0f, 0.0f, 0.0f, &to, 10.0f, 4, 0), 1);
    // The last two arguments name scene 4, slot 0 as the source. Its red ended at 1.0, and that
    // becomes the start value here, not the slot's own colour.
    EXPECT_EQ(pLightMgr->m_scene[3].inter[1].startColour[0], 1.0f);
}

TEST_F(Light, ScenesLoadIntoThePackOnlyWhenTheyChange) {
    CAMERA_WORLD_OR_SKIP();
    const KfVectorQXGL dir = {0.0f, -1.0f, 0.0f, 0.0f};
    LightMgr_SetParallelLight(4, 0, 1, 1, 1, &dir, 0.0f, -1, -1);
    LightMgr_SetParallelLight(1, 0, 1, 1, 1, &dir, 0.0f, -1, -1);
    LightMgr_SetParallelLight(0, 2, 1, 1, 1, &dir, 0.0f, -1, -1);
    EXPECT_EQ(Pack()->light[0], pLightMgr->GetpLight(4, 0));  // current: placed by the setter
    // Scene 0 is offset by four places, so its slot 2 is found at 4 + 2 = 6, beside the current
    // scene's lights.
    EXPECT_EQ(Pack()->light[6], pLightMgr->GetpLight(0, 2));  // scene 0 at places 4 to 7
    // The place is emptied behind the manager's back, so a reload would be visible. It stays null
    // when the current scene is set again.
    EnvMgr_GetEnvPtr(5)->_stackLight()->_setLight(0, nullptr);
    LightMgr_SetLightScene(4);  // already current: nothing
    EXPECT_EQ(Pack()->light[0], nullptr);
    // Moving to another scene and back makes scene 4 a change, and this time its lights and
    // ambient are loaded.
    LightMgr_SetLightScene(0);
    EXPECT_EQ(pLightMgr->m_currentScene, 0);
    LightMgr_SetLightScene(4);
    EXPECT_EQ(Pack()->light[0], pLightMgr->GetpLight(4, 0));
    EXPECT_EQ(Pack()->ambient, pLightMgr->m_scene[4].ambient);
    LightMgr_SetLightScene(1);
    EXPECT_EQ(Pack()->light[0], pLightMgr->GetpLight(1, 0));
    // Scene 1 is current, so switching its light off also empties the place in the pack.
    LightMgr_SetLightOff(1, 0);
    EXPECT_EQ(Pack()->light[0], nullptr);
    // InitLight keeps the current scene: setting it again does nothing.
    LightMgr_InitLight();
    EXPECT_EQ(pLightMgr->m_currentScene, 1);
}

TEST_F(Light, EveryIndexIsCheckedBeforeUse) {
    CAMERA_WORLD_OR_SKIP();
    const KfVectorQXGL dir = {0.0f, -1.0f, 0.0f, 0.0f};
    struct Case { int scene, slot, result; };
    // A bad scene and a bad slot are answered differently: the setters return 1 for scene 7 or -1
    // but 0 for slot 4 or -1. A result of 1 is therefore no proof that a light was set.
    for (const Case& c : {Case{7, 0, 1}, Case{-1, 0, 1}, Case{1, 4, 0}, Case{1, -1, 0}}) {
        EXPECT_EQ(pLightMgr->SetParallelLight(c.scene, c.slot, 1, 1, 1, &dir, 1, 0.0f, 9, 9), c.result) << c.scene;
        EXPECT_EQ(pLightMgr->SetLightOff(c.scene, c.slot), c.result) << c.scene;
        EXPECT_EQ(pLightMgr->SetLightMotion(c.scene, c.slot, 0, 0, 9, 0.0f), c.result) << c.scene;
        EXPECT_EQ(pLightMgr->SetLightExtraType(c.scene, c.slot, 1, 1, 1, 1, 0.0f), c.result) << c.scene;
        EXPECT_EQ(pLightMgr->GetpLight(c.scene, c.slot), nullptr) << c.scene;
    }
    // Scene and slot are valid here, so it is the extra type 15 that is refused.
    EXPECT_EQ(pLightMgr->SetLightExtraType(1, 0, 15, 1, 1, 1, 0.0f), 0);
    EXPECT_EQ(pLightMgr->SetLightExtraType(1, 4, 1, 1, 1, 1, 0.0f), 0);
    // The -1 is a marker. Scene 0 returns 1 but writes nothing, so the marker survives; scene 2
    // also returns 1 and does overwrite it.
    float r = -1.0f;
    EXPECT_EQ(pLightMgr->GetGlobalAmbient(0, &r, &r, &r), 1);
    EXPECT_EQ(r, -1.0f);
    EXPECT_EQ(pLightMgr->GetGlobalAmbient(2, &r, &r, &r), 1);
    EXPECT_EQ(r, 1.0f);
}

TEST_F(Light, ShadowTypesNeedATargetSpotMotion) {
    CAMERA_WORLD_OR_SKIP();
    new_ShadowMgr(root_);
    TestBanks banks;
    QXS_LIGHT_TARGETSPOT spot = {};
    spot.color[0] = spot.color[1] = spot.color[2] = spot.color[3] = 1.0f;
    spot.intensity = 1.0f;
    spot.position = {0.0f, 50.0f, 0.0f};
    spot.target = {0.0f, 0.0f, 0.0f};
    spot.outerAngle = 4000;
    spot.fallOffStart = 5.0f;
    spot.fallOffEnd = 300.0f;
    QXS_LIGHT_ROTATIONDIRECTIONAL parallel = {};
    size_t a, b;
    uint8_t* spotFile = banks.Keep(QxLightMotionFile(kQxLightTargetSpot, &spot, sizeof spot), &a);
    uint8_t* parallelFile = banks.Keep(QxLightMotionFile(kQxLightRotationDirectional, &parallel, sizeof parallel), &b);
    // Bank 130 gets three entries: 0 is the target spot, 1 the rotation directional light and 2
    // holds no data. The SetLightMotion calls below choose among them by these numbers.
    banks.Fill(130, {{new QbLightMotion(spotFile, uint32_t(a)), kDataLightMotion},
                     {new QbLightMotion(parallelFile, uint32_t(b)), kDataLightMotion},
                     {nullptr, kDataNone}});
    // Without a motion the shadow types send nothing.
    pLightMgr->SetLightExtraType(2, 0, 9, 1, 1, 1, 0.0f);
    Frame();
    EXPECT_EQ(pShadowMgr->m_set[0].type, 0);
    // The absence of the message has to be checked before the directional case, because the
    // printed text accumulates over the whole test.
    EXPECT_EQ(Printed().find("ShadowSet LightType Bad."), std::string::npos);
    // Not a light motion: the slot's motion is only detached.
    EXPECT_EQ(pLightMgr->SetLightMotion(2, 0, 130, 2, 9, 0.0f), 1);
    EXPECT_EQ(pLightMgr->m_scene[2].set[0].motion, nullptr);
    // A directional motion is accepted with a shadow type when it is set. The complaint comes only
    // when a frame tries to send it to the shadow manager.
    ASSERT_EQ(pLightMgr->SetLightMotion(2, 1, 130, 1, 10, 0.0f), 1);
    Frame();
    EXPECT_NE(Printed().find("ShadowSet LightType Bad.\n"), std::string::npos);
    ASSERT_EQ(pLightMgr->SetLightMotion(2, 0, 130, 0, 9, 0.0f), 1);
    Frame();
    // The same path with the spot motion fills shadow set 0.
    EXPECT_EQ(pShadowMgr->m_set[0].type, 1);
    EXPECT_EQ(pShadowMgr->m_set[0].colour[0], 0.5f);
    // A freed bank's motion is dropped, not read.
    g_pDataMgr->m_bank[130].state = kBankNotLoaded;
    // Only the bank's state was changed and its memory is still there, so the test can see the
    // manager drop the motion because of the state alone.
    Frame();
    EXPECT_EQ(pLightMgr->m_scene[2].set[0].motion, nullptr);
    g_pDataMgr->m_bank[130].state = kBankLoaded;
    delete tasks_;  // the managers go before the banks
    // Locals such as banks are destroyed before TearDown runs, which is why the tree is deleted
    // here. The null keeps TearDown from deleting it twice.
    tasks_ = nullptr;
}

TEST_F(Light, RotatingTypeTurnsOnceInTwoHundredFramesAndUniformsReachTheShader) {
    CAMERA_WORLD_OR_SKIP();
    new_CamCtrlMgr(root_);
    ASSERT_EQ(pLightMgr->SetLightExtraType(1, 2, 5, 0.5f, 0.5f, 0.5f, 0.0f), 1);
    const LIGHT_SET& s = pLightMgr->m_scene[1].set[2];
    for (int f = 0; f < 199; ++f) Frame();
    // One turn is a phase of 1.0 over 200 frames, so 199 frames give 199 / 200 = 0.995.
    EXPECT_NEAR(Phase(s), 0.995f, 1e-4f);
    EXPECT_EQ(s.extraType, 5);  // set through SetParallelLight without clearing the type
    Frame();
    Frame();
    // Two more frames pass the full turn, and the phase wraps to about 0.005 instead of growing
    // beyond 1.
    EXPECT_LT(Phase(s), 0.01f);
    KfVectorQXGL d;
    float r;
    ASSERT_EQ(pLightMgr->GetParallelLight(1, 2, &r, &r, &r, &d), 1);
    EXPECT_EQ(r, 0.5f);

    LightMgr_SetLightUniform1(0.25f, 0.5f, 0.75f, 0.0f);
    LightMgr_SetLightUniform2(2.0f, 2.0f, 2.0f, 8.0f, 10.0f);
    for (int f = 0; f < 5; ++f) Frame();
    EXPECT_EQ(qxgUserUniform[1][0], 0.25f);
    EXPECT_EQ(qxgUserUniform[1][2], 0.75f);
    EXPECT_EQ(qxgUserUniform[1][3], 0.0f);
    // Five of ten frames have run. The values fit straight lines from 1 to 2 (1.5) and from 4 to 8
    // (6.0), while the first uniform, given a duration of 0, already holds its final values.
    EXPECT_FLOAT_EQ(qxgUserUniform[2][0], 1.5f);
    EXPECT_FLOAT_EQ(qxgUserUniform[2][3], 6.0f);
}

// Types 1 and 3 aim along the current player's shot, and from the camera without a player.
TEST_F(Light, ShotTypesFollowThePlayerOrTheCamera) {
    CAMERA_WORLD_OR_SKIP();
    new_CamCtrlMgr(root_);
    // Starts from the normal source and replaces only the shot callback, so everything else still
    // comes from the managers.
    camworld::Source withPlayer = camworld::Managers();
    withPlayer.shotVectors = [](KfVectorQXGL* v) {
        // The callback fills elements 0, 1 and 3 with the same +x direction and leaves element 2
        // as it was passed in.
        v[0] = {1.0f, 0.0f, 0.0f, 0.0f};
        v[1] = v[3] = v[0];
        return true;
    };
    pLightMgr->SetLightExtraType(1, 0, 1, 1, 1, 1, 0.0f);
    pLightMgr->SetLightExtraType(1, 1, 3, 1, 1, 1, 0.0f);
    KfVectorQXGL d0, d1;
    float r;
    // The game camera looks down -z in mode 1's stored pose: P - T points along +z.
    struct Case { bool player; KfVectorQXGL type1, type3; };
    // The two types point opposite ways. With the player's shot along +x, type 1 gives -x and type
    // 3 gives +x; without a player the camera gives +z and -z.
    const Case cases[] = {{true, {-1, 0, 0, 0}, {1, 0, 0, 0}}, {false, {0, 0, 1, 0}, {0, 0, -1, 0}}};
    for (const Case& c : cases) {
        camworld::SetSource(c.player ? &withPlayer : nullptr);
        Frame();
        ASSERT_EQ(pLightMgr->GetParallelLight(1, 0, &r, &r, &r, &d0), 1);
        ASSERT_EQ(pLightMgr->GetParallelLight(1, 1, &r, &r, &r, &d1), 1);
        // Only the direction matters here, so both vectors are brought to length 1 before they are
        // compared.
        d0.Unit();
        d1.Unit();
        EXPECT_NEAR(d0.x, c.type1.x, 1e-5f) << c.player;
        EXPECT_NEAR(d0.z, c.type1.z, 1e-5f) << c.player;
        EXPECT_NEAR(d1.x, c.type3.x, 1e-5f) << c.player;
        EXPECT_NEAR(d1.z, c.type3.z, 1e-5f) << c.player;
    }
    // The source is held by pointer and withPlayer is local, so it is unset before the test
    // returns.
    camworld::SetSource(nullptr);
}

}  // namespace
