// Effect elements.
#include "game/effects/effect_element.h"

#include "framework/kf_vorn/kf_matrix.h"
#include "game/camera/env_mgr.h"
#include "game/camera/light_mgr.h"
#include "game/core/frame_rate.h"
#include "game/effects/avp_diamante.h"
#include "game/enemy/motion_union.h"
#include "renderer/qb_draw.h"
#include "renderer/qb_env.h"
#include "renderer/qb_matrixshot.h"
#include "renderer/qb_model.h"
#include "renderer/qb_object3d.h"
#include "scene/qx/ryk_qx_spangle.h"

namespace {

// Plays one trunk of a holder's data for whoever carries the element. Start makes the trunk and,
// when a model is followed, a coordinate object; Execute then refreshes that object, places the
// trunk and advances it each frame, with PostExecute and Draw after it. Exit deletes both and
// clears m_Started, which is how a carrier learns that the effect is over, since Execute calls
// Exit itself once the trunk ends.
constexpr float kGroundHeight = 0.05f;
constexpr uint16_t kSortGroupAttribute128 = 128;

QXS_OBJECT* QxObjectOf(const QbObject3D* model) {
    return model && model->GetModel() ? model->GetModel()->GetQxObject() : nullptr;
}

KfMatrixQXGL* NodesOf(CMotionUnion* motion) {
    QbQxMatrixShot* shot = motion ? motion->GetMatShot() : nullptr;
    return shot ? shot->Matrices() : nullptr;
}

}  // namespace

// Sets the pointers to null without deleting anything, so on a running element Exit has to come
// first or the trunk and coordinate object leak.
void CEffectElement::Init() {
    m_TrunkNo = 0;
    m_Flags = 0;
    m_Enable = 1;
    m_Visible = 1;
    m_LightScene2 = 0;
    m_NoFollow = 0;
    m_FollowModel = 0;
    m_pMotion = nullptr;
    m_pCoordinate = nullptr;
    m_pModel = nullptr;
    m_Started = 0;
    m_pTrunk = nullptr;
    KfUnitMatrix(&m_Matrix);
    m_FadeOut = 0;
    m_FadeTime = 0.0f;
    m_Attribute128 = 0;
}

int CEffectElement::Start(const CAvpDiamante* holder, int trunk, const KfMatrixQXGL* matrix, CMotionUnion* motion,
                          QbObject3D* model, int flags) {
    if (m_Started) return 1;
    // Set before the checks; each failure goes through Exit, which clears it again, so a refused
    // element can be started anew.
    m_Started = 1;
    if (!holder || !holder->m_pDataInst) {
        Exit();
        return 0;
    }
    m_LightScene2 = (flags & kEffectLightScene2) ? 1 : 0;
    m_Attribute128 = (flags & kEffectAttribute128) ? 1 : 0;
    m_NoFollow = (flags & kEffectNoFollow) ? 1 : 0;
    delete m_pTrunk;
    delete m_pCoordinate;
    m_pCoordinate = nullptr;
    m_pTrunk = new CTrunk(1.0f);
    if (!m_pTrunk) {
        Exit();
        return 0;
    }
    if (motion && model) {
        // Set even with kEffectNoFollow, in which case no coordinate object is made. CEffectPlayer
        // reads this flag and still passes its enemy's draw matrix as the base.
        m_FollowModel = 1;
        if (!m_NoFollow) {
            m_pModel = model;
            m_pMotion = motion;
            m_pCoordinate = new RykCordinateObject;
            if (!m_pCoordinate) {
                Exit();
                return 0;
            }
            m_pCoordinate->m_pObject = QxObjectOf(model);
            m_pCoordinate->m_pExternalNodes = NodesOf(motion);
        }
    } else {
        m_FollowModel = 0;
        m_pModel = nullptr;
        m_pMotion = nullptr;
    }
    // A trunk the kernel refuses would never end: the element has nothing to play.
    if (trunk < 0 || !m_pTrunk->Start(holder->m_pDataInst, unsigned(trunk), m_pCoordinate, holder->m_pMomServer,
                                      holder->m_pLightServer)) {
        Exit();
        return 0;
    }
    m_TrunkNo = trunk;
    m_Flags = flags;
    if (matrix)
        m_Matrix = *matrix;
    else
        KfUnitMatrix(&m_Matrix);
    // Element 13 is the height in the translation row. It lasts until Execute is given a matrix,
    // which replaces the whole base.
    if (flags & kEffectGround) m_Matrix.m[13] = kGroundHeight;
    m_FadeOut = (flags & kEffectFadeOut) ? 1 : 0;
    m_FadeTime = 0.0f;
    return 1;
}

void CEffectElement::Fade(float step) {
    if (!m_FadeOut) return;
    // Clamped at 60 so the colour stops at 0 and never turns negative. After 15 frames c is 1 - 15
    // / 60 = 0.75. Reaching 0 does not end the element; only the trunk's end does.
    m_FadeTime = m_FadeTime + step < kEffectFadeFrames ? m_FadeTime + step : kEffectFadeFrames;
    const float c = 1.0f - m_FadeTime / kEffectFadeFrames;
    _ufkTrunkStatus& s = m_pTrunk->Status();
    s.colorSwitch = 1;
    s.colorMultiplier = {c, c, c, c};
}

void CEffectElement::Execute(const KfMatrixQXGL* matrix) {
    if (!m_pTrunk || !m_Enable) return;
    if (m_FollowModel && !m_NoFollow && m_pCoordinate) {
        // Fetched again each frame, so the trunk follows the matrices and object that the
        // controller and model hold now, not those from Start.
        m_pCoordinate->m_pExternalNodes = NodesOf(m_pMotion);
        m_pCoordinate->m_pObject = QxObjectOf(m_pModel);
        if (QbMotion* current = m_pMotion ? m_pMotion->GetMotion() : nullptr) {
            m_pCoordinate->m_pNodeMotion = current->GetQxMotion();
            m_pCoordinate->SetMotionFrame(m_pMotion->GetFrameNo());
        }
        m_pTrunk->SetCoordinateObject(m_pCoordinate);
    }
    // Without a matrix the last base stays in force.
    if (matrix) m_Matrix = *matrix;
    const float step = FrameRateMgr_GetDiffByVcntf();
    Fade(step);
    // Commands that read the environment find the game scene's.
    EnvMgr_SetEnv(kEnvGameScene);
    *m_pTrunk->GetCoordinateMatrix() = m_Matrix;
    m_pTrunk->ServerExec(step);
    // After this m_pTrunk may be null, so code that runs after Execute must test it, as
    // PostExecute and Draw do.
    if (m_pTrunk->IsEnd()) Exit();
}

void CEffectElement::PostExecute() {
    if (m_Started && m_pTrunk && m_Enable) m_pTrunk->ServerPostExec();
}

void CEffectElement::Draw() {
    if (!m_Started || !m_pTrunk || !m_Visible || !m_Enable) return;
    QbEnv* env = EnvMgr_SetEnv(kEnvGameScene);
    if (!env) return;
    if (m_Attribute128) env->_stackAttribute()->sortGroup = kSortGroupAttribute128;
    // The base is already in the trunk's coordinate matrix, written by Execute, so the current
    // matrix is set to the identity.
    KfMatrixQXGL unit;
    KfUnitMatrix(&unit);
    env->SetCurrentMatrix(&unit);
    LightMgr_SetLightScene(m_LightScene2 ? 2 : 4);
    QbUlfrexDraw(m_pTrunk, nullptr, 0);
    // The environment is shared, so the sort group is put back to the middle one, or later draws
    // would land in group 128.
    if (m_Attribute128) env->_stackAttribute()->sortGroup = kQbSortGroupMid;
}

void CEffectElement::Exit() {
    // The trunk was given the coordinate object, so it goes first.
    delete m_pTrunk;
    m_pTrunk = nullptr;
    delete m_pCoordinate;
    m_pCoordinate = nullptr;
    m_Started = 0;
}

void CEffectElement::SetFade(float value) {
    if (!m_pTrunk || !m_Enable) return;
    _ufkTrunkStatus& s = m_pTrunk->Status();
    // The value is an offset from full colour: -0.25 gives 0.75 on all four components. On an
    // element with kEffectFadeOut the next Execute overwrites it.
    s.colorSwitch = 1;
    s.colorMultiplier = {1.0f + value, 1.0f + value, 1.0f + value, 1.0f + value};
}
