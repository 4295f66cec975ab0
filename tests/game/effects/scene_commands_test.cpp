// The game's light, fog, post-effect, shadow and uniform commands against the managers they
// drive, played as the background manager plays a stage's effects; and the arena set's scene
// effect turning the picture monochrome and back.
#include <cmath>
#include <vector>

#include "game/camera/cam_mgr.h"
#include "game/camera/env_mgr.h"
#include "game/camera/fog_mgr.h"
#include "game/camera/glare_mgr.h"
#include "game/camera/light_mgr.h"
#include "game/camera/peffect_mgr.h"
#include "game/camera/shadow_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/effects/kov4ufm_light.h"
#include "game/stage/bg_mgr.h"
#include "qxlib/Light/qxlight.h"
#include "renderer/qb_attribute.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_env.h"
#include "scene/kernel/ryk_env.h"
#include "tests/game/effects/effect_world.h"
#include "tools/datatree/datatree.h"
#include "tools/ulfrexwriter/ub_params.h"
#include "utility/ulfrex/ufk_branch.h"
#include "utility/ulfrex/ufk_leaf.h"

// Xlib's name for int, pulled in by the GL test context, hides the trunk's status.
#undef Status

namespace {

// Each play writes a bank of its own: a bank loaded once is not read again.
constexpr int kFirstBank = 220;
constexpr unsigned kSend = 700, kParallel = 371, kAmbient = 372, kFog = 400, kPostEffect = 5001, kShadow = 5003,
                   kUniform = 5008;

UbMomData Send(unsigned index, float value, float start = 0.0f, float end = -1.0f) {
    return UbMom(kSend, UbIdsBlock({index}).F32(value), start, end);
}

class SceneCommands : public EffectWorld {
protected:
    // The fixed light state the drawn trunks and the forced light loaded is the process's: the
    // worlds after this one start from the library's own.
    void TearDown() override {
        EffectWorld::TearDown();
        qxInitLight();
    }
    // One leaf of the node kind with the commands, played by the background manager at `at`.
    void Play(const std::vector<UbMomData>& moms, unsigned kind = 8, KfVectorQXGL at = {0, 0, 0, 1}) {
        UbLeafControl c;
        c.nodeKind = kind;
        c.lifeMin = -1.0f;
        c.emitInterval = 0.0f;
        UbMomList l;
        l.moms = moms;
        c.lists = {l};
        BgMgr_ClearBgUlfrexia(-1);
        const int bank = kFirstBank + plays_++;
        EffectBank(bank, {UbOneLeafTrunk(c)}, {});
        ASSERT_EQ(BgMgr_SetUlfrexiaData(bank, 0, 1), 1);
        KfRotationWIN rot = {0, 0, 0, 0};
        ASSERT_EQ(BgMgr_AddBgUlfrexia(0, 0, &at, &rot), 1);
    }
    static UfkTrunk* Trunk() { return pBgMgr->m_trunk[0].trunk; }
    static _ufkLeaf* Leaf() {
        UfkTrunk* t = Trunk();
        return t && t->m_ppBranches && t->m_ppBranches[0] ? t->m_ppBranches[0]->m_ppLists[0] : nullptr;
    }
    static QbAttribute* Scene() { return EnvMgr_GetEnvPtr(kEnvGameScene)->GetAttribute(); }
    static uint8_t Red(uint32_t rgb) { return uint8_t(rgb >> 16); }
    static uint8_t Green(uint32_t rgb) { return uint8_t(rgb >> 8); }
    int plays_ = 0;
};

TEST_F(SceneCommands, ParallelLightModesSetAFourthSceneSlotOrNothing) {
    STAGE_WORLD_OR_SKIP();
    new_LightMgr(root_);
    const KfVectorQXGL down = {0, -1, 0, 0};
    for (int slot = 0; slot < kLightSlots; ++slot) LightMgr_SetParallelLight(4, slot, 0.1f, 0.1f, 0.1f, &down, 0.0f, -1, -1);
    Play({UbMom(kParallel, UbParallelLightBlock(3))}, 0, {2, 3, 4, 1});
    Trunk()->Status().colorMultiplier = {0.5f, 0.25f, 1.0f, 1.0f};
    Frame();
    float r, g, b;
    KfVectorQXGL d;
    ASSERT_EQ(pLightMgr->GetParallelLight(4, 3, &r, &g, &b, &d), 1);
    EXPECT_EQ(r, 0.5f);
    EXPECT_EQ(g, 0.25f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(d.x, 2.0f) << "the node's place is the direction";
    EXPECT_EQ(d.z, 4.0f);
    Play({UbMom(kParallel, UbParallelLightBlock(4))}, 0, {2, 3, 4, 1});
    Frame();
    for (int slot = 0; slot < 3; ++slot) {
        ASSERT_EQ(pLightMgr->GetParallelLight(4, slot, &r, &g, &b, &d), 1);
        EXPECT_EQ(r, 0.1f) << slot;
    }
}

TEST_F(SceneCommands, TheForcedLightLoadsSceneTwoIntoQxLightZero) {
    STAGE_WORLD_OR_SKIP();
    new_LightMgr(root_);
    pLightMgr->SetGlobalAmbient(2, 0.2f, 0.3f, 0.4f, 0.0f);
    RykSpangleForceLight node;
    // Slot 0 of scene 2 off: the ambient colour and no direction.
    node.ServerDraw(0);
    EXPECT_EQ(qxgLight.ambient[0], 0.2f);
    EXPECT_EQ(qxgLight.ambient[2], 0.4f);
    EXPECT_EQ(qxgLight.slot[0].on, 1);
    EXPECT_EQ(qxgLight.slot[0].type, kQxLightParallel);
    EXPECT_EQ(qxgLight.slot[0].diffuse[1], 0.3f);
    EXPECT_EQ(qxgLight.slot[0].direction.x, 0.0f);
    EXPECT_EQ(qxgLight.slot[0].direction.y, 0.0f);
    EXPECT_EQ(qxgLight.slot[0].direction.z, 0.0f);
    // On: its colour, towards the light.
    const KfVectorQXGL dir = {0, -2, 0, 0};
    LightMgr_SetParallelLight(2, 0, 1.0f, 0.5f, 0.0f, &dir, 0.0f, -1, -1);
    node.ServerDraw(0);
    EXPECT_EQ(qxgLight.slot[0].diffuse[0], 1.0f);
    EXPECT_EQ(qxgLight.slot[0].diffuse[1], 0.5f);
    EXPECT_EQ(qxgLight.slot[0].direction.y, 1.0f);
    // Without its lights the scene gives no ambient colour: nothing is loaded.
    pLightMgr->FinishLight();
    qxSetAmbientColor(0.7f, 0.7f, 0.7f);
    qxSetLightSwitch(0, 0);
    node.ServerDraw(0);
    EXPECT_EQ(qxgLight.ambient[0], 0.7f);
    EXPECT_EQ(qxgLight.slot[0].on, 0);
}

TEST_F(SceneCommands, TheAmbientEasesSceneFourOnceAndColoursTheEnvironment) {
    STAGE_WORLD_OR_SKIP();
    new_LightMgr(root_);
    Play({UbMom(kAmbient, UbAmbientLightBlock(0, 0.25f, 0.5f, 0.75f))});
    for (int f = 0; f < 10; ++f) Frame();
    const CLightMgr::LIGHT_INTER& ease = pLightMgr->m_scene[4].ambientInter;
    EXPECT_EQ(ease.duration, 60.0f);
    EXPECT_EQ(ease.targetColour[1], 0.5f);
    EXPECT_GE(ease.elapsed, 9.0f) << "eased from the first frame on, not started again";
    ASSERT_NE(_gpCurrentEnv, nullptr);
    EXPECT_EQ(_gpCurrentEnv->m_ambient.g, 0.5f);
    EXPECT_EQ(_gpCurrentEnv->m_ambient.a, 0.0f);
}

TEST_F(SceneCommands, FogGoesOffWithoutSendersAndTakesTheSumOfTheirNear) {
    STAGE_WORLD_OR_SKIP();
    new_FogMgr(root_);
    Play({UbMom(kFog, UbBlock())});
    for (int f = 0; f < 3; ++f) {
        FogMgr_SetFogEnable(1);
        Frame();
        EXPECT_EQ(FogMgr_GetFogEnable(), 0) << f;
    }
    Play({Send(0, 0.0f), Send(0, 12.0f), Send(0, 8.0f), Send(1, 300.0f), Send(3, 1.0f), UbMom(kFog, UbBlock())});
    Trunk()->Status().colorMultiplier = {1.0f, 0.0f, 0.5f, 1.0f};
    Frame();
    EXPECT_EQ(FogMgr_GetFogEnable(), 1);
    EXPECT_EQ(Scene()->fogNear, 20.0f);
    EXPECT_EQ(Scene()->fogFar, 300.0f);
    EXPECT_EQ(Scene()->fogColor, 0xFF007Fu);
}

TEST_F(SceneCommands, PostEffectsSwitchAtTheWindowAndTakeTheFramesValues) {
    STAGE_WORLD_OR_SKIP();
    new_PEffectMgr(root_);
    new_GlareMgr(root_);
    Play({Send(0, 0.75f), UbMom(kPostEffect, UbPostEffect2Block(0))});
    Frame();
    EXPECT_EQ(pEffectMgr->m_on, 1);
    EXPECT_EQ(pEffectMgr->m_type, POSTEFFECT_MONOCHROME);
    EXPECT_EQ(pEffectMgr->m_pass[kPEffectMono].block.floatValue[0], 0.75f);
    // Blur without senders: width and strength 0, so no weights.
    ScreenPassSetFloat(&pEffectMgr->m_pass[kPEffectGaussH], kPGaussFactor0, 9.0f);
    Play({UbMom(kPostEffect, UbPostEffect2Block(4))});
    Frame();
    EXPECT_EQ(pEffectMgr->m_type, POSTEFFECT_BLUR);
    for (int i = 0; i < kGaussTaps; ++i) EXPECT_EQ(pEffectMgr->m_pass[kPEffectGaussH].block.floatValue[kPGaussFactor0 + i], 0.0f);
    // The glare takes {e1, e2, e0}.
    Play({Send(0, 0.3f), Send(1, 4.0f), Send(2, 1.5f), UbMom(kPostEffect, UbPostEffect2Block(7))});
    Frame();
    CGlareMgr* glare = GlareMgr_Get();
    EXPECT_EQ(glare->m_on, 1);
    EXPECT_EQ(glare->m_param.width, 4.0f);
    EXPECT_EQ(glare->m_param.intensity, 1.5f);
    EXPECT_EQ(glare->m_param.threshold, 0.3f);
    EXPECT_EQ(pEffectMgr->m_on, 1) << "the glare leaves the post-effect alone";
    // Any other type turns both off, and the window's end nothing.
    Play({UbMom(kPostEffect, UbPostEffect2Block(-1), 0.0f, 1.0f)});
    Frame();
    EXPECT_EQ(pEffectMgr->m_on, 0);
    EXPECT_EQ(glare->m_on, 0);
    Play({UbMom(kPostEffect, UbPostEffect2Block(1), 0.0f, 1.0f)});
    for (int f = 0; f < 4; ++f) Frame();
    EXPECT_EQ(pEffectMgr->m_on, 1);
    EXPECT_EQ(pEffectMgr->m_type, POSTEFFECT_SEPIA);
}

class ShadowSet : public SceneCommands {
protected:
    void SetUp() override {
        SceneCommands::SetUp();
        if (ready_) new_ShadowMgr(root_);
    }
    static int Fovy(int set) { return CamMgr_GetCameraPtr(2 + set)->GetQXFovy(); }
};

TEST_F(ShadowSet, TheLightCameraFollowsTheNodeAndGoesOffWithTheWindow) {
    STAGE_WORLD_OR_SKIP();
    UbShadowSet s;
    s.set = 1;
    s.fov = 0.5f;
    s.nearClip = 2.0f;
    s.farClip = 300.0f;
    Play({UbMom(kShadow, UbShadowSetBlock(s), 0.0f, 3.0f)}, 8, {10, 20, 30, 1});
    Trunk()->Status().colorMultiplier = {0.25f, 0.5f, 0.75f, 1.0f};
    Frame();
    EXPECT_EQ(Fovy(1), 91);
    EXPECT_EQ(pShadowMgr->m_set[1].enabled, 1);
    EXPECT_EQ(pShadowMgr->m_set[1].colour[1], 0.5f);
    EXPECT_EQ(pShadowMgr->m_set[0].enabled, 0);
    RyVector p, t;
    CamMgr_GetCameraPtr(3)->GetPosition(&p);
    CamMgr_GetCameraPtr(3)->GetTarget(&t);
    EXPECT_EQ(p.y, 20.0f);
    // Along the node's z axis, a hair towards y.
    EXPECT_NEAR(t.z - p.z, 1.0f, 1e-6f);
    EXPECT_GT(t.y - p.y, 0.0f);
    EXPECT_LT(t.y - p.y, 0.001f);
    for (int f = 0; f < 4; ++f) Frame();
    EXPECT_EQ(pShadowMgr->m_set[1].enabled, 0) << "off after the window";
    // A field of view that truncates to 0 turns the set off.
    ShadowMgr_Enable(1);
    s.fov = 0.004f;
    Play({UbMom(kShadow, UbShadowSetBlock(s))});
    Frame();
    EXPECT_EQ(pShadowMgr->m_set[1].enabled, 0);
    // A sent field of view stands for the block's.
    s.fov = 30.0f;
    Play({Send(0, 0.5f), UbMom(kShadow, UbShadowSetBlock(s))});
    Frame();
    EXPECT_EQ(Fovy(1), 91);
}

TEST_F(ShadowSet, TheOffsetIsWrittenOnlyWhenGivenAndAtMostAThousand) {
    STAGE_WORLD_OR_SKIP();
    // The last value written stays: a manager built later does not reset it.
    g_shadowOffset = 7.0f;
    new_ShadowMgr(root_);
    EXPECT_EQ(g_shadowOffset, 7.0f);
    struct Case {
        float block;
        std::vector<float> sent;
        float offset;
    };
    const Case kCases[] = {
        {1000.5f, {}, -15.0f},    // the block's is too large
        {-3.0f, {}, -3.0f},       // the block's
        {-3.0f, {7.0f}, 7.0f},    // a sender's stands for it
        {-3.0f, {1000.5f}, -15.0f},  // too large, and the block's not taken either
        {-3.0f, {-1000.0f}, -1000.0f},
        {-3.0f, {-1000.5f}, -3.0f},  // below -1000: not given
    };
    for (const Case& c : kCases) {
        g_shadowOffset = -15.0f;
        UbShadowSet s;
        s.offset = c.block;
        std::vector<UbMomData> moms;
        for (float v : c.sent) moms.push_back(Send(3, v));
        moms.push_back(UbMom(kShadow, UbShadowSetBlock(s)));
        Play(moms);
        Frame();
        EXPECT_EQ(g_shadowOffset, c.offset) << c.block << " " << c.sent.size();
    }
}

TEST_F(ShadowSet, ASetBeyondTheTwoLeavesBothAlone) {
    STAGE_WORLD_OR_SKIP();
    ShadowMgr_Enable(0);
    ShadowMgr_Enable(1);
    UbShadowSet s;
    s.set = 2;
    s.fov = 0.0f;
    Play({UbMom(kShadow, UbShadowSetBlock(s), 0.0f, 1.0f)});
    for (int f = 0; f < 4; ++f) Frame();
    EXPECT_EQ(pShadowMgr->m_set[0].enabled, 1);
    EXPECT_EQ(pShadowMgr->m_set[1].enabled, 1);
}

TEST_F(SceneCommands, UniformsTakeSentValuesOverTheBlockAndMinusOneAsNotGiven) {
    STAGE_WORLD_OR_SKIP();
    new_LightMgr(root_);
    const float block[7] = {1, 2, 3, 4, 5, 6, 7};
    Play({Send(0, 10.0f), Send(4, -1.0f), Send(6, 70.0f), UbMom(kUniform, UbUserUniformBlock(block, 0))});
    Frame();
    EXPECT_EQ(pLightMgr->m_uniform1[0], 10.0f);
    EXPECT_EQ(pLightMgr->m_uniform1[2], 3.0f);
    EXPECT_EQ(pLightMgr->m_uniform2[0], 4.0f);
    EXPECT_EQ(pLightMgr->m_uniform2[1], 5.0f) << "-1.0 sent is not given";
    EXPECT_EQ(pLightMgr->m_uniform2[4], 70.0f);
    Play({UbMom(kUniform, UbUserUniformBlock(block, 1))});
    Frame();
    EXPECT_EQ(pLightMgr->m_uniform1Inter.duration, 60.0f);
    EXPECT_EQ(pLightMgr->m_uniform2Inter.active, 1);
}

// The arena set's scene trunks, played as a stage plays its effects: a second of monochrome
// over a red scene, and back.
TEST_F(SceneCommands, TheArenaSetsSceneEffectTurnsThePictureMonochromeAndBack) {
    STAGE_WORLD_OR_SKIP();
    new_PEffectMgr(root_);
    PEffectMgr_CalcCommonParam();
    ASSERT_EQ(BgMgr_SetUlfrexiaData(kDtArenaEffectBank, kDtArenaEffectNative, kDtArenaEffectResource), 1);
    CAvpDiamante* set = pBgMgr->m_pDiamante;
    ASSERT_GT(set->m_pDataInst->GetTrunkDataNum(), unsigned(kDtArenaShadowTrunk));
    KfVectorQXGL at = {0, 0, 0, 1};
    KfRotationWIN rot = {0, 0, 0, 0};
    ASSERT_EQ(BgMgr_AddBgUlfrexia(0, kDtArenaMonoTrunk, &at, &rot), 1);
    // Green on the left, red on the right: two greys while it runs.
    const int left = int(width_) / 4, right = int(width_) * 3 / 4, cy = int(height_) / 2;
    std::vector<uint32_t> reds, greens;
    for (int f = 0; f < 70; ++f) {
        FillEnv(kEnvGameScene, 0xFFFF0000u);
        FillEnv(kEnvGameScene, 0xFF00FF00u, 0.5f);
        Frame();
        reds.push_back(Pixel(right, cy));
        greens.push_back(Pixel(left, cy));
        if (f == 30) gl_.SavePng("arena_monochrome");
    }
    gl_.SavePng("arena_monochrome_back");
    for (int f : {0, 30, 59}) {
        EXPECT_EQ(Red(reds[f]), Green(reds[f])) << f << std::hex << " " << reds[f];
        EXPECT_NEAR(Red(reds[f]), 76, 2) << f;
        EXPECT_NEAR(Green(greens[f]), 150, 2) << f;
    }
    // Switched off again in its window's frame 60.
    EXPECT_EQ(reds[60], 0xFF0000u);
    EXPECT_EQ(greens[69], 0x00FF00u);
    // The other scene trunks drive their managers.
    new_FogMgr(root_);
    new_ShadowMgr(root_);
    new_LightMgr(root_);
    for (int trunk : {kDtArenaLightTrunk, kDtArenaFogTrunk, kDtArenaShadowTrunk})
        ASSERT_EQ(BgMgr_AddBgUlfrexia(1, trunk, &at, &rot), 1) << trunk;
    Frame();
    EXPECT_EQ(FogMgr_GetFogEnable(), 1);
    EXPECT_EQ(pShadowMgr->m_set[0].enabled, 1);
    float r, g, b;
    EXPECT_EQ(pLightMgr->GetParallelLight(4, 0, &r, &g, &b, nullptr), 1);
}

}  // namespace
