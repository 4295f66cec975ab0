// The bosses' effect tasks.
#include "game/effects/ufr_task.h"

#include "framework/kf_vorn/kf_matrix.h"
#include "game/bosses/common/boss_services.h"
#include "game/camera/env_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/pause_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/enemy/enemy_base.h"
#include "qxlib/Math/qxmath.h"
#include "renderer/qb_draw.h"
#include "renderer/qb_env.h"
#include "renderer/qb_matrixshot.h"
#include "renderer/qb_model.h"
#include "renderer/qb_object3d.h"
#include "scene/qx/ryk_qx_spangle.h"

namespace {

// Trunk `trunk` of the boss slot-0 data started with the coordinate object, or none when that
// holder is missing, has no data or the trunk does not start.
CTrunk* StartBossTrunk(int trunk, RykCordinateObject* coordinate) {
    // The trunk uses the holder's data and servers without owning them, so the holder has to
    // outlive it.
    const CAvpDiamante* holder = BossMgr_GetDiamantePtr(0);
    if (!holder || !holder->m_pDataInst || trunk < 0) return nullptr;
    CTrunk* t = new CTrunk(1.0f);
    // A refused trunk is deleted here, so callers need only test for null.
    if (t && !t->Start(holder->m_pDataInst, unsigned(trunk), coordinate, holder->m_pMomServer, holder->m_pLightServer)) {
        delete t;
        t = nullptr;
    }
    return t;
}

// The environment made current with the identity as its current matrix; null without it.
QbEnv* UnitEnv(int n) {
    // Changes the current environment for whatever runs next, not just its matrix.
    QbEnv* env = EnvMgr_SetEnv(n);
    if (!env) return nullptr;
    KfMatrixQXGL unit;
    KfUnitMatrix(&unit);
    env->SetCurrentMatrix(&unit);
    return env;
}

QXS_OBJECT* QxObjectOf(const QbObject3D* model) {
    return model && model->GetModel() ? model->GetModel()->GetQxObject() : nullptr;
}

}  // namespace

// ---- the base ---------------------------------------------------------------------------------

CUfrBase::CUfrBase(MlTask* parent, unsigned int lifeLimited, float life)
    : MlTask(parent), m_lifeLimited(lifeLimited), m_life(life), m_age(0.0f), m_hidden(0) {}

CUfrBase::~CUfrBase() {}

// A pause stops the ageing and also delays the stage-end test. Age is added before the comparison,
// so a life of 30 with steps of 1.0 ends on the 30th unpaused call. With m_lifeLimited zero,
// m_life is ignored.
void CUfrBase::PostOut() {
    if (g_CPauseMgr.IsPause()) return;
    if (BossMgr_IsBossStageEnd()) {
        Kill();
        return;
    }
    if (!m_lifeLimited) return;
    m_age += FrameRateMgr_GetDiffByVcntf();
    if (m_age >= m_life) Kill();
}

// ---- at the identity --------------------------------------------------------------------------

CUfrStandard::CUfrStandard(MlTask* parent, unsigned int lifeLimited, float life, int trunk)
    : CUfrBase(parent, lifeLimited, life), m_pTrunk(StartBossTrunk(trunk, nullptr)), m_matrix() {
    KfUnitMatrix(&m_matrix);
}

CUfrStandard::~CUfrStandard() { delete m_pTrunk; }

void CUfrStandard::Main() {
    // Without data the task has nothing to play.
    if (!m_pTrunk) {
        Kill();
        return;
    }
    if (g_CPauseMgr.IsPause()) return;
    // The result is not needed: the trunk advances even when the environment is missing.
    UnitEnv(kEnvBossEffect);
    *m_pTrunk->GetCoordinateMatrix() = m_matrix;
    m_pTrunk->ServerExec(FrameRateMgr_GetDiffByVcntf());
    // Kill deletes the trunk at once, so the Draw and Post that may follow in this frame must test
    // it for null, as they do.
    if (m_pTrunk->IsEnd()) Kill();
}

void CUfrStandard::Draw() {
    if (m_hidden || !m_pTrunk || !EnvMgr_IsEnableRender(kEnvBossEffect)) return;
    if (UnitEnv(kEnvBossEffect)) QbUlfrexDraw(m_pTrunk, nullptr, 0);
}

void CUfrStandard::Post() {
    // Held back during a pause just as Main holds back ServerExec, so the two halves of a step
    // stay paired.
    if (m_pTrunk && !g_CPauseMgr.IsPause()) m_pTrunk->ServerPostExec();
}

// Frees the trunk now instead of waiting for the task's deletion; the destructor then deletes a
// null pointer, which does nothing.
void CUfrStandard::Kill() {
    delete m_pTrunk;
    m_pTrunk = nullptr;
    MlTask::Kill();
}

// ---- on the boss's body ----------------------------------------------------------------------

CUfrCoordinate::CUfrCoordinate(MlTask* parent, unsigned int lifeLimited, float life, int trunk,
                               const KfMatrixQXGL* carrier, QbObject3D* model, int rootMode)
    : CUfrBase(parent, lifeLimited, life), m_colorFlag(0), m_color(), m_pTrunk(nullptr), m_pCarrier(carrier),
      m_offset(), m_rootMode(rootMode), m_pCoordinate(nullptr), m_pModel(nullptr) {
    KfUnitMatrix(&m_offset);
    const CAvpDiamante* holder = BossMgr_GetDiamantePtr(0);
    // Leaves m_pTrunk null, which makes the first MainOut kill the task.
    if (!holder || !holder->m_pDataInst) return;
    // Following nodes needs the boss's pose: a model under any other parent plays at the carrier.
    CEnemyBase* boss = dynamic_cast<CEnemyBase*>(parent);
    if (model && boss) {
        m_pCoordinate = new RykCordinateObject;
        if (m_pCoordinate) {
            m_pCoordinate->m_pObject = QxObjectOf(model);
            QbQxMatrixShot* shot = boss->GetMatShot();
            m_pCoordinate->m_pExternalNodes = shot ? shot->Matrices() : nullptr;
            m_pModel = model;
        }
    }
    // Without a model or a boss parent the coordinate object is null here, and MainOut places the
    // trunk by the carrier.
    m_pTrunk = StartBossTrunk(trunk, m_pCoordinate);
}

CUfrCoordinate::~CUfrCoordinate() {
    // The trunk was given a pointer to the coordinate object, so it goes first.
    delete m_pTrunk;
    delete m_pCoordinate;
}

void CUfrCoordinate::MainOut() {
    if (!m_pTrunk) {
        Kill();
        return;
    }
    if (g_CPauseMgr.IsPause()) return;
    QbEnv* env = EnvMgr_SetEnv(kEnvGameScene);
    KfMatrixQXGL unit;
    KfUnitMatrix(&unit);
    // A coordinate object is the sign that a boss is followed; without one the cast is skipped and
    // the carrier branch runs.
    CEnemyBase* boss = m_pCoordinate ? dynamic_cast<CEnemyBase*>(m_parent) : nullptr;
    if (boss) {
        // The matrices and the model's object are fetched again at each step, so the trunk does
        // not work from pointers taken at construction.
        QbQxMatrixShot* shot = boss->GetMatShot();
        m_pCoordinate->m_pExternalNodes = shot ? shot->Matrices() : nullptr;
        m_pCoordinate->m_pObject = QxObjectOf(m_pModel);
        // With no motion, the coordinate object keeps the motion and frame it had.
        if (QbMotion* motion = boss->GetMotion()) {
            m_pCoordinate->m_pNodeMotion = motion->GetQxMotion();
            m_pCoordinate->SetMotionFrame(boss->GetFrameNo());
        }
        m_pTrunk->SetCoordinateObject(m_pCoordinate);
        // The root node's pose displacement comes back out, so that leaves on the nodes land
        // on them; only the stage-2 boss's mode takes the height out too.
        KfMatrixQXGL node;
        // Stays zero when node 1 has no matrix, so no correction is applied then.
        KfVectorQXGL t = {0.0f, 0.0f, 0.0f, 1.0f};
        if (m_pCoordinate->GetNodeMatrix(&node, 1)) KfGetMatrixTranslation(&t, &node);
        // Modes 0, 2, 3 and 4 leave the height in; mode 1, or a value outside 0 to 4, takes it
        // out. For a root at (2, 5, -1), mode 0 gives (-2, 0, 1) and mode 1 gives (-2, -5, 1).
        const bool horizontal = m_rootMode == 0 || (m_rootMode >= 2 && m_rootMode <= 4);
        t = {-t.x, horizontal ? 0.0f : -t.y, -t.z, 1.0f};
        KfVectorQXGL base;
        boss->GetBasePosQuick(base);
        KfMatrixQXGL m;
        // The order matters, since each call builds on the matrix before it: base position, boss
        // rotation, root correction, and last the task's own m_offset.
        KfTranslateMatrix(&m, &unit, &base);
        KfRotateMatrixXYZ(&m, &m, boss->rot.x, boss->rot.y, boss->rot.z);
        KfTranslateMatrix(&m, &m, &t);
        qxMultiplyMatrix(reinterpret_cast<QXS_MATRIX*>(&m), reinterpret_cast<const QXS_MATRIX*>(&m),
                         reinterpret_cast<const QXS_MATRIX*>(&m_offset));
        *m_pTrunk->GetCoordinateMatrix() = m;
    } else {
        *m_pTrunk->GetCoordinateMatrix() = m_pCarrier ? *m_pCarrier : unit;
    }
    // Only this reset depends on the environment; the trunk is advanced either way.
    if (env) env->SetCurrentMatrix(&unit);
    m_pTrunk->ServerExec(FrameRateMgr_GetDiffByVcntf());
    if (m_pTrunk->IsEnd()) Kill();
}

void CUfrCoordinate::Draw() {
    if (m_hidden || !m_pTrunk) return;
    if (m_colorFlag) {
        _ufkTrunkStatus& s = m_pTrunk->Status();
        s.colorSwitch = 1;
        // Element 0 of m_color moves to the end: {1, 0.5, 0.25, 0} becomes the multiplier {0.5,
        // 0.25, 0, 1}.
        s.colorMultiplier = {m_color[1], m_color[2], m_color[3], m_color[0]};
    }
    if (UnitEnv(kEnvGameScene)) QbUlfrexDraw(m_pTrunk, nullptr, 0);
}

void CUfrCoordinate::Post() {
    if (m_pTrunk && !g_CPauseMgr.IsPause()) m_pTrunk->ServerPostExec();
}

// Draw and Post test the trunk, so they do nothing for a task that is killed but not yet deleted.
void CUfrCoordinate::Kill() {
    // The coordinate object stays until the task is deleted.
    delete m_pTrunk;
    m_pTrunk = nullptr;
    MlTask::Kill();
}
