// The credit manager with coins and START on the simulated I/O board, under a mode controller
// whose modes are plain tasks: a coin in the ranking asks for the title and in the title asks
// for nothing; with a start cost of 2 one credit leaves the lamp unasked and START refused, the
// second asks for the lamp every frame and START asks for the game; a continue's notice names
// the continue's price; the credit characters' banks.
#include <gtest/gtest.h>

#include "board/am_credit.h"
#include "framework/task/ml_task.h"
#include "framework/zv_arcade.h"
#include "game/combat/gun_mgr.h"
#include "game/program/app_main.h"
#include "game/director/credit_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/jvs_mgr.h"
#include "game/director/mode_ctrl.h"
#include "platform/lbb/pf_sim_baseboard.h"
#include "platform/pf_device.h"
#include "platform/pf_time.h"

namespace {

template <int M>
MlTask* Factory() {
    MlTask* t = new MlTask(ModeCtrlTask());
    ModeCtrl_SetModeTask(t);
    return t;
}
MlTask* (*const kFactory)() = Factory<0>;
const INITFUNCTBL_TYPE kTable[kModeCount + 1] = {
    {kFactory, 0, {1, 1, 1}}, {kFactory, 0, {2, 2, 2}}, {kFactory, 0, {5, 3, 5}}, {kFactory, 0, {5, 5, 5}},
    {kFactory, 0, {7, 7, 7}}, {kFactory, 0, {6, 6, 6}}, {kFactory, 0, {7, 7, 7}}, {kFactory, 0, {1, 1, 1}},
    {kFactory, 0, {7, 4, 7}}, {kFactory, 0, {10, 10, 10}}, {kFactory, 0, {1, 1, 1}}, {nullptr, 0, {0, 0, 0}},
};
const tagFRAMERATE_CONFIG kFrameRate = {0, 1, 5, 20, 5};

class Credits : public ::testing::Test {
protected:
    void SetUp() override {
        PfSimReset();
        PfSimSetInstantSettle(true);
        board_ = PfSimBaseboardGet().Jvs().AddBoard();
        ASSERT_NE(board_, nullptr);
        bHaveJvs = 1;
        bEnableJvs = 0;
        JvsMgr_Init();
        ASSERT_EQ(JvsMgr_PowOnInit(), kZvArcadeStarted);
        JvsMgr_ReqStart();
        ASSERT_EQ(JvsMgr_CheckStart(), 1);
        FrameRateMgr_Init(&kFrameRate);
        pFrameRateMgr->m_frameStep = 1.0f;
        tasks_ = new MlTaskSystem;
        ctrl_ = new CModeCtrl(tasks_, kTable, 0);
        ASSERT_NE(pCreditMgr, nullptr);
    }
    void TearDown() override {
        DeleteMainMode();
        delete tasks_;
        FrameRateMgr_Finish();
        JvsMgr_Finish();
        PfSimSetInstantSettle(false);
        bHaveJvs = bEnableJvs = 0;
    }
    // The start cost, as the configuration manager sets the engine up.
    void StartCost(uint8_t cost) {
        ARCADE_CONTEXT* c = CJvsMgr::GetArcadeContext(1);
        ASSERT_NE(c, nullptr);
        c->sysCredit.config[kAmCreditCost] = cost;
        ASSERT_EQ(amCreditInit(c->sysCredit.config, c->sysBackup.creditData, c->sysBackup.bookkeeping), 0);
        amCreditSetDistribution(32, 0);
    }
    void Frame() {
        ZvArcadeServerExecute();
        ZvArcadeServerIdleExecute();
        CreditMgr_ExecServer();
        tasks_->ExecPre();
        tasks_->ExecMain();
        tasks_->ExecDraw();
        tasks_->ExecPost();
        tasks_->ExecCleanUp();
    }
    void InMode(int mode) {
        ctrl_->SetMode(mode);
        ctrl_->m_changeRequested = 0;
    }
    PfSimJvsBoard* board_ = nullptr;
    MlTaskSystem* tasks_ = nullptr;
    CModeCtrl* ctrl_ = nullptr;
};

TEST_F(Credits, ACoinInTheRankingAsksForTheTitleAndInTheTitleForNothing) {
    StartCost(1);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(pCreditMgr->enabled, 1);
    InMode(kModeRanking);
    Frame();
    board_->AddCoins(0, 1);
    for (int i = 0; i < 3 && !ModeCtrl_IsChangePending(); ++i) Frame();
    ASSERT_EQ(ModeCtrl_IsChangePending(), 1);
    EXPECT_EQ(ctrl_->m_nextMode, kModeTitle);
    EXPECT_EQ(pCreditMgr->displayReset, 1);

    InMode(kModeTitle);
    Frame();
    board_->AddCoins(0, 1);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(ModeCtrl_IsChangePending(), 0);
}

TEST_F(Credits, WithAStartCostOfTwoTheSecondCreditLightsTheLampAndStartBeginsTheGame) {
    StartCost(2);
    InMode(kModeAdvertise);
    for (int i = 0; i < 3; ++i) Frame();
    board_->AddCoins(0, 1);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(amCreditGetStatus(0, 0), 1) << "some credit";
    InMode(kModeTitle);  // the coin asked for the title
    // START with too little credit does nothing.
    ASSERT_NE(pGunMgr, nullptr);
    board_->SetSwitch(0, 0, kJvsSwStart);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(ModeCtrl_IsChangePending(), 0);
    board_->SetSwitch(0, 0, 0);
    // The lamp is not asked for.
    int litFrames = 0;
    for (int i = 0; i < 10; ++i) {
        Frame();
        litFrames += pCreditMgr->lampRequest[0];
    }
    EXPECT_EQ(amCreditGetStatus(0, 0), 1);
    board_->AddCoins(0, 1);
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_EQ(amCreditGetStatus(0, 0), 2);
    // Requested every frame, and taken by each server pass (which lights it in the first half
    // of each second).
    int requested = 0;
    for (int i = 0; i < 10; ++i) {
        tasks_->ExecMain();
        requested += pCreditMgr->lampRequest[0];
        CreditMgr_ExecServer();
        EXPECT_EQ(pCreditMgr->lampRequest[0], 0) << "the server takes the request";
    }
    EXPECT_EQ(requested, 10);
    EXPECT_EQ(litFrames, 0);
    board_->SetSwitch(0, 0, kJvsSwStart);
    for (int i = 0; i < 4 && !ModeCtrl_IsChangePending(); ++i) Frame();
    ASSERT_EQ(ModeCtrl_IsChangePending(), 1);
    EXPECT_EQ(ctrl_->m_nextMode, kModeGame);
    EXPECT_EQ(pCreditMgr->GetStartFlag(0), 1);
    EXPECT_EQ(amCreditGetStatus(0, 0), 0) << "the credits were taken";
    EXPECT_EQ(CreditMgr_ResetStartFlag(), 1);
    EXPECT_EQ(pCreditMgr->GetStartFlag(0), 0);
}

TEST(CreditChars, AnimationBanksByScreenRatio) {
    struct Case {
        char c;
        int wide, bank;
    };
    const Case cases[] = {{'0', 1, 8}, {'9', 1, 17}, {' ', 1, 18}, {'/', 1, 19}, {'x', 1, 8},
                          {'0', 0, 28}, {'7', 0, 35}, {' ', 0, 38}, {'/', 0, 39}, {'-', 0, 28}};
    for (const Case& c : cases) EXPECT_EQ(CreditCharBank(c.c, c.wide), c.bank) << c.c << c.wide;
}

TEST(CreditFlat, NothingWithoutTheManager) {
    EXPECT_EQ(CreditMgr_ResetStartFlag(), 0);
    CreditMgr_ReqStartLampSet(0);
    CreditMgr_ExecServer();
}

// Start 2 credits, continue 1: a player counting down to continue, or out of the game, is
// shown the continue's price (one credit), the others the start's.
TEST_F(Credits, AContinuesNoticeNamesTheContinuesPrice) {
    StartCost(2);
    ARCADE_CONTEXT* ctx = CJvsMgr::GetArcadeContext(1);
    ASSERT_NE(ctx, nullptr);
    ctx->sysCredit.config[kAmCreditCost + 1] = 1;
    for (int i = 0; i < 3; ++i) Frame();
    struct Case {
        int startFlag, mode, cost;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{0, 3, 0}, Case{0, 8, 1}, Case{0, 9, 1}, Case{0, 10, 1}, Case{0, 11, 1}, Case{1, 0, 1}})
        EXPECT_EQ(CreditNoticeCost(c.startFlag, c.mode), c.cost) << c.startFlag << " " << c.mode;
    CreditDisplay& d = pCreditMgr->display[kCrPlayer1];
    pCreditMgr->ShowStatus(d, 0, 1, "0 ");
    EXPECT_EQ(d.shown, &d.notice[kCrInsertCoin]);
    ASSERT_EQ(d.costShown, &d.notice[kCrContinueCost]) << "not the start's price";
    const int continueBank = d.costShown->GetAnimBankNo();
    EXPECT_TRUE(continueBank == 1 + 6 || continueBank == 1 + 22) << continueBank;
    pCreditMgr->ShowStatus(d, 0, 0, "0 ");
    ASSERT_EQ(d.costShown, &d.notice[kCrStartCost]);
    EXPECT_EQ(d.costShown->GetAnimBankNo(), continueBank + 1) << "two credits to start";
}

}  // namespace
