// The screen texture quad.
#include "utility/ulfrex/momentum/ufm_tex_screen.h"

#include <cstdint>
#include "utility/ulfrex/ufk_pool.h"

#include "scene/kernel/ryk_heap.h"
#include "utility/ulfrex/momentum/ufm_common.h"

// Draws one quad from block data that is resolved at construction and animated on each step. The
// constructor follows four key chains through UfmKeyChain, which checks every hop, and marks the
// command failed if one breaks. ExecCalling1st then allocates the vertices and two sets of
// controls and fills them from the keys; ExecCallingNow advances the controls and rewrites the
// vertices, and DrawCallingNow hands them to the node. m_ready ties the stages together: it is set
// once the arrays are filled and cleared when they are released, so stepping and drawing do
// nothing in between.
const void* UfmKeyChain(const _ufkSpan& span, uint32_t word, unsigned recordBytes) {
    // Each hop reads one word of a record the hop before found inside the data.
    const auto at = [&](uint32_t w, unsigned bytes) -> const uint32_t* {
        // The address must be non-null, a multiple of 4 and wholly inside the span before it is
        // read as 32-bit words.
        const uint8_t* p = static_cast<const uint8_t*>(ZvArenaAt(w));
        return p && !(reinterpret_cast<uintptr_t>(p) & 3) && span.Holds(p, bytes)
                   ? reinterpret_cast<const uint32_t*>(p)
                   : nullptr;
    };
    // The sizes asked for cover what is read next: 8 bytes where the second word is used, 4 where
    // only the first is, and the full record at the end.
    const uint32_t* a = at(word, 8);
    const uint32_t* list = a ? at(a[1], 4) : nullptr;
    const uint32_t* b = list ? at(list[0], 8) : nullptr;
    return b ? at(b[1], recordBytes) : nullptr;
}

void _ElementCtrl::_InitElement() {
    // Frames come from the data: a span wider than an int is held at the int's range.
    const int64_t span = int64_t(endFrame) - int64_t(startFrame);
    // From -2000000000 to 2000000000 the span is 4000000000, held at 2147483647.
    duration = span > INT32_MAX ? INT32_MAX : span < INT32_MIN ? INT32_MIN : static_cast<int>(span);
    // A zero or negative duration leaves the control inactive, so it keeps its start values and
    // the division by duration is never reached.
    active = duration >= 1;
    for (int i = 0; i < 4; ++i) current[i] = start[i], change[i] = 0.0f;
    remaining = static_cast<float>(duration);
    lastStep = 0.0f;
}

// Frames 0 to 10 with a step of 1: n = 1 gives t = 0, n = 2 gives 0.1, n = 10 gives 0.9, and n =
// 11 takes the end values.
void _ElementCtrl::_CalcCurElemnt(int n, float step) {
    if (!active) return;
    // The end values are copied, not computed, so no rounding from the summed steps remains; later
    // calls then return at once.
    if (n > endFrame) {
        active = 0;
        for (int i = 0; i < 4; ++i) current[i] = end[i];
        return;
    }
    if (n <= startFrame) return;
    // The previous step is taken off before the new one is stored; the other order would remove
    // the one-frame delay.
    remaining -= lastStep;
    lastStep = step;
    const float t = (static_cast<float>(duration) - remaining) / static_cast<float>(duration);
    for (int i = 0; i < 4; ++i) {
        change[i] = (end[i] - start[i]) * t;
        current[i] = start[i] + change[i];
    }
}

// The array pointers start null so that the destructor can run _Release even if nothing was ever
// allocated. m_pHead stays null here and must be set before ExecCalling1st, which dereferences it.
_ufmTexScreen::_ufmTexScreen(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l, NoBlock)
    : _ufkMomBase(t, b, l),
      m_entry{nullptr, 4, 0, -1, 0},
      m_pVertices(nullptr),
      m_pPositions(nullptr),
      m_pColors(nullptr),
      m_coordinateMode(0),
      m_scrollU(0.0f),
      m_scrollV(0.0f),
      m_scrollStart(0),
      m_scrollEnd(0),
      m_ready(0),
      m_blend(0),
      m_colorSource(0),
      m_useMatrix(0),
      m_pHead(nullptr),
      m_pBlock(nullptr),
      m_pKeys{} {
    m_type = ZvTag("MPBE");
    m_flags |= kUfkMomDraws;
}

_ufmTexScreen::_ufmTexScreen(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufmTexScreen(t, b, l, NoBlock{}) {
    m_pBlock = Params<_ufmTexScreenParam>();
    m_pHead = m_pBlock ? &m_pBlock->h : nullptr;
    bool ok = m_pBlock != nullptr;
    // The loop stops at the first broken chain and leaves the later keys null; the failed flag
    // keeps ExecCalling1st from reading them.
    for (int i = 0; ok && i < 4; ++i) {
        m_pKeys[i] = static_cast<const _ufmTexScreenKey*>(
            UfmKeyChain(m_pData->Span(), m_pBlock->keys[i], sizeof(_ufmTexScreenKey)));
        ok = m_pKeys[i] != nullptr;
    }
    if (!ok) m_state |= kUfkFlagFailed;
}

_ufmTexScreen::~_ufmTexScreen() { _Release(); }

// May run repeatedly, since freed pointers are nulled. Clearing m_ready stops steps and draws from
// touching the freed arrays.
void _ufmTexScreen::_Release() {
    if (m_pVertices) UfkPoolFree(m_pVertices);
    if (m_pPositions) UfkPoolFree(m_pPositions);
    if (m_pColors) UfkPoolFree(m_pColors);
    m_pVertices = nullptr;
    m_pPositions = m_pColors = nullptr;
    m_ready = 0;
}

bool _ufmTexScreen::_SetUpCommon(const _ufmTexScreenHead& h) {
    // Arrays from an earlier setup are freed first, or a repeated first call would leak them.
    _Release();
    m_pVertices = static_cast<_rykPrimitivePolygon*>(UfkPoolAlloc(4 * sizeof(_rykPrimitivePolygon)));
    m_pPositions = static_cast<_ElementCtrl*>(UfkPoolAlloc(4 * sizeof(_ElementCtrl)));
    m_pColors = static_cast<_ElementCtrl*>(UfkPoolAlloc(4 * sizeof(_ElementCtrl)));
    // If one allocation fails, the ones that succeeded are given back.
    if (!m_pVertices || !m_pPositions || !m_pColors) {
        _Release();
        m_state |= kUfkFlagFailed;
        return false;
    }
    m_coordinateMode = h.coordinateMode;
    m_blend = h.blend;
    // Stored negated, so that _refreshPolygon can simply add them.
    m_scrollU = -h.scrollU;
    m_scrollV = -h.scrollV;
    m_scrollStart = h.scrollStart;
    m_scrollEnd = h.scrollEnd;
    return true;
}

void _ufmTexScreen::_SetElement(_ElementCtrl* e, const float* start, const float* end, int32_t first, int32_t last) {
    for (int i = 0; i < 4; ++i) e->start[i] = start[i], e->end[i] = end[i];
    e->startFrame = first;
    e->endFrame = last;
    e->word = 0;
    // Must come last: it derives the duration from the frames and the current values from start.
    e->_InitElement();
}

void _ufmTexScreen::_FinishSetUp(const _ufmTexScreenHead& h, int32_t colorSource, bool useMatrix) {
    // The corners run down the A side and then the B side, in the same order as the four keys.
    const float uv[4][2] = {{h.uA, h.vA}, {h.uA, h.vB}, {h.uB, h.vA}, {h.uB, h.vB}};
    for (int i = 0; i < 4; ++i) m_pVertices[i] = {0.0f, 0.0f, 0.0f, 0u, uv[i][0], uv[i][1]};
    m_colorSource = colorSource;
    m_useMatrix = useMatrix;
    m_ready = 1;
    // Needs the controls already filled by _SetElement; passing 0 leaves the texture rectangle
    // unscrolled.
    _refreshPolygon(0);
}

void _ufmTexScreen::ExecCalling1st(RyMatrix*, float) {
    if (IsFailed() || !_SetUpCommon(*m_pHead)) return;
    for (int i = 0; i < 4; ++i) {
        const _ufmTexScreenKey& k = *m_pKeys[i];
        // A control has four components and a position uses two, so the rest are zero.
        const float s[4] = {k.position[0][0], k.position[0][1], 0.0f, 0.0f};
        const float e[4] = {k.position[1][0], k.position[1][1], 0.0f, 0.0f};
        _SetElement(&m_pPositions[i], s, e, k.positionFrames[0], k.positionFrames[1]);
        _SetElement(&m_pColors[i], k.color[0], k.color[1], k.colorFrames[0], k.colorFrames[1]);
    }
    _FinishSetUp(*m_pHead, m_pBlock->colorSource, m_coordinateMode == 0 || m_coordinateMode == 1);
}

void _ufmTexScreen::ExecCallingNow(RyMatrix*, float step) {
    // Scrolling adds a fixed amount per call, not scaled by step, so a call with a zero step has
    // to leave here.
    if (IsFailed() || !m_ready || step == 0.0f) return;
    const int n = _ufkFloatToInt(static_cast<float>(GetMyCounter()));
    for (int i = 0; i < 4; ++i) {
        m_pPositions[i]._CalcCurElemnt(n, step);
        m_pColors[i]._CalcCurElemnt(n, step);
    }
    // Both ends are included: 10 to 20 scrolls while the counter is 10, 20 or between them.
    const bool scroll =
        m_scrollStart != m_scrollEnd && n >= m_scrollStart && (n <= m_scrollEnd || m_scrollEnd == -1);
    _refreshPolygon(scroll);
}

namespace {

// A 0 to 255 component of the keys: truncated, its low 8 bits.
uint32_t KeyByte(float v) { return static_cast<uint32_t>(_ufkFloatToInt(v)) & 0xFFu; }

}  // namespace

void _ufmTexScreen::_refreshPolygon(int scroll) {
    const RykSpangleBase* node = UfmNode(this);
    const uint32_t source = node ? UfmPackColor(node->m_generalColor) : 0u;
    _rykPrimitivePolygon* v = m_pVertices;
    for (int i = 0; i < 4; ++i) {
        v[i].x = m_pPositions[i].current[0];
        v[i].y = m_pPositions[i].current[1];
        v[i].z = 0.0f;
        const float* c = m_pColors[i].current;  // alpha, red, green, blue
        // Red goes in the top byte and alpha in the lowest: alpha 255, red 16, green 32, blue 64
        // pack to 0x102040FF.
        v[i].color = m_colorSource ? source
                                   : KeyByte(c[1]) << 24 | KeyByte(c[2]) << 16 | KeyByte(c[3]) << 8 | KeyByte(c[0]);
    }
    if (!scroll) return;
    // A wrap moves the whole rectangle by one, so it keeps its shape.
    for (int i = 0; i < 4; ++i) {
        v[i].u += m_scrollU;
        v[i].v += m_scrollV;
        // With u from 0 to 1 and a shift of 0.1, the third vertex reaches 1.1 and all four lose 1;
        // the quad ends at -0.9 to 0.1, still one wide.
        const float du = v[i].u > 1.0f ? -1.0f : v[i].u < -1.0f ? 1.0f : 0.0f;
        const float dv = v[i].v > 1.0f ? -1.0f : v[i].v < -1.0f ? 1.0f : 0.0f;
        for (int k = 0; k < 4; ++k) v[k].u += du, v[k].v += dv;
    }
}

void _ufmTexScreen::DrawCallingNow(RyMatrix*, float) {
    // The cast gives null for a missing node as well as for one of another type, and both skip the
    // draw.
    RykSpanglePrimitive* node = dynamic_cast<RykSpanglePrimitive*>(UfmNode(this));
    if (IsFailed() || !m_ready || !node) return;
    // The entry points at the vertex array and holds no copy of it.
    m_entry = {m_pVertices, 4, 0, -1, m_useMatrix};
    node->m_blendMode = m_blend;
    node->DrawPrimitiveEntry(kRykPrimEntryTex2D, &m_entry);
}
