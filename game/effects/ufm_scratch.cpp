// The scratch strip.
#include "game/effects/ufm_scratch.h"

#include <cstring>

#include "framework/kf_vorn/kf_math.h"
#include "game/bosses/common/boss_services.h"
#include "scene/kernel/ryk_heap.h"
#include "scene/kernel/ryk_math.h"
#include "scene/kernel/ryk_spangle.h"
#include "scene/kernel/ryk_util.h"
#include "utility/ulfrex/momentum/ufm_common.h"
#include "utility/ulfrex/ufk_data.h"

namespace {

// Values of the branch's coordinateMode; any other value, or no branch data, selects the unit
// matrix.
constexpr uint32_t kTrunkCoordinates = 1, kHandedCoordinates = 2;

}  // namespace

_ufmScratch::_ufmScratch(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufkMomBase(t, b, l),
      m_pVertices(nullptr),
      m_entry{nullptr, 0, 0},
      m_capacity(0),
      m_write(0),
      m_seed(0),
      m_length(0.0f),
      m_pBlock(Params<_ufmScratchParam>()) {
    m_type = ZvTag("SCRT");
    m_flags |= kUfkMomDraws;
    // Each sample writes a pair: an odd count would write past the array, and none at all
    // would leave nothing to wrap the write index by.
    if (!m_pBlock || m_pBlock->vertices < 2 || m_pBlock->vertices % 2) {
        m_state |= kUfkFlagFailed;
        return;
    }
    m_capacity = m_pBlock->vertices;
}

_ufmScratch::~_ufmScratch() { FreeVertices(); }

// Clearing the pointer lets the restart, the finish and the destructor each call this without
// freeing twice, and it also stops sampling and drawing.
void _ufmScratch::FreeVertices() {
    if (m_pVertices) RykHeapFree(m_pVertices, 0);
    m_pVertices = nullptr;
}

void _ufmScratch::ExecCalling1st(RyMatrix*, float) {
    if (IsFailed()) return;
    m_seed = m_pBlock->seed;
    FreeVertices();
    // Multiplied in 64 bits, as a large vertex count could overflow the 32-bit size the heap
    // takes; a size that does not fit fails like a refused allocation.
    const uint64_t bytes = uint64_t(m_capacity) * sizeof(_rykPrimitivePolygon);
    void* p = bytes <= 0xFFFFFFFFu ? RykHeapAlloc(static_cast<unsigned>(bytes), 0) : nullptr;
    if (!p) {
        m_state |= kUfkFlagFailed;
        return;
    }
    // Placeholders: a vertex is drawn only once a sample has written it.
    memset(p, 0, static_cast<size_t>(bytes));
    m_pVertices = static_cast<_rykPrimitivePolygon*>(p);
}

void _ufmScratch::ExecCallingFinished(RyMatrix*, float) { FreeVertices(); }

void _ufmScratch::_GetUseMatrix(RyMatrix* out, const RyMatrix* matrix) const {
    const _ufdBranchData* branch = m_pData->GetCurrentBranchData();
    const uint32_t mode = branch ? branch->coordinateMode : 0;
    if (mode == kTrunkCoordinates)
        *out = m_pTrunkStatus->coordinate;
    else if (mode == kHandedCoordinates)
        *out = *matrix;
    else
        RykMatrixUnit(out);
}

void _ufmScratch::_GetNodeWorldPos2(RyVector* a, RyVector* b, const RyMatrix* matrix) const {
    RyMatrix use, node, m, moved;
    _GetUseMatrix(&use, matrix);
    RykMatrixUnit(&node);
    m_pBranchStatus->coordinateObject->GetNodeMatrix(&node, 0u);
    // Both offsets are applied to this same matrix, so B is measured from node 0 and not from A.
    RykMatrixMul(&m, &use, &node);
    const float* oa = m_pBlock->offsetA;
    const float* ob = m_pBlock->offsetB;
    RykMatrixTranslateXYZ(&moved, oa[0], oa[1], oa[2], &m);
    *a = {moved.m[12], moved.m[13], moved.m[14], 1.0f};
    RykMatrixTranslateXYZ(&moved, ob[0], ob[1], ob[2], &m);
    *b = {moved.m[12], moved.m[13], moved.m[14], 1.0f};
}

// Seeds the shared generators from m_seed, draws one number, then seeds them again with the values
// the first calls returned. The jitter thus depends on the block's seed and the number of samples
// alone. The seed steps by one and wraps: 9999 is followed by 0. The sum is taken in 64 bits so
// that the largest seed cannot overflow.
float _ufmScratch::NextRandom() {
    const uint64_t seed = static_cast<uint64_t>(static_cast<int64_t>(m_seed));
    const uint64_t floats = KfRandomSeed(seed);
    const uint64_t integers = KfRandomSeedI(seed);
    const float r = KfRandom(1.0f);
    KfRandomSeed(floats);
    KfRandomSeedI(integers);
    m_seed = static_cast<int32_t>((static_cast<int64_t>(m_seed) + 1) % kSeedRange);
    return r;
}

// Adds one pair of vertices: edge A at an even index, edge B right after it. All the tests come
// before NextRandom, so a frame without a sample leaves the seed, the length and the write index
// alone.
void _ufmScratch::ExecCallingNow(RyMatrix* matrix, float) {
    const RykSpangleBase* leaf = UfmNode(this);
    if (IsFailed() || !m_pVertices || !leaf || !m_pBranchStatus->coordinateObject) return;
    const double c = GetMyCounter();
    // Both ends belong to the window: a counter equal to first or last still takes a sample.
    if (c < m_pBlock->first || c > m_pBlock->last) return;
    if (m_pBlock->bossGate > 0 && BossMgr_GetBossStage() == kBossStage) {
        int32_t held = 0;
        BossMgr_GetBossStageParam(m_pBlock->bossGate, &held);
        if (held) return;
    }
    RyVector a, b;
    _GetNodeWorldPos2(&a, &b, matrix);
    const float r = NextRandom();
    const int32_t k = m_write;
    if (k != 0) {
        // m_write is even, so when it is not 0 there is a whole pair before it. The distance is
        // taken from the stored edge A, which already carries its width jitter.
        const _rykPrimitivePolygon& last = m_pVertices[k - 2];
        const RyVector step = {a.x - last.x, a.y - last.y, a.z - last.z, 0.0f};
        // With a distance of 2, r = 0.5 and a jitter of 0.4 the length grows by 2 * 1.2 = 2.4.
        // Only the texture coordinate is stretched, not the position.
        m_length += RykVectorGetScalar(&step) * (r * m_pBlock->lengthJitter + 1.0f);
    } else {
        m_length = 0.0f;
    }
    const float w = r * m_pBlock->widthJitter;
    // A moves out by d and B by the same amount the other way, so the width becomes 1 + 2w times
    // its own. With r = 0.5 and a jitter of 0.2, w is 0.1 and the strip is 1.2 times as wide.
    const RyVector d = {(a.x - b.x) * w, (a.y - b.y) * w, (a.z - b.z) * w, 0.0f};
    const uint32_t color = UfmPackColor(leaf->m_materialColor);
    const float u = m_length * m_pBlock->uPerLength;
    m_pVertices[k] = {a.x + d.x, a.y + d.y, a.z + d.z, color, u, 0.0f};
    m_pVertices[k + 1] = {b.x - d.x, b.y - d.y, b.z - d.z, color, u, 1.0f};
    // With a capacity of 6 the index runs 0, 2, 4, 0. The even capacity keeps k + 1 inside the
    // array.
    m_write = (k + 2) % m_capacity;
}

void _ufmScratch::DrawCallingNow(RyMatrix*, float) {
    RykSpanglePrimitive* node = dynamic_cast<RykSpanglePrimitive*>(UfmNode(this));
    // The strip shows the pairs written since the array last wrapped.
    m_entry = {m_pVertices, m_write, 0};
    if (!node || !m_pVertices || m_write == 0) return;
    // The vertices are already placed by _GetNodeWorldPos2, so the node's own matrix must not move
    // them again.
    node->m_attribute |= kRykAttrNoWorldMatrix;
    node->DrawPrimitiveEntry(kRykPrimEntryTex3D, &m_entry);
}
