// The stage-2 arena and its boss on the data tree's banks (140: the car, its collision, motions
// and effect data; 129: the shaft's camera motions), the camera motion's frame set by the test:
// the elevator matrix and its transforms, the rides' shifts, the top of the shaft, the car's
// model switch, the controller's and the boss's clean-up, the boss's hit rules and cancel
// lines, and its sound timeline.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/bosses/common/boss_stage_st2.h"
#include "game/bosses/common/st2_boss.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/player_hud.h"
#include "game/combat/player_mgr.h"
#include "game/combat/hit_msg.h"
#include "game/core/frame_rate.h"
#include "game/core/data_mgr.h"
#include "game/core/game_math.h"
#include "game/effects/avp_diamante.h"
#include "game/stage/bg_colli_mgr.h"
#include "tests/game/bosses/common/boss_world.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/boss_part.h"
#include "tools/datatree/datatree.h"

namespace {

class St2Arena : public BossWorld {
protected:
    void Banks() override {
        BossWorld::Banks();
        WriteBank(kDtShaftBank, [](BankWriter* w) { DtStageContent(kDtShaftBank, w); });
        WriteBank(kDtShaftCameraBank, [](BankWriter* w) { DtMovingContent(kDtShaftCameraBank, w); });
        WriteBank(kDtSt2BossGaugeBank, [](BankWriter* w) { DtBossContent(kDtSt2BossGaugeBank, w); });
    }
    void SetUp() override {
        BossWorld::SetUp();
        if (game_) game_->stageNo = 1;
    }
    CBossStage_St2* Start() {
        BossMgr_StartBossStage(kBossStageSt2);
        return BossMgr_GetSt2Stage();
    }
    void FrameAt(float f) {
        SetCamFrame(f);
        Frame();
    }
    CST2BOSSAI* Boss() {
        SEnemyCreateParam p = {};
        p.id = 91;
        p.type = kSt2BossType;
        p.state = ST2BOSS_AREA00_1;
        EnemyMgr_CreateBoss(&p);
        return pEnemyMgr ? static_cast<CST2BOSSAI*>(pEnemyMgr->m_pBoss) : nullptr;
    }
    static HitMsgParam Hit(int part, int player = 0) {
        HitMsgParam h = {};
        h.kind = kHitMsgDamage;
        h.player = player;
        h.part = part;
        h.dir[2] = -1.0f;
        return h;
    }
};

bool Unit(const KfMatrixQXGL& m) {
    for (int i = 0; i < 16; ++i)
        if (std::fabs(m.m[i] - (i % 5 == 0 ? 1.0f : 0.0f)) > 1e-6f) return false;
    return true;
}

TEST_F(St2Arena, TheElevatorMatrixIsTheCarsOnlyInsideTheSecondStagesArena) {
    STAGE_WORLD_OR_SKIP();
    KfMatrixQXGL m;
    GetElevatorMatrix(&m);
    EXPECT_TRUE(Unit(m)) << "before a controller exists";
    CBossStage_St2* c = Start();
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->m_pElevator, nullptr) << "object 15 of bank 140";
    Frame();
    Frame();
    ASSERT_EQ(c->m_iBlockID, kBlockST02BLOCK01A);
    GetElevatorMatrix(&m);
    EXPECT_NEAR(m.m[13], -307.3043f, 1e-3f) << "the car's offset of the first ride";
    // There and back through the car's frame.
    const KfVectorQXGL p = {3.5f, -2.0f, 11.25f, 1.0f};
    KfVectorQXGL q = p;
    CalcElevatorVector(&q);
    EXPECT_GT(std::fabs(q.y - p.y), 1.0f);
    CalcElevatorVectorInvert(&q);
    EXPECT_NEAR(q.x, p.x, 1e-4f);
    EXPECT_NEAR(q.y, p.y, 1e-4f);
    EXPECT_NEAR(q.z, p.z, 1e-4f);
    game_->stageNo = 0;
    GetElevatorMatrix(&m);
    EXPECT_TRUE(Unit(m)) << "outside the second stage";
    game_->stageNo = 1;
    GetElevatorMatrix(nullptr);
    for (int id = 0; id <= 4; ++id) BossMgr_GetBossStageParam(id == 3 ? 4 : id, nullptr);
    BossMgr_FinishBossStage();
    GetElevatorMatrix(&m);
    EXPECT_TRUE(Unit(m)) << "after the finish";
}

TEST_F(St2Arena, LeavingARideEarlyShiftsTheShaftByTheFramesLeft) {
    STAGE_WORLD_OR_SKIP();
    CBossStage_St2* c = Start();
    ASSERT_NE(c, nullptr);
    Frame();
    EXPECT_EQ(CamEntry(), 5);
    EXPECT_EQ(c->CanBossAttackCancel(), 0);
    EXPECT_EQ(c->CanBossCatchCancel(), 1);
    // A ride that runs out repeats one section up.
    FrameAt(CamCtrlMgr_GetMaxCamMotionFrame());
    EXPECT_EQ(c->m_iRideLoopsA, 1);
    EXPECT_EQ(c->m_iBlockID, kBlockST02BLOCK01A);
    EXPECT_FLOAT_EQ(c->m_vShaftOffset.y, 228.0f);
    BossMgr_ReqNextBlock();
    FrameAt(585.0f);
    EXPECT_FLOAT_EQ(c->m_fRideShiftA, 114.0f);
    EXPECT_EQ(c->m_iBlockID, kBlockST02BLOCK01A201);
    EXPECT_FLOAT_EQ(c->m_vShaftOffset.y, 228.0f * 1 + 114.0f);
    EXPECT_EQ(c->m_bNextBlockReq, 0) << "the INIT block forgets the request";
    int loops = -1;
    BossMgr_GetBossStageParam(kSt2ParamRideLoops, &loops);
    EXPECT_EQ(loops, 1);
}

TEST_F(St2Arena, TheTopWithoutZakoLeavesForTheRoofInTheSameFrame) {
    STAGE_WORLD_OR_SKIP();
    CBossStage_St2* c = Start();
    ASSERT_NE(c, nullptr);
    Frame();
    c->ChangeBlock(kBlockST02BLOCK03INIT);
    Frame();
    EXPECT_EQ(c->m_iBlockID, kBlockST02BLOCK0301);
    EXPECT_EQ(c->m_pTrunk, nullptr) << "the car's effect ends at the top";
    EXPECT_EQ(c->m_pCoordinate, nullptr);
    FrameAt(CamCtrlMgr_GetMaxCamMotionFrame());
    EXPECT_EQ(c->m_iBlockID, kBlockST02BLOCK0401) << "50 ran and went on";
    EXPECT_EQ(c->m_iTopLoops, 0);
    EXPECT_EQ(CamEntry(), 10);
}

TEST_F(St2Arena, TheBrokenCarsCollisionWaitsForTheNextRebuild) {
    STAGE_WORLD_OR_SKIP();
    CBossStage_St2* c = Start();
    ASSERT_NE(c, nullptr);
    Frame();
    Frame();
    const int handle = c->m_iColliHandle;
    EXPECT_GT(handle, 0) << "made in the first PreProc after the ride began";
    QbObject3D* whole = c->m_pElevator;
    BossMgr_GetBossStageParam(kSt2ParamSwitchModel, nullptr);
    EXPECT_NE(c->m_pElevator, whole);
    EXPECT_EQ(c->m_iColliKind, 7);
    Frame();
    EXPECT_EQ(c->m_iColliHandle, handle) << "only moved";
    c->ChangeBlock(kBlockST02BLOCK01AINIT);
    Frame();
    Frame();
    EXPECT_NE(c->m_iColliHandle, -1);
    EXPECT_EQ(c->m_bColliPending, 0);
}

TEST_F(St2Arena, AKilledArenaLeavesNothingToDrawOrFreeTwice) {
    STAGE_WORLD_OR_SKIP();
    for (bool top : {false, true}) {
        CBossStage_St2* c = Start();
        ASSERT_NE(c, nullptr);
        Frame();
        if (top) {
            c->ChangeBlock(kBlockST02BLOCK03INIT);
            Frame();
        } else {
            EXPECT_NE(c->m_pTrunk, nullptr) << "the car's effect plays from block 37";
        }
        c->Kill();
        EXPECT_EQ(c->m_pTrunk, nullptr);
        EXPECT_EQ(c->m_pCoordinate, nullptr);
        Frame();  // the frame's draw, then the task goes
        Frame();
    }
}

// The car's models are the renderer's: each leaves the renderer's list as it goes, the whole car
// at the switch, the broken one with the arena (one freed in the list would leave its neighbour
// pointing at it, for the neighbour's own going to write through).
TEST_F(St2Arena, TheCarsModelsLeaveTheRenderersListAsTheyGo) {
    STAGE_WORLD_OR_SKIP();
    QbObject3D* neighbour = DataMgr_DuplicateObject3D(kDtShaftBank, kDtShaftCarObject);
    ASSERT_NE(neighbour, nullptr);
    CBossStage_St2* c = Start();
    ASSERT_NE(c, nullptr);
    Frame();
    const QbContainer* whole = c->m_pElevator;
    ASSERT_EQ(neighbour->m_prev, whole) << "the car's model came after it";
    c->GetBossStageParam(kSt2ParamSwitchModel, nullptr);
    const QbContainer* broken = c->m_pElevator;
    ASSERT_NE(broken, whole);
    EXPECT_EQ(neighbour->m_prev, broken) << "the whole car left the list";
    c->Kill();
    Frame();
    Frame();
    EXPECT_EQ(neighbour->m_prev, nullptr) << "the broken car left it with the arena";
    neighbour->Destroy();
}

TEST_F(St2Arena, HitsCostByGuardPartAndStateAndFloorsKeepTheGauge) {
    STAGE_WORLD_OR_SKIP();
    Start();
    Frame();
    CST2BOSSAI* b = Boss();
    ASSERT_NE(b, nullptr);
    b->damageEnable = 1;
    const float max = b->hpMax;
    HitMsgParam blast = Hit(-1);
    b->guarded = 1;
    b->ColliHitMsg(&blast);
    EXPECT_EQ(b->hp, max) << "a guarded boss takes nothing";
    EXPECT_EQ(b->GetBloodLevel(0), 13);
    b->guarded = 0;
    EXPECT_EQ(b->GetBloodLevel(0), 0);
    // Unguarded, in the first ride's window: 2400 x scale x the table's factor.
    b->state = ST2BOSS_AREA01A;
    b->subState = 2;
    b->cancelSteps = 2;
    b->SetNextCancelGauge(ST2BOSS_AREA01A);
    b->damageScale = 0.5f;
    b->ColliHitMsg(&blast);
    EXPECT_NEAR(max - b->hp, 2400.0f * 0.5f * St2BossDifficultyTable0101[0][GmMgr_GetGameDifficulty()], 0.01f);
    EXPECT_EQ(b->cancelled, 0);
    struct Case {
        ENEMYSTATEDEF state;
        int sub;
        const float (*table)[16];
    };
    const Case cases[] = {{ST2BOSS_AREA01A, 2, St2BossDifficultyTable0101}, {ST2BOSS_AREA01A, 6, St2BossDifficultyTable0102},
                          {ST2BOSS_AREA02, 11, St2BossDifficultyTable03}, {ST2BOSS_AREA03, 15, St2BossDifficultyTable03},
                          {ST2BOSS_AREA04, 24, St2BossDifficultyTable04}};
    const int d = GmMgr_GetGameDifficulty();
    for (const Case& k : cases) {
        b->state = k.state;
        b->subState = k.sub;
        EXPECT_FLOAT_EQ(b->DamageFactor(), k.table[0][d]) << k.state << " " << k.sub;
    }
    // Lines of the windows by state and steps left.
    struct Line {
        ENEMYSTATEDEF state;
        int steps;
        float line;
    };
    const Line lines[] = {{ST2BOSS_AREA01A, 2, 0.796f}, {ST2BOSS_AREA01A, 1, 0.592f}, {ST2BOSS_AREA01A, 0, 0.4f},
                          {ST2BOSS_AREA03, 1, 0.4f},    {ST2BOSS_AREA03, 0, 0.2f},    {ST2BOSS_AREA04, 2, 0.2f},
                          {ST2BOSS_AREA04, 1, 0.0f}};
    for (const Line& l : lines) {
        b->hp = max;
        b->cancelSteps = l.steps;
        b->SetNextCancelGauge(l.state);
        EXPECT_NEAR(b->m_fHpCancelLine, l.line, 1e-5f) << l.state << " " << l.steps;
        EXPECT_NEAR(b->m_fCancelGaugeMax, max * (1.0f - l.line), 0.05f);
        EXPECT_EQ(b->m_bCancelReached, 0);
    }
    // Floor 0.75: no one blast takes the window below three quarters, but the hits after it go
    // on (a window under a floor must still break); the one that empties it counts once.
    b->state = ST2BOSS_AREA03;
    b->hp = max;
    b->cancelSteps = 1;
    b->SetNextCancelGauge(ST2BOSS_AREA03);
    b->cancelFloor = 0.75f;
    b->damageScale = 4.0f;  // a blast worth more than a quarter of the window
    const float size = b->m_fCancelGaugeMax;
    b->ColliHitMsg(&blast);
    EXPECT_NEAR(b->m_fCancelGauge, 0.75f * size, 0.01f);
    EXPECT_EQ(b->cancelled, 0);
    b->ColliHitMsg(&blast);
    EXPECT_LT(b->m_fCancelGauge, 0.75f * size - 1.0f);
    for (int i = 0; i < 40 && !b->cancelled; ++i) b->ColliHitMsg(&blast);
    EXPECT_EQ(b->cancelled, 1);
    EXPECT_EQ(b->cancelSteps, 0);
    EXPECT_EQ(b->lastWindow, 1);
    b->ColliHitMsg(&blast);
    EXPECT_EQ(b->cancelSteps, 0) << "a cancel counts once";
}

TEST_F(St2Arena, TheTimelineFiresOneEntryAFrameInTableOrder) {
    STAGE_WORLD_OR_SKIP();
    Start();
    Frame();
    CST2BOSSAI* b = Boss();
    ASSERT_NE(b, nullptr);
    b->motionNo = 19;  // row 14: two entries at frame 10
    b->soundEntry = 0;
    EXPECT_EQ(b->SndStep(9.0f), 0);
    EXPECT_EQ(b->SndStep(10.0f), 641829);
    EXPECT_EQ(b->SndStep(10.0f), 641828) << "the second of the frame, one frame later";
    EXPECT_EQ(b->SndStep(10.0f), 0);
    b->motionNo = 4;  // row 0: 214 after 221
    b->soundEntry = 3;
    EXPECT_EQ(b->SndStep(221.0f), 641828);
    EXPECT_EQ(b->soundEntry, 4);
    EXPECT_EQ(b->SndStep(221.0f), 641826) << "frame 214's entry, on the frame after";
    b->motionNo = 2;  // no row
    b->soundEntry = 0;
    EXPECT_EQ(b->SndStep(500.0f), 0);
    // All slots busy: the body effect is skipped, the cue plays and the entry advances.
    b->motionNo = 4;
    b->soundEntry = 0;
    KfMatrixQXGL unit;
    KfUnitMatrix(&unit);
    for (int i = 0; i < kSt2BossEffectSlots && b->StartSlotEffect(unit, 2); ++i) {
    }
    for (CTrunk* t : b->effectSlot) ASSERT_NE(t, nullptr);
    EXPECT_EQ(b->StartSlotEffect(unit, 2), 0);
    EXPECT_EQ(b->SndStep(105.0f), 641826);
    EXPECT_EQ(b->soundEntry, 1);
}

TEST_F(St2Arena, AReleaseAfterTheAttackEffectEndedTouchesNothing) {
    STAGE_WORLD_OR_SKIP();
    Start();
    Frame();
    CST2BOSSAI* b = Boss();
    ASSERT_NE(b, nullptr);
    b->attackEffect = new CST2BOSSUFR_ATTACK(b, &b->drawMatrix, nullptr, &b->attackEffect);
    b->state = ST2BOSS_AREA03;
    b->subState = 18;
    b->caught = 1;
    b->attackEffect->Kill();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(b->attackEffect, nullptr) << "the play cleared its link as it went";
    b->ReleaseCatchMsg();
    EXPECT_EQ(b->caught, 0);
}

// The roof's fight on the boss's own figure and motions (bank 183), the arena standing at the
// roof's view.
class St2Roof : public St2Arena {
protected:
    void Banks() override {
        St2Arena::Banks();
        WriteBank(kDtSt2BossBank, [](BankWriter* w) { DtBossContent(kDtSt2BossBank, w); });
    }
};

// Where the drawn head is from the camera: its distance and its angle off the view (degrees).
struct FromEye {
    float distance, offView;
};
FromEye HeadFromEye(CST2BOSSAI* b) {
    KfVectorQXGL eye, target, head;
    CamCtrlMgr_GetCamPosition(&eye);
    CamCtrlMgr_GetCamTarget(&target);
    b->GetNodePos(head, kSt2BossHeadPart);
    const KfVectorQXGL v = {target.x - eye.x, target.y - eye.y, target.z - eye.z, 0.0f};
    const KfVectorQXGL h = {head.x - eye.x, head.y - eye.y, head.z - eye.z, 0.0f};
    const float lv = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), lh = std::sqrt(h.x * h.x + h.y * h.y + h.z * h.z);
    const float c = (v.x * h.x + v.y * h.y + v.z * h.z) / (lv * lh);
    return {lh, std::acos(c > 1.0f ? 1.0f : c) * 180.0f / 3.14159265f};
}

// From its break on the roof through the catch, the hold, a blow and the hold after it the boss
// stands before the camera on the roof (its place far above: the motions' root brings it down),
// its head in view and close enough to shoot, never jumping from one frame to the next, its node
// matrix where its figure is drawn (the marker's node); the recoil takes it back up to its place.
TEST_F(St2Roof, TheCatchStandsTheBossBeforeTheCameraOnTheRoofAndTheRecoilTakesItBackUp) {
    STAGE_WORLD_OR_SKIP();
    CBossStage_St2* c = Start();
    ASSERT_NE(c, nullptr);
    Frame();
    c->ChangeBlock(kBlockST02BLOCK04INIT);
    Frame();
    ASSERT_EQ(CamEntry(), 10) << "the roof's view";
    c->m_flag |= kMlTaskSkipAll;  // the arena stands at the roof
    SetCamFrame(100.0f);
    CST2BOSSAI* b = Boss();
    ASSERT_NE(b, nullptr);
    b->SetState(ST2BOSS_AREA03, STATELV_NORMAL);
    KfVectorQXGL last = {};
    bool seen[21] = {}, blown = false;
    float farthest = 0.0f, offView = 0.0f, jump = 0.0f, nodeOff = 0.0f;
    int jumpAt = -1;
    for (int f = 0; f < 1000 && b->subState != 21; ++f) {
        // Up to the break in big steps, then small enough to see a jump.
        pFrameRateMgr->m_frameStep = b->subState < 16 ? 10.0f : 4.0f;
        Frame();
        const int s = b->subState;
        if (s < 16 || s > 20) continue;
        KfVectorQXGL head;
        b->GetNodePos(head, kSt2BossHeadPart);
        if (seen[16]) {
            const float dx = head.x - last.x, dy = head.y - last.y, dz = head.z - last.z;
            const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
            if (d > jump) jump = d, jumpAt = s;
        }
        last = head;
        const FromEye e = HeadFromEye(b);
        farthest = std::max(farthest, e.distance);
        offView = std::max(offView, e.offView);
        KfMatrixQXGL m;
        b->GetNodeMatrix(m, kSt2BossHeadPart);
        nodeOff = std::max(nodeOff, std::fabs(m.m[13] - head.y));
        seen[s] = true;
        // A blow landed, then in the hold after it the players are free and the window breaks.
        blown = blown || (s == 19 && !b->attackArmed);
        if (s == 20 && blown) {
            PlMgr_ReleasePlayer();
            b->cancelled = 1;
        }
    }
    EXPECT_LT(farthest, 200.0f);
    EXPECT_LT(offView, 20.0f);
    EXPECT_LT(jump, 12.0f) << "in sub-state " << jumpAt;
    EXPECT_LT(nodeOff, 0.01f) << "the node matrix off the drawn figure";
    pFrameRateMgr->m_frameStep = 1.0f;
    for (int s = 16; s <= 20; ++s) EXPECT_TRUE(seen[s]) << "sub-state " << s;
    ASSERT_EQ(b->subState, 21);
    for (int f = 0; f < 100 && !c->m_bNextBlockReq; ++f) Frame();
    EXPECT_EQ(c->m_bNextBlockReq, 1) << "the recoil asks for the finale";
    KfVectorQXGL head;
    b->GetNodePos(head, kSt2BossHeadPart);
    EXPECT_GT(head.y - c->m_vShaftOffset.y, 919.0f) << "back up at the finale's place";
}

}  // namespace

namespace {

// The share of the box's pixels (x0..x1 by y0..y1 from the top) of the swing gauge's bar: red to
// gold.
double BarShare(const GlTestContext& gl, int height, int x0, int x1, int y0, int y1) {
    int n = 0, bar = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x, ++n) {
            const uint32_t p = gl.Pixel(x, height - 1 - y) >> 8;
            const int r = int(p >> 16) & 255, g = int(p >> 8) & 255, b = int(p) & 255;
            bar += r > 200 && g > 40 && g < 235 && b < 110;
        }
    return n ? double(bar) / n : 0.0;
}

// The gauge appears over the caught players, then shows what they still have to shake off: a
// quarter shaken, the bar three quarters long; before the catch (sub-state 17) it is empty.
TEST_F(St2Arena, TheSwingGaugeShowsWhatTheCaughtPlayersStillHaveToShakeOff) {
    STAGE_WORLD_OR_SKIP();
    Start();
    Frame();
    CST2BOSSAI* b = Boss();
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->swingGaugeScene, nullptr) << "bank 141's scene";
    ASSERT_TRUE(HudWide());
    b->hidden = 1;  // its figure would stand behind the gauge
    b->SetBossHpDisp(0, 1);
    b->m_bCancelGaugeShown = 0;
    pPlayerMgr->gaugeMax = 100.0f;
    pPlayerMgr->gauge = 25.0f;
    b->subState = 18;
    b->ShowSwingGauge();
    EXPECT_EQ(b->swingGauge.GetAnimBankNo(), 0) << "the appearing bank of the wide screen";
    for (int f = 0; f < 60; ++f) Frame();
    EXPECT_EQ(b->swingGauge.GetAnimBankNo(), 1) << "steady once it has appeared";
    EXPECT_FLOAT_EQ(b->swingGaugeFrame, 0.75f);
    EXPECT_FLOAT_EQ(b->swingGauge.GetFrame(), 0.75f * b->swingGauge.GetEndFrame());
    // The wide layout: the bar from x 420, 440 wide, about y 150.
    EXPECT_GT(BarShare(gl_, int(height_), 425, 740, 143, 157), 0.9) << "still to shake off";
    EXPECT_LT(BarShare(gl_, int(height_), 760, 855, 143, 157), 0.05) << "shaken off";
    gl_.SavePng("st2boss_swing_gauge");
    b->subState = 17;
    Frame();
    EXPECT_FLOAT_EQ(b->swingGauge.GetFrame(), 0.0f) << "before the catch";
    EXPECT_LT(BarShare(gl_, int(height_), 425, 855, 143, 157), 0.05);
    b->ReleaseCatchMsg();
    b->state = ST2BOSS_AREA03;
    b->ReleaseCatchMsg();
    Frame();
    EXPECT_EQ(b->swingGaugeShown, 0);
    EXPECT_LT(BarShare(gl_, int(height_), 425, 855, 143, 157), 0.05) << "gone with the release";
}

}  // namespace
