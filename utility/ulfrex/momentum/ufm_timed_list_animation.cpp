// The list animations' shared timing.
#include "utility/ulfrex/momentum/ufm_timed_list_animation.h"

#include "scene/kernel/ryk_util.h"

namespace {
// The entry list of the block, checked whole with entries of `size` bytes: null when absent.
const _ufdList<_ufmEntryRecord<_ufmTimedEntry>>* CheckedList(const _ufkMomBase* m, unsigned size, uint32_t* loop,
                                                              uint32_t* startMode) {
    const auto* p = m->Params<_ufmTimedListParam<_ufmTimedEntry>>();
    if (!p) return nullptr;
    const _ufkSpan& span = m->m_pData->Span();
    const auto* list = span.Record(p->list);
    // A list that does not fit the data whole is refused rather than shortened.
    if (!list || span.Count(*list) != list->num) return nullptr;
    for (unsigned i = 0; i < list->num; ++i) {
        const _ufmEntryRecord<_ufmTimedEntry>* r = span.Item(*list, i);
        // Apply follows these pointers without any test, so each entry must be present, aligned to
        // 4 bytes and inside the data for the class's full entry size.
        if (!r || !r->values || (r->values.raw() & 3) || !span.Holds(r->values.get(), size)) return nullptr;
    }
    *loop = p->loop;
    *startMode = p->startMode;
    return list;
}
}  // namespace

_ufmTimedListAnimation::_ufmTimedListAnimation(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l,
                                               unsigned entrySize, bool randomStart)
    : _ufkMomBase(t, b, l), m_pValues(nullptr), m_index(0), m_remaining(0.0f), m_pending(0.0f), m_pList(nullptr),
      m_loop(0) {
    uint32_t startMode = 0;
    m_pList = CheckedList(this, entrySize, &m_loop, &startMode);
    if (!m_pList || !m_pList->num) {
        m_state |= kUfkFlagFailed;
        return;
    }
    if (randomStart && startMode == 1) m_index = static_cast<int32_t>(RykRandomI(m_pList->num));
}

bool _ufmTimedListAnimation::Apply() {
    m_pValues = m_pList->items.get()[m_index].get()->values.get();
    return _SetParam();
}

void _ufmTimedListAnimation::ExecCalling1st(RyMatrix*, float) {
    if (IsFailed()) return;
    Apply();
    // Time already on the counter is consumed by the first ExecCallingNow, so a late start catches
    // up.
    m_pending = static_cast<float>(GetMyCounter());
}

void _ufmTimedListAnimation::ExecCallingNow(RyMatrix*, float step) {
    if (IsFailed() || IsEnded()) return;
    const int32_t first = m_index;
    const int32_t last = static_cast<int32_t>(m_pList->num) - 1;
    bool shown = false;
    // A cycle through the whole list that leaves the pending time as it was (durations too
    // small to count against it) would never end either.
    float cycleStart = m_pending;
    // Passes each entry whose time is used up: with 5 pending and entries of 2, two are passed and
    // 1 is left to take from the third. An exact match moves on too, so an entry of 2 shows for
    // two calls of step 1.
    while (m_pending >= m_remaining) {
        if (m_index == last) {
            if (!m_loop) {
                // Returns before AfterCall, with the last entry still current.
                m_state |= kUfmAnimationEnded;
                return;
            }
            m_index = 0;
        } else {
            ++m_index;
        }
        m_pending -= m_remaining;
        const bool applied = Apply();
        shown = shown || (applied && m_remaining != 0.0f);
        if (m_index == first) {
            // Back at the starting entry, the walk goes on only if some entry was applied with a
            // duration and the pending time fell.
            if (!shown || !(m_pending < cycleStart)) {
                m_state |= kUfkFlagFailed;
                return;
            }
            cycleStart = m_pending;
        }
    }
    m_remaining -= m_pending;
    // This call's step is kept for the next call to consume.
    m_pending = step;
    AfterCall();
}
