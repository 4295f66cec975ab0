// The boss-stage controller base: a boss arena run as numbered blocks (1 to 95, one numbering
// for all six stages), each a virtual function the stage's controller overrides. Once a frame
// the dispatcher runs the current block, and again while a block reports that it made another
// one current; the event script and the boss reach the controller through the boss manager.
// Corridor sections are double-buffered by two loop ids that UpdateLoopID swaps.
#pragma once

#include "framework/task/ml_task.h"

// Every block in id order (block N is the N-th): stage 1 1-36, stage 2 37-57, stage 3 58-64,
// stage 4 65-88, stage 5 89-92, stage 6 93-95.
#define BOSS_STAGE_BLOCKS(X)                                                                                       \
    X(ST01AINIT) X(ST01AEVENTINIT) X(ST01AEVENT) X(ST01ABLOCK01INIT) X(ST01ABLOCK0101) X(ST01ABLOCK0102)           \
    X(ST01ABLOCK0103) X(ST01ABLOCK02INIT) X(ST01ABLOCK0201) X(ST01ABLOCK0202) X(ST01ABLOCK03INIT)                  \
    X(ST01ABLOCK0301) X(ST01ABLOCK0302) X(ST01ABLOCK04INIT) X(ST01ABLOCK0401) X(ST01ABLOCK0402) X(ST01ABLOCK0403)  \
    X(ST01ABLOCK05INIT) X(ST01ABLOCK0501) X(ST01ABLOCK0502) X(ST01ABLOCK0503) X(ST01ABLOCK06INIT)                  \
    X(ST01ABLOCK0601) X(ST01ABLOCK0602) X(ST01ABLOCK07INIT) X(ST01ABLOCK0701) X(ST01ABLOCK0702)                    \
    X(ST01ABLOCK08INIT) X(ST01ABLOCK0801) X(ST01ABLOCK0802) X(ST01ABLOCK0803) X(ST01ABLOCK09INIT)                  \
    X(ST01ABLOCK0901) X(ST01ABLOCK0902) X(ST01AENDINIT) X(ST01AEND) X(ST02INIT) X(ST02BLOCK01AINIT)                \
    X(ST02BLOCK01A) X(ST02BLOCK01A2INIT) X(ST02BLOCK01A201) X(ST02BLOCK01A202) X(ST02BLOCK01BINIT)                 \
    X(ST02BLOCK01B) X(ST02BLOCK02INIT) X(ST02BLOCK0201) X(ST02BLOCK0202) X(ST02BLOCK03INIT) X(ST02BLOCK0301)       \
    X(ST02BLOCK04INIT) X(ST02BLOCK0401) X(ST02BLOCK0402) X(ST02BLOCK05INIT) X(ST02BLOCK0501) X(ST02BLOCK0502)      \
    X(ST02ENDINIT) X(ST02END) X(ST03INIT) X(ST03APPEAR01INIT) X(ST03APPEAR01) X(ST03BOSS01INIT) X(ST03BOSS01)     \
    X(ST03ENDINIT) X(ST03END) X(ST04INIT) X(ST04BLOCK01INIT) X(ST04BLOCK0101A) X(ST04BLOCK0101B) X(ST04BLOCK01B)   \
    X(ST04BLOCK0102A) X(ST04BLOCK0102B) X(ST04BLOCK0102C) X(ST04BLOCK0102DINIT) X(ST04BLOCK0102D)                  \
    X(ST04BLOCK02INIT) X(ST04BLOCK0201A) X(ST04BLOCK0201B) X(ST04BLOCK0201CINIT) X(ST04BLOCK0201C)                 \
    X(ST04BLOCK0202A) X(ST04BLOCK0202B) X(ST04BLOCK0202C) X(ST04BLOCK03INIT) X(ST04BLOCK0301) X(ST04BLOCK0302)     \
    X(ST04BLOCK0303) X(ST04BLOCK0304) X(ST04BLOCK03B) X(ST05INIT) X(ST05MAIN) X(ST05ENDINIT) X(ST05END)            \
    X(ST06_INIT) X(ST06_PHASE01) X(ST06_PHASE02)

// Block ids by name: kBlockST01AINIT is 1.
enum BossStageBlock : int {
    kBlockNone = 0,
#define BOSS_BLOCK_ID(name) kBlock##name,
    BOSS_STAGE_BLOCKS(BOSS_BLOCK_ID)
#undef BOSS_BLOCK_ID
    kBlockEnd
};
constexpr int kBossStageBlocks = kBlockEnd - 1;
static_assert(kBossStageBlocks == 95, "one numbering for every stage's blocks");
// A frame runs at most this many blocks: a chain of blocks that never settles stops here.
constexpr int kBossBlockDispatchesPerFrame = kBossStageBlocks;

class CBossStageBase : public MlTask {
public:
    explicit CBossStageBase(MlTask* parent);
    // Empties the boss manager's effect data slots (unless a newer controller has them).
    ~CBossStageBase() override;

    void Pre() override;
    // The block dispatcher, then MainProc.
    void Main() override;
    void Draw() override;
    // PostProc, then a deferred end becomes the end.
    void Post() override;

    virtual void PreProc() {}
    virtual void MainProc() {}
    virtual void DrawProc() {}
    virtual void PostProc() {}
    virtual void BossAttackEnd() {}
    virtual void BossAttackCancel() = 0;
    virtual void BossCatchCancel() = 0;
    virtual int CanBossAttackCancel() = 0;
    virtual int CanBossCatchCancel() = 0;
    virtual void GetBossStageParam(int, void*) {}
    virtual void SetBossStageParam(int, void*) {}

    // Each returns 1 after making another block current (it then runs in the same frame), 0
    // when nothing more runs this frame; the base's do nothing.
#define BOSS_BLOCK_FUNC(name) \
    virtual int name##_func() { return 0; }
    BOSS_STAGE_BLOCKS(BOSS_BLOCK_FUNC)
#undef BOSS_BLOCK_FUNC

    // Swaps the two loop ids, then removes the articles and effect plays of the new current id
    // (the section two back).
    void UpdateLoopID();

    int GetCurrentLoopID() const { return m_iCurrentLoopID; }
    int GetBossStageState() const { return m_iBlockID; }
    // Makes block `id` current from this frame: next block none, timer 0. Returns 1.
    int ChangeBlock(int id);
    // The block's name, "?" outside 1..95.
    static const char* BlockName(int id);

    int m_iCurrentLoopID;
    int m_iOtherLoopID;
    int m_iBlockID;
    int m_iNextBlockID;  // -1: none
    float m_fBlockTimer;
    int m_bEnd;
    int m_bEndReq;  // turned into the end at the end of Post
    int m_bAttackCancelLatch;
    int m_bCatchCancelLatch;
    int m_bAttackCancelReq;
    int m_bCatchCancelReq;
    int m_bNextBlockReq;

private:
    // Runs block `id`; an id outside 1..95 runs nothing and is reported once.
    int Dispatch(int id);

    int m_iTracedBlock;    // the block the trace last named
    int m_iReportedBlock;  // the bad id last reported
};

// A controller whose arena is not built yet: it stands in its first block, takes the boss's
// cancel reports and allows no cancel.
class CBossStageWaiting : public CBossStageBase {
public:
    CBossStageWaiting(MlTask* parent, int firstBlock) : CBossStageBase(parent) { ChangeBlock(firstBlock); }
    void BossAttackCancel() override { m_bAttackCancelReq = 1; }
    void BossCatchCancel() override { m_bCatchCancelReq = 1; }
    int CanBossAttackCancel() override { return 0; }
    int CanBossCatchCancel() override { return 0; }
};
