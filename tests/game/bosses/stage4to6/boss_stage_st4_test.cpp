// The stage-4 boss arena on the data tree's banks 154 and 160, its camera motion's frame set by
// the test: area 1's route with and without a cancel, the cancel windows by block, the script's
// wait word and the next-block request, the messages its boss gets, and the effect data set.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/bosses/stage4to6/boss_stage_st4.h"
#include "game/bosses/stage4to6/st4to6_bosses.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/director/evt_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/stage/bg_mgr.h"
#include "tests/game/bosses/common/boss_world.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"

namespace {

// Drives the stage-4 arena block by block: a test starts the boss stage, sets the camera motion's
// frame and runs one game frame, and the current block decides from that frame and the pending
// requests whether to move on. The results are read back from shared managers: the controller's
// block id and request flags, the camera's work, the background model slots and the script's wait
// value. Start has to come first, since the other helpers look at what the stage set up. Many
// tests jump to a later block with ChangeBlock instead of playing the whole route.
class St4Arena : public BossWorld {
protected:
    // The base fixture's banks are written first, then the two that this arena reads on top of
    // them.
    void Banks() override {
        BossWorld::Banks();
        WriteBank(kDtSt4CameraBank, [](BankWriter* w) { DtMovingContent(kDtSt4CameraBank, w); });
        WriteBank(160, [](BankWriter* w) { DtStageContent(160, w); });
    }
    // The cast is unchecked and relies on stage number 3 giving this controller type. A null
    // controller stays null, which the first test asserts against.
    CBossStage_St4* Start() {
        BossMgr_StartBossStage(3);
        return static_cast<CBossStage_St4*>(pBossMgr->m_pController);
    }
    // The camera frame is set before the game frame runs, so the block's update sees the chosen
    // value. Thresholds can then be tested on both sides, as with 639 and 640.
    void FrameAt(float f) {
        SetCamFrame(f);
        Frame();
    }
    // The length is asked for at the moment of the call, so it belongs to whichever motion is
    // playing then; call it after the motion change, not before.
    void ToMotionEnd() { FrameAt(CamCtrlMgr_GetMaxCamMotionFrame()); }
    static const CCamCtrlMgr::CamCtrlWork& Work() { return *pCamCtrlMgr->GetWork(); }
    // A slot counts when it is in use and holds a model of this bank, so models of other banks do
    // not disturb the totals.
    static int Models(int bank) {
        int n = 0;
        for (const CBgMgr::BgModelData& m : pBgMgr->m_model) n += m.used && m.bank == bank;
        return n;
    }
    // Gives -1 when no motion plays or when the motion comes from another bank, so an equal index
    // elsewhere cannot pass for the arena's own.
    static int Motion() { return Work().motion && Work().motionBank == kSt4CameraBank ? Work().motionIndex : -1; }
    static int Mode() { return CamCtrlMgr_GetCamCtrlMode(); }
};

TEST_F(St4Arena, TheFirstFrameBuildsAreaOneAndItsFirstRunGoesOnToMotionFour) {
    STAGE_WORLD_OR_SKIP();
    CBossStage_St4* c = Start();
    ASSERT_NE(c, nullptr);
    ASSERT_NE(BossMgr_GetDiamantePtr(0), nullptr);
    EXPECT_NE(BossMgr_GetDiamantePtr(0)->m_pDataInst, nullptr) << "bank 160's set 0";
    EXPECT_EQ(BossMgr_GetDiamantePtr(1), nullptr);
    Frame();
    EXPECT_EQ(c->m_iBlockID, kBlockST04BLOCK0101A);
    EXPECT_EQ(Motion(), 2);
    EXPECT_EQ(Models(160), 2);
    EXPECT_EQ(c->m_iCurrentLoopID, 321) << "block 66 swaps the ids block 65 set";
    // 639 is the last frame that must not end the block; the next call at 640 must.
    FrameAt(639);
    EXPECT_EQ(c->m_iBlockID, kBlockST04BLOCK0101A);
    FrameAt(640);
    EXPECT_EQ(c->m_iBlockID, kBlockST04BLOCK0101B);
    EXPECT_EQ(Motion(), 4);
    ToMotionEnd();
    EXPECT_EQ(c->m_iBlockID, kBlockST04BLOCK01B);
    EXPECT_EQ(Motion(), 3);
    EXPECT_EQ(Work().interpolating, 0) << "no distance view to blend from";
    // Two frames are run, at 140 and then at 640, because the way to 0102B goes through a step at
    // each; the block is checked after both.
    FrameAt(140);
    FrameAt(640);
    EXPECT_EQ(c->m_iBlockID, kBlockST04BLOCK0102B);
    EXPECT_EQ(Motion(), 5);
    ToMotionEnd();
    EXPECT_EQ(Motion(), 3);
    // Exact equality holds because motion 3 is restarted at 770 in this same frame and has not yet
    // advanced.
    EXPECT_EQ(CamCtrlMgr_GetCamMotionFrame(), 770.0f) << "motion 3 again from 770";
    EXPECT_EQ(c->m_iBlockID, kBlockST04BLOCK0102D);
    EXPECT_EQ(Models(160), 4);
}

// The request made at 100 has to stay set until the block ends at 640, because that end reads it
// to choose between motion 4 and staying on motion 2.
TEST_F(St4Arena, ACancelInBlock67HoldsTheDistanceViewUpTo640AndSkipsMotionFour) {
    STAGE_WORLD_OR_SKIP();
    CBossStage_St4* c = Start();
    Frame();
    FrameAt(100);
    BossMgr_BossAttackCancel();
    for (float f : {101.0f, 300.0f, 639.0f}) {
        // Something else took the camera: the block asks again every frame.
        pCamCtrlMgr->SetCamCtrlMode(9, 0, 0.0f);
        // The mode was just forced to 9, so reading 10 after this frame shows that the block set
        // the distance view again, not that it was left over.
        FrameAt(f);
        EXPECT_EQ(Mode(), 10) << f;
        EXPECT_EQ(Work().nearDistance, 0.0f);
        EXPECT_EQ(Work().farDistance, 10000.0f);
        EXPECT_EQ(c->m_bAttackCancelReq, 1) << f;
    }
    FrameAt(640);
    EXPECT_EQ(c->m_iBlockID, kBlockST04BLOCK0101B);
    EXPECT_EQ(Motion(), 2) << "motion 4 skipped";
    EXPECT_EQ(c->m_bAttackCancelReq, 0);
    // Motion 3 blends in from the distance view.
    ToMotionEnd();
    EXPECT_EQ(Motion(), 3);
    // The first test expects 0 at this same change; the blend depends on the distance view having
    // been on.
    EXPECT_EQ(Work().interpolating, 1);
    EXPECT_EQ(Work().interpLength, 30.0f);
}

TEST_F(St4Arena, ACancelInBlock70RejoinsMotionThreeAt770ThroughBlock72) {
    STAGE_WORLD_OR_SKIP();
    CBossStage_St4* c = Start();
    Frame();
    c->ChangeBlock(kBlockST04BLOCK0102A);
    // ChangeBlock alone skips the blocks that lead here, so the test starts motion 3 itself; the
    // thresholds 640 and 770 are frames of that motion.
    pCamCtrlMgr->SetCamMotion(kSt4CameraBank, 3, 0, 0.0f, nullptr, 0);
    FrameAt(200);
    BossMgr_BossAttackCancel();
    FrameAt(640);
    EXPECT_EQ(c->m_iBlockID, kBlockST04BLOCK0102C);
    EXPECT_EQ(Mode(), 10);
    // 769 and 770 enclose the rejoin point: the distance view holds through the first and is
    // dropped at the second.
    FrameAt(769);
    EXPECT_EQ(c->m_iBlockID, kBlockST04BLOCK0102C);
    FrameAt(770);
    EXPECT_EQ(c->m_iBlockID, kBlockST04BLOCK0102D);
    EXPECT_EQ(Mode(), 9) << "back to the motion";
    EXPECT_EQ(Work().interpLength, 30.0f);
}

TEST_F(St4Arena, CancelsAreAllowedOnlyInTheAttackBlocksAndCatchesAlways) {
    STAGE_WORLD_OR_SKIP();
    CBossStage_St4* c = Start();
    const std::vector<int> attacks = {67, 70, 76, 80, 85, 87};
    // Both ends are included, 24 blocks in all. No frame runs between the change and the
    // questions, so no block gets the chance to move on and answer for another.
    for (int id = 65; id <= 88; ++id) {
        c->ChangeBlock(id);
        const bool ok = std::find(attacks.begin(), attacks.end(), id) != attacks.end();
        EXPECT_EQ(BossMgr_CanBossAttackCancel(), ok ? 1 : 0) << id;
        EXPECT_EQ(BossMgr_CanBossCatchCancel(), 1) << id;
    }
}

TEST_F(St4Arena, AreaTwoReleasesTheScriptAndItsCancelsSwitchOnceThenBack) {
    STAGE_WORLD_OR_SKIP();
    CBossStage_St4* c = Start();
    Frame();
    // Set to 1 beforehand so that the 0 read after the frame proves the area's start released the
    // script.
    EvtMgr_SetWaitValue(1);
    c->ChangeBlock(kBlockST04BLOCK02INIT);
    Frame();
    EXPECT_EQ(c->m_iBlockID, kBlockST04BLOCK0201A);
    EXPECT_EQ(EvtMgr_GetWaitValue(), 0);
    EXPECT_EQ(Motion(), 6);
    FrameAt(200);
    BossMgr_BossAttackCancel();
    FrameAt(201);
    EXPECT_EQ(Mode(), 10);
    // Unlike block 67, which keeps the request until its end, this block clears it on the first
    // frame after the cancel while the distance view stays on.
    EXPECT_EQ(c->m_bAttackCancelReq, 0) << "used up at once";
    FrameAt(470);
    EXPECT_EQ(c->m_iBlockID, kBlockST04BLOCK0201B);
    EXPECT_EQ(Models(160), 5);
    // The return to the motion comes strictly after 550: at 550 the mode is still 10, at 551 it is
    // 9.
    FrameAt(550);
    EXPECT_EQ(Mode(), 10);
    FrameAt(551);
    EXPECT_EQ(Mode(), 9);
    FrameAt(690);
    EXPECT_EQ(c->m_iBlockID, kBlockST04BLOCK0201C);
    ToMotionEnd();
    EXPECT_EQ(c->m_iBlockID, kBlockST04BLOCK0202A);
    EXPECT_EQ(Motion(), 7);
    // Raised again, because the release at the area's start already brought it to 0 and a second
    // release would not show.
    EvtMgr_SetWaitValue(1);
    FrameAt(480);
    FrameAt(680);
    EXPECT_EQ(c->m_iBlockID, kBlockST04BLOCK0202C);
    EXPECT_EQ(EvtMgr_GetWaitValue(), 0);
}

TEST_F(St4Arena, Block82LeavesTheRequestSetBlock83UsesItUpAndAreaThreeWaitsForTheBoss) {
    STAGE_WORLD_OR_SKIP();
    CBossStage_St4* c = Start();
    Frame();
    c->ChangeBlock(kBlockST04BLOCK0202C);
    Frame();
    EXPECT_EQ(c->m_iBlockID, kBlockST04BLOCK0202C) << "no request, no end";
    // Both requests are raised before one frame, which takes the arena from 0202C through to 0301.
    // Both must be 0 by then, as a next-block request left over could end the wait in 0302 early.
    BossMgr_ReqNextBlock();
    BossMgr_BossAttackCancel();
    EXPECT_EQ(c->m_bNextBlockReq, 1);
    Frame();
    EXPECT_EQ(c->m_iBlockID, kBlockST04BLOCK0301);
    EXPECT_EQ(c->m_bNextBlockReq, 0);
    EXPECT_EQ(c->m_bAttackCancelReq, 0);
    // The script's motion 9 reaches 150: held there, locked on the boss.
    pCamCtrlMgr->SetCamMotion(kSt4CameraBank, 9, 0, 0.0f, nullptr, 0);
    FrameAt(149);
    EXPECT_EQ(c->m_iBlockID, kBlockST04BLOCK0301);
    // 160 steps over 150 on purpose: the block must react to having passed the frame, not to
    // meeting it exactly.
    FrameAt(160);
    EXPECT_EQ(c->m_iBlockID, kBlockST04BLOCK0302);
    EXPECT_EQ(Mode(), 2);
    EXPECT_EQ(Work().easeSpeedLimit, 0.025f);
    EXPECT_EQ(Work().rotLimitEnable, 0);
    // A frame without a request shows that 0302 has no end of its own and waits for the boss to
    // ask.
    Frame();
    EXPECT_EQ(c->m_iBlockID, kBlockST04BLOCK0302);
    BossMgr_ReqNextBlock();
    Frame();
    EXPECT_EQ(c->m_iBlockID, kBlockST04BLOCK0303);
    EXPECT_EQ(Mode(), 9);
    EXPECT_EQ(c->m_bNextBlockReq, 0);
    EvtMgr_SetWaitValue(1);
    FrameAt(340);
    EXPECT_EQ(c->m_iBlockID, kBlockST04BLOCK0304);
    // Reaching 340 moves the block on but keeps the script waiting; the wait value drops only with
    // the boss's request that follows.
    EXPECT_EQ(EvtMgr_GetWaitValue(), 1);
    BossMgr_ReqNextBlock();
    Frame();
    EXPECT_EQ(c->m_iBlockID, kBlockST04BLOCK03B);
    EXPECT_EQ(EvtMgr_GetWaitValue(), 0);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(c->m_iBlockID, kBlockST04BLOCK03B);
    EXPECT_EQ(BossMgr_IsBossStageEnd(), 0) << "only the script ends the boss stage";
}

TEST_F(St4Arena, TheBossHearsItsMessagesInTheirBlocks) {
    STAGE_WORLD_OR_SKIP();
    CBossStage_St4* c = Start();
    Frame();
    // Without a boss the messages go nowhere.
    c->ChangeBlock(kBlockST04BLOCK02INIT);
    // There is nothing to compare here; the check is that the frame gets through with no boss to
    // receive the message.
    Frame();
    SEnemyCreateParam p = {};
    p.id = 25;
    p.type = 36;
    EnemyMgr_CreateBoss(&p);
    ASSERT_NE(pST4BOSSAI, nullptr);
    // What each message leaves: the state asked for, or the sub-state (and place) taken.
    struct Step {
        int block;
        float frame;
        int state, subState;
        float z;
    };
    // A row with a state of 0 or more is checked for that state alone, and its sub-state and z are
    // not read. The others carry -1 as state and are checked for sub-state and place, such as
    // sub-state 0 at z -456.589 for block 01B at frame 140.
    const Step kSteps[] = {
        {kBlockST04BLOCK01B, 140, -1, 0, -456.589f},     {kBlockST04BLOCK02INIT, 0, ST4BOSS_AREA02, -1, 0},
        {kBlockST04BLOCK0201B, 690, -1, 13, 473.306f},   {kBlockST04BLOCK0202B, 680, -1, 12, 614.41f},
        {kBlockST04BLOCK03INIT, 0, ST4BOSS_AREA03, -1, 0},
    };
    CST4BOSSAI* b = pST4BOSSAI;
    for (const Step& s : kSteps) {
        // Cleared for each row so that a sub-state left by the row before cannot satisfy this one.
        b->m_iSubState = -1;
        c->ChangeBlock(s.block);
        FrameAt(s.frame);
        if (s.state >= 0) {
            // The request may still be pending or already carried out after one frame, so either
            // field will do.
            EXPECT_TRUE(b->state == s.state || b->nextState == s.state) << s.block;
            continue;
        }
        KfVectorQXGL at;
        b->GetBasePos(at);
        EXPECT_EQ(b->m_iSubState, s.subState) << s.block;
        EXPECT_FLOAT_EQ(at.z, s.z) << s.block;
    }
    c->ChangeBlock(kBlockST04BLOCK0201C);
    SetCamFrame(CamCtrlMgr_GetMaxCamMotionFrame());
    Frame();
    EXPECT_EQ(b->m_iSubState, 11) << "the area-2 attack";
    EnemyMgr_KillBoss();
    // The pointer is cleared by the boss's destructor, so a frame is run to let the killed task be
    // deleted before the check.
    Frame();
    EXPECT_EQ(pST4BOSSAI, nullptr) << "the destructor forgets the boss";
}

}  // namespace
