// Follow chains and sine swings.
#include "game/bosses/stage4to6/follow_swing.h"

#include <new>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_quaternion.h"
#include "game/core/frame_rate.h"
#include "game/core/game_math.h"
#include "game/enemy/motion_union.h"
#include "qxlib/Math/qxmath.h"
#include "renderer/qb_matrixshot.h"

// ---- CFollowBone ----------------------------------------------------------------------------

CFollowBone::CFollowBone()
    : m_index(0),
      m_node(0),
      m_nowRot{0.0f, 0.0f, 0.0f, 1.0f},
      m_purposeRot{0.0f, 0.0f, 0.0f, 1.0f},
      m_defaultRot{0.0f, 0.0f, 0.0f, 1.0f},
      m_defaultPos{1.0f, 0.0f, 0.0f, 1.0f},
      m_rate(0.1f),
      m_parent(nullptr),
      m_next(nullptr) {
    // The one matrix the initializer list leaves out; as the identity it can be read before the
    // first Update.
    KfUnitMatrix(&m_result);
}

void CFollowBone::SetDefault(const KfMatrixQXGL& m) {
    KfQuaternionQXGL q;
    KfVectorQXGL t;
    KfMatrixToQuaternion(&q, &m);
    KfGetMatrixTranslation(&t, &m);
    SetDefault(q, t);
}

void CFollowBone::SetDefault(const KfQuaternionQXGL& rot, const KfVectorQXGL& pos) {
    m_defaultRot = rot;
    m_defaultPos = pos;
}

// Reads the parent's purpose, already settled earlier in this walk, so the chain starts fully at
// rest: three bones each bent 10 degrees about one axis get 10, 20 and 30.
void CFollowBone::Init() {
    for (CFollowBone* b = this; b; b = b->m_next) {
        if (b->m_parent)
            KfMulQuaternion(&b->m_purposeRot, &b->m_defaultRot, &b->m_parent->m_purposeRot);
        else
            b->m_purposeRot = b->m_defaultRot;
        b->m_nowRot = b->m_purposeRot;
    }
}

// The three walks must stay apart and in this order. If each bone turned as soon as its purpose
// was known, a move of the first bone would run down the whole chain in one update and the lag
// would be lost.
void CFollowBone::Update() {
    UpdatePurposeRot();
    UpdateNowRot();
    UpdateResultMatrix();
}

// Every purpose reads its parent's bearing of the update before.
void CFollowBone::UpdatePurposeRot() {
    for (CFollowBone* b = this; b; b = b->m_next) {
        if (b->m_parent)
            KfMulQuaternion(&b->m_purposeRot, &b->m_defaultRot, &b->m_parent->m_nowRot);
        else
            b->m_purposeRot = b->m_defaultRot;
    }
}

void CFollowBone::UpdateNowRot() {
    for (CFollowBone* b = this; b; b = b->m_next) {
        // Copied because the slerp writes to the quaternion it starts from. At a rate of 0.1 a
        // bone 10 degrees off is 9 off after one update and 8.1 after two.
        const KfQuaternionQXGL from = b->m_nowRot;
        KfGetQuaternionSlerp(&b->m_nowRot, &from, &b->m_purposeRot, b->m_rate);
    }
}

// Parents come before their children along the links, so each reads a finished parent.
void CFollowBone::UpdateResultMatrix() {
    for (CFollowBone* b = this; b; b = b->m_next) {
        KfVectorQXGL at = b->m_defaultPos;
        // Only the position goes through the parent's matrix; the rotation is already absolute and
        // multiplying it by the parent's would count the earlier turns twice.
        if (b->m_parent) KfCalcPoint(&at, &b->m_parent->m_result, &b->m_defaultPos);
        KfQuaternionToMatrix(&b->m_result, &b->m_nowRot);
        KfSetMatrixTranslation(&b->m_result, &at);
    }
}

// ---- CFollowTail ----------------------------------------------------------------------------

bool CFollowTail::Build(const int* nodes, const float* rates, uint32_t count, CMotionUnion* motion) {
    // Frees an earlier chain first. A count of 0 succeeds with no bones, and the count is set only
    // once the memory is there.
    Exit();
    m_motion = motion;
    if (!count) return true;
    m_bones = new (std::nothrow) CFollowBone[count];
    if (!m_bones) return false;
    m_count = count;
    for (uint32_t i = 0; i < count; ++i) {
        CFollowBone& b = m_bones[i];
        b.m_index = int32_t(i);
        b.m_node = nodes[i];
        b.m_rate = rates[i];
        b.m_parent = i ? &m_bones[i - 1] : nullptr;
        if (i) m_bones[i - 1].m_next = &b;
    }
    return true;
}

void CFollowTail::Init() {
    if (!m_bones || !m_motion) return;
    // Must precede the bones' Init, which builds the bearings from these defaults. One call on the
    // first bone covers the chain, as Init follows the links.
    SetDefaultAll();
    m_bones[0].Init();
}

// Each default is the node's pose relative to the node before it in the chain (the first one's
// its own). A node the model lacks stands at the identity.
void CFollowTail::SetDefaultAll() {
    QbQxMatrixShot* shot = m_motion ? m_motion->GetMatShot() : nullptr;
    if (!m_bones || !shot) return;
    QXS_MATRIX previous;
    qxMakeUnitMatrix(&previous);
    for (uint32_t i = 0; i < m_count; ++i) {
        const int node = m_bones[i].m_node;
        QXS_MATRIX m;
        if (node >= 0 && node < shot->nodeCount)
            m = reinterpret_cast<const QXS_MATRIX&>(shot->Matrices()[node]);
        else
            qxMakeUnitMatrix(&m);
        QXS_MATRIX inverse, local;
        // For unrotated nodes at x 3 and then 5 the second's offset is 2. The full pose, not the
        // local one, is carried on as the next node's reference.
        qxInvertMatrix(&inverse, &previous);
        qxMultiplyMatrix(&local, &inverse, &m);
        previous = m;
        m_bones[i].SetDefault(reinterpret_cast<const KfMatrixQXGL&>(local));
    }
}

void CFollowTail::Exit() {
    delete[] m_bones;
    m_bones = nullptr;
    m_count = 0;
}

// ---- CSinSwing ------------------------------------------------------------------------------

void CSinSwing::SetUp(const SSinSwingInfo& info) {
    m_info = info;
    Init();
}

void CSinSwing::Init() { m_phase = m_value = m_amplitude = m_level = 0.0f; }

void CSinSwing::Add(float x) {
    // Pushes add up to the cap: 0.7 and then 0.5 gives 1, not 1.2.
    m_level += x;
    if (m_level > 1.0f) m_level = 1.0f;
}

// The decay and the amplitude's step are per update; only the phase follows the frame step.
void CSinSwing::Update() {
    m_level = ValueNearZero(m_level, m_info.levelDecay);
    m_amplitude = ValueNearValue(m_amplitude, m_level, m_info.amplitudeStep);
    // At rest everything is cleared, phase included, so the next swing starts at the sine's zero
    // and not with a jump.
    if (m_amplitude == 0.0f) {
        Init();
        return;
    }
    m_value = KfSin(int(m_phase)) * m_amplitude;
    m_phase += FrameRateMgr_GetDiffByVcntf() * m_info.speed;
}
