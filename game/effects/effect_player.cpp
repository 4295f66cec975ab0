// The effect player.
#include "game/effects/effect_player.h"

#include "framework/kf_vorn/kf_matrix.h"
#include "game/camera/env_mgr.h"
#include "game/camera/light_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/enemy/enemy_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/pause_mgr.h"
#include "renderer/qb_draw.h"
#include "renderer/qb_env.h"
#include "scene/kernel/ryk_math.h"

namespace {
constexpr int kEffectEnv = 5;
constexpr float kGroundHeight = 0.05f;
constexpr float kFadeFrames = 60.0f;
}  // namespace

CEffectPlayer::CEffectPlayer(MlTask* parent, int set, int trunk, KfMatrixQXGL* matrix, int flags)
    : CEffectPlayer(parent, EnemyMgr_GetDiamante(set), trunk, matrix, nullptr, nullptr, flags) {}

CEffectPlayer::CEffectPlayer(MlTask* parent, int set, int trunk, KfMatrixQXGL* matrix, CMotionUnion* controller,
                             QbObject3D* model, int flags)
    : CEffectPlayer(parent, EnemyMgr_GetDiamante(set), trunk, matrix, controller, model, flags) {}

CEffectPlayer::CEffectPlayer(MlTask* parent, CAvpDiamante* holder, int trunk, KfMatrixQXGL* matrix,
                             CMotionUnion* controller, QbObject3D* model, int flags)
    : MlTask(parent), m_pTrunk(nullptr), m_pController(nullptr), m_pModel(nullptr), m_Started(0), m_Trunk(trunk),
      m_Flags(flags), m_FadeTime(0.0f) {
    KfUnitMatrix(&m_Matrix);
    Start(holder, trunk, matrix, controller, model, flags);
}

CEffectPlayer::~CEffectPlayer() { Exit(); }

int CEffectPlayer::Start(CAvpDiamante* holder, int trunk, KfMatrixQXGL* matrix, CMotionUnion* controller,
                         QbObject3D* model, int flags) {
    if (m_Started) return 1;
    m_Started = 1;
    if (!holder || !holder->m_pDataInst) {
        Exit();
        return 0;
    }
    delete m_pTrunk;
    m_pTrunk = new CTrunk(1.0f);
    if (controller && model) {
        m_pController = controller;
        m_pModel = model;
    }
    if (!m_pTrunk->Start(holder->m_pDataInst, unsigned(trunk), nullptr, holder->m_pMomServer)) {
        Exit();
        return 0;
    }
    m_Trunk = trunk;
    m_Flags = flags;
    if (matrix)
        m_Matrix = *matrix;
    else
        KfUnitMatrix(&m_Matrix);
    if (flags & kEffectGround) m_Matrix[13] = kGroundHeight;
    m_FadeTime = 0.0f;
    return 1;
}

void CEffectPlayer::Exit() {
    delete m_pTrunk;
    m_pTrunk = nullptr;
    m_Started = 0;
}

void CEffectPlayer::MainOut() {
    if (g_CPauseMgr.IsPause()) return;
    const float step = FrameRateMgr_GetDiffByVcntf();
    if (m_pTrunk) {
        if (m_Flags & kEffectFadeOut) {
            m_FadeTime = m_FadeTime + step < kFadeFrames ? m_FadeTime + step : kFadeFrames;
            _ufkTrunkStatus& s = m_pTrunk->Status();
            const float c = 1.0f - m_FadeTime / kFadeFrames;
            s.colorSwitch = 1;
            s.colorMultiplier = {c, c, c, c};
        }
        RykMatrixCopy(m_pTrunk->GetCoordinateMatrix(), &m_Matrix);
        m_pTrunk->ServerExec(step);
        if (m_pTrunk->IsEnd()) Exit();
    }
    if (!m_Started) {
        MlTask::Kill();
        return;
    }
    if (m_pTrunk) m_pTrunk->ServerPostExec();
}

void CEffectPlayer::Draw() {
    if (!m_Started || !m_pTrunk) return;
    QbEnv* env = EnvMgr_SetEnv(kEffectEnv);
    if (!env) return;
    KfMatrixQXGL unit;
    KfUnitMatrix(&unit);
    env->SetCurrentMatrix(&unit);
    if (pLightMgr) pLightMgr->SetLightScene(m_Flags & kEffectLightScene2 ? 2 : 4);
    QbUlfrexDraw(m_pTrunk, nullptr, 0);
}

void CEffectPlayer::Kill() {
    Exit();
    MlTask::Kill();
}
