// The subtitle queue: the second line shows in the frame the first runs out and its voice is
// handed to the stream then; a delay holds a line back; a full queue drops the line; the clear.
#include <gtest/gtest.h>

#include "framework/task/ml_task.h"
#include "game/frame/frame_rate.h"
#include "game/frame/subtitle_mgr.h"

namespace {

const tagFRAMERATE_CONFIG kFrameRate = {0, 1, 5, 20, 5};

class Subtitles : public ::testing::Test {
protected:
    void SetUp() override {
        FrameRateMgr_Init(&kFrameRate);
        // One call of Main then spends exactly one frame, so a line of 30.0 lasts 30 calls.
        pFrameRateMgr->m_frameStep = 1.0f;
        root_ = new MlTask(&system_);
        new_SubTitleMgr(root_);
        ASSERT_NE(pSubTitleMgr, nullptr);
    }
    void TearDown() override {
        // Deleting the root must take the manager with it and clear the global pointer; the frame
        // rate manager goes last.
        delete root_;
        EXPECT_EQ(pSubTitleMgr, nullptr);
        FrameRateMgr_Finish();
    }
    // The index is a place in the queue, not a line: when the first line ends, the second is found
    // at 0.
    CSubTitleMgr::TEXT_BUF& E(int i) { return pSubTitleMgr->entries[i]; }
    MlTaskSystem system_;
    MlTask* root_ = nullptr;
};

TEST_F(Subtitles, TheSecondLineAndItsVoiceStartInTheFrameTheFirstRunsOut) {
    STMgr_QueueText(0, 3, 30.0f, 0.0f, 0x10005);
    STMgr_QueueText(1, 4, 20.0f, 0.0f, 0x10006);
    EXPECT_EQ(STMgr_IsEntryText(), 1);
    EXPECT_EQ(E(0).voice, -1) << "the first's voice started at once";
    EXPECT_EQ(E(0).font, pSubTitleMgr->stageFont);
    EXPECT_EQ(E(1).font, pSubTitleMgr->systemFont);
    for (int f = 0; f < 29; ++f) pSubTitleMgr->Main();
    EXPECT_EQ(E(0).textIndex, 3);
    EXPECT_EQ(E(1).voice, 0x10006) << "waiting";
    // The 30th call ends the first line, moves the second up and hands over its voice, all at
    // once.
    pSubTitleMgr->Main();
    EXPECT_EQ(E(0).textIndex, 4);
    EXPECT_EQ(E(0).voice, -1) << "its voice started in that frame";
    EXPECT_EQ(E(1).active, 0);
    for (int f = 0; f < 20; ++f) pSubTitleMgr->Main();
    EXPECT_EQ(STMgr_IsEntryText(), 0);
}

TEST_F(Subtitles, ADelayHoldsTheLineAndAFullQueueDropsOne) {
    STMgr_QueueText(0, 1, 10.0f, 5.0f, 0x10001);
    // A voice still in its entry has not been handed over; -1 marks one that has.
    EXPECT_EQ(E(0).voice, 0x10001) << "held by its delay";
    for (int f = 0; f < 5; ++f) pSubTitleMgr->Main();
    EXPECT_EQ(E(0).voice, -1);
    for (int i = 0; i < 12; ++i) STMgr_QueueText(0, 10 + i, 10.0f, 0.0f, -1);
    // The delayed line still holds entry 0, so texts 10 to 18 fill entries 1 to 9, and 19 to 21
    // find no room.
    EXPECT_EQ(E(9).textIndex, 18) << "the tenth entry; the rest dropped";
    STMgr_Clear();
    for (int i = 0; i < kSubtitleEntries; ++i) EXPECT_EQ(E(i).active, 0);
    EXPECT_EQ(STMgr_IsEntryText(), 0);
}

// A plain TEST, so no SetUp builds a manager; the calls must do nothing and the query must answer
// 0.
TEST(SubtitleFlat, NothingWithoutTheManager) {
    STMgr_QueueText(0, 0, 1.0f, 0.0f, 1);
    STMgr_Clear();
    EXPECT_EQ(STMgr_IsEntryText(), 0);
}

}  // namespace
