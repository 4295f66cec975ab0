// Effect elements.
#include "game/effects/effect_element.h"

#include "framework/kf_vorn/kf_matrix.h"
#include "game/camera/env_mgr.h"
#include "game/camera/light_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/core/frame_rate.h"
#include "renderer/qb_draw.h"
#include "renderer/qb_env.h"

int CEffectElement::Start(const CAvpDiamante* set, int trunk, const KfMatrixQXGL* follow, CMotionUnion*, QbObject3D*,
                          unsigned flags) {
    Exit();
    m_pTrunk = CTrunk::StartOn(set, trunk);
    if (!m_pTrunk) return 0;
    m_pFollow = follow;
    m_Flags = flags;
    m_Started = m_Enable = m_Visible = 1;
    if (follow) *m_pTrunk->GetCoordinateMatrix() = *follow;
    return 1;
}

void CEffectElement::Execute(const KfMatrixQXGL* matrix) {
    if (!m_Started || !m_pTrunk) return;
    EnvMgr_SetEnv(kEnvGameScene);
    if (matrix) *m_pTrunk->GetCoordinateMatrix() = *matrix;
    m_pTrunk->ServerExec(FrameRateMgr_GetDiffByVcntf());
}

void CEffectElement::PostExecute() {
    if (m_Started && m_pTrunk) m_pTrunk->ServerPostExec();
}

void CEffectElement::Draw() {
    if (!m_Started || !m_Enable || !m_Visible || !m_pTrunk) return;
    QbEnv* env = EnvMgr_SetEnv(kEnvGameScene);
    if (!env) return;
    KfMatrixQXGL unit;
    KfUnitMatrix(&unit);
    env->SetCurrentMatrix(&unit);
    LightMgr_SetLightScene(4);
    QbUlfrexDraw(m_pTrunk, nullptr, 0);
}

void CEffectElement::Exit() {
    delete m_pTrunk;
    m_pTrunk = nullptr;
    m_Started = m_Enable = m_Visible = 0;
}

void CEffectElement::SetFade(float value) {
    if (!m_pTrunk) return;
    _ufkTrunkStatus& s = m_pTrunk->Status();
    s.colorSwitch = 1;
    s.colorMultiplier = {1.0f + value, 1.0f + value, 1.0f + value, 1.0f + value};
}
