// Telops over the generated data tree's credit bank (a 90-frame notice scene with its crops and
// texture): four slots and the fifth refused, the end one frame before the end frame, kills by
// id in slot order, the cross-fade, and the script's create and destroy records.
#include <gtest/gtest.h>

#include "framework/task/ml_task.h"
#include "game/director/evt_mgr.h"
#include "game/director/evt_script.h"
#include "game/core/frame_rate.h"
#include "game/director/telop_mgr.h"
#include "tools/bankwriter/bank_rig.h"

namespace {

constexpr int kBank = 62;  // "credit": scene 0 a notice of 90 frames, crops 15, texture 16

class Telops : public ::testing::Test {
protected:
    void SetUp() override {
        rig_ = new BankRig;
        ASSERT_TRUE(rig_->ok());
        ASSERT_TRUE(rig_->LoadTreeBank(ZV_DATA_TREE, kBank));
        pacer_ = new CFrameRateMgr;
        pacer_->m_frameStep = 1.0f;
        pFrameRateMgr = pacer_;
        root_ = new MlTask(&system_);
        new_TelopMgr(root_);
        ASSERT_NE(pTelopMgr, nullptr);
    }
    void TearDown() override {
        delete root_;
        EXPECT_EQ(pTelopMgr, nullptr);
        pFrameRateMgr = nullptr;
        delete pacer_;
        if (rig_ && rig_->ok()) BankRig::Free(kBank, 1);
        BankRig::FrameEnd();
        delete rig_;
    }
    int Create(int id) {
        STelopCreateParam p = {id, kBank, 15, 0, 16, 1};
        return TelopMgr_CreateTelop(&p);
    }
    void Frame() {
        system_.ExecPre();
        system_.ExecMain();
        system_.ExecPost();
        system_.ExecCleanUp();
    }
    int Count() const {
        int n = 0;
        for (CTelopBase* t : pTelopMgr->slots) n += t != nullptr;
        return n;
    }
    BankRig* rig_ = nullptr;
    CFrameRateMgr* pacer_ = nullptr;
    MlTaskSystem system_;
    MlTask* root_ = nullptr;
};

TEST_F(Telops, FourSlotsTheEndOneFrameEarlyAndKillsByIdInSlotOrder) {
    for (int id : {7, 8, 8, 9}) EXPECT_EQ(Create(id), 1);
    EXPECT_EQ(Create(10), 0) << "a fifth is refused";
    ASSERT_NE(pTelopMgr->slots[0]->scene, nullptr);
    EXPECT_EQ(pTelopMgr->slots[0]->player.GetEndFrame(), 90.0f);
    // Frame n of the animation after n frames: ended at 89.
    for (int f = 1; f < 89; ++f) Frame();
    EXPECT_EQ(TelopMgr_IsEndTheID(7), 0);
    Frame();
    EXPECT_EQ(TelopMgr_IsEndTheID(7), 1);
    EXPECT_EQ(TelopMgr_IsEndTheID(11), 0) << "no telop of the id";
    // Kill by id takes the first of two; the freed slot is used next.
    EXPECT_EQ(TelopMgr_KillTelopFromID(8), 1);
    Frame();
    EXPECT_EQ(pTelopMgr->slots[1], nullptr);
    ASSERT_NE(pTelopMgr->slots[2], nullptr);
    EXPECT_EQ(pTelopMgr->slots[2]->id, 8);
    EXPECT_EQ(Create(12), 1);
    ASSERT_NE(pTelopMgr->slots[1], nullptr);
    EXPECT_EQ(pTelopMgr->slots[1]->id, 12);
    EXPECT_EQ(TelopMgr_KillTelopFromID(99), 0);
    EXPECT_EQ(TelopMgr_KillTelopAll(), 1);
    Frame();
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(TelopMgr_KillTelopAll(), 0);
}

TEST_F(Telops, ACrossFadeHidesTheOldSceneAndKillsItAtItsEnd) {
    Create(1);
    TelopMgr_StartCrossFade();
    EXPECT_EQ(pTelopMgr->slots[0]->inScene, 0);
    Create(2);  // the new scene's
    TelopMgr_FinishCrossFade();
    Frame();
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(pTelopMgr->slots[1]->id, 2);
}

TEST_F(Telops, TheScriptCreatesWaitsForAndDestroysThem) {
    new_EvtMgr(root_);
    EventScriptBuilder b;
    b.Op(EVENT_TELOPCREATE, {5, kBank, 15, 0, 16, 0, 1}).Op(EVENT_WAIT, {kEvWaitTelop, 5});
    b.Op(EVENT_SETVALUE, {0, 1}).Op(EVENT_TELOPDESTROY, {-1}).Op(EVENT_STOP);
    pEvtMgr->mainContext.pc = b.words.data();
    int frames = 0;
    while (pEvtMgr->mainContext.values[0] == -99 && frames < 200) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 90) << "the wait passes in the frame after the telop ends";
    Frame();
    EXPECT_EQ(Count(), 0);
}

TEST(TelopFlat, NothingWithoutTheManager) {
    STelopCreateParam p = {0, kBank, 15, 0, 16, 0};
    EXPECT_EQ(TelopMgr_CreateTelop(&p), 0);
    EXPECT_EQ(TelopMgr_IsEndTheID(0), 0);
    EXPECT_EQ(TelopMgr_KillTelopAll(), 0);
    EXPECT_EQ(CreateInfoTelop(1), 0);
    EXPECT_EQ(KillInfoTelop(), 0);
}

}  // namespace
