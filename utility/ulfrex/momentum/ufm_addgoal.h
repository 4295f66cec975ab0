// The add-goal commands: their keys give amounts per unit of step, the current amount eases
// from key to key along the goal curves, and every frame adds amount × step to a running total,
// which is what they apply. The translate, rotate and scale forms advance their key time by 1
// a frame whatever the step; the send-param form by the step.
#pragma once

#include <cstdint>
#include <type_traits>

#include "scene/kernel/ryk_math.h"
#include "utility/ulfrex/momentum/ufm_goal.h"

// Targets: the running total and the amount, the goal before the first key, the total's growth
// and its application.
struct UfmTranslateAddGoalTarget {
    using Total = RyVector;
    using Amount = RyVector;
    using Key = _ufmVectorGoalKey;
    static constexpr bool kSends = false;
    static Amount Initial() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static Amount FromGoals(const float* g) { return {g[0], g[1], g[2], 0.0f}; }
    static void Add(Total& t, const Amount& a, float step) { t.Add(a.x * step, a.y * step, a.z * step); }
    static void Apply(const _ufmValueBase&, RyMatrix* m, const Total& t) { RykMatrixTranslate(m, &t, nullptr); }
};

// Amounts in degrees; each frame's share becomes binary angles by itself.
struct UfmRotateAddGoalTarget : UfmTranslateAddGoalTarget {
    using Total = RyRotation;
    static void Add(Total& t, const Amount& a, float step) {
        t.Add(UfmDegreesToAngle(a.x * step), UfmDegreesToAngle(a.y * step), UfmDegreesToAngle(a.z * step));
    }
    static void Apply(const _ufmValueBase&, RyMatrix* m, const Total& t) { RykMatrixRotate(m, &t, nullptr); }
};

// The total starts at 0 and the goal before the first key is 1, so it grows by about 1 a frame.
struct UfmScaleAddGoalTarget : UfmTranslateAddGoalTarget {
    static Amount Initial() { return {1.0f, 1.0f, 1.0f, 0.0f}; }
    static void Apply(const _ufmValueBase&, RyMatrix* m, const Total& t) { RykMatrixScale(m, &t, nullptr); }
};

struct UfmSendParamAddGoalTarget {
    using Total = float;
    using Amount = float;
    using Key = _ufmScalarGoalKey;
    static constexpr bool kSends = true;
    static Amount Initial() { return 0.0f; }
    static Amount FromGoals(const float* g) { return g[0]; }
    static void Add(Total& t, Amount a, float step) { t += a * step; }
    static void Apply(const _ufmValueBase& c, RyMatrix*, Total t) { c.Send(t); }
};

template <class Target>
class _ufmAddGoalCommand : public _ufmKeyWalkCommand<UfmPlainKeys<typename Target::Key>, Target::kSends> {
    using Keys = UfmPlainKeys<typename Target::Key>;
    using Base = _ufmKeyWalkCommand<Keys, Target::kSends>;
    using Record = typename Target::Key;

public:
    using Param = std::conditional_t<Target::kSends, _ufmSendParamGoalParam<Record>, _ufmGoalParam<Record>>;

    _ufmAddGoalCommand(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l) : Base(t, b, l) {}

    void ExecCallingNow(RyMatrix*, float step) override {
        if (this->IsFailed()) return;
        // A walk may not come round to the key it started from, whatever the durations.
        const float next = Target::kSends ? step : 1.0f;
        const UfmWalk w = UfmWalkKeys(this->m_walk, true, next, [this] { return _SetParam(); });
        if (w == UfmWalk::kStop) {
            this->Fail();
            return;
        }
        m_amount = w == UfmWalk::kBetween ? UfmBetween(m_startGoal, m_goal, UfmWalkRate(*this, this->m_walk)) : m_goal;
        Target::Add(m_total, m_amount, step);
    }

    void Exec(RyMatrix* m, float) override {
        if (this->Applying()) Target::Apply(*this, m, m_total);
    }

    // The amount eases from where it is to the new key's goal; the total is kept.
    void ControlCallback(int kind, int value) override {
        if (!this->JumpTo(kind, value)) return;
        m_goal = m_amount;
        _SetParam();
    }

protected:
    void Setup(const _ufmGoalParam<Record>* p) { Start(p && this->CheckKeys(p->keys, p->counter, {})); }
    void Setup(const _ufmSendParamGoalParam<Record>* p) { Start(p && this->CheckKeys(p->keys, p->counter, p->ids)); }

    // Loads key 0 of the checked lists; without them the command fails.
    void Start(bool checked) {
        if (!checked) {
            this->Fail();
            return;
        }
        m_goal = Target::Initial();
        _SetParam();
    }

    // Loads the key at the key index; its goal is an amount, taken unconverted.
    bool _SetParam() {
        UfmKeyWalk& w = this->m_walk;
        m_startGoal = m_goal;
        float goals[Keys::kGoals];
        Keys::Load(this->CurrentRecord(), &w.key, goals, UfmDraw{this, 0, 0}, true);
        w.remaining = w.key.duration;
        w.live = true;
        m_goal = Target::FromGoals(goals);
        if (w.key.duration != 0.0f) return true;
        m_amount = m_goal;
        return false;
    }

    typename Target::Total m_total{};
    typename Target::Amount m_amount{};
    typename Target::Amount m_startGoal{};
    typename Target::Amount m_goal{};
};
