// The motion sequencer and the plain 3D object.
#include "game/enemy/motion_play.h"

#include "framework/kf_vorn/kf_matrix.h"
#include "game/camera/env_mgr.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "qxlib/Math/qxmath.h"
#include "renderer/qb_env.h"
#include "renderer/qb_model.h"
#include "renderer/qb_object3d.h"

namespace {
constexpr int kGameSceneEnv = 5;
}

// ---- CMotionPlay ----------------------------------------------------------------------------

void CMotionPlay::Start(const SMotionParam* list, int count) {
    // The list is kept by pointer, not copied, so it must outlive the playback.
    m_list = list;
    m_count = count;
    m_index = 0;
    m_active = 1;
    if (m_list && m_count > 0) m_controller.ChangeMotion2(m_list[0]);
}

void CMotionPlay::Exec() {
    if (!m_list || !m_active) return;
    // An endless motion (count 0) raises the end flags at each pass, so without this test it would
    // be left after its first one.
    const bool once = m_controller.m_current.loopCount == 1;
    // A cross-fading request starts while the old motion still has frames left to fade over; other
    // blend values wait for the end itself.
    if (m_index + 1 < m_count && m_list[m_index + 1].blend == 1) {
        if (m_controller.m_endWithinBlend && once) Next();
    } else if (m_controller.m_endThisFrame && once) {
        Next();
    }
}

void CMotionPlay::Next() {
    if (m_index + 1 < m_count) {
        ++m_index;
        m_controller.ChangeMotion2(m_list[m_index]);
    } else {
        // An index equal to the count marks the list as finished; the controller keeps its last
        // motion.
        m_index = m_count;
    }
}

// With a count of 1 the running pass becomes the last one: FrameInc holds at its end and Exec is
// free to move on.
void CMotionPlay::LoopEnd() { m_controller.m_current.loopCount = 1; }

int CMotionPlay::IsEnded() const {
    if (!m_list) return 1;
    // The last motion holds at its end, where LoopCheck raises the flag again each frame, so the
    // answer stays 1 while it is held there.
    if (m_index >= m_count) return m_controller.m_endWithinBlend ? 1 : 0;
    return 0;
}

// ---- CObject3D ------------------------------------------------------------------------------

CObject3D::CObject3D()
    : m_instance(nullptr),
      m_materialMotion(nullptr),
      m_materialModel(nullptr),
      m_objectBank(-1),
      m_objectEntry(-1),
      m_motionBank(-1),
      m_motionEntry(-1),
      m_materialBank(-1),
      m_materialEntry(-1),
      m_visible(1),
      m_motionSpeed(1.0f),
      m_materialFrame(0.0f),
      m_materialSpeed(1.0f) {
    KfUnitMatrix(&m_matrix);
}

// Inside a destructor the virtual call resolves to this class, so a derived Clear does not run
// here.
CObject3D::~CObject3D() { Clear(); }

void CObject3D::Clear() {
    // The instance goes before the model it was built on.
    if (m_instance) m_instance->Destroy();
    if (m_materialModel) m_materialModel->Destroy();
    m_instance = nullptr;
    m_materialModel = nullptr;
    m_materialMotion = nullptr;
    // -1 stands for no entry. The matrix, speeds, visibility and material frame are left alone and
    // carry over to the next object.
    m_objectBank = m_objectEntry = m_motionBank = m_motionEntry = m_materialBank = m_materialEntry = -1;
}

void CObject3D::SetObject(unsigned bank, unsigned entry) {
    Clear();
    m_objectBank = int(bank);
    m_objectEntry = int(entry);
    m_instance = DataMgr_DuplicateObject3D(int(bank), int(entry));
}

void CObject3D::SetObject(unsigned objectBank, unsigned objectEntry, unsigned materialBank, unsigned materialEntry) {
    Clear();
    // The numbers are recorded before the lookup and remain even when nothing gets built.
    m_objectBank = int(objectBank);
    m_objectEntry = int(objectEntry);
    m_materialBank = int(materialBank);
    m_materialEntry = int(materialEntry);
    QbObject3D* source = DataMgr_GetObject3D(int(objectBank), int(objectEntry));
    QbMotion* motion = dynamic_cast<QbMotion*>(DataMgr_GetData(int(materialBank), int(materialEntry)));
    // A missing source or motion builds nothing rather than a model of nothing.
    if (!source || !source->GetModel() || !motion) return;
    m_materialMotion = motion;
    // This model belongs to the object and is the one Draw applies the material motion to; the
    // motion itself is borrowed, so Clear just drops the pointer.
    m_materialModel = new QbModel(source->GetModel(), motion);
    m_instance = new QbObject3D(m_materialModel, source->m_texture);
}

void CObject3D::SetMotion(unsigned bank, unsigned entry) {
    // Needs an instance, so SetObject comes first; its Clear also resets the motion numbers to -1.
    if (!m_instance) return;
    m_motionBank = int(bank);
    m_motionEntry = int(entry);
    m_instance->SetMotion(dynamic_cast<QbMotion*>(DataMgr_GetData(int(bank), int(entry))));
}

void CObject3D::SetMaterialMotionFrameRate(float ratio) {
    // A ratio of 0.5 on a motion whose last frame is 40 gives frame 20.
    if (m_materialMotion) m_materialFrame = m_materialMotion->GetMaxMotionFrame() * ratio;
}

float CObject3D::GetMotionFrame() const { return m_instance ? m_instance->GetFrameMotion() : 0.0f; }

float CObject3D::GetMotionFrameMax() const { return m_instance ? m_instance->GetFrameMotionMax() : 0.0f; }

void CObject3D::GetNodeMatrixFrame(KfMatrixQXGL& out, unsigned node, float frame) const {
    const QbMotion* motion = m_instance ? m_instance->GetMotion() : nullptr;
    if (!motion || !m_instance->GetModel()) {
        out = m_matrix;
        return;
    }
    QXS_MATRIX local;
    motion->GetLocalMatrix(&local, m_instance->GetModel(), frame, int(node));
    qxMultiplyMatrix(reinterpret_cast<QXS_MATRIX*>(&out), reinterpret_cast<const QXS_MATRIX*>(&m_matrix), &local);
}

void CObject3D::GetNodeMatrix(KfMatrixQXGL& out, unsigned node) const {
    GetNodeMatrixFrame(out, node, GetMotionFrame());
}

void CObject3D::Main() {
    const float step = FrameRateMgr_GetDiffByVcntf();
    if (m_instance && m_instance->GetMotion()) {
        float frame = m_instance->GetFrameMotion() + step * m_motionSpeed;
        const float last = m_instance->GetFrameMotionMax();
        if (frame > last) frame = last;
        m_instance->SetFrameMotion(frame);
    }
    if (m_materialMotion) {
        m_materialFrame += step * m_materialSpeed;
        const float last = m_materialMotion->GetMaxMotionFrame();
        // The remainder is kept: with a last frame of 40, 39.5 plus 1 goes on at 0.5, and reaching
        // 40 exactly gives 0.
        if (m_materialFrame >= last) m_materialFrame -= last;
    }
}

void CObject3D::Draw() {
    if (!m_instance || !m_visible) return;
    // The material is posed here and not in Main, so a hidden object advances its frame without
    // this work.
    if (m_materialMotion && m_materialModel) m_materialModel->ExecMaterialMotion(m_materialMotion, m_materialFrame);
    QbEnv* env = EnvMgr_SetEnv(kGameSceneEnv);
    // The instance is not given the matrix itself, so the environment must hold it before Draw.
    if (env) env->SetCurrentMatrix(&m_matrix);
    m_instance->Draw();
}

QXS_OBJECT* CObject3D::VehicleGetObject() {
    return m_instance && m_instance->GetModel() ? m_instance->GetModel()->GetQxObject() : nullptr;
}

QXS_MOTION* CObject3D::VehicleGetMotion() {
    return m_instance && m_instance->GetMotion() ? m_instance->GetMotion()->GetQxMotion() : nullptr;
}
