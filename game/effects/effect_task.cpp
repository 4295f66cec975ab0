// Carrier effects and their tasks.
#include "game/effects/effect_task.h"

#include "framework/kf_vorn/kf_matrix.h"
#include "game/camera/env_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/pause_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/enemy/motion_play.h"
#include "renderer/qb_draw.h"
#include "scene/qx/ryk_qx_spangle.h"

// ---- the effect -------------------------------------------------------------------------------

CEffect::CEffect()
    : m_pTrunk(nullptr), m_TrunkNo(0), m_Env(kEnvGameScene), m_Rate(1.0f), m_pCoordinate(nullptr),
      m_pMatrixCarrier(nullptr), m_pObjectCarrier(nullptr), m_pShotCarrier(nullptr) {}

CEffect::~CEffect() { End(); }

int CEffect::StartTrunk(CAvpDiamante* holder, int trunk) {
    // Kept even when the start fails. A failure leaves m_pTrunk null, which IsEnd reports as
    // ended.
    m_TrunkNo = trunk;
    if (!holder || !holder->m_pDataInst || trunk < 0) return 0;
    m_pTrunk = new CTrunk(1.0f);
    if (!m_pTrunk) return 0;
    // A refused trunk would never report its end: the effect has ended instead.
    if (!m_pTrunk->Start(holder->m_pDataInst, unsigned(trunk), m_pCoordinate, holder->m_pMomServer,
                         holder->m_pLightServer)) {
        delete m_pTrunk;
        m_pTrunk = nullptr;
        return 0;
    }
    return 1;
}

int CEffect::Start(CAvpDiamante* holder, int trunk, IVehicleMatrix* carrier) {
    End();
    // End clears the matrix and object carriers but not this one, so each Start sets or clears it.
    // At most one carrier is then set, and MainOut picks its branch by that.
    m_pShotCarrier = nullptr;
    // The carrier is only stored here and must not be read yet: CMatrixEffectTask passes itself
    // while its base is being constructed, before m_Matrix has its value.
    m_pMatrixCarrier = carrier;
    return StartTrunk(holder, trunk);
}

int CEffect::Start(CAvpDiamante* holder, int trunk, IVehicleObject* carrier) {
    End();
    m_pShotCarrier = nullptr;
    m_pObjectCarrier = carrier;
    // The coordinate object is made only when there is data to play, and before StartTrunk, which
    // hands it to the trunk.
    if (carrier && holder && holder->m_pDataInst) {
        m_pCoordinate = new RykCordinateObject;
        if (!m_pCoordinate) return 0;
        // The object is read once, at the start; MainOut refreshes only the motion and the frame.
        m_pCoordinate->m_pObject = carrier->VehicleGetObject();
    }
    return StartTrunk(holder, trunk);
}

int CEffect::Start(CAvpDiamante* holder, int trunk, IVehicleMatrixShot* carrier) {
    End();
    m_pShotCarrier = carrier;
    if (carrier && holder && holder->m_pDataInst) {
        // A model spangle used only for its node matrices.
        m_pCoordinate = new RykCordinateObject;
        if (!m_pCoordinate) return 0;
        m_pCoordinate->m_pExternalNodes = carrier->VehicleGetMatrixShot();
    }
    return StartTrunk(holder, trunk);
}

void CEffect::MainOut() {
    if (!m_pTrunk) return;
    KfMatrixQXGL* place = nullptr;
    if (m_pMatrixCarrier) {
        place = m_pMatrixCarrier->VehicleGetMatrix();
    } else if (m_pObjectCarrier) {
        if (m_pCoordinate) {
            m_pCoordinate->m_pNodeMotion = m_pObjectCarrier->VehicleGetMotion();
            m_pCoordinate->SetMotionFrame(m_pObjectCarrier->VehicleGetFrame());
            m_pTrunk->SetCoordinateObject(m_pCoordinate);
        }
        place = m_pObjectCarrier->VehicleGetMatrix();
    } else if (m_pShotCarrier) {
        place = m_pShotCarrier->VehicleGetMatrix();
        if (m_pCoordinate) {
            // Fetched again each frame, as the carrier may hand out another matrix array than it
            // did at the start.
            m_pCoordinate->m_pExternalNodes = m_pShotCarrier->VehicleGetMatrixShot();
            m_pTrunk->SetCoordinateObject(m_pCoordinate);
        }
    }
    // With no carrier, or one that gives no matrix, the effect plays at the origin.
    if (place)
        *m_pTrunk->GetCoordinateMatrix() = *place;
    else
        KfUnitMatrix(m_pTrunk->GetCoordinateMatrix());
    // Commands that read the environment find the effect's.
    EnvMgr_SetEnv(m_Env);
    // m_Rate scales the frame step: a step of 1.0 at rate 0.5 advances the trunk by half a frame.
    m_pTrunk->ServerExec(FrameRateMgr_GetDiffByVcntf() * m_Rate);
}

void CEffect::Post() {
    if (m_pTrunk) m_pTrunk->ServerPostExec();
}

void CEffect::Draw() {
    // The environment is set again because other effects may have changed it since MainOut;
    // without one nothing is drawn.
    if (m_pTrunk && EnvMgr_SetEnv(m_Env)) QbUlfrexDraw(m_pTrunk, nullptr, 0);
}

bool CEffect::IsEnd() { return !m_pTrunk || m_pTrunk->IsEnd(); }

// Can be called repeatedly. The trunk goes before the coordinate object it was given.
void CEffect::End() {
    m_pMatrixCarrier = nullptr;
    m_pObjectCarrier = nullptr;
    delete m_pTrunk;
    m_pTrunk = nullptr;
    delete m_pCoordinate;
    m_pCoordinate = nullptr;
}

// ---- the tasks --------------------------------------------------------------------------------

CEffectTask::CEffectTask(MlTask* parent, CAvpDiamante* holder, int trunk, IVehicleMatrix* carrier) : MlTask(parent) {
    // The result is not needed: after a refused start IsEnd is true, and the task kills itself at
    // its first MainOut outside a pause.
    m_Effect.Start(holder, trunk, carrier);
}

CEffectTask::CEffectTask(MlTask* parent, CAvpDiamante* holder, int trunk, IVehicleMatrixShot* carrier)
    : MlTask(parent) {
    m_Effect.Start(holder, trunk, carrier);
}

CEffectTask::~CEffectTask() { m_Effect.End(); }

void CEffectTask::MainOut() {
    if (g_CPauseMgr.IsPause()) return;
    // Tested before the advance, so a trunk that ends during this frame's MainOut keeps its Post
    // and Draw, and the task goes at the next MainOut.
    if (m_Effect.IsEnd()) {
        Kill();
        return;
    }
    m_Effect.MainOut();
}

void CEffectTask::Draw() { m_Effect.Draw(); }

void CEffectTask::Post() {
    // Skipped in a pause just as MainOut is, so that no post step runs without its exec.
    if (!g_CPauseMgr.IsPause()) m_Effect.Post();
}

void CEffectTask::Kill() {
    // The trunk goes at once, not at the task's deletion, so a Draw or Post still to come finds
    // none and does nothing.
    m_Effect.End();
    MlTask::Kill();
}

// The carrier is this task itself, whose matrix is a copy: changing the caller's later moves
// nothing.
CMatrixEffectTask::CMatrixEffectTask(MlTask* parent, CAvpDiamante* holder, int trunk, const KfMatrixQXGL& matrix)
    : CEffectTask(parent, holder, trunk, static_cast<IVehicleMatrix*>(this)), m_Matrix(matrix) {}
