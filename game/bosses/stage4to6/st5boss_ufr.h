// The stage-5 boss's effect commands: each plays one trunk of the boss effect set 0 (bank 186),
// on the boss's posed model when given one, else at the matrix it follows. Those the boss keeps
// track of name themselves in a program-wide pointer, which their destructor clears: a cancel,
// the defeat or the boss's end kills the effect through it and never reaches one that has gone.
// Without set 0 or its data a play starts no trunk and ends in its first frame.
#pragma once

#include "framework/task/ml_pool.h"
#include "game/effects/ufr_task.h"

class QbObject3D;

constexpr int kSt5BossBitCount = 6;
// The boss's coordinate plays take only the horizontal part of the root's displacement out.
constexpr int kSt5BossUfrMode = 4;
constexpr int kSt5BossBloodPlays = 64;

extern CUfrCoordinate* spCST5BOSSUFR_KNIFE01A;
extern CUfrCoordinate* spCST5BOSSUFR_KNIFE01B;
extern CUfrCoordinate* spCST5BOSSUFR_KNIFE02;
extern CUfrCoordinate* spCST5BOSSUFR_SHOCK01;
extern CUfrCoordinate* spCST5BOSSUFR_TORNADO;
extern CUfrCoordinate* spCST5BOSSUFR_AURA01;
extern CUfrCoordinate* spCST5BOSSUFR_AURA02;
extern CUfrCoordinate* spCST5BOSSUFR_BIT[kSt5BossBitCount];

class CSt5BossUfr : public CUfrCoordinate {
public:
    // `slot` (or null) names the play while it lives.
    CSt5BossUfr(MlTask* parent, int trunk, const KfMatrixQXGL* matrix, QbObject3D* model, CUfrCoordinate** slot);
    ~CSt5BossUfr() override;
    CSt5BossUfr(const CSt5BossUfr&) = delete;
    CSt5BossUfr& operator=(const CSt5BossUfr&) = delete;

    CUfrCoordinate** m_ppSlot;
};

#define ST5BOSS_UFR_CLASS(NAME, TRUNK, SLOT)                                   \
    class NAME final : public CSt5BossUfr {                                    \
    public:                                                                    \
        NAME(MlTask* parent, const KfMatrixQXGL* matrix, QbObject3D* model)    \
            : CSt5BossUfr(parent, TRUNK, matrix, model, SLOT) {}               \
    }

ST5BOSS_UFR_CLASS(CST5BOSSUFR_KNIFE01A, 0, &spCST5BOSSUFR_KNIFE01A);
ST5BOSS_UFR_CLASS(CST5BOSSUFR_KNIFE01B, 1, &spCST5BOSSUFR_KNIFE01B);
ST5BOSS_UFR_CLASS(CST5BOSSUFR_KNIFE02, 2, &spCST5BOSSUFR_KNIFE02);
ST5BOSS_UFR_CLASS(CST5BOSSUFR_SHOCK01, 3, &spCST5BOSSUFR_SHOCK01);
ST5BOSS_UFR_CLASS(CST5BOSSUFR_SHOCK03, 5, nullptr);
ST5BOSS_UFR_CLASS(CST5BOSSUFR_TORNADO, 8, &spCST5BOSSUFR_TORNADO);
ST5BOSS_UFR_CLASS(CST5BOSSUFR_CANCEL, 9, nullptr);
ST5BOSS_UFR_CLASS(CST5BOSSUFR_AURA01, 12, &spCST5BOSSUFR_AURA01);
ST5BOSS_UFR_CLASS(CST5BOSSUFR_AURA02, 13, &spCST5BOSSUFR_AURA02);
ST5BOSS_UFR_CLASS(CST5BOSSUFR_MASK, 16, nullptr);

// A bit's glow at its matrix, without a model; bit `index` (0 .. 5) names it.
class CST5BOSSUFR_BIT final : public CSt5BossUfr {
public:
    CST5BOSSUFR_BIT(MlTask* parent, const KfMatrixQXGL* matrix, int index);
    int m_nIndex;
};

// A hit's blood at its own copy of `matrix` (the hit's place), without a model. Made by the
// dozen in a burst of shots, so pooled.
class CST5BOSSUFR_BLOOD final : public CSt5BossUfr {
public:
    CST5BOSSUFR_BLOOD(MlTask* parent, const KfMatrixQXGL* matrix);
    ML_POOLED_CLASS;
    KfMatrixQXGL m_own;
};

// The dash of a move: on the boss's model with an offset matrix of its own.
class CST5BOSSUFR_DASH final : public CSt5BossUfr {
public:
    CST5BOSSUFR_DASH(MlTask* parent, const KfMatrixQXGL* offset, QbObject3D* model);
    KfMatrixQXGL m_own;
};
