// The glare, post-effect and after-image passes: their parameters, and what they draw read
// back from the frame.
#include "framework/task/ml_task.h"
#include "game/camera/blur_mgr.h"
#include "game/camera/env_mgr.h"
#include "game/camera/glare_mgr.h"
#include "game/camera/peffect_mgr.h"
#include "renderer/qb_system.h"
#include "tests/game/camera/camera_fixture.h"

namespace {

// The helpers split a 0xRRGGBB value from Pixel into channels. The cast to a byte drops the higher
// channels: for 0x123456 Green shifts to 0x1234 and keeps 0x34.
class ScreenEffect : public CameraWorld {
protected:
    static uint8_t Red(uint32_t rgb) { return uint8_t(rgb >> 16); }
    static uint8_t Green(uint32_t rgb) { return uint8_t(rgb >> 8); }
    static uint8_t Blue(uint32_t rgb) { return uint8_t(rgb); }
};

TEST_F(ScreenEffect, GlareWidthFloorAndWeights) {
    CAMERA_WORLD_OR_SKIP();
    GlareParam p = {0.01f, 2.0f, 0.3f};
    EXPECT_EQ(GlareMgr_On(&p), 0);  // no manager
    ASSERT_NE(new_GlareMgr(root_), nullptr);
    EXPECT_EQ(new_GlareMgr(root_), nullptr);  // one only
    GlareMgr_CalcCommonParam();
    ASSERT_EQ(GlareMgr_On(&p), 1);
    // On raises a width below the floor in the caller's record as well as in the stored one, so p
    // cannot be assumed unchanged after the call.
    EXPECT_EQ(p.width, 0.05f);
    GlareParam now;
    EXPECT_EQ(GlareMgr_GetParam(&now), 1);
    EXPECT_EQ(now.width, 0.05f);
    EXPECT_EQ(now.threshold, 0.3f);
    CGlareMgr* g = GlareMgr_Get();
    for (float width : {0.05f, 1.0f, 5.0f, 40.0f}) {
        GlareParam q = {width, 3.0f, 0.5f};
        GlareMgr_SetParam(&q);
        float sum = 0.0f;
        for (float w : g->m_weights) sum += w;
        // The weights add up to half the intensity, 3.0 / 2 = 1.5, at every width tried. Changing
        // the width spreads the light without making it brighter.
        EXPECT_NEAR(sum, 1.5f, 1e-5f) << width;
        // SetParam must also copy the weights to the shader's block, where the first one sits at
        // float 4 of pass 1.
        EXPECT_EQ(g->m_pass[1].block.floatValue[4], g->m_weights[0]) << width;
    }
    for (const ScreenPassProgram& pass : g->m_pass) EXPECT_NE(pass.block.program, 0) << pass.name;
}

TEST_F(ScreenEffect, GlareSmoothChangeArrivesAndOffAtZeroIntensity) {
    CAMERA_WORLD_OR_SKIP();
    new_GlareMgr(root_);
    GlareParam start = {5.0f, 1.0f, 0.5f}, target = {8.0f, 0.0f, 0.2f};
    GlareMgr_SetSmoothChange(&target, 30.0f);  // off: nothing
    EXPECT_EQ(GlareMgr_Get()->m_changing, 0);
    GlareMgr_On(&start);
    GlareMgr_SetSmoothChange(&target, 30.0f);
    // One frame short of the 30, so the intensity is still above 0 and the glare still counts as
    // on.
    for (int f = 0; f < 29; ++f) Frame();
    GlareParam now;
    EXPECT_EQ(GlareMgr_GetParam(&now), 1);
    EXPECT_GT(now.intensity, 0.0f);
    Frame();
    EXPECT_EQ(GlareMgr_GetParam(&now), 0);  // arrived at intensity 0: off
    // GetParam answers 0 now, but it still fills the record with the values the change arrived at.
    EXPECT_FLOAT_EQ(now.width, 8.0f);
    EXPECT_FLOAT_EQ(now.threshold, 0.2f);
    GlareMgr_On(&start);
    GlareMgr_SetSmoothChange(&target, 0.5f);  // short: at once
    // The change was given half a frame, so the target is in place with no Frame call in between.
    EXPECT_EQ(GlareMgr_Get()->m_param.width, 8.0f);
    // Applied at once, a width below the floor is raised in the caller's record too.
    GlareParam narrow = {0.01f, 1.0f, 0.5f};
    GlareMgr_SetSmoothChange(&narrow, 0.5f);
    EXPECT_EQ(GlareMgr_Get()->m_param.width, 0.05f);
    EXPECT_EQ(narrow.width, 0.05f);
}

// A white left half on black: the glare spreads light a little way into the black half and
// leaves the far side black; off, the edge is sharp.
TEST_F(ScreenEffect, GlareSpreadsTheBrightPartAcrossItsEdge) {
    CAMERA_WORLD_OR_SKIP();
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    QbSystemSetBackColor(black);
    new_GlareMgr(root_);
    GlareMgr_CalcCommonParam();
    // Half of the scene's 800 pixels is 400, which is stretched to 640 on the screen. The samples
    // below are placed around that edge.
    FillEnv(5, 0xFFFFFFFFu, 0.5f);
    Frame();
    // Without glare, a point 10 pixels past the edge is still pure black, which is the reference
    // for the spread measured next.
    EXPECT_EQ(Pixel(650, 384), 0x000000u);
    GlareParam p = {5.0f, 1.0f, 0.5f};
    GlareMgr_On(&p);
    FillEnv(5, 0xFFFFFFFFu, 0.5f);
    Frame();
    gl_.SavePng("glare_edge");
    EXPECT_EQ(Pixel(600, 384), 0xFFFFFFu);
    EXPECT_GT(Red(Pixel(645, 384)), 8);
    // The light has to fade with distance: 5 pixels past the edge is brighter than 20 pixels past
    // it.
    EXPECT_GT(Red(Pixel(645, 384)), Red(Pixel(660, 384)));
    EXPECT_EQ(Pixel(1200, 384), 0x000000u);
}

// This checks plain arithmetic and needs no GL, so the skip macro is left out and the body also
// runs without a world.
TEST_F(ScreenEffect, BlurWeightsOfNoWidthAreZero) {
    float w[kGaussTaps];
    // Widths at or near zero, on either side of it, have to give all zero weights and not the
    // result of a division by almost nothing.
    for (float width : {0.0f, 0.0001f, -0.00005f}) {
        ScreenPassGaussWeights(w, width, 1.0f);
        for (float x : w) EXPECT_EQ(x, 0.0f) << width;
    }
    ScreenPassGaussWeights(w, 2.0f, 0.5f);
    EXPECT_GT(w[0], w[7]);
}

TEST_F(ScreenEffect, MonochromeFadeAndDepthOfFieldParameters) {
    CAMERA_WORLD_OR_SKIP();
    ASSERT_NE(new_PEffectMgr(root_), nullptr);
    PEffectMgr_CalcCommonParam();
    PEffectMgr_SelectEffect(POSTEFFECT_SEPIA);
    PEffectMgr_SetMonoParamFade(0.0f, 1.0f, 60);
    // Starting the monochrome fade replaces the sepia selection and turns the effect on, with no
    // call to PEffectMgr_On.
    EXPECT_EQ(pEffectMgr->m_type, POSTEFFECT_MONOCHROME);
    EXPECT_EQ(pEffectMgr->m_on, 1);
    // Points into the live shader block, so each later read sees the current rate without asking
    // the manager again.
    const float* rate = &pEffectMgr->m_pass[kPEffectMono].block.floatValue[0];
    EXPECT_EQ(*rate, 0.0f);
    for (int f = 0; f < 30; ++f) Frame();
    EXPECT_FLOAT_EQ(*rate, 0.5f);
    for (int f = 0; f < 30; ++f) Frame();
    EXPECT_EQ(*rate, 1.0f);
    EXPECT_EQ(pEffectMgr->m_fading, 0);
    PEffectMgr_SetMonoParamFade(0.2f, 0.7f, 0);
    // With 0 frames the start value 0.2 is skipped and the end value applies at once.
    EXPECT_EQ(*rate, 0.7f);

    DoFParam d = {2.0f, 0.5f, 0.2f, 0.1f, 0.0f};
    PEffectMgr_SetDoFParam(&d);
    // The distances were given in falling order and come back rising in the caller's record: 1.0,
    // 1.01, 1.02, 1.03, each at least 0.01 past the one before.
    EXPECT_EQ(d.nearBlur, 1.0f);
    EXPECT_EQ(d.focusStart, 1.01f);
    // Written as a sum so that it rounds the same way as the float addition it is compared with
    // exactly.
    EXPECT_EQ(d.focusEnd, 1.01f + 0.01f);
    EXPECT_EQ(d.farBlur, d.focusEnd + 0.01f);
    const float* dof = pEffectMgr->m_pass[kPEffectDoF].block.floatValue;
    EXPECT_LT(dof[kDoFFocusMin], dof[kDoFFocusMax]);
    DoFParam flat = {2.0f, 5.0f, 5.0f, 50.0f, 100.0f};
    PEffectMgr_SetDoFParam(&flat);
    // Two equal distances leave no room for a ramp on the near side, so a huge factor stands in
    // for the division by zero. The far side, from 50 to 100, gets an ordinary one.
    EXPECT_EQ(dof[kDoFBlurNear], 1e24f);
    EXPECT_LT(dof[kDoFBlurFar], 1e24f);
}

TEST_F(ScreenEffect, MonochromeAtRateOneGreysTheRedScene) {
    CAMERA_WORLD_OR_SKIP();
    new_PEffectMgr(root_);
    PEffectMgr_CalcCommonParam();
    PEffectMgr_SelectEffect(POSTEFFECT_MONOCHROME);
    FillEnv(5, 0xFFFF0000u);
    Frame();
    EXPECT_EQ(Pixel(640, 384), 0xFF0000u);  // selected, not yet on
    PEffectMgr_SetMonoParam(1.0f);
    PEffectMgr_On();
    FillEnv(5, 0xFFFF0000u);
    Frame();
    gl_.SavePng("monochrome_red");
    const uint32_t p = Pixel(640, 384);
    // Red weighs 0.299 in the usual luma formula: 0.299 x 255 is about 76. The tolerance of 2
    // allows for rounding in the frame buffer.
    EXPECT_NEAR(Red(p), 76, 2);
    EXPECT_EQ(Red(p), Green(p));
    EXPECT_EQ(Red(p), Blue(p));
}

TEST_F(ScreenEffect, AfterImageLevelEasesAndOverlaysThePreviousPicture) {
    CAMERA_WORLD_OR_SKIP();
    new_BlurMgr(root_);
    pBlurMgr->level = 0.65f;
    pBlurMgr->target = 0.0f;
    pBlurMgr->rate = 0.05f;
    int frames = 0;
    // The limit of 100 ends the loop even if the level never reaches 0, and the count below then
    // fails the test.
    while (pBlurMgr->level > 0.0f && frames < 100) {
        Frame();
        ++frames;
    }
    // 0.65 / 0.05 = 13 steps.
    EXPECT_EQ(frames, 13);
    pBlurMgr->target = 0.3f;
    for (int f = 0; f < 10; ++f) Frame();
    // Steps of 0.05 cover 0.3 in well under ten frames, so the remaining frames show that the
    // level stops exactly on its target.
    EXPECT_EQ(pBlurMgr->level, 0.3f);  // never overshoots

    // Red, then green under a full-strength overlay: the overlay shows the last picture.
    pBlurMgr->level = pBlurMgr->target = 0.0f;
    FillEnv(5, 0xFFFF0000u);
    Frame();
    // Level and target are set together so that the easing does not move the strength during the
    // frame.
    pBlurMgr->level = pBlurMgr->target = 1.0f;
    FillEnv(5, 0xFF00FF00u);
    Frame();
    // The scene just drawn is green, so red here can only come from the overlaid picture of the
    // frame before.
    EXPECT_EQ(Pixel(640, 384), 0xFF0000u);
}

}  // namespace
