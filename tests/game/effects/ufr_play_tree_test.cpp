// The data tree's effect sets as an event script plays them: the title's set (bank 180) started
// by EVENT_UFRPLAYCREATE in front of the game camera, waited on with the effect-play wait; its
// glow reaches the screen (saved as a PNG), its timed cue the sound manager, and the script goes
// on once the play has ended. The ranking's set (bank 70) loads the same way.
#include <gtest/gtest.h>

#include <vector>

#include "arena/zv_arena.h"
#include "game/camera/cam_mgr.h"
#include "game/camera/env_mgr.h"
#include "game/core/data_mgr.h"
#include "game/director/evt_mgr.h"
#include "game/director/evt_script.h"
#include "game/effects/avp_diamante.h"
#include "game/effects/ufr_play_mgr.h"
#include "renderer/qb_camera.h"
#include "scene/kernel/ryk_base.h"
#include "scene/kernel/ryk_essence.h"
#include "scene/kernel/ryk_spangle.h"
#include "scene/qx/vornholtz/ryk_vml_system.h"
#include "tests/game/effects/effect_world.h"
#include "tools/bankwriter/bank_rig.h"
#include "tools/datatree/ufr_play_part.h"
#include "utility/ulfrex/ufk_datainst.h"

namespace {

// Plays sets taken from the data tree and judges them by the pixel at the centre of the picture
// and the cues the sound manager got. The first test works only through a script: the event
// context is pointed at built words, frames run it on, and a value it sets after its wait tells
// that the wait is over. The second loads the set into a holder and creates the play by hand. The
// fixture starts the scene kernel before the world and ends it after the world, since the
// environments draw through it.
constexpr int kPlayId = 31;
constexpr int kDoneValue = 4;

constexpr unsigned kKernelBytes = 8u << 20;

// The scene kernel starts before the render environments, as at power-on, so that each
// environment has the kernel environment the effects draw through.
class UfrPlayTree : public EffectWorld {
protected:
    void SetUp() override {
        kernel_ = ZvArenaAlloc(kKernelBytes, 4096);
        ASSERT_NE(kernel_, nullptr);
        RykInitGlintoraSystem(kernel_, kKernelBytes);
        essences_ = new RykEssenceServer;
        spangles_ = new RykSpangleServer(4096);
        RykSetupGlintoraVMLSystem(essences_, spangles_);
        EffectWorld::SetUp();
        if (!ready_) return;
        evt_ = static_cast<CEvtMgr*>(new_EvtMgr(root_));
        new_UfrPlayMgr(root_);
        QbCamera* camera = CamMgr_GetCameraPtr(kEnvGameScene);
        // Twenty units in front of the origin and aimed at it, so an effect at the origin shows in
        // the centre pixel the tests read.
        camera->SetPosition(0.0f, 0.0f, 20.0f);
        camera->SetTarget(0.0f, 0.0f, 0.0f);
        camera->SetUpVector(0.0f, 1.0f, 0.0f);
    }
    void TearDown() override {
        // SetUp undone backwards: the world goes while its kernel still runs, the two servers
        // after the system that was given them, and the memory last, because the kernel lives in
        // it.
        EffectWorld::TearDown();
        RykExitGlintoraVMLSystem();
        delete spangles_;
        delete essences_;
        if (kernel_) {
            RykExitGlintoraSystem();
            ZvArenaFree(kernel_);
        }
    }
    uint32_t Centre() const { return Pixel(int(width_) / 2, int(height_) / 2); }
    CEvtMgr* evt_ = nullptr;
    void* kernel_ = nullptr;
    RykEssenceServer* essences_ = nullptr;
    RykSpangleServer* spangles_ = nullptr;
};

TEST_F(UfrPlayTree, AScriptPlaysTheTitleSetAndWaitsForItsEnd) {
    STAGE_WORLD_OR_SKIP();
    ASSERT_TRUE(CopyTreeBank(kDtTitleEffectBank));
    EventScriptBuilder b;
    b.Op(EVENT_LOADBANK, {kDtTitleEffectBank})
        .Op(EVENT_FLUSHJOBS)
        .Op(EVENT_UFRPLAYCREATE, {kPlayId, kDtTitleEffectBank, kDtUfrPlayNative, kDtUfrPlayResource, kEvOff, kEnvGameScene})
        .Op(EVENT_WAIT, {kEvWaitUfrPlay, kPlayId})
        .Op(EVENT_SETVALUE, {kDoneValue, 1})
        .Op(EVENT_STOP);
    // The context's pc points into this vector, so it must stay alive and unchanged while frames
    // run the script.
    const std::vector<int32_t> words = b.words;
    evt_->mainContext.pc = words.data();
    // Sheet 1 in the high half, the cue key in the low half.
    const int cue = 1 << 16 | kDtTitleCueKey;
    // One frame takes the script through the load, the flush and the create up to its wait: the
    // play is in slot 0 right after.
    Frame();
    ASSERT_EQ(UfrPlyMgr_IsEndTheID(kPlayId), 0);
    const CUfrPlayBase* play = pUfrPlayMgr->m_pPlay[0];
    ASSERT_NE(play->m_pDiamante, nullptr);
    ASSERT_EQ(play->m_pDiamante->m_trunkNum, 1u);
    EXPECT_EQ(play->m_pDiamante->m_pDataInst->m_resourceNum, 2u);
    const uint32_t background = Centre();  // faded out at its start
    // One frame has already run, so the count starts at 1 and stays the true number of frames
    // since the start.
    int frames = 1;
    // Five frames past the cue's own frame leave some slack for it to arrive.
    for (; frames < int(kDtUfrPlayCueFrame) + 5; ++frames) Frame();
    EXPECT_EQ(Played(cue), 1) << "the cue once";
    for (; frames < 120; ++frames) Frame();
    gl_.SavePng("ufr_play_title");
    const uint32_t c = Centre();
    EXPECT_GT(c >> 16, 0xA0u) << std::hex << c;
    // The top byte is the red side and the lowest the blue one: 0xC08040 passes, as 0xC0 is more
    // than 0x40 + 0x30 = 0x70.
    EXPECT_GT(c >> 16, (c & 0xFF) + 0x30) << "warm: " << std::hex << c;
    EXPECT_NE(c, background);
    EXPECT_NE(evt_->mainContext.values[kDoneValue], 1) << "still waiting";
    for (; frames < 300 && !UfrPlyMgr_IsEndTheID(kPlayId); ++frames) Frame();
    // The play may not end before its data's length; the limit of 300 only stops a wait that would
    // never finish.
    EXPECT_GE(frames, int(kDtUfrPlayFrames));
    EXPECT_LT(frames, 300);
    // The script looks at its wait only when a frame runs it, so the value may be set one frame
    // after the play's end.
    Frame();
    EXPECT_EQ(evt_->mainContext.values[kDoneValue], 1) << "the wait let the script go on";
    // Counted again after the whole play: the cue has not repeated.
    EXPECT_EQ(Played(cue), 1);
}

TEST_F(UfrPlayTree, TheRankingSetLoadsWithItsTexturesAndCue) {
    STAGE_WORLD_OR_SKIP();
    ASSERT_TRUE(CopyTreeBank(kDtRankingEffectBank));
    BankRig::Load(kDtRankingEffectBank);
    ASSERT_TRUE(IsLoadDataBank(kDtRankingEffectBank));
    // A local, so it goes before TearDown, while the manager still stands, and takes its play with
    // it.
    CAvpDiamante set(0);
    ASSERT_EQ(set.Load(kDtRankingEffectBank, kDtUfrPlayNative, kDtUfrPlayResource), 1);
    ASSERT_EQ(set.m_pDataInst->GetTrunkDataNum(), 1u);
    // Each resource must resolve to a pointer; a texture missing from the set would leave a null
    // here.
    for (unsigned i = 0; i < set.m_pDataInst->m_resourceNum; ++i)
        EXPECT_NE(set.m_pDataInst->GetResourcePtr(i), nullptr) << "embedded texture " << i;
    SUfrPlayCreateParam r = {};
    r.id = kPlayId;
    r.prepared = kUfrPlayFromHolder;
    r.holder = &set;
    r.env = kEnvGameScene;
    ASSERT_EQ(UfrPlyMgr_CreateUfrPlay(&r), 1);
    for (int f = 0; f < 90; ++f) Frame();
    const uint32_t c = Centre();
    EXPECT_GT(c & 0xFF, 0xA0u) << std::hex << c;
    // The title's colour check turned round: here the lowest byte must lead the top one by more
    // than 0x30.
    EXPECT_GT(c & 0xFF, (c >> 16) + 0x30) << "cold: " << std::hex << c;
    EXPECT_EQ(Played(1 << 16 | kDtRankingCueKey), 1);
}

}  // namespace
