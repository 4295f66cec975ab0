// The boss manager and the controller base without a world: the neutral answers, the stage
// table, whose slots a dying controller empties and when replaced holders go, the dispatcher's
// chains, its limit and its bad ids, the block timer and the deferred end.
#include <gtest/gtest.h>

#include <string>

#include "framework/task/ml_task.h"
#include "framework/zv_error.h"
#include "game/bosses/common/boss_services.h"
#include "game/bosses/common/boss_stage_base.h"
#include "game/core/frame_rate.h"
#include "game/effects/avp_diamante.h"

namespace {

std::string& Printed() {
    static std::string text;
    return text;
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A holder that says when it is deleted.
struct WatchedHolder : CAvpDiamante {
    explicit WatchedHolder(bool* gone) : gone_(gone) {}
    ~WatchedHolder() override { *gone_ = true; }
    bool* gone_;
};

class BossMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        Printed().clear();
        level_ = ZvErrorGetOutputLevel();
        ZvErrorSetOutputLevel(2);
        ZvErrorSetOutputMode(kZvOutputCallback);
        ZvErrorSetOutputCallback([](const char* text) { Printed() += text; });
        pacer_.m_frameStep = 1.0f;
        pFrameRateMgr = &pacer_;
        tasks_ = new MlTaskSystem;
        root_ = new MlTask(tasks_);
    }
    void TearDown() override {
        delete tasks_;
        pFrameRateMgr = nullptr;
        ZvErrorSetOutputCallback(nullptr);
        ZvErrorSetOutputMode(kZvOutputStderr);
        ZvErrorSetOutputLevel(level_);
    }
    void Frame() {
        tasks_->ExecPre();
        tasks_->ExecMain();
        tasks_->ExecDraw();
        tasks_->ExecPost();
        tasks_->ExecCleanUp();
    }
    CBossMgr* Manager() { return static_cast<CBossMgr*>(new_BossMgr(root_)); }

    CFrameRateMgr pacer_;
    ZvErrorOutputLevel level_ = 2;
    bool gone_[3] = {};  // outlives the test body: the manager goes in TearDown
    MlTaskSystem* tasks_ = nullptr;
    MlTask* root_ = nullptr;
};

TEST_F(BossMgrTest, WithoutAManagerEveryAnswerIsNeutral) {
    ASSERT_EQ(pBossMgr, nullptr);
    EXPECT_EQ(BossMgr_GetCurrentLoopID(), 320);
    EXPECT_EQ(BossMgr_GetBossStage(), -1);
    EXPECT_EQ(BossMgr_IsBossStageEnd(), 0);
    EXPECT_EQ(BossMgr_GetBossStageState(), 0);
    EXPECT_EQ(BossMgr_CanBossAttackCancel(), 0);
    EXPECT_EQ(BossMgr_CanBossCatchCancel(), 0);
    EXPECT_EQ(BossMgr_GetDiamantePtr(0), nullptr);
    int untouched = 7;
    BossMgr_GetBossStageParam(1, &untouched);
    EXPECT_EQ(untouched, 7);
    BossMgr_StartBossStage(0);
    BossMgr_BossStageEnd();
    BossMgr_ReqNextBlock();
    BossMgr_InitDiamante();
    EXPECT_EQ(BossMgr_GetBossStage(), -1);
}

struct StageCase {
    int type, block;  // block 0: no controller
};
const StageCase kStages[] = {{1, 37}, {2, 58}, {3, 65}, {4, 89}, {5, 93}, {6, 37}, {7, 0}, {-1, 0}, {0, 1}};

TEST_F(BossMgrTest, EachTypeMakesItsControllerInItsFirstBlockAndTheTypeStays) {
    Manager();
    EXPECT_EQ(BossMgr_GetBossStage(), -1);
    for (const StageCase& c : kStages) {
        BossMgr_StartBossStage(c.type);
        EXPECT_EQ(BossMgr_GetBossStage(), c.type) << c.type;
        EXPECT_EQ(BossMgr_GetBossStageState(), c.block) << c.type;
        EXPECT_EQ(pBossMgr->m_pController != nullptr, c.block != 0) << c.type;
        EXPECT_EQ(BossMgr_IsBossStageEnd(), 0) << c.type;
        // The controllers of stages 2 to 5 wait in their first blocks: no cancels, loop id 0;
        // the stage-6 director lets every attack be cancelled.
        EXPECT_EQ(BossMgr_CanBossAttackCancel(), c.type == kBossStageSt6 ? 1 : 0) << c.type;
        EXPECT_EQ(BossMgr_GetCurrentLoopID(), c.block ? 0 : 320) << c.type;
        BossMgr_FinishBossStage();
        EXPECT_EQ(BossMgr_GetBossStageState(), 0);
        EXPECT_EQ(BossMgr_GetBossStage(), c.type) << "kept after the finish";
    }
}

TEST_F(BossMgrTest, TheEndNeedsAControllerAndFollowsIt) {
    Manager();
    BossMgr_BossStageEnd();
    EXPECT_EQ(BossMgr_IsBossStageEnd(), 0);
    BossMgr_StartBossStage(2);
    EXPECT_EQ(BossMgr_IsBossStageEnd(), 0);
    BossMgr_BossStageEnd();
    EXPECT_EQ(BossMgr_IsBossStageEnd(), 1);
    BossMgr_StartBossStage(2);
    EXPECT_EQ(BossMgr_IsBossStageEnd(), 0) << "a new stage starts unended";
    BossMgr_FinishBossStage();
    EXPECT_EQ(BossMgr_IsBossStageEnd(), 0);
}

TEST_F(BossMgrTest, SlotsOutsideZeroToFourAreRefusedWithALine) {
    CBossMgr* mgr = Manager();
    for (int slot : {5, -1}) {
        mgr->SetDiamante(slot, 126, 0, 2);
        for (int i = 0; i < kBossDiamanteSlots; ++i) EXPECT_EQ(mgr->m_pDiamante[i], nullptr) << slot;
        EXPECT_EQ(BossMgr_GetDiamantePtr(slot), nullptr);
    }
    EXPECT_EQ(Count(Printed(), "[CBossMgr::SetDiamante] no effect data slot"), 2) << Printed();
}

TEST_F(BossMgrTest, EmptiedAndReplacedHoldersGoOnlyAfterTheFramesCleanUp) {
    CBossMgr* mgr = Manager();
    bool* gone = gone_;
    mgr->m_pDiamante[0] = new WatchedHolder(&gone[0]);
    mgr->m_pDiamante[3] = new WatchedHolder(&gone[1]);
    mgr->InitDiamante();
    EXPECT_EQ(mgr->m_pDiamante[0], nullptr);
    EXPECT_EQ(mgr->m_pDiamante[3], nullptr);
    EXPECT_FALSE(gone[0] || gone[1]) << "plays of this frame may still read them";
    tasks_->ExecCleanUp();
    EXPECT_FALSE(gone[0] || gone[1]);
    Frame();  // its Pre
    EXPECT_TRUE(gone[0] && gone[1]);
    // A slot set again: the old holder waits the same way; the new one (its data missing here,
    // so empty) takes the slot.
    mgr->m_pDiamante[1] = new WatchedHolder(&gone[2]);
    mgr->SetDiamante(1, 126, 0, 2);
    ASSERT_NE(mgr->m_pDiamante[1], nullptr);
    EXPECT_EQ(mgr->m_pDiamante[1]->m_pDataInst, nullptr);
    EXPECT_FALSE(gone[2]);
    Frame();
    EXPECT_TRUE(gone[2]);
}

TEST_F(BossMgrTest, ADyingControllerEmptiesTheSlotsUnlessANewerOneTookThem) {
    CBossMgr* mgr = Manager();
    bool* gone = gone_;
    BossMgr_StartBossStage(1);
    mgr->m_pDiamante[0] = new WatchedHolder(&gone[0]);
    BossMgr_FinishBossStage();
    EXPECT_NE(BossMgr_GetDiamantePtr(0), nullptr) << "until the controller is destroyed";
    tasks_->ExecCleanUp();
    EXPECT_EQ(BossMgr_GetDiamantePtr(0), nullptr);
    Frame();
    EXPECT_TRUE(gone[0]);
    // Started again while running: the new controller's data stays when the old one goes.
    // (Stage 5's controller loads its set in its first frame, then waits for its boss's defeat,
    // which without a boss has come: it counts the defeat's time.)
    BossMgr_StartBossStage(kBossStageSt5);
    BossMgr_StartBossStage(kBossStageSt5);
    Frame();
    BossMgr_InitDiamante();
    CAvpDiamante* fresh = new WatchedHolder(&gone[1]);
    mgr->m_pDiamante[0] = fresh;
    Frame();
    Frame();
    EXPECT_EQ(BossMgr_GetDiamantePtr(0), fresh);
    EXPECT_FALSE(gone[1]);
    EXPECT_EQ(BossMgr_GetBossStageState(), kBlockST05ENDINIT);
}

// A controller of the test's own blocks: 1 → 2 → 3 in one go, 3 waits (and may end the
// stage), 10 chains to itself for ever, 20 goes to 21 through the next block id.
class Blocks : public CBossStageBase {
public:
    explicit Blocks(MlTask* parent) : CBossStageBase(parent) { ChangeBlock(1); }
    void BossAttackCancel() override {}
    void BossCatchCancel() override {}
    int CanBossAttackCancel() override { return 0; }
    int CanBossCatchCancel() override { return 0; }
    int ST01AINIT_func() override { return Run(1, ChangeBlock(2)); }
    int ST01AEVENTINIT_func() override { return Run(2, ChangeBlock(3)); }
    int ST01AEVENT_func() override {
        timerSeen = m_fBlockTimer;
        if (endNow) m_bEndReq = 1;
        return Run(3, 0);
    }
    int ST01ABLOCK0202_func() override { return Run(10, ChangeBlock(10)); }
    int ST01ABLOCK0502_func() override {
        m_iNextBlockID = 21;
        return Run(20, 0);
    }
    int ST01ABLOCK0503_func() override {
        timerSeen = m_fBlockTimer;
        return Run(21, 0);
    }
    int Run(int id, int result) {
        ran += std::to_string(id) + " ";
        return result;
    }
    std::string ran;
    float timerSeen = -1.0f;
    bool endNow = false;
};

TEST_F(BossMgrTest, AChainOfBlocksRunsInOneFrameAndTheTimerCountsOnlyFramesSpentInABlock) {
    Manager();
    Blocks* b = new Blocks(pBossMgr);
    pBossMgr->m_pController = b;
    Frame();
    EXPECT_EQ(b->ran, "1 2 3 ");
    EXPECT_EQ(b->timerSeen, 0.0f) << "the block reached in the frame starts at 0";
    pacer_.m_frameStep = 2.0f;
    b->ran.clear();
    Frame();
    EXPECT_EQ(b->ran, "3 ");
    EXPECT_EQ(b->timerSeen, 2.0f);
    // Through the next block id: 20 sets 21, which runs from the next Main at timer 0.
    b->ChangeBlock(20);
    b->ran.clear();
    Frame();
    Frame();
    EXPECT_EQ(b->ran, "20 21 ");
    EXPECT_EQ(b->timerSeen, 0.0f);
    EXPECT_EQ(b->m_iNextBlockID, -1);
}

TEST_F(BossMgrTest, TheEndShowsOnlyAfterPostOfTheFrameThatAskedForIt) {
    Manager();
    Blocks* b = new Blocks(pBossMgr);
    pBossMgr->m_pController = b;
    b->endNow = true;
    tasks_->ExecPre();
    tasks_->ExecMain();
    EXPECT_EQ(BossMgr_IsBossStageEnd(), 0);
    EXPECT_EQ(b->m_bEndReq, 1);
    tasks_->ExecDraw();
    tasks_->ExecPost();
    EXPECT_EQ(BossMgr_IsBossStageEnd(), 1);
    EXPECT_EQ(b->m_bEndReq, 0);
}

TEST_F(BossMgrTest, ABlockThatNeverSettlesStopsAfterNinetyFiveRunsWithOneLine) {
    Manager();
    Blocks* b = new Blocks(pBossMgr);
    pBossMgr->m_pController = b;
    b->ChangeBlock(10);
    Frame();
    EXPECT_EQ(Count(b->ran, "10 "), kBossBlockDispatchesPerFrame);
    EXPECT_EQ(Count(Printed(), "blocks in one frame without settling"), 1) << Printed();
    // Ids outside 1..95 run nothing, reported once.
    for (int id : {0, 96, 96, -4}) {
        b->ChangeBlock(id);
        b->ran.clear();
        Frame();
        EXPECT_EQ(b->ran, "") << id;
    }
    EXPECT_EQ(Count(Printed(), "no block 96"), 1) << Printed();
    EXPECT_EQ(Count(Printed(), "no block 0"), 1);
    EXPECT_EQ(Count(Printed(), "no block -4"), 1);
}

TEST(BossStageBlocks, NamesFollowTheOneNumberingOfAllStages) {
    struct Case {
        int id;
        const char* name;
    };
    const Case kCases[] = {{1, "ST01AINIT_func"},     {36, "ST01AEND_func"},  {37, "ST02INIT_func"},
                           {58, "ST03INIT_func"},     {65, "ST04INIT_func"},  {88, "ST04BLOCK03B_func"},
                           {89, "ST05INIT_func"},     {93, "ST06_INIT_func"}, {95, "ST06_PHASE02_func"},
                           {0, "?"},                  {96, "?"}};
    for (const Case& c : kCases) EXPECT_STREQ(CBossStageBase::BlockName(c.id), c.name) << c.id;
}

}  // namespace
