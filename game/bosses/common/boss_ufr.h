// The effect plays of the stage-1 and stage-3 bosses (breath, saliva, water, blood, smoke and
// attack flashes): small tasks that each start one trunk of the boss manager's effect data set
// 0 and differ only in the trunk, the base and where they play. Standard plays keep a copy of
// the matrix they are given; coordinate plays follow the parent boss's model nodes (with a
// model) or a placement (without one). With set 0 empty a play exists, draws nothing and ends.
#pragma once

#include "framework/task/ml_pool.h"
#include "game/effects/ufr_task.h"

constexpr float kBossUfrLimitedLife = 300.0f;
// The coordinate plays' root modes: the stage-1 plays' and the stage-3 plays'.
constexpr int kSt1BossUfrMode = 0, kSt3BossUfrMode = 2;
// The attribute word the saw smoke's late draw changes: the sort group of environment 5.
constexpr int kSawSmokeSortGroup = 128, kSawSmokeSortGroupAfter = 127;
constexpr int kSawSmokeLateSubState = 8;

// A standard play of trunk `Trunk`, life-limited with `Limited`, placed at a copy of `matrix`.
template <int Trunk, unsigned Limited>
class CBossUfrStandard : public CUfrStandard {
public:
    CBossUfrStandard(MlTask* parent, KfMatrixQXGL* matrix, unsigned int)
        : CUfrStandard(parent, Limited, Limited ? kBossUfrLimitedLife : 0.0f, Trunk) {
        if (matrix) m_matrix = *matrix;
    }
};

// A coordinate play of trunk `Trunk` at `matrix` (read each frame), on `model` when given.
template <int Trunk, unsigned Limited, int Mode>
class CBossUfrCoordinate : public CUfrCoordinate {
public:
    CBossUfrCoordinate(MlTask* parent, KfMatrixQXGL* matrix, QbObject3D* model)
        : CUfrCoordinate(parent, Limited, Limited ? kBossUfrLimitedLife : 0.0f, Trunk, matrix, model, Mode) {}
};

// A named play of one of the shapes above.
#define BOSS_UFR_CLASS(NAME, ...)                \
    class NAME final : public __VA_ARGS__ {      \
        typedef __VA_ARGS__ Base;                \
                                                 \
    public:                                      \
        using Base::Base;                        \
    }

BOSS_UFR_CLASS(CST1BOSSUFR_BREATH01, CBossUfrCoordinate<1, 0, kSt1BossUfrMode>);
BOSS_UFR_CLASS(CST1BOSSUFR_BREATH02, CBossUfrCoordinate<2, 0, kSt1BossUfrMode>);
BOSS_UFR_CLASS(CST1BOSSUFR_DROPKICK, CBossUfrCoordinate<3, 1, kSt1BossUfrMode>);
// The saliva: its boss holds it by a link the play clears when it goes, however it ends.
class CST1BOSSUFR_SLAVER final : public CBossUfrCoordinate<4, 0, kSt1BossUfrMode> {
public:
    CST1BOSSUFR_SLAVER(MlTask* parent, KfMatrixQXGL* matrix, QbObject3D* model, CST1BOSSUFR_SLAVER** link = nullptr)
        : CBossUfrCoordinate(parent, matrix, model), m_ppLink(link) {}
    ~CST1BOSSUFR_SLAVER() override;
    CST1BOSSUFR_SLAVER** m_ppLink;
};
BOSS_UFR_CLASS(CST1BOSSUFR_WATER, CBossUfrCoordinate<5, 0, kSt1BossUfrMode>);
BOSS_UFR_CLASS(CST1BOSSUFR_FOOTSTAMP, CBossUfrStandard<10, 1>);
BOSS_UFR_CLASS(CST1BOSSUFR_AREA01_SPLASH, CBossUfrStandard<12, 0>);
BOSS_UFR_CLASS(CST1BOSSUFR_AREA04_SPLASH, CBossUfrStandard<14, 0>);
BOSS_UFR_CLASS(CST1BOSSUFR_SLOPESPLASH, CBossUfrStandard<15, 0>);
BOSS_UFR_CLASS(CST3BOSSUFR_ATTACK, CBossUfrCoordinate<3, 0, kSt3BossUfrMode>);
BOSS_UFR_CLASS(CST3BOSSUFR_EYEBLUR, CBossUfrCoordinate<10, 0, kSt3BossUfrMode>);

// The footstep splash: at its own copy of the given matrix, with no model.
class CST1BOSSUFR_FOOTSTEPWATER final : public CUfrCoordinate {
public:
    CST1BOSSUFR_FOOTSTEPWATER(MlTask* parent, KfMatrixQXGL* matrix, QbObject3D* model);
    KfMatrixQXGL m_own;
};

// The blood of a hit: at `pos` (when given), facing `dir` (when given). Made by the dozen in a
// burst of shots, so pooled.
class CST1BOSSUFR_BLOOD final : public CUfrCoordinate {
public:
    CST1BOSSUFR_BLOOD(MlTask* parent, KfVectorQXGL* pos, KfVectorQXGL* dir);
    ML_POOLED_CLASS;
    // The placement's yaw and pitch for a direction (16-bit binary angles).
    static void Facing(const KfVectorQXGL& dir, int* yaw, int* pitch);
    KfMatrixQXGL m_own;
};
constexpr int kSt1BossBloodPlays = 64;

// The saw smoke: once the stage-3 boss is past sub-state 8 it draws in the late sort group.
template <int Trunk>
class CBossUfrSawSmoke : public CBossUfrCoordinate<Trunk, 0, kSt3BossUfrMode> {
public:
    using CBossUfrCoordinate<Trunk, 0, kSt3BossUfrMode>::CBossUfrCoordinate;
    void Draw() override;
};
BOSS_UFR_CLASS(CST3BOSSUFR_SAWSMOKE_L, CBossUfrSawSmoke<12>);
BOSS_UFR_CLASS(CST3BOSSUFR_SAWSMOKE_R, CBossUfrSawSmoke<13>);

// The stage-3 boss's current sub-state, which its saw smoke reads.
extern int g_St3BossSubState;
