// The body-collision manager: characters whose capsules overlap are told, both of them, how
// far to move apart.
#include <cmath>

#include "game/combat/attack_colli_mgr.h"
#include "framework/zv_parallel.h"
#include "game/combat/radix_sort.h"

CBodyColliMgr* g_pCBodyColliMgr = nullptr;

CBodyColliMgr::CBodyColliMgr(MlTask* parent) : CCharaColliMgrBase(parent) { g_pCBodyColliMgr = this; }

CBodyColliMgr::~CBodyColliMgr() {
    if (g_pCBodyColliMgr == this) g_pCBodyColliMgr = nullptr;
}

void CBodyColliMgr::DestroyAllList() {
    m_List.clear();
    m_VsJointList.clear();
}

namespace {

// Coordinates beyond this (or not numbers) give a box that meets every other: such pairs keep
// the exact test.
constexpr float kBoxedMax = 1e15f;

float Min(float a, float b) { return b < a ? b : a; }
float Max(float a, float b) { return a < b ? b : a; }
float Abs(float a) { return a < 0.0f ? -a : a; }

// How far apart two intervals are, 0 when they meet (the boxes hold no NaN).
float Gap(float lo0, float hi0, float lo1, float hi1) { return Max(Max(lo1 - hi0, lo0 - hi1), 0.0f); }

// Where a box's reach begins along x, as bits that order as the coordinates do, over its index.
uint64_t SweepKey(float lo, float reach, uint32_t index) {
    const float from = lo - reach;
    return uint64_t(RadixOrderedBits(from == 0.0f ? 0.0f : from)) << 32 | index;
}

}  // namespace

// The gap between two segments' boxes never exceeds the distance between the segments, and
// the exact test's nearest points lie on the segments but for rounding; the room covers that
// rounding many times over, so a pair whose boxes are farther apart than their radii and
// rooms cannot overlap.
void CBodyColliMgr::Gather() {
    m_bodies.clear();
    m_boxes.clear();
    for (CCharaCollision* c : m_List) {
        if (!c || !c->m_pCapsule || IsNotCharacterKind(c->CharaColliData::m_Kind)) continue;
        const ZvCollisionCapsule& cap = *c->m_pCapsule;
        const float a[3] = {cap.start.x, cap.start.y, cap.start.z}, b[3] = {cap.end.x, cap.end.y, cap.end.z};
        float size = Abs(cap.radius);
        bool boxed = size < kBoxedMax;
        for (int k = 0; k < 3; ++k) {
            const float m = Max(Abs(a[k]), Abs(b[k]));
            boxed = boxed && m < kBoxedMax;
            size = Max(size, m);
        }
        SweepBox box;
        for (int k = 0; k < 3; ++k) {
            box.lo[k] = boxed ? Min(a[k], b[k]) : -INFINITY;
            box.hi[k] = boxed ? Max(a[k], b[k]) : INFINITY;
        }
        box.reach = boxed ? cap.radius + size * 1e-4f + 1e-3f : INFINITY;
        box.index = uint32_t(m_bodies.size());
        m_bodies.push_back(c);
        m_boxes.push_back(box);
    }
}

// The boxes by where their reach begins along x. A crowd moves little from frame to frame, so
// last frame's order is nearly sorted: an insertion sort from it, or a full sort when that
// takes too long. The keys are distinct, so either gives the one order.
void CBodyColliMgr::SortAlongX() {
    const size_t n = m_boxes.size();
    const bool kept = m_order.size() == n;
    if (!kept) m_order.resize(n);
    for (size_t s = 0; s < n; ++s) {
        const uint32_t i = kept ? uint32_t(m_order[s]) : uint32_t(s);
        m_order[s] = SweepKey(m_boxes[i].lo[0], m_boxes[i].reach, i);
    }
    size_t moves = 0;
    for (size_t s = 1; s < n && moves <= 8 * n; ++s) {
        const uint64_t k = m_order[s];
        size_t t = s;
        for (; t > 0 && m_order[t - 1] > k; --t) m_order[t] = m_order[t - 1];
        m_order[t] = k;
        moves += s - t;
    }
    if (moves > 8 * n) RadixSortBits(&m_order, &m_scratch, 32, 64);
    m_swept.resize(n);
    for (size_t s = 0; s < n; ++s) m_swept[s] = m_boxes[uint32_t(m_order[s])];
}

// A sweep along x finds the pairs whose boxes come within reach; they are sorted back into
// list order, so the exact tests and messages come as over every pair of the list.
void CBodyColliMgr::Scan() {
    Gather();
    SortAlongX();
    const size_t n = m_swept.size();
    const SweepBox* box = m_swept.data();
    m_pairs.clear();
    for (size_t s = 0; s < n; ++s) {
        const SweepBox& a = box[s];
        const float until = a.hi[0] + a.reach;
        for (size_t t = s + 1; t < n; ++t) {
            const SweepBox& b = box[t];
            // Later boxes begin farther along x: none of them comes within reach either.
            if (b.lo[0] - b.reach > until) break;
            const float gx = Gap(a.lo[0], a.hi[0], b.lo[0], b.hi[0]);
            const float gy = Gap(a.lo[1], a.hi[1], b.lo[1], b.hi[1]);
            const float gz = Gap(a.lo[2], a.hi[2], b.lo[2], b.hi[2]);
            const float r = a.reach + b.reach;
            if (gx * gx + gy * gy + gz * gz > r * r) continue;
            m_pairs.push_back(a.index < b.index ? uint64_t(a.index) << 32 | b.index
                                                : uint64_t(b.index) << 32 | a.index);
        }
    }
    // List order: by the second index, then (stably) by the first.
    int bits = 1;
    while (bits < 32 && (size_t(1) << bits) < n) ++bits;
    RadixSortBits(&m_pairs, &m_scratch, 0, bits);
    RadixSortBits(&m_pairs, &m_scratch, 32, 32 + bits);
    // The owners move their capsules only outside the scan and receivers do not, so the exact
    // tests read nothing the messages change: they run on the workers first, a result a pair,
    // and the messages go out after them in list order.
    const size_t pairs = m_pairs.size();
    if (m_tests.size() < pairs) m_tests.resize(pairs);
    auto test = [this](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            const uint64_t p = m_pairs[i];
            PairTest& r = m_tests[i];
            r.overlap = ZvCollisionGetRefVectorCC(&r.vector, m_bodies[p >> 32]->m_pCapsule,
                                                  m_bodies[uint32_t(p)]->m_pCapsule);
        }
    };
    ZvParallelFor(pairs, kPairsAPiece, test);
    for (size_t i = 0; i < pairs; ++i)
        if (m_tests[i].overlap) Tell(m_bodies[m_pairs[i] >> 32], m_bodies[uint32_t(m_pairs[i])], m_tests[i].vector);
}

void CBodyColliMgr::Push(CCharaCollision* a, CCharaCollision* b) {
    KfVectorQXGL v;
    if (ZvCollisionGetRefVectorCC(&v, a->m_pCapsule, b->m_pCapsule)) Tell(a, b, v);
}

void CBodyColliMgr::Tell(CCharaCollision* a, CCharaCollision* b, const KfVectorQXGL& v) {
    HitMsgParam msg{};
    msg.kind = kHitMsgPush;
    msg.other = b;
    msg.vec[0] = v.x, msg.vec[1] = v.y, msg.vec[2] = v.z;
    a->ColliHitMsg(&msg);
    msg.other = a;
    msg.vec[0] = -v.x, msg.vec[1] = -v.y, msg.vec[2] = -v.z;
    b->ColliHitMsg(&msg);
}

MlTask* new_BodyColliMgr(MlTask* parent) { return new CBodyColliMgr(parent); }
