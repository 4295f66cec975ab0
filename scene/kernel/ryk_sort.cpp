// Sorting and pass drawing of the draw sort manager.
#include "scene/kernel/ryk_sort.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "scene/kernel/ryk_heap.h"
#include "scene/kernel/ryk_spangle.h"

namespace {

enum class Pass { kOpaque, kTranslucent };
enum class Parts { kSkip, kOne, kBoth };

// What a pass draws of a spangle, from its draw flags and attribute word.
Parts Select(const RykSpangleBase* s, Pass pass) {
    const uint8_t f = s->m_drawFlags;
    const bool translucent = s->m_attribute & kRykAttrTranslucent;
    const bool onePass = s->m_attribute & kRykAttrBlendControl;
    const bool opaque = pass == Pass::kOpaque;
    if (f & kRykDrawHidden) return Parts::kSkip;
    if (f & (opaque ? kRykDrawNoOpaque : kRykDrawNoTranslucent)) return Parts::kSkip;
    // In the pass of the other kind of material.
    const bool otherPass = opaque ? translucent : !translucent;
    if ((f & kRykDrawByMaterial) && otherPass) return Parts::kSkip;
    if ((f & kRykDrawTwoPart) && onePass) return otherPass ? Parts::kSkip : Parts::kBoth;
    return Parts::kOne;
}

// Class tests: the draws and the next-distance queries read the class sign the other way.
bool InDrawClass(const _rykSortEntry& e, int c) {
    return c == 0 ? e.key == e.distance : c > 0 ? e.key < e.distance : e.key > e.distance;
}
bool InQueryClass(const _rykSortEntry& e, int c) {
    return c == 0 ? e.key == e.distance : c > 0 ? e.key > e.distance : e.key < e.distance;
}

// Ascending keys; a key that does not compare (NaN) counts as the lowest. The order is that of
// an unsigned integer made from the key's bits (the sign bit flipped for positive keys, every
// bit for negative ones, both zeros alike, every NaN 0), so it decides every pair as the float
// comparison would.
uint32_t Rank(float key) {
    if (std::isnan(key)) return 0;
    if (key == 0.0f) key = 0.0f;
    uint32_t bits;
    std::memcpy(&bits, &key, sizeof bits);
    return bits & 0x80000000u ? ~bits : bits | 0x80000000u;
}

void Measure(_rykSortEntry* e, RykCamera* camera) {
    e->flags &= ~(kRykSortDrawnOpaque | kRykSortDrawnTranslucent);
    if (!e->spangle) return;
    e->distance = e->spangle->GetDistanceToCamera(camera);
    e->key = e->distance - static_cast<float>(e->spangle->m_priority) * kRykSortPriorityWeight;
}

_rykSortEntry* AllocList(int capacity) {
    if (capacity <= 0 || static_cast<uint64_t>(capacity) * sizeof(_rykSortEntry) > 0xFFFFFFFFu) return nullptr;
    return static_cast<_rykSortEntry*>(RykHeapAlloc(static_cast<unsigned>(capacity * sizeof(_rykSortEntry)), 0));
}

int Append(_rykSortEntry* list, int* count, int capacity, RykSpangleBase* s) {
    if (!s || !list || *count >= capacity) return 0;
    list[(*count)++] = {s, -1.0f, -1.0f, 0};
    return 1;
}

}  // namespace

RykSpangleSortManager::RykSpangleSortManager(int capacity)
    : m_capacity(capacity), m_pStatic(AllocList(capacity)), m_staticCount(0), m_pList(AllocList(capacity)), m_count(0),
      m_pOrder(m_pList ? static_cast<uint64_t*>(RykHeapAlloc(static_cast<unsigned>(capacity) * 8u, 0)) : nullptr) {}

RykSpangleSortManager::~RykSpangleSortManager() {
    if (m_pStatic) RykHeapFree(m_pStatic, 0);
    if (m_pList) RykHeapFree(m_pList, 0);
    if (m_pOrder) RykHeapFree(m_pOrder, 0);
}

int RykSpangleSortManager::AttachSpangle(RykSpangleBase* spangle) {
    return Append(m_pList, &m_count, m_capacity, spangle);
}

int RykSpangleSortManager::AttachStaticSpangle(RykSpangleBase* spangle) {
    return Append(m_pStatic, &m_staticCount, m_capacity, spangle);
}

void RykSpangleSortManager::Sort(RykCamera* camera) {
    if (!camera || !m_pList) return;
    for (int i = 0; i < m_count; ++i) Measure(&m_pList[i], camera);
    for (int i = 0; i < m_staticCount && m_count < m_capacity; ++i) {
        _rykSortEntry& e = m_pList[m_count++];
        e = m_pStatic[i];
        Measure(&e, camera);
    }
    if (m_count < 2) return;
    // One integer a entry: its key's rank above its place, so a plain integer sort (introsort:
    // n log n on sorted and reversed input alike) orders the keys, equal keys in list order.
    if (!m_pOrder) {
        std::stable_sort(m_pList, m_pList + m_count,
                         [](const _rykSortEntry& a, const _rykSortEntry& b) { return Rank(a.key) < Rank(b.key); });
        return;
    }
    const int n = m_count;
    for (int i = 0; i < n; ++i) m_pOrder[i] = uint64_t(Rank(m_pList[i].key)) << 32 | uint32_t(i);
    std::sort(m_pOrder, m_pOrder + n);
    // The entries follow their places, cycle by cycle; a place taken is marked in its word.
    constexpr uint64_t kDone = uint64_t(1) << 31;
    for (int i = 0; i < n; ++i) {
        if (m_pOrder[i] & kDone) continue;
        const _rykSortEntry first = m_pList[i];
        int at = i;
        for (;;) {
            const int from = int(m_pOrder[at] & 0x7FFFFFFFu);
            m_pOrder[at] |= kDone;
            if (from == i) {
                m_pList[at] = first;
                break;
            }
            m_pList[at] = m_pList[from];
            at = from;
        }
    }
}

namespace {

struct Walk {
    Pass pass;
    uint32_t drawn;
};

// One slice of a pass. The count is read again after each draw, so spangles attached while
// drawing are visited by a forward walk.
void DrawSlice(_rykSortEntry* list, const int* count, float limit, unsigned frontToBack, const Walk& w,
               const int* priorityClass) {
    for (int i = 0; i < *count; ++i) {
        _rykSortEntry& e = list[frontToBack ? i : *count - 1 - i];
        if (!e.spangle || (e.flags & w.drawn)) continue;
        if (priorityClass && !InDrawClass(e, *priorityClass)) continue;
        const Parts parts = Select(e.spangle, w.pass);
        if (parts == Parts::kSkip) continue;
        if (frontToBack ? e.distance >= limit : e.distance <= limit) return;
        RykSpangleBase* s = e.spangle;
        e.flags |= w.drawn;
        if (parts == Parts::kBoth) {
            s->ServerDraw(kRykDrawPart1);
            s->ServerDraw(kRykDrawPart2);
        } else {
            s->ServerDraw(w.pass == Pass::kOpaque ? kRykDrawPart1 : kRykDrawPart2);
        }
    }
}

float NextDistance(const _rykSortEntry* list, int count, unsigned frontToBack, const Walk& w,
                   const int* priorityClass) {
    for (int i = 0; i < count; ++i) {
        const _rykSortEntry& e = list[frontToBack ? i : count - 1 - i];
        if (!e.spangle || (e.flags & w.drawn)) continue;
        if (priorityClass && !InQueryClass(e, *priorityClass)) continue;
        const bool translucent = e.spangle->m_attribute & kRykAttrTranslucent;
        if (translucent == (w.pass == Pass::kTranslucent)) return e.distance;
    }
    return -1.0f;
}

constexpr Walk kOpaque = {Pass::kOpaque, kRykSortDrawnOpaque};
constexpr Walk kTranslucent = {Pass::kTranslucent, kRykSortDrawnTranslucent};

}  // namespace

void RykSpangleSortManager::DrawOpaque(float limit, unsigned frontToBack) {
    DrawSlice(m_pList, &m_count, limit, frontToBack, kOpaque, nullptr);
}
void RykSpangleSortManager::DrawTranslucent(float limit, unsigned frontToBack) {
    DrawSlice(m_pList, &m_count, limit, frontToBack, kTranslucent, nullptr);
}
void RykSpangleSortManager::DrawOpaque(float limit, unsigned frontToBack, int priorityClass) {
    DrawSlice(m_pList, &m_count, limit, frontToBack, kOpaque, &priorityClass);
}
void RykSpangleSortManager::DrawTranslucent(float limit, unsigned frontToBack, int priorityClass) {
    DrawSlice(m_pList, &m_count, limit, frontToBack, kTranslucent, &priorityClass);
}
float RykSpangleSortManager::GetNextOpaqueDistance(unsigned frontToBack) {
    return NextDistance(m_pList, m_count, frontToBack, kOpaque, nullptr);
}
float RykSpangleSortManager::GetNextTranslucentDistance(unsigned frontToBack) {
    return NextDistance(m_pList, m_count, frontToBack, kTranslucent, nullptr);
}
float RykSpangleSortManager::GetNextOpaqueDistance(unsigned frontToBack, int priorityClass) {
    return NextDistance(m_pList, m_count, frontToBack, kOpaque, &priorityClass);
}
float RykSpangleSortManager::GetNextTranslucentDistance(unsigned frontToBack, int priorityClass) {
    return NextDistance(m_pList, m_count, frontToBack, kTranslucent, &priorityClass);
}
