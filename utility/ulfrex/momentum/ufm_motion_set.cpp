// The motion set.
#include "utility/ulfrex/momentum/ufm_motion_set.h"

#include <cstring>

#include "scene/kernel/ryk_util.h"
#include "scene/qx/ryk_qx_essence.h"
#include "utility/ulfrex/momentum/ufm_common.h"

_ufmMotionSet::_ufmMotionSet(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmMotionInfoBase(t, b, l),
      m_pInfo(nullptr),
      m_current(0.0f),
      m_loopStart(0.0f),
      m_end(0.0f),
      m_speed(0.0f),
      m_repeats(0),
      m_pBlock(Params<_ufmMotionSetParam>()) {
    m_type = ZvTag("MMTS");
    // Taken again when the window opens; already here for a control call before that.
    m_pResources = l->resources;
    // TakeInfos may itself mark the command failed, so a block alone does not mean there are infos
    // to play.
    if (m_pBlock)
        TakeInfos(m_pBlock->infos, sizeof(_ufmMotionSetInfo), m_pBlock->listRepeats, m_pBlock->linkLength);
    else
        m_state |= kUfkFlagFailed;
}

// Loads one info and works out its range. A non-zero advance asks _NextIndex first and, if the
// list has run out, leaves the old info in place; 0 loads m_index as it is, as the control call
// needs.
void _ufmMotionSet::_SetMotionInfo(unsigned advance) {
    if (advance && !_NextIndex(m_pBlock->selection, m_pBlock->pick)) return;
    const _ufmMotionSetInfo* info = static_cast<const _ufmMotionSetInfo*>(Info(m_index));
    m_pInfo = info;
    m_speed = info->speed;
    if (m_speed < 0.0f)
        m_work |= kUfmMotionBackwards;
    else
        m_work &= ~kUfmMotionBackwards;
    RykSpangleBase* node = UfmNode(this);
    float frames = 0.0f;
    switch (m_pLeafStatus->nodeKind) {
        case kRykSpangleQXObject:
        case kRykSpangleCamera: {
            const bool model = m_pLeafStatus->nodeKind == static_cast<int32_t>(kRykSpangleQXObject);
            // A motion number beyond the leaf's list fails the whole command, not just this info.
            if (info->motion >= LeafMotionCount()) {
                m_state |= kUfkFlagFailed;
                return;
            }
            m_pMotion = LeafMotion(info->motion);
            frames = model ? RykMotionGetMaxFrame(m_pMotion) : RykCameraMotionGetMaxFrame(m_pMotion);
            if (node) node->AttachResource(m_pMotion);
            // Only slot 0 of a model blends; frames serves as the link frame when the length is
            // -1.
            if (model && info->slot == 0) _SetMotionLink(m_pBlock->link, m_pBlock->linkLength, frames);
            break;
        }
        case kRykSpangleZeroZedozo:
            frames = node->GetZeroZedozoMotionMaxFrame();
            node->SetZeroZedozoActionNo(info->slot);
            break;
        // A light has no frame count here, so frames stays 0 and the info's own start and end make
        // the range.
        case kRykSpangleLight:
            break;
        default:
            m_state |= kUfkFlagFailed;
            return;
    }
    // With 30 frames and start and end both -1, forwards runs from 0 to an end of 30, which is
    // exclusive, and backwards from 29 down to 0.
    if (m_speed >= 0.0f) {
        m_current = info->start > 0.0f ? info->start : 0.0f;
        m_loopStart = info->loopFromFirst ? 0.0f : m_current;
        m_end = info->end >= 0.0f ? info->end : frames;
    } else {
        m_current = info->start >= 0.0f ? info->start : frames - 1.0f;
        m_loopStart = info->loopFromFirst ? frames - 1.0f : m_current;
        m_end = info->end > 0.0f ? info->end : 0.0f;
    }
    // The frame to rest on when the phase has used up every repeat.
    const float last = m_speed >= 0.0f ? (info->end >= 0.0f ? info->end : frames - 1.0f) : m_end;
    m_repeats = info->repeats;
    m_loopHold = info->loopHold;
    m_endHold = info->endHold;
    const float span = RykAbs(m_end - m_loopStart);
    // A span of 0 has no phase to take: no remainder by 0, no unbounded count of turns.
    if (info->phaseCounter != 0 && span != 0.0f) {
        // At speed 1 and a span of 30, a counter of 70 moves the start on by 10 and counts as 2
        // whole turns, so 5 repeats become 3.
        const float t = m_speed * GetGTCounter(static_cast<_GT_COUNTER>(info->phaseCounter));
        m_current += RykMod(t, span);
        if (info->phaseUsesRepeats) {
            const int64_t turns = _PhaseTurns(t / span);
            const int64_t n = turns < 0 ? -turns : turns;
            if (n > m_repeats) {
                m_current = last;
                m_repeats = 0;
            } else {
                m_repeats = static_cast<int32_t>(m_repeats - n);
            }
        }
    }
    if (node) node->SetMotionFrame(info->slot, m_current);
}

int64_t _ufmMotionSet::_PhaseTurns(float ratio) const { return _ufkFloatToInt(RykRoundOff(ratio)); }

void _ufmMotionSet::ExecCalling1st(RyMatrix*, float) {
    if (IsFailed()) return;
    m_pResources = m_pLeafStatus->resources;
    _SetMotionInfo(1);
}

void _ufmMotionSet::LoopMessage() const { SendMessage(m_pBlock->loopMessage, m_pBlock->messageType, m_pBlock->messageValue); }

// Called on each frame spent at the end. The hold is used up first; a pick-once info then rests
// here without a message, while the other modes report and load the next info, which may end the
// list.
void _ufmMotionSet::AtEnd(float step) {
    if (m_endHold > 0.0f) {
        m_endHold -= step;
        return;
    }
    if (m_pBlock->selection == kUfmMotionPickOnce) return;
    LoopMessage();
    _SetMotionInfo(1);
}

// The node gets the current frame before it is advanced, so the start frame is shown for one call.
// After the list has ended the last frame is still set each call.
void _ufmMotionSet::ExecCallingNow(RyMatrix*, float step) {
    if (IsFailed() || !m_pInfo) return;
    // Set only now, after the first load, so that load neither advances the index nor blends.
    m_work |= kUfmMotionRunning;
    RykSpangleBase* node = UfmNode(this);
    if (node) node->SetMotionFrame(m_pInfo->slot, m_current);
    if (!IsEnded()) {
        const float n = m_speed * step + m_current;
        const float span = RykAbs(m_end - m_loopStart);
        const bool backwards = m_work & kUfmMotionBackwards;
        // While repeats are left, the range wraps: with end 30, loop start 0 and frame 29.5, a
        // step of 1 gives 30.5 and then 0.5. Two repeats therefore play the range three times.
        if (m_repeats != 0) {
            if (backwards ? n <= m_end : n >= m_end) {
                if (m_loopHold > 0.0f) {
                    // During a loop hold a forward motion waits on the last frame inside the
                    // range, as the end itself is exclusive.
                    m_current = backwards ? m_end : m_end - 1.0f;
                    m_loopHold -= step;
                } else {
                    // The overshoot carries over into the next round.
                    m_current = n;
                    LoopMessage();
                    m_current += backwards ? span : -span;
                    if (m_repeats > 0) --m_repeats;
                    m_loopHold = m_pInfo->loopHold;
                }
            } else {
                m_current = n;
            }
        } else if (backwards ? n < m_end : n > m_end - 1.0f) {
            // The last round stops instead of wrapping. The clamp comes before AtEnd because AtEnd
            // may load another info, whose start must not be overwritten.
            m_current = backwards ? m_end : m_end - 1.0f;
            AtEnd(step);
        } else {
            m_current = n;
        }
    }
    // Outside the ended test, so a blend still under way finishes after the list has run out.
    RunLink(step);
}

// When the window closes, the command ends unless it keeps its affection; the frame is left where
// it was.
void _ufmMotionSet::ExecCallingAfter(RyMatrix*, float) {
    if (IsFailed() || IsEnded() || _isKeepAffection()) return;
    m_state |= kUfmMotionEnded;
}

void _ufmMotionSet::ControlCallback(int type, int value) {
    if (IsFailed()) return;
    switch (type) {
        case 0:
            // An info the list does not have is ignored.
            if (value < 0 || value >= m_count) return;
            m_index = value;
            // The 0 keeps the index just set; with 1 the selection mode could move on from it.
            _SetMotionInfo(0);
            return;
        case 1:
            // The int carries the bits of a float, not a number to convert: 0x3F800000 sets frame
            // 1.0.
            memcpy(&m_current, &value, sizeof m_current);
            return;
        case 2:
            memcpy(&m_speed, &value, sizeof m_speed);
            return;
        default:
            return;
    }
}
