// The boss-stage controller base: the block dispatcher, the loop ids and the deferred end.
#include "game/bosses/common/boss_stage_base.h"

#include <climits>

#include "framework/zv_error.h"
#include "game/bosses/common/boss_services.h"
#include "game/core/frame_rate.h"
#include "game/core/pause_mgr.h"
#include "game/effects/ufv_mgr.h"
#include "game/stage/article_mgr.h"
#include "platform/hook/pf_trace.h"

namespace {

// Runs a boss stage as numbered blocks, one current at a time, reached through a table of member
// functions. Main either takes over the block queued in m_iNextBlockID or moves the timer on, then
// dispatches, then calls MainProc; Post turns a deferred end request into the end flag after
// PostProc. Pre, Main and Post stand still while the game is paused, but Draw goes on.
typedef int (CBossStageBase::*BlockFunc)();

const BlockFunc kBlockFuncs[kBossStageBlocks] = {
#define BOSS_BLOCK_PTR(name) &CBossStageBase::name##_func,
    BOSS_STAGE_BLOCKS(BOSS_BLOCK_PTR)
#undef BOSS_BLOCK_PTR
};

const char* const kBlockNames[kBossStageBlocks] = {
#define BOSS_BLOCK_NAME(name) #name "_func",
    BOSS_STAGE_BLOCKS(BOSS_BLOCK_NAME)
#undef BOSS_BLOCK_NAME
};

// Ids start at 1 and the tables at 0, so block 1 is entry 0; the constructor's starting id 0 is no
// block.
bool Valid(int id) { return id >= 1 && id <= kBossStageBlocks; }

}  // namespace

CBossStageBase::CBossStageBase(MlTask* parent)
    : MlTask(parent), m_iCurrentLoopID(0), m_iOtherLoopID(0), m_iBlockID(0), m_iNextBlockID(-1), m_fBlockTimer(0.0f),
      m_bEnd(0), m_bEndReq(0), m_bAttackCancelLatch(0), m_bCatchCancelLatch(0), m_bAttackCancelReq(0),
      m_bCatchCancelReq(0), m_bNextBlockReq(0), m_iTracedBlock(0), m_iReportedBlock(INT_MIN) {}

CBossStageBase::~CBossStageBase() {
    if (pBossMgr) pBossMgr->ControllerGone(this);
}

void CBossStageBase::Pre() {
    if (!g_CPauseMgr.IsPause()) PreProc();
}

void CBossStageBase::Main() {
    if (g_CPauseMgr.IsPause()) return;
    const float step = FrameRateMgr_GetDiffByVcntf();
    if (m_iNextBlockID == -1) {
        m_fBlockTimer += step;
    } else {
        m_iBlockID = m_iNextBlockID;
        m_iNextBlockID = -1;
        m_fBlockTimer = 0.0f;
    }
    // A block that made another current runs it at once, without the timer moving.
    int n = 0;
    while (n < kBossBlockDispatchesPerFrame && Dispatch(m_iBlockID)) ++n;
    // The cap keeps blocks that go on switching to one another from hanging the frame.
    if (n == kBossBlockDispatchesPerFrame)
        ZvErrorPrint("[CBossStageBase::Main] %d blocks in one frame without settling: block %d (%s) waits for the next",
                     n, m_iBlockID, BlockName(m_iBlockID));
    MainProc();
}

void CBossStageBase::Draw() { DrawProc(); }

void CBossStageBase::Post() {
    if (g_CPauseMgr.IsPause()) return;
    PostProc();
    if (m_bEndReq) {
        m_bEnd = 1;
        m_bEndReq = 0;
    }
}

int CBossStageBase::Dispatch(int id) {
    if (!Valid(id)) {
        if (id != m_iReportedBlock) ZvErrorPrint("[CBossStageBase::Main] no block %d: nothing runs", id);
        // Remembering the id avoids repeating the message each frame while the same bad id stays.
        m_iReportedBlock = id;
        return 0;
    }
    if (id != m_iTracedBlock) {
        PfTraceEvent("boss", "stage=%d block=%d", BossMgr_GetBossStage(), id);
        m_iTracedBlock = id;
    }
    return (this->*kBlockFuncs[id - 1])();
}

void CBossStageBase::UpdateLoopID() {
    // Swaps the two ids, then clears leftovers under the one coming into use: 320 and 321 become
    // 321 and 320, and what carries 321 is killed.
    const int id = m_iOtherLoopID;
    m_iOtherLoopID = m_iCurrentLoopID;
    m_iCurrentLoopID = id;
    ArticleMgr_KillArticleFromID(id);
    UfrPlyMgr_KillUfrPlayFromID(id);
}

int CBossStageBase::ChangeBlock(int id) {
    m_iBlockID = id;
    m_iNextBlockID = -1;
    m_fBlockTimer = 0.0f;
    // A block that returns this 1 makes Main run the new block in the same frame, with the timer
    // at 0.
    return 1;
}

const char* CBossStageBase::BlockName(int id) { return Valid(id) ? kBlockNames[id - 1] : "?"; }
