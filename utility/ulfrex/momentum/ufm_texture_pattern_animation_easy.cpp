// The easy pattern run.
#include "utility/ulfrex/momentum/ufm_texture_pattern_animation_easy.h"

#include "scene/kernel/ryk_util.h"
#include "scene/qx/ryk_qx_texture.h"
#include "utility/ulfrex/momentum/ufm_cell.h"
#include "utility/ulfrex/momentum/ufm_common.h"

namespace {
// Steps a cell number over one sprite sheet and turns it into a UV rectangle for the leaf's node.
// The constructor checks the block against the sheet and the texture, then picks a mode that both
// the random start and Step follow. ExecCalling1st sets up the first cell, ExecCallingNow spends
// the frame time, and Exec sends the rectangle. Once the run has failed or ended, stepping and
// sending stop.
constexpr float kMinFrames = 0.0001f;

// A cell drawn from `span` cells on from `from`, brought back onto a sheet of n cells.
int32_t DrawCell(int64_t from, int64_t span, int64_t n) {
    // From cell 6 with a span of 4 on a sheet of 8, the sums 6, 7, 8, 9 become 6, 7, 0, 1. One
    // subtraction is enough, as the span never exceeds n.
    const int64_t cell = from + RykRandomI(static_cast<unsigned>(span));
    return static_cast<int32_t>(cell >= n ? cell - n : cell);
}
}  // namespace

_ufmTexturePatternAnimationEasy::_ufmTexturePatternAnimationEasy(_ufkTrunkStatus* t, _ufkBranchStatus* b,
                                                                 _ufkLeafStatus* l)
    : _ufkMomBase(t, b, l),
      m_pTexture(nullptr),
      m_cell(0),
      m_cellNum(0),
      m_columns(1),
      m_rows(1),
      m_mode(kFixed),
      m_remaining(0.0f),
      m_rect{0.0f, 0.0f, 1.0f, 1.0f},
      m_pBlock(Params<_ufmTexturePatternAnimationEasyParam>()) {
    m_type = ZvTag("MTPE");
    const _ufmTexturePatternAnimationEasyParam* p = m_pBlock;
    if (!p) {
        m_state |= kUfkFlagFailed;
        return;
    }
    m_columns = UfmSheetColumns(p->columns);
    m_rows = UfmSheetRows(p->columns, p->rows);
    // A sheet of more cells than a 32-bit count holds has no cell numbers for its far end.
    const int64_t cells = int64_t(m_columns) * m_rows;
    // A count of 0 makes every start cell fail the range check below.
    m_cellNum = cells > INT32_MAX ? 0 : static_cast<int32_t>(cells);
    const int count = _getTextureCount();
    RykEssenceBase* texture = count > 0 && p->texture < static_cast<uint32_t>(count) ? _getTexture() : nullptr;
    const int surfaces = texture ? RykTexGetSurfaceNum(texture) : 0;
    // The frame test is written negated so that a NaN fails too.
    if (!texture || p->start < 0 || p->start >= m_cellNum || p->end < 0 || p->end >= m_cellNum || surfaces <= 0 ||
        p->surface >= static_cast<uint32_t>(surfaces) || !(p->framesPerCell >= kMinFrames)) {
        m_state |= kUfkFlagFailed;
        return;
    }
    // On 8 cells, going up from 6 to 1 wraps through 6, 7, 0, 1, while going down from 6 to 1
    // needs no wrap.
    if (p->start == p->end)
        m_mode = kFixed;
    else if (p->direction == 0)
        m_mode = p->start < p->end ? kUp : kUpWrapping;
    else if (p->direction == 1)
        m_mode = p->start < p->end ? kDownWrapping : kDown;
    else
        m_mode = kFixed;  // a direction the data does not define: the cell stays
    // The mode has to be set by now, because _getRandomPattern switches on it.
    m_cell = p->startMode == 1 ? _getRandomPattern() : p->start;
    m_pTexture = texture;
}

// Downward runs draw upward from their end cell, which covers the same cells. The + 1 makes both
// ends eligible.
int _ufmTexturePatternAnimationEasy::_getRandomPattern() const {
    const int64_t s = m_pBlock->start, e = m_pBlock->end, n = m_cellNum;
    switch (m_mode) {
        case kUp:
            return DrawCell(s, e - s + 1, n);
        case kDown:
            return DrawCell(e, s - e + 1, n);
        case kUpWrapping:
            return DrawCell(s, e + n - s + 1, n);
        case kDownWrapping:
            return DrawCell(e, s + n - e + 1, n);
        default:
            return m_pBlock->start;
    }
}

void _ufmTexturePatternAnimationEasy::SetAnimationParam() {
    // The margin offsets the strict comparison in ExecCallingNow: a full 4-frame cell stepped by 1
    // changes on the fifth call, where exactly 4 would change on the fourth.
    m_remaining = m_pBlock->framesPerCell + kMinFrames;
    RykSpangleBase* node = UfmNode(this);
    node->AttachResource(m_pTexture);
    node->SetTextureSurfaceNumber(m_pBlock->surface);
    UfmCellRect(m_rect, m_columns, m_rows, m_cell);
    m_state &= ~kUfkFlagFailed;
}

// On false m_cell may lie outside the run, so the caller must end the run or reset the cell.
bool _ufmTexturePatternAnimationEasy::Step() {
    const int32_t end = m_pBlock->end;
    switch (m_mode) {
        case kUp:
            ++m_cell;
            return m_cell <= end && m_cell < m_cellNum;
        case kUpWrapping:
            m_cell = m_cell + 1 >= m_cellNum ? 0 : m_cell + 1;
            // This mode has end below start, so end + 1 is still a cell of the sheet and the test
            // is met after the wrap.
            return m_cell != end + 1;
        case kDownWrapping:
            m_cell = m_cell <= 0 ? m_cellNum - 1 : m_cell - 1;
            return m_cell != end - 1;
        default:
            --m_cell;
            return m_cell >= end;
    }
}

void _ufmTexturePatternAnimationEasy::ExecCalling1st(RyMatrix*, float) {
    if (IsFailed()) return;
    SetAnimationParam();
    // A late start may leave this negative; ExecCallingNow then adds the shortfall to its step and
    // catches up.
    m_remaining -= static_cast<float>(GetMyCounter());
}

void _ufmTexturePatternAnimationEasy::ExecCallingNow(RyMatrix*, float step) {
    if (Inactive()) return;
    float s = step;
    for (;;) {
        if (m_remaining > s) {
            m_remaining -= s;
            return;
        }
        // The unspent time carries over: a step of 10 on full 4-frame cells passes two cells and
        // leaves about 2 frames of the third.
        s -= m_remaining;
        if (m_mode != kUp && m_mode != kUpWrapping && m_mode != kDownWrapping && m_mode != kDown) return;
        if (!Step()) {
            if (!m_pBlock->loop) {
                m_state |= kUfmAnimationEnded;
                return;
            }
            // A loop restarts at the start cell, even if the first pass began at a random one.
            m_cell = m_pBlock->start;
        }
        SetAnimationParam();
    }
}

void _ufmTexturePatternAnimationEasy::Exec(RyMatrix*, float) {
    if (!Inactive()) UfmNode(this)->SetUV(0, m_rect[0], m_rect[1], m_rect[2], m_rect[3]);
}

void _ufmTexturePatternAnimationEasy::ExecCallingAfter(RyMatrix*, float) {
    if (Inactive() || _isKeepAffection()) return;
    // Back to the whole texture and the start cell; the node itself is not touched here.
    m_rect[0] = m_rect[1] = 0.0f;
    m_rect[2] = m_rect[3] = 1.0f;
    m_cell = m_pBlock->start;
}
