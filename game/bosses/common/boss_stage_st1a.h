// The stage-1 boss arena (boss-stage type 0): a run along a corridor of background sets that
// repeat while the boss keeps the players in a section. Each section's INIT block builds its
// pieces and starts its camera motion; its playing blocks follow St1BossStateTable, which
// decides from the camera motion's frame, the boss's cancel reports and the next-block request
// which block comes next. After section 03 the route branches at random (04-05-06 or 07-08-09);
// the last section repeats until the boss has no hit points left.
#pragma once

#include "framework/kf_vorn/kf_types.h"
#include "game/bosses/common/boss_stage_base.h"

// The camera motions' bank.
constexpr int kSt1aCameraBank = 111;
// Where block 1 loads the boss's effect data: slot 0 from (126, 0, 2), slot 1 from (126, 1, 3).
constexpr int kSt1aEffectBank = 126;
constexpr int kSt1aEffectData[2] = {0, 1}, kSt1aEffectResource[2] = {2, 3};
// The END block's wait before the stage ends.
constexpr float kSt1aEndFrames = 60.0f;
// Block 9 lowers the water's reflection plane once its camera motion is this far.
constexpr float kSt1aReflectFrame = 330.0f;
constexpr float kSt1aReflectHeight = -32.5f;
// Article messages of the section INIT blocks: a part lets go of its collision, or makes it.
constexpr int kSt1aMsgLetGoCollision = 22, kSt1aMsgMakeCollision = 21;

struct St1BossStateRow {
    int block;
    int cond;
    float a, b;
    int bank, entry;  // -1: no camera change
    int next;
};
constexpr int kSt1BossStateRows = 33;
extern const St1BossStateRow St1BossStateTable[kSt1BossStateRows];

extern const KfVectorQXGL St01Block01OffsetVec, St01Block03OffsetVec, St01Block04OffsetVec, St01Block05OffsetVec,
    St01Block06OffsetVec, St01Block07OffsetVec, St01Block08OffsetVec, St01Block09OffsetVec;

class CBossStage_St1a : public CBossStageBase {
public:
    explicit CBossStage_St1a(MlTask* parent);

    void BossAttackCancel() override { m_bAttackCancelReq = 1; }
    void BossCatchCancel() override { m_bCatchCancelReq = 1; }
    // 1 while a row of the current block has condition 0 or 1 (attack) or 2 (catch).
    int CanBossAttackCancel() override;
    int CanBossCatchCancel() override;
    // Clears the arena (background, collision, articles, effect plays), then dies.
    void Kill() override;

    // The table driver: 1 when a row fired and made its next block current; a condition-6 row
    // that fires counts the section's repeat in `counter` (when given).
    int StateTableProc(int* counter);

    int ST01AINIT_func() override;
    int ST01AEVENTINIT_func() override;
    int ST01AEVENT_func() override { return StateTableProc(nullptr); }
    int ST01ABLOCK01INIT_func() override;
    int ST01ABLOCK0101_func() override { return StateTableProc(&m_iCount01); }
    int ST01ABLOCK0102_func() override { return StateTableProc(&m_iCount01); }
    int ST01ABLOCK0103_func() override { return StateTableProc(&m_iCount01); }
    int ST01ABLOCK02INIT_func() override;
    int ST01ABLOCK0201_func() override;
    int ST01ABLOCK0202_func() override { return StateTableProc(nullptr); }
    int ST01ABLOCK03INIT_func() override;
    int ST01ABLOCK0301_func() override { return StateTableProc(&m_iCount03); }
    int ST01ABLOCK0302_func() override { return StateTableProc(&m_iCount03); }
    int ST01ABLOCK04INIT_func() override;
    int ST01ABLOCK0401_func() override { return StateTableProc(&m_iCount04); }
    int ST01ABLOCK0402_func() override { return StateTableProc(&m_iCount04); }
    int ST01ABLOCK0403_func() override { return StateTableProc(&m_iCount04); }
    int ST01ABLOCK05INIT_func() override;
    int ST01ABLOCK0501_func() override { return StateTableProc(&m_iCount05); }
    int ST01ABLOCK0502_func() override { return StateTableProc(&m_iCount05); }
    int ST01ABLOCK0503_func() override { return StateTableProc(&m_iCount05); }
    int ST01ABLOCK06INIT_func() override;
    int ST01ABLOCK0601_func() override { return LastSection(&m_iCount06); }
    int ST01ABLOCK0602_func() override { return LastSection(&m_iCount06); }
    int ST01ABLOCK07INIT_func() override;
    int ST01ABLOCK0701_func() override { return StateTableProc(&m_iCount07); }
    int ST01ABLOCK0702_func() override { return StateTableProc(&m_iCount07); }
    int ST01ABLOCK08INIT_func() override;
    int ST01ABLOCK0801_func() override { return StateTableProc(&m_iCount08); }
    int ST01ABLOCK0802_func() override { return StateTableProc(&m_iCount08); }
    int ST01ABLOCK0803_func() override { return StateTableProc(&m_iCount08); }
    int ST01ABLOCK09INIT_func() override;
    int ST01ABLOCK0901_func() override { return LastSection(&m_iCount09); }
    int ST01ABLOCK0902_func() override { return LastSection(&m_iCount09); }
    int ST01AENDINIT_func() override;
    int ST01AEND_func() override;

    // Section origins (O01 is the world origin).
    KfVectorQXGL Origin02() const;
    KfVectorQXGL Origin04() const;
    KfVectorQXGL Origin05() const;
    KfVectorQXGL Origin06() const;
    KfVectorQXGL Origin08() const;
    KfVectorQXGL Origin09() const;

    KfVectorQXGL m_vCamOffset;
    int m_iCount01, m_iCount03, m_iCount04, m_iCount05, m_iCount06, m_iCount07, m_iCount08, m_iCount09;

private:
    // The start of every section INIT: the background and its collision cleared, the parts
    // told (message 21 to the other id too with `makeBoth`), the loop ids swapped when asked,
    // the cancels and the next-block request forgotten.
    void BeginSection(bool updateLoop, bool makeBoth);
    // Background-set row `set` at `at` with pass 0..2 under no id, the current or the other one.
    void Piece(int set, const KfVectorQXGL& at, int pass, int idKind);
    // The loop pieces i = from .. to (skipping i < `lowest`) at origin + i·v: pass 0 below the
    // counter, pass 1 with the current id at it, pass 2 with the other id past it (pass 0 for
    // the first piece of a first pass with `firstAsPassZero`). Where the last one stands.
    KfVectorQXGL LoopPieces(int set, const KfVectorQXGL& origin, const KfVectorQXGL& v, int count, int from, int to,
                            int lowest, bool firstAsPassZero);
    // The camera offset and motion, jumped to `start` when it is not negative; then block `next`.
    int StartSection(const KfVectorQXGL& offset, int entry, float start, int next);
    // The final sections leave for the end once the boss has no hit points left.
    int LastSection(int* counter);
    void StartCamera(int bank, int entry, unsigned interpolate, float frames);
};
