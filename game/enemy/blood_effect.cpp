// The enemy effect manager and the blood splashes.
#include "game/enemy/blood_effect.h"

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/camera/cam_ctrl_mgr.h"
#include "game/camera/env_mgr.h"
#include "game/camera/light_mgr.h"
#include "game/combat/player_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/effects/effect_player.h"
#include "game/enemy/enemy_base.h"
#include "game/enemy/enemy_mgr.h"
#include "game/core/pause_mgr.h"
#include "game/stage/article_base.h"
#include "renderer/qb_draw.h"
#include "renderer/qb_env.h"

// Creates effect players for enemies and runs the blood splashes. A splash takes its slot and
// builds its matrix in the constructor, then starts a trunk from the players' effect set; Main
// advances that trunk with the matrix and calls Vanish when it ends, while Post and Draw serve it
// in between. The slot is shared with its owner, so a splash clears it only while it still points
// to that splash.
const int DiamanteBloodDataTable[kBloodLevels] = {0, 0, 1, 2, 3, 4, 5, 6, 7, 27, 28, 29, 30, 15, 14};

namespace {
constexpr int kBloodEnv = 5;
constexpr int kBloodLightScene = 4;
}  // namespace

// ---- CEnemyEffectMgr ------------------------------------------------------------------------

CEnemyEffectMgr* pEnemyEffectMgr = nullptr;

CEnemyEffectMgr::CEnemyEffectMgr(MlTask* parent) : MlTask(parent) { pEnemyEffectMgr = this; }

CEnemyEffectMgr::~CEnemyEffectMgr() {
    if (pEnemyEffectMgr == this) pEnemyEffectMgr = nullptr;
}

CEffectPlayer* CEnemyEffectMgr::CreateEffect(int set, int trunk, KfMatrixQXGL* matrix, int flags) {
    return new CEffectPlayer(this, set, trunk, matrix, flags);
}

CEffectPlayer* CEnemyEffectMgr::CreateCoordinateEffect(CEnemyBase* enemy, int set, int trunk, KfMatrixQXGL* matrix,
                                                       int flags) {
    return new CEffectPlayer(enemy, set, trunk, matrix, enemy, enemy->GetDispModel(), flags);
}

CEffectPlayer* CEnemyEffectMgr::CreateCoordinateEffect(CEnemyBase* enemy, CAvpDiamante* holder, int trunk,
                                                       KfMatrixQXGL* matrix, int flags) {
    return new CEffectPlayer(enemy, holder, trunk, matrix, enemy, enemy->GetDispModel(), flags);
}

MlTask* new_EnemyEffectMgr(MlTask* parent) { return new CEnemyEffectMgr(parent); }

void EnemyEffectMgr_CleanUpAllEffects() {
    // Reaches the players made by CreateEffect, which are children of the manager. Those of
    // CreateCoordinateEffect have the enemy as parent and are left alone.
    if (pEnemyEffectMgr) pEnemyEffectMgr->KillChild();
}

// ---- CBloodEffect ---------------------------------------------------------------------------

ML_POOLED_DEFINE(CBloodEffect, 2 * kEnemyBloodSlots, false)

namespace {

// Unit, at `at`, turned about y by the shot's yaw, then about x by its pitch.
void Place(KfMatrixQXGL* m, const KfVectorQXGL& at, const KfVectorQXGL& d) {
    const int yaw = KfArcTan2(d.x, d.z);
    int pitch;
    float c;
    // Picks whichever of cosine and sine is the larger in size, so c never comes near zero. Yaw 0
    // gives 0x2000, bit clear, and uses the cosine with z; a quarter turn, 0x4000, gives 0x6000,
    // bit set, and uses the sine with x.
    if (!((yaw + 0x2000) & 0x4000)) {
        c = KfCos(yaw);
        pitch = KfArcTan2(-d.y * c, d.z);
    } else {
        c = KfSin(yaw);
        pitch = KfArcTan2(-d.y * c, d.x);
    }
    // A negative c flips both arguments of the arc tangent and puts the pitch half a turn off. A
    // level shot along -z has c = -1 and a pitch of 0x8000, which this brings back to 0.
    if (c < 0.0f) pitch = int16_t(pitch - 0x8000);
    KfUnitMatrix(m);
    KfSetMatrixTranslation(m, &at);
    KfRotateMatrixY(m, m, yaw);
    KfRotateMatrixX(m, m, pitch);
}

}  // namespace

CBloodEffect::CBloodEffect(MlTask* parent, CBloodEffect** slot, int level, const KfVectorQXGL* position,
                           const KfVectorQXGL* direction, float scale)
    : MlTask(parent), m_ppSlot(slot), m_Started(0), m_pTrunk(nullptr) {
    if (slot) *slot = this;
    KfVectorQXGL at = *position, d = *direction;
    at.w = 1.0f;
    Place(&m_Matrix, at, d);
    KfVectorQXGL cam;
    if (CamCtrlMgr_GetCamPosition(&cam)) {
        KfVectorQXGL v = at - cam;
        v.w = 0.0f;
        const float len = KfGetVectorScalar(&v);
        if (len > 0.0f && len < kBloodCameraClearance) {
            // Pushes the splash away from the camera along the line between them. At a distance of
            // 10 the factor is (30 - 10) / 10 = 2, which adds 20 and leaves it at 30.
            at = at + v * ((kBloodCameraClearance - len) / len);
            Place(&m_Matrix, at, d);
        }
    }
    // The translation starts at element 12, so scaling leaves the position unchanged.
    for (int i = 0; i < 12; ++i) m_Matrix[i] *= scale;  // times a uniform scale
    CAvpDiamante* set = PlMgr_GetDiamantePtr();
    if (level < 0 || level >= kBloodLevels || !set || !set->m_pDataInst) return;
    m_pTrunk = new CTrunk(1.0f);
    // Level 9, for example, plays trunk 27, while levels 0 and 1 both play trunk 0.
    if (!m_pTrunk->Start(set->m_pDataInst, unsigned(DiamanteBloodDataTable[level]), nullptr, set->m_pMomServer))
        ArticleTrunkDelete(&m_pTrunk);
    // Set even when Start failed: Main does nothing while this is zero and would not get to
    // Vanish.
    m_Started = 1;
}

CBloodEffect::~CBloodEffect() {
    ArticleTrunkDelete(&m_pTrunk);
    if (m_ppSlot && *m_ppSlot == this) *m_ppSlot = nullptr;
}

// A trunk that could not start ends at once: the splash frees its slot in its first Main.
void CBloodEffect::Main() {
    if (g_CPauseMgr.IsPause() || !m_Started) return;
    if (m_pTrunk) ArticleTrunkExec(&m_pTrunk, &m_Matrix, false);
    if (!m_pTrunk || m_pTrunk->IsEnd()) Vanish();
}

void CBloodEffect::Post() {
    if (!g_CPauseMgr.IsPause() && m_Started) ArticleTrunkPost(m_pTrunk);
}

void CBloodEffect::Draw() {
    if (!m_Started || !m_pTrunk) return;
    QbEnv* env = EnvMgr_SetEnv(kBloodEnv);
    if (!env) return;
    KfMatrixQXGL unit;
    // The splash's own matrix already went into ArticleTrunkExec, so drawing adds no further
    // transform.
    KfUnitMatrix(&unit);
    env->SetCurrentMatrix(&unit);
    if (pLightMgr) pLightMgr->SetLightScene(kBloodLightScene);
    QbUlfrexDraw(m_pTrunk, nullptr, 0);
}

void CBloodEffect::Vanish() {
    if (m_ppSlot && *m_ppSlot == this) *m_ppSlot = nullptr;
    // Forgotten here so that the destructor, which runs later, cannot touch a slot that may have a
    // new splash by then.
    m_ppSlot = nullptr;
    Kill();
}

void CBloodEffect::Kill() {
    ArticleTrunkDelete(&m_pTrunk);
    MlTask::Kill();
}
