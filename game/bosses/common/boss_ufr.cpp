// The stage-1 and stage-3 bosses' effect plays: the footstep and blood placements, the blood
// pool and the saw smoke's late draw.
#include "game/bosses/common/boss_ufr.h"

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "game/camera/env_mgr.h"
#include "renderer/qb_attribute.h"
#include "renderer/qb_env.h"

int g_St3BossSubState = 0;

namespace {

constexpr int kQuarterTurnBit = 0x4000, kEighthTurn = 0x2000, kHalfTurn = 0x8000;

}  // namespace

CST1BOSSUFR_FOOTSTEPWATER::CST1BOSSUFR_FOOTSTEPWATER(MlTask* parent, KfMatrixQXGL* matrix, QbObject3D*)
    : CUfrCoordinate(parent, 0, 0.0f, 11, nullptr, nullptr, kSt1BossUfrMode), m_own() {
    if (matrix)
        m_own = *matrix;
    else
        KfUnitMatrix(&m_own);
    // The base was given no carrier because m_own was not built yet. From here the play follows
    // its own copy, so later changes to the caller's matrix do not move it.
    m_pCarrier = &m_own;
}

CST1BOSSUFR_SLAVER::~CST1BOSSUFR_SLAVER() {
    // The slot may already name a newer play, which must keep its link.
    if (m_ppLink && *m_ppLink == this) *m_ppLink = nullptr;
}

void CST1BOSSUFR_BLOOD::Facing(const KfVectorQXGL& dir, int* yaw, int* pitch) {
    *yaw = KfArcTan2(dir.x, dir.z);
    // The pitch is measured in the plane of the larger horizontal component.
    const bool sideways = ((*yaw + kEighthTurn) & kQuarterTurnBit) != 0;
    // Scaling y by k, the larger component's signed share of the horizontal length, gives the
    // slope against the full length without a square root.
    const float k = sideways ? KfSin(*yaw) : KfCos(*yaw);
    *pitch = sideways ? KfArcTan2(-dir.y * k, dir.x) : KfArcTan2(-dir.y * k, dir.z);
    // A negative k flips both arguments, half a turn off. For (-1, 1, 0), k is -1 and the
    // arctangent of (1, -1) gives 0x6000; the half turn makes it 0xE000, 45 degrees below zero.
    if (k < 0.0f) *pitch = (*pitch + kHalfTurn) & 0xFFFF;
}

CST1BOSSUFR_BLOOD::CST1BOSSUFR_BLOOD(MlTask* parent, KfVectorQXGL* pos, KfVectorQXGL* dir)
    : CUfrCoordinate(parent, 0, 0.0f, 16, nullptr, nullptr, kSt1BossUfrMode), m_own() {
    KfUnitMatrix(&m_own);
    if (pos) KfSetMatrixTranslation(&m_own, pos);
    if (dir) {
        int yaw = 0, pitch = 0;
        Facing(*dir, &yaw, &pitch);
        KfRotateMatrixY(&m_own, &m_own, yaw);
        KfRotateMatrixX(&m_own, &m_own, pitch);
    }
    m_pCarrier = &m_own;
}

ML_POOLED_DEFINE(CST1BOSSUFR_BLOOD, kSt1BossBloodPlays, true)

template <int Trunk>
void CBossUfrSawSmoke<Trunk>::Draw() {
    QbEnv* env = g_St3BossSubState > kSawSmokeLateSubState ? EnvMgr_GetEnvPtr(kEnvGameScene) : nullptr;
    if (!env) {
        CUfrCoordinate::Draw();
        return;
    }
    env->_stackAttribute()->sortGroup = kSawSmokeSortGroup;
    CUfrCoordinate::Draw();
    env->_stackAttribute()->sortGroup = kSawSmokeSortGroupAfter;
}

// Draw's body is visible only here, so another trunk number needs its own instantiation line.
template class CBossUfrSawSmoke<12>;
template class CBossUfrSawSmoke<13>;
