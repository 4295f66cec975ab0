// The goal and random goal commands of one value (translate, rotate, scale, send-param): a
// key walk moves the value from the goal in force towards each key's goal, and a control call
// can make it jump to another key. What differs by value is its target below; what differs
// between the goal and random goal forms is the key policy (ufm_goalkeys.h).
#pragma once

#include <cstdint>
#include <type_traits>

#include "scene/kernel/ryk_math.h"
#include "utility/ulfrex/momentum/ufm_goalkeys.h"

// Parameter blocks, by key record K.
template <class K>
using UfmKeyWord = ZvPtr32<const _ufmEntryList<K>>;

template <class K>
struct _ufmGoalParam {
    UfmKeyWord<K> keys;
    uint32_t counter;  // _GT_COUNTER
};
template <class K>
struct _ufmRandomGoalParam {
    UfmKeyWord<K> keys;
    int32_t mode;
    uint32_t counter;
};
template <class K>
struct _ufmSendParamGoalParam {
    UfmIdWord ids;
    UfmKeyWord<K> keys;
    uint32_t counter;
};
template <class K>
struct _ufmSendParamRandomGoalParam {
    UfmIdWord ids;
    UfmKeyWord<K> keys;
    int32_t mode;
    uint32_t counter;
};
template <class K>
struct _ufmColorGoalParam {
    UfmKeyWord<K> keys[4];  // red, green, blue, alpha
    uint32_t counter;
    uint32_t target;  // 0 the node's material colour, other its general colour
    uint32_t blend;   // handed to the node: 0 multiply, 1 add, 2 subtract, 3 replace
};
template <class K>
struct _ufmColorRandomGoalParam {
    UfmKeyWord<K> keys[4];
    int32_t mode;
    uint32_t counter;
    uint32_t target;
    uint32_t blend;
};
static_assert(sizeof(_ufmColorRandomGoalParam<int>) == 32, "colour random goal block");

// Targets: the value, its goal before the first key, a key's goals as a value, the value on
// the way (or at the end without a fraction), and how it is applied.
struct UfmTranslateGoalTarget {
    using Value = RyVector;
    static constexpr bool kSends = false;
    static Value Initial() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static Value FromGoals(const float* g) { return {g[0], g[1], g[2], 0.0f}; }
    // The key being left decides how a start goal is read.
    void Leave(const UfmGoalKey& k) { m_previousLocal = k.position == 0; }
    Value Current(const _ufkMomBase& c, const RyMatrix* m, const UfmGoalKey& k, const Value& start, const Value& goal,
                  const float* rate) const;
    static void Apply(const _ufmValueBase&, RyMatrix* m, const UfmGoalKey& k, const Value& v);

    void _GetStartPos(RyVector* out, const RyMatrix* m, const RyVector* start, const UfmGoalKey& k) const;
    static void _GetEndPos(const _ufkMomBase& c, RyVector* out, const RyMatrix* m, const RyVector* goal,
                           const UfmGoalKey& k);
    bool m_previousLocal = true;
};

// A value that moves straight from its start goal to its goal.
template <class V>
struct UfmBetweenTarget {
    using Value = V;
    void Leave(const UfmGoalKey&) {}
    Value Current(const _ufkMomBase&, const RyMatrix*, const UfmGoalKey&, const Value& start, const Value& goal,
                  const float* rate) const {
        return rate ? UfmBetween(start, goal, *rate) : goal;
    }
};

struct UfmRotateGoalTarget : UfmBetweenTarget<RyRotation> {
    static constexpr bool kSends = false;
    static Value Initial() { return {0, 0, 0, 0}; }
    static Value FromGoals(const float* g) {
        return {UfmDegreesToAngle(g[0]), UfmDegreesToAngle(g[1]), UfmDegreesToAngle(g[2]), 0};
    }
    static void Apply(const _ufmValueBase&, RyMatrix* m, const UfmGoalKey&, const Value& v) {
        RykMatrixRotate(m, &v, nullptr);
    }
};

struct UfmScaleGoalTarget : UfmBetweenTarget<RyVector> {
    static constexpr bool kSends = false;
    static Value Initial() { return {1.0f, 1.0f, 1.0f, 0.0f}; }
    static Value FromGoals(const float* g) { return {g[0], g[1], g[2], 0.0f}; }
    static void Apply(const _ufmValueBase&, RyMatrix* m, const UfmGoalKey&, const Value& v) {
        RykMatrixScale(m, &v, nullptr);
    }
};

// Sends the value unclamped and unscaled.
struct UfmSendParamGoalTarget : UfmBetweenTarget<float> {
    static constexpr bool kSends = true;
    static Value Initial() { return 0.0f; }
    static Value FromGoals(const float* g) { return g[0]; }
    static void Apply(const _ufmValueBase& c, RyMatrix*, const UfmGoalKey&, const Value& v) { c.Send(v); }
};

template <class Target, class Keys>
class _ufmGoalCommand : public _ufmKeyWalkCommand<Keys, Target::kSends> {
    using Base = _ufmKeyWalkCommand<Keys, Target::kSends>;
    using Record = typename Keys::Record;

public:
    using Value = typename Target::Value;
    using Param = std::conditional_t<
        Target::kSends,
        std::conditional_t<Keys::kRandom, _ufmSendParamRandomGoalParam<Record>, _ufmSendParamGoalParam<Record>>,
        std::conditional_t<Keys::kRandom, _ufmRandomGoalParam<Record>, _ufmGoalParam<Record>>>;

    _ufmGoalCommand(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l) : Base(t, b, l) {}

    void ExecCallingNow(RyMatrix* m, float step) override {
        if (this->IsFailed()) return;
        // Random mode 3 heads each frame for a freshly drawn goal, keeping the duration.
        if (Keys::kRandom && m_mode == 3 && step != 0.0f && (this->m_work & kUfmWorkRan)) _SetParam(false);
        const UfmWalk w = UfmWalkKeys(this->m_walk, false, step, [this] { return _SetParam(true); });
        if (w == UfmWalk::kStop) {
            this->Fail();
            return;
        }
        const float rate = w == UfmWalk::kBetween ? UfmWalkRate(*this, this->m_walk) : 0.0f;
        m_value = m_valueTarget.Current(*this, m, this->m_walk.key, m_startGoal, m_goal,
                                        w == UfmWalk::kBetween ? &rate : nullptr);
        if (Keys::kRandom) this->m_work |= kUfmWorkRan;
    }

    void Exec(RyMatrix* m, float) override {
        if (this->Applying()) Target::Apply(*this, m, this->m_walk.key, m_value);
    }

    // The value travels from where it is to the new key's goal in that key's full duration.
    void ControlCallback(int kind, int value) override {
        if (!this->JumpTo(kind, value)) return;
        m_goal = m_value;
        _SetParam(true);
    }

protected:
    // From the command's parameter block (null when it is unusable, which fails the command).
    void Setup(const _ufmGoalParam<Record>* p) { Start(p && this->CheckKeys(p->keys, p->counter, {}), 0); }
    void Setup(const _ufmRandomGoalParam<Record>* p) {
        Start(p && this->CheckKeys(p->keys, p->counter, {}), p ? p->mode : 0);
    }
    void Setup(const _ufmSendParamGoalParam<Record>* p) { Start(p && this->CheckKeys(p->keys, p->counter, p->ids), 0); }
    void Setup(const _ufmSendParamRandomGoalParam<Record>* p) {
        Start(p && this->CheckKeys(p->keys, p->counter, p->ids), p ? p->mode : 0);
    }

    // Loads key 0 of the checked lists; without them the command fails.
    void Start(bool checked, int mode) {
        if (!checked) {
            this->Fail();
            return;
        }
        m_mode = mode;
        m_goal = Target::Initial();
        m_value = m_goal;
        _SetParam(true);
    }

    // Loads the key at the key index: true when its duration is not 0.
    bool _SetParam(bool drawDuration) {
        UfmKeyWalk& w = this->m_walk;
        m_startGoal = m_goal;
        if (w.live) m_valueTarget.Leave(w.key);
        float goals[Keys::kGoals];
        Keys::Load(this->CurrentRecord(), &w.key, goals, UfmDraw{this, m_mode, 0}, drawDuration);
        if (drawDuration) w.remaining = w.key.duration;
        w.live = true;
        m_goal = Target::FromGoals(goals);
        if (w.key.duration != 0.0f) return true;
        m_value = m_goal;
        return false;
    }

    Target m_valueTarget;
    Value m_value{};
    Value m_startGoal{};
    Value m_goal{};
    int m_mode = 0;
};

// The colour forms: one walk per channel (red, green, blue, alpha), each with a key list of its
// own; a channel whose list laps without a duration freezes at its goal while the others go on.
template <class Keys>
class _ufmColorGoalCommand : public _ufmValueBase {
    using Record = typename Keys::Record;

public:
    using Param = std::conditional_t<Keys::kRandom, _ufmColorRandomGoalParam<Record>, _ufmColorGoalParam<Record>>;

    _ufmColorGoalCommand(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l) : _ufmValueBase(t, b, l) {}

    void ExecCalling1st(RyMatrix*, float) override {
        if (IsFailed()) return;
        for (Channel& c : m_channels) c.walk.pending = GetGTCounter(m_counterKind);
        SetApplying();
    }

    void ExecCallingNow(RyMatrix*, float step) override {
        if (IsFailed()) return;
        const bool redraw = Keys::kRandom && m_mode == 3 && step != 0.0f && (m_work & kUfmWorkRan);
        float* out[4] = {&m_color.r, &m_color.g, &m_color.b, &m_color.a};
        for (unsigned n = 0; n < 4; ++n) {
            Channel& c = m_channels[n];
            if (c.walk.live) {
                if (redraw) _SetParam(n, false);
                const UfmWalk w = UfmWalkKeys(c.walk, false, step, [this, n] { return _SetParam(n, true); });
                if (w == UfmWalk::kStop) {
                    c.walk.live = false;
                    c.value = c.goal;
                } else if (w == UfmWalk::kBetween) {
                    c.value = UfmBetween(c.start, c.goal, UfmWalkRate(*this, c.walk));
                } else {
                    c.value = c.goal;
                }
            }
            *out[n] = c.value;
        }
        if (Keys::kRandom) m_work |= kUfmWorkRan;
    }

    void Exec(RyMatrix*, float) override {
        if (Applying()) ApplyColor(m_colorTarget, m_blend, m_color);
    }

protected:
    void Setup(const _ufmColorGoalParam<Record>* p) {
        if (p) SetupChannels(p->keys, p->counter, 0, p->target, p->blend);
        else Fail();
    }
    void Setup(const _ufmColorRandomGoalParam<Record>* p) {
        if (p) SetupChannels(p->keys, p->counter, p->mode, p->target, p->blend);
        else Fail();
    }

    void SetupChannels(const UfmKeyWord<Record>* keys, uint32_t counter, int mode, uint32_t target, uint32_t blend) {
        for (unsigned n = 0; n < 4; ++n) {
            Channel& c = m_channels[n];
            c.keys = UfmCheckKeys(m_pData->Span(), keys[n]);
            if (!c.keys) {
                Fail();
                return;
            }
            c.walk.num = c.keys->num;
        }
        m_counterKind = static_cast<_GT_COUNTER>(counter);
        m_mode = mode;
        m_colorTarget = target;
        m_blend = blend;
        for (unsigned n = 0; n < 4; ++n) _SetParam(n, true);
        m_color = {1.0f, 1.0f, 1.0f, 1.0f};
    }

    // Channel bits 1 red, 2 green, 4 blue, 8 alpha. Kind 0 jumps each selected channel to its
    // current key's jump index (a frozen channel has none); kind 1 to key (value >> 16), which
    // also brings a frozen channel back.
    void ChannelControl(int kind, int value) {
        if (IsFailed() || (kind != 0 && kind != 1)) return;
        for (unsigned n = 0; n < 4; ++n) {
            if (!(value & (1 << n))) continue;
            Channel& c = m_channels[n];
            if (kind == 0 && !c.walk.live) continue;
            const int i = kind == 0 ? c.walk.key.jump : static_cast<int>(static_cast<uint32_t>(value) >> 16);
            if (!c.walk.Holds(i)) continue;
            c.walk.index = i;
            c.goal = c.value;
            _SetParam(n, true);
        }
    }

    bool _SetParam(unsigned n, bool drawDuration) {
        Channel& c = m_channels[n];
        c.start = c.goal;
        float goal[1];
        Keys::Load((*c.keys)[static_cast<unsigned>(c.walk.index)], &c.walk.key, goal, UfmDraw{this, m_mode, n},
                   drawDuration);
        if (drawDuration) c.walk.remaining = c.walk.key.duration;
        c.walk.live = true;
        c.goal = goal[0];
        if (c.walk.key.duration != 0.0f) return true;
        c.value = c.goal;
        return false;
    }

    struct Channel {
        const _ufmEntryList<Record>* keys = nullptr;
        UfmKeyWalk walk;
        float value = 1.0f;
        float start = 1.0f;
        float goal = 1.0f;
    };
    RyColorReal m_color{1.0f, 1.0f, 1.0f, 1.0f};
    Channel m_channels[4];
    _GT_COUNTER m_counterKind = GT_OWN;
    int m_mode = 0;
    uint32_t m_colorTarget = 0;
    uint32_t m_blend = 0;
};
