// The stage-5 boss's effect commands and the pointers that name the ones it tracks.
#include "game/bosses/stage4to6/st5boss_ufr.h"

#include "framework/kf_vorn/kf_matrix.h"

// Ties a tracked effect play to a program-wide pointer for as long as it lives: the base
// constructor writes the play into its slot and the destructor empties that slot again. The bit,
// blood and dash classes feed this base their trunk numbers, and the last two hold a matrix of
// their own.
CUfrCoordinate* spCST5BOSSUFR_KNIFE01A = nullptr;
CUfrCoordinate* spCST5BOSSUFR_KNIFE01B = nullptr;
CUfrCoordinate* spCST5BOSSUFR_KNIFE02 = nullptr;
CUfrCoordinate* spCST5BOSSUFR_SHOCK01 = nullptr;
CUfrCoordinate* spCST5BOSSUFR_TORNADO = nullptr;
CUfrCoordinate* spCST5BOSSUFR_AURA01 = nullptr;
CUfrCoordinate* spCST5BOSSUFR_AURA02 = nullptr;
CUfrCoordinate* spCST5BOSSUFR_BIT[kSt5BossBitCount] = {};

namespace {
// The bit pointer of `index`; none outside 0 .. 5.
CUfrCoordinate** BitSlot(int index) {
    return index >= 0 && index < kSt5BossBitCount ? &spCST5BOSSUFR_BIT[index] : nullptr;
}
}  // namespace

CSt5BossUfr::CSt5BossUfr(MlTask* parent, int trunk, const KfMatrixQXGL* matrix, QbObject3D* model,
                         CUfrCoordinate** slot)
    : CUfrCoordinate(parent, 0, 0.0f, trunk, matrix, model, kSt5BossUfrMode), m_ppSlot(slot) {
    if (m_ppSlot) *m_ppSlot = this;
}

CSt5BossUfr::~CSt5BossUfr() {
    // Cleared only while the slot still names this play: when a newer one has taken the slot over,
    // the older one's end must leave that name in place.
    if (m_ppSlot && *m_ppSlot == this) *m_ppSlot = nullptr;
}

CST5BOSSUFR_BIT::CST5BOSSUFR_BIT(MlTask* parent, const KfMatrixQXGL* matrix, int index)
    : CSt5BossUfr(parent, 14, matrix, nullptr, BitSlot(index)), m_nIndex(index) {}

ML_POOLED_DEFINE(CST5BOSSUFR_BLOOD, kSt5BossBloodPlays, true)

CST5BOSSUFR_BLOOD::CST5BOSSUFR_BLOOD(MlTask* parent, const KfMatrixQXGL* matrix)
    : CSt5BossUfr(parent, 15, nullptr, nullptr, nullptr), m_own() {
    if (matrix)
        m_own = *matrix;
    else
        KfUnitMatrix(&m_own);
    // Points at the member copy, so the play no longer depends on the caller's matrix.
    m_pCarrier = &m_own;
}

CST5BOSSUFR_DASH::CST5BOSSUFR_DASH(MlTask* parent, const KfMatrixQXGL* offset, QbObject3D* model)
    : CSt5BossUfr(parent, 17, nullptr, model, nullptr), m_own() {
    if (offset)
        m_own = *offset;
    else
        KfUnitMatrix(&m_own);
    SetOffsetMat(m_own);
}
