// The model motion set.
#include "utility/ulfrex/momentum/ufm_model_motion_set.h"

#include "scene/kernel/ryk_math.h"
#include "scene/kernel/ryk_util.h"
#include "scene/qx/ryk_qx_essence.h"
#include "utility/ulfrex/momentum/ufm_common.h"

namespace {
// Whole degrees into an angle: the product in 64 bits, wrapped as the turn it is.
int DegreeAngle(int32_t degrees) { return static_cast<int>(static_cast<uint32_t>(int64_t(degrees) * 182)); }
}  // namespace

// Plays the infos of a list on the node and passes the movement of the motion on to the element's
// matrix. ExecCallingNow advances the frame and, at a loop or info end with carry set, leaves a
// movement in m_movement with m_moved raised; Exec folds it into m_accumulated and applies the
// sum. Both matrices start as units, so the element is not displaced before the first movement is
// taken up. Without a block the command fails before any of its values are read.
_ufmModelMotionSet::_ufmModelMotionSet(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmMotionInfoBase(t, b, l),
      m_start(0.0f),
      m_speed(0.0f),
      m_pInfo(nullptr),
      m_current(0.0f),
      m_end(0.0f),
      m_repeats(0),
      m_moved(0),
      m_pBlock(Params<_ufmModelMotionSetParam>()) {
    m_type = ZvTag("MMT2");
    RykMatrixUnit(&m_accumulated);
    RykMatrixUnit(&m_movement);
    m_pResources = l->resources;
    if (!m_pBlock) {
        m_state |= kUfkFlagFailed;
        return;
    }
    m_speed = m_pBlock->speed;
    TakeInfos(m_pBlock->infos, sizeof(_ufmModelMotionSetInfo), m_pBlock->listRepeats, m_pBlock->linkLength);
}

void _ufmModelMotionSet::_SetMotionInfo() {
    if (!_NextIndex(m_pBlock->selection, m_pBlock->pick)) {
        // The list has run out (and ended the command): the owner hears of it once.
        SendMessage(m_pBlock->endMessage, m_pBlock->messageType, m_pBlock->messageValue);
        return;
    }
    const _ufmModelMotionSetInfo* info = static_cast<const _ufmModelMotionSetInfo*>(Info(m_index));
    RykSpangleBase* node = UfmNode(this);
    // Checked before m_pInfo and m_pMotion change, so a wrong kind of node or a motion number past
    // the leaf's count leaves both as they were.
    if (m_pLeafStatus->nodeKind != static_cast<int32_t>(kRykSpangleQXObject) || info->motion >= LeafMotionCount()) {
        m_state |= kUfkFlagFailed;
        return;
    }
    m_pInfo = info;
    // The link is set up before the new motion is taken: a link frame of -1 hands the frame
    // count of the motion being left.
    _SetMotionLink(m_pBlock->link, m_pBlock->linkFrame, RykMotionGetMaxFrame(m_pMotion));
    m_pMotion = LeafMotion(info->motion);
    const float frames = RykMotionGetMaxFrame(m_pMotion);
    node->AttachResource(m_pMotion);
    m_current = m_start > 0.0f ? m_start : 0.0f;
    // With a motion of 40 frames, an end of -1 plays up to 40 and an end of 25 stops at 25.
    m_end = info->end >= 0.0f ? info->end : frames;
    m_repeats = info->repeats;
    m_loopHold = info->loopHold;
    m_endHold = info->endHold;
    node->SetMotionFrame(m_current);
}

void _ufmModelMotionSet::ExecCalling1st(RyMatrix*, float) {
    if (IsFailed()) return;
    m_pResources = m_pLeafStatus->resources;
    _SetMotionInfo();
    // A start frame beyond the end comes back into the range; an end of 0 has no range.
    if (m_end != 0.0f && m_current >= m_end && m_current != 0.0f)
        m_current -= m_end * RykRoundOff(m_current / m_end);
    m_state |= kUfkMomApplying;
}

void _ufmModelMotionSet::_CalculateMotionMoved() {
    RykSpangleBase* node = UfmNode(this);
    RyMatrix moved;
    RykMatrixUnit(&moved);
    node->GetNodeMatrix(&moved, m_pBlock->node);
    const _ufmModelMotionSetInfo* info = m_pInfo;
    m_moved = 1;
    // With both modes 0 the node's matrix is taken whole. Any other pair rebuilds the movement
    // from angles and a position, so nothing else of that matrix, such as a scale, is carried.
    if (info->positionMode == 0 && info->rotationMode == 0) {
        m_movement = moved;
        return;
    }
    static const RyVector kForward = {0.0f, 0.0f, 100.0f, 0.0f};
    RyVector d;
    // The node's angles are read back from where its matrix sends a vector along Z. A roll about
    // that axis does not move the vector, so it does not reach the angles.
    RykMatrixCalcVector(&d, &moved, &kForward);
    RyRotation r;
    RykVectorToRotation(&r, d.x, d.y, d.z);
    const int fx = DegreeAngle(info->angles[0]), fy = DegreeAngle(info->angles[1]), fz = DegreeAngle(info->angles[2]);
    // Which of the node's angles (r) and the info's fixed ones (f) each mode takes.
    static const bool kFixedAngle[7][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}};
    RyMatrix m;
    RykMatrixUnit(&m);
    // Modes of 7 and above skip the table and leave the rotation a unit one.
    if (info->rotationMode < 7) {
        const bool* f = kFixedAngle[info->rotationMode];
        RykMatrixRotateXYZ(&m, f[0] ? fx : r.x, f[1] ? fy : r.y, f[2] ? fz : r.z, nullptr);
    }
    const float p[3] = {moved.m[12], moved.m[13], moved.m[14]};
    if (info->positionMode < 7) {
        const bool* f = kFixedAngle[info->positionMode];
        // Mode 4 fixes X and Y: a node at (1, 2, 3) and an info position of (10, 20, 30) give (10,
        // 20, 3).
        for (int i = 0; i < 3; ++i) m.m[12 + i] = f[i] ? info->position[i] : p[i];
    } else {
        m.m[12] = m.m[13] = m.m[14] = 0.0f;
    }
    m_movement = m;
}

void _ufmModelMotionSet::ExecCallingNow(RyMatrix*, float step) {
    if (IsFailed() || !m_pInfo) return;
    RykSpangleBase* node = UfmNode(this);
    if (!IsEnded()) {
        node->SetMotionFrame(m_current);
        const float n = m_speed * step + m_current;
        // A step that would reach the end does not move m_current, so the holds below stay on the
        // last frame shown: at 28 with an end of 30, an advance of 3 keeps 28 until the hold is
        // used up.
        if (n < m_end) {
            m_current = n;
        } else if (m_repeats != 0) {
            // The loop hold is used up once an info: it is not set again.
            if (m_loopHold > 0.0f) {
                m_loopHold -= step;
            } else {
                // Must come before the frame goes back to 0, since it reads the node's matrix from
                // the pose the node has now.
                if (m_pBlock->carry) _CalculateMotionMoved();
                m_current = 0.0f;
                // A count of 2 plays the motion three times in all; a negative count is never
                // lowered and so loops for ever.
                if (m_repeats > 0) --m_repeats;
                node->SetMotionFrame(0.0f);
            }
        } else if (m_endHold > 0.0f) {
            m_endHold -= step;
        } else {
            if (m_pBlock->carry) _CalculateMotionMoved();
            m_current = m_end;
            if (m_pBlock->selection != kUfmMotionPickOnce) _SetMotionInfo();
        }
    }
    // Outside the test for the end, so the link is still run on frames where the motion no longer
    // advances.
    RunLink(step);
    m_work |= kUfmMotionRunning;
}

void _ufmModelMotionSet::Exec(RyMatrix* matrix, float) {
    if (!(m_state & kUfkMomApplying)) return;
    // Clearing m_moved makes each movement count once; left set, the same one would be multiplied
    // in again on the next frame. A movement is taken up only while the index is inside the list.
    if (m_index < m_count && m_moved) {
        RykMatrixMul(&m_accumulated, &m_movement, nullptr);
        m_moved = 0;
    }
    RykMatrixMul(matrix, &m_accumulated, nullptr);
}

void _ufmModelMotionSet::ExecCallingAfter(RyMatrix*, float) {
    if (IsFailed() || IsEnded() || _isKeepAffection()) return;
    m_state |= kUfmMotionEnded;
}

// A new speed acts from the next ExecCallingNow, but a new start frame only when _SetMotionInfo
// next takes an info. Other ids are ignored.
void _ufmModelMotionSet::SetExternControlParam(unsigned id, float value) {
    if (id == 0)
        m_start = value;
    else if (id == 1)
        m_speed = value;
}

void _ufmModelMotionSet::ClearExternControlParam() {
    m_start = 0.0f;
    m_speed = m_pBlock ? m_pBlock->speed : 0.0f;
}
