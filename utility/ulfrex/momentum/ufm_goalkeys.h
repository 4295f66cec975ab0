// The key walk of the goal-type commands: their key records as stored, one key decoded (with
// its draws for the random goal commands), the walk that spends a frame's time through the
// keys, and the start-time reduction of the send-param forms.
#pragma once

#include <cstdint>

#include "scene/kernel/ryk_math.h"
#include "scene/kernel/ryk_util.h"
#include "utility/ulfrex/momentum/ufm_value.h"

struct _ufmTranslateGoalKey {
    float goal[3];
    uint32_t kind;
    float duration;
    float power;
    uint32_t curve;
    int32_t position;  // -1 a node's point, 0 along the matrix's axes, 1 absolute, 2 offset
    int32_t node;
    uint32_t next;  // continue flag
    int32_t jump;
};
static_assert(sizeof(_ufmTranslateGoalKey) == 44, "translate goal key");

// Rotate and scale goal keys, and the keys of the vector add-goal commands.
struct _ufmVectorGoalKey {
    float goal[3];
    uint32_t kind;
    float duration;
    float power;
    uint32_t curve;
    uint32_t next;
    int32_t jump;
};
static_assert(sizeof(_ufmVectorGoalKey) == 36, "vector goal key");

// Send-param and colour-channel keys.
struct _ufmScalarGoalKey {
    float goal[1];
    uint32_t kind;
    float duration;
    float power;
    uint32_t curve;
    uint32_t next;
    int32_t jump;
};
static_assert(sizeof(_ufmScalarGoalKey) == 28, "scalar goal key");

// The random forms give {minimum, maximum} ranges.
struct _ufmTranslateRandomGoalKey {
    float goal[3][2];
    uint32_t kind;
    float duration[2];
    float power[2];
    uint32_t curve;
    int32_t position;
    int32_t node;
    uint32_t next;
    int32_t jump;
};
static_assert(sizeof(_ufmTranslateRandomGoalKey) == 64, "translate random goal key");

struct _ufmVectorRandomGoalKey {
    float goal[3][2];
    uint32_t kind;
    float duration[2];
    float power[2];
    uint32_t curve;
    uint32_t next;
    int32_t jump;
};
static_assert(sizeof(_ufmVectorRandomGoalKey) == 56, "vector random goal key");

struct _ufmScalarRandomGoalKey {
    float goal[1][2];
    uint32_t kind;
    float duration[2];
    float power[2];
    uint32_t curve;
    uint32_t next;
    int32_t jump;
};
static_assert(sizeof(_ufmScalarRandomGoalKey) == 40, "scalar random goal key");

// A duration that is not positive counts as 0, so no walk can run for ever on negative ones.
inline float UfmDuration(float d) { return d > 0.0f ? d : 0.0f; }

// The current key as the walk reads it: what its record gives, with the drawn duration and
// power of the random forms.
struct UfmGoalKey {
    float duration = 0.0f;
    float power = 0.0f;
    uint32_t kind = 0;
    uint32_t curve = 0;
    uint32_t next = 0;
    int32_t jump = -1;
    int32_t position = 0;
    int32_t node = 0;
};

// What one key load draws from: the command, its random mode and the seed's addend (the
// colour channel).
struct UfmDraw {
    const _ufmValueBase* command;
    int mode;
    unsigned channel;
};

namespace ufm_detail {
inline void Position(const _ufmTranslateGoalKey& k, UfmGoalKey* o) { o->position = k.position, o->node = k.node; }
inline void Position(const _ufmTranslateRandomGoalKey& k, UfmGoalKey* o) { o->position = k.position, o->node = k.node; }
template <class K>
void Position(const K&, UfmGoalKey*) {}
template <class K>
void Common(const K& k, UfmGoalKey* o) {
    o->kind = k.kind;
    o->curve = k.curve;
    o->next = k.next;
    o->jump = k.jump;
    Position(k, o);
}
}  // namespace ufm_detail

// Keys given as values.
template <class K>
struct UfmPlainKeys {
    using Record = K;
    static constexpr unsigned kGoals = sizeof(K::goal) / sizeof(float);
    static constexpr bool kRandom = false;
    static void Load(const K& k, UfmGoalKey* o, float* goal, const UfmDraw&, bool) {
        for (unsigned i = 0; i < kGoals; ++i) goal[i] = k.goal[i];
        o->duration = UfmDuration(k.duration);
        o->power = k.power;
        ufm_detail::Common(k, o);
    }
    // The duration a cycle of the keys counts for the start-time reduction.
    static float CycleDuration(const K& k) { return UfmDuration(k.duration); }
};

// Keys given as ranges: each load draws with the seeds s, s + 1 … of that moment (s the base
// seed plus the channel): the duration (unless kept), the goals, the power.
template <class K>
struct UfmRandomKeys {
    using Record = K;
    static constexpr unsigned kGoals = sizeof(K::goal) / sizeof(float[2]);
    static constexpr bool kRandom = true;
    static void Load(const K& k, UfmGoalKey* o, float* goal, const UfmDraw& d, bool drawDuration) {
        const unsigned s = d.command->RandomSeed(d.mode) + d.channel;
        const auto draw = [&](const float* range, unsigned n) {
            return d.command->RandomValue(d.mode, range[0], range[1], s + n);
        };
        if (drawDuration) o->duration = UfmDuration(draw(k.duration, 0));
        for (unsigned i = 0; i < kGoals; ++i) goal[i] = draw(k.goal[i], i + 1);
        o->power = draw(k.power, kGoals + 1);
        ufm_detail::Common(k, o);
    }
    static float CycleDuration(const K& k) { return UfmDuration(k.duration[1]); }
};

// One walk through a key list.
struct UfmKeyWalk {
    unsigned num = 0;  // keys in the list
    UfmGoalKey key;
    int32_t index = 0;
    bool live = false;  // a key is current (a frozen colour channel has none)
    float remaining = 0.0f;
    float pending = 0.0f;  // the time the next walk spends

    int32_t Next() const { return static_cast<unsigned>(index) + 1 < num ? index + 1 : 0; }
    bool Holds(int i) const { return i >= 0 && static_cast<unsigned>(i) < num; }
};

enum class UfmWalk {
    kEnd,      // the value is the current key's end value (no duration, or holding)
    kBetween,  // on the way: the fraction from the rate
    kStop,     // round to the start index (without a duration, or at all with lapStops)
};

// A frame's walk: spends the pending time through the keys, loading each next one with
// `load()` (true for a key of non-zero duration), then sets the next frame's pending time.
// The goal commands stop on a lap without any duration; the add-goal commands on any lap.
// A goal walk that laps a list with durations spends whole cycles at once: exact as a
// remainder, and no long counter or tiny durations can keep it going round.
template <class Load>
UfmWalk UfmWalkKeys(UfmKeyWalk& w, bool lapStops, float nextPending, Load&& load) {
    const int32_t start = w.index;
    bool any = false, lapped = false;
    float cycle = 0.0f;
    while (w.pending >= w.remaining) {
        if (!w.key.next) return UfmWalk::kEnd;
        cycle += w.key.duration;
        w.pending -= w.remaining;
        w.index = w.Next();
        if (load()) any = true;
        if (w.index != start) continue;
        if (lapStops || !any) return UfmWalk::kStop;
        // Rounding of the sums may leave time no cycle can spend: it is dropped.
        if (lapped) {
            w.pending = 0.0f;
            break;
        }
        lapped = true;
        if (cycle > 0.0f) w.pending = RykMod(w.pending, cycle);
    }
    w.remaining -= w.pending;
    w.pending = nextPending;
    return w.key.duration == 0.0f ? UfmWalk::kEnd : UfmWalk::kBetween;
}

// The fraction of the way through the current key.
inline float UfmWalkRate(const _ufkMomBase& m, const UfmKeyWalk& w) {
    const UfmGoalKey& k = w.key;
    return m.CalcGoalInterpolationRate(static_cast<_ufkMomBase::_GOAL_INTERPOLATION>(k.kind), k.duration - w.remaining,
                                       k.duration, k.curve, k.power);
}

// The send-param forms shorten a looping list's first walk on a long counter: with every key
// continuing and S the sum of their durations, a start time past S becomes S + (t mod S).
template <class Keys>
float UfmReduceStartTime(const _ufmEntryList<typename Keys::Record>& keys, float t) {
    float sum = 0.0f;
    for (unsigned i = 0; i < keys.num; ++i) {
        const typename Keys::Record& k = keys[i];
        if (!k.next) return t;
        sum += Keys::CycleDuration(k);
    }
    return sum > 0.0f && t > sum ? sum + RykMod(t, sum) : t;
}

// The way from a to b at fraction r: vectors and rotations by the kernel's interpolation
// (rotations truncated, no turn the shorter way), floats as a + (b - a) r.
inline RyVector UfmBetween(const RyVector& a, const RyVector& b, float r) {
    RyVector v;
    RykVectorInterpolate(&v, &a, &b, r);
    return v;
}
inline RyRotation UfmBetween(const RyRotation& a, const RyRotation& b, float r) {
    RyRotation v;
    RykRotationInterpolate(&v, &a, &b, r);
    return v;
}
inline float UfmBetween(float a, float b, float r) { return a + (b - a) * r; }

// What the goal and add-goal commands of one key list share: the list (and the parameter ids
// of the send-param forms) checked at construction, the first frame's start time, and the
// index a control call jumps to.
template <class Keys, bool Sends>
class _ufmKeyWalkCommand : public _ufmValueBase {
public:
    using Record = typename Keys::Record;

    _ufmKeyWalkCommand(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l) : _ufmValueBase(t, b, l) {
        if (Sends) SetSendParam();
    }

    void ExecCalling1st(RyMatrix*, float) override {
        if (IsFailed() || (Sends && !FindTarget())) return;
        m_walk.pending = GetGTCounter(m_counterKind);
        if (Sends) m_walk.pending = UfmReduceStartTime<Keys>(*m_pKeys, m_walk.pending);
        SetApplying();
    }

protected:
    // False, and the command failed, for lists it cannot use.
    bool CheckKeys(ZvPtr32<const _ufmEntryList<Record>> keys, uint32_t counter,
                   ZvPtr32<const _ufmEntryList<uint32_t>> ids) {
        const _ufkSpan& span = m_pData->Span();
        if (Sends) m_pIds = UfmCheckKeys(span, ids);
        m_pKeys = UfmCheckKeys(span, keys);
        if ((Sends && !m_pIds) || !m_pKeys) {
            Fail();
            return false;
        }
        m_walk.num = m_pKeys->num;
        m_counterKind = static_cast<_GT_COUNTER>(counter);
        return true;
    }

    const Record& CurrentRecord() const { return (*m_pKeys)[static_cast<unsigned>(m_walk.index)]; }

    // Control kind 0 jumps to the current key's jump index, kind 1 to key `value`; other kinds
    // and indices outside the list are ignored. True when the key index was set.
    bool JumpTo(int kind, int value) {
        if (IsFailed() || (kind != 0 && kind != 1)) return false;
        const int i = kind == 0 ? m_walk.key.jump : value;
        if (!m_walk.Holds(i)) return false;
        m_walk.index = i;
        return true;
    }

    const _ufmEntryList<Record>* m_pKeys = nullptr;
    UfmKeyWalk m_walk;
    _GT_COUNTER m_counterKind = GT_OWN;
};
