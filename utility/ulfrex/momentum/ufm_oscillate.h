// The oscillating value commands (Sin and RandomSin): a value swings between a first and a
// second value along a sine of the chosen counter, with a period and a phase, given in the
// block or drawn from its ranges when the window opens (random mode 3: again on every later
// frame with a step).
#pragma once

#include <cmath>
#include <cstdint>

#include "scene/kernel/ryk_util.h"
#include "utility/ulfrex/momentum/ufm_constant.h"

// Values are {first, second}; in the random blocks each is a {minimum, maximum} range.
struct _ufmTranslateSinParam {
    float period;
    float values[3][2];
    float phase;  // degrees
    uint32_t counter;
    int32_t type;
    int32_t drawArgument;
};
static_assert(sizeof(_ufmTranslateSinParam) == 44, "translate sin block");

// Rotate (degrees) and scale.
struct _ufmVectorSinParam {
    float period;
    float values[3][2];
    float phase;
    uint32_t counter;
};
static_assert(sizeof(_ufmVectorSinParam) == 36, "vector sin block");

struct _ufmTranslateRandomSinParam {
    float period[2];
    float values[3][2][2];
    float phase[2];
    int32_t mode;
    uint32_t counter;
    int32_t type;
    int32_t drawArgument;
};
static_assert(sizeof(_ufmTranslateRandomSinParam) == 80, "translate random sin block");

struct _ufmRotateRandomSinParam {
    float period[2];
    float values[3][2][2];
    float phase[2];
    int32_t mode;
    uint32_t counter;
};
static_assert(sizeof(_ufmRotateRandomSinParam) == 72, "rotate random sin block");

struct _ufmScaleRandomSinParam {
    float period[2];
    float values[3][2][2];
    float phase[2];
    int32_t mode;
    uint32_t counter;
    uint32_t uniform;  // the x ranges serve all three axes
};
static_assert(sizeof(_ufmScaleRandomSinParam) == 76, "scale random sin block");

inline uint32_t UfmUniform(const _ufmScaleRandomSinParam& p) { return p.uniform; }

struct _ufmSendParamSinParam {
    UfmIdWord ids;
    float period;
    float values[2];
    float phase;
    uint32_t counter;
};
static_assert(sizeof(_ufmSendParamSinParam) == 24, "send-param sin block");

struct _ufmSendParamRandomSinParam {
    UfmIdWord ids;
    float period[2];
    float values[2][2];
    float phase[2];
    int32_t mode;
    uint32_t counter;
};
static_assert(sizeof(_ufmSendParamRandomSinParam) == 44, "send-param random sin block");

struct _ufmMaterialColorSinParam {
    float period;
    float values[4][2];  // red, green, blue, alpha
    float phase;
    uint32_t counter;
    uint32_t target;
    uint32_t blend;
};
static_assert(sizeof(_ufmMaterialColorSinParam) == 52, "colour sin block");

struct _ufmMaterialColorRandomSinParam {
    float period[2];
    float values[4][2][2];
    float phase[2];
    int32_t mode;
    uint32_t counter;
    uint32_t target;
    uint32_t blend;
};
static_assert(sizeof(_ufmMaterialColorRandomSinParam) == 96, "colour random sin block");

// The speed of a period: 360 degrees a period (infinite for 0, which the angle then reads as 0).
inline float UfmAngularSpeed(float period) { return 360.0f / period; }

// The sine at counter t: the angle (speed t + phase) degrees as a binary angle, 0 when that
// is no number or lies beyond 32 bits, so the value rests at its centre.
inline float UfmSine(float speed, float t, float phase) {
    return RykSin(UfmDegreesToAngle(speed * t + phase));
}

// A swing between f and g: centre and half distance, centre + amplitude x sine.
struct UfmSwing {
    float centre = 0.0f;
    float amplitude = 0.0f;
    void Set(float f, float g) {
        centre = (f + g) / 2.0f;
        amplitude = std::fabs(f - g) / 2.0f;
    }
    float At(float sine) const { return amplitude * sine + centre; }
};

// The colour's signed half span: half x (sine + 1) + g gives f at +1 and g at -1.
struct UfmColorSwing {
    float half = 0.0f;
    float second = 0.0f;
    void Set(float f, float g) {
        half = (f - g) * 0.5f;
        second = g;
    }
    float At(float sine) const { return half * (sine + 1.0f) + second; }
};

// Translate, rotate and scale Sin.
template <class T, class P>
class _ufmSinVector : public _ufmBlockCommand<T, P> {
public:
    using _ufmBlockCommand<T, P>::_ufmBlockCommand;

    void ExecCalling1st(RyMatrix*, float) override {
        if (this->IsFailed()) return;
        m_speed = UfmAngularSpeed(this->m_p->period);
        for (int a = 0; a < 3; ++a) m_swing[a].Set(this->m_p->values[a][0], this->m_p->values[a][1]);
        this->SetApplying();
    }
    void ExecCallingNow(RyMatrix*, float) override {
        if (this->IsFailed()) return;
        const float t = this->GetGTCounter(static_cast<_ufkMomBase::_GT_COUNTER>(this->m_p->counter));
        const float s = UfmSine(m_speed, t, this->m_p->phase);
        this->Set({m_swing[0].At(s), m_swing[1].At(s), m_swing[2].At(s), 0.0f});
    }

protected:
    float m_speed = 0.0f;
    UfmSwing m_swing[3];
};

// Translate, rotate and scale RandomSin.
template <class T, class P>
class _ufmRandomSinVector : public _ufmBlockCommand<T, P> {
public:
    using _ufmBlockCommand<T, P>::_ufmBlockCommand;

    void ExecCalling1st(RyMatrix*, float) override {
        if (this->IsFailed()) return;
        _SetValueRandomParam();
        _SetResult();
        this->SetApplying();
    }
    void ExecCallingNow(RyMatrix*, float r) override {
        if (this->IsFailed()) return;
        if (this->m_work & kUfmWorkRan) {
            if (this->m_p->mode == 3 && r != 0.0f) _SetValueRandomParam();
            _SetResult();
        }
        this->m_work |= kUfmWorkRan;
    }

protected:
    // Seeds from one base seed s: the period s, the second values s + 1 …, the first values
    // after them, the phase last; with the uniform flag the x ranges give one swing for all.
    void _SetValueRandomParam() {
        const P& p = *this->m_p;
        const unsigned s = this->RandomSeed(p.mode);
        const auto draw = [&](const float* range, unsigned n) { return this->RandomValue(p.mode, range, s + n); };
        m_speed = UfmAngularSpeed(draw(p.period, 0));
        if (UfmUniform(p)) {
            const float g = draw(p.values[0][1], 1), f = draw(p.values[0][0], 2);
            for (UfmSwing& w : m_swing) w.Set(f, g);
            m_phase = draw(p.phase, 3);
            return;
        }
        float g[3], f[3];
        for (unsigned a = 0; a < 3; ++a) g[a] = draw(p.values[a][1], 1 + a);
        for (unsigned a = 0; a < 3; ++a) f[a] = draw(p.values[a][0], 4 + a);
        for (unsigned a = 0; a < 3; ++a) m_swing[a].Set(f[a], g[a]);
        m_phase = draw(p.phase, 7);
    }
    void _SetResult() {
        const float t = this->GetGTCounter(static_cast<_ufkMomBase::_GT_COUNTER>(this->m_p->counter));
        const float s = UfmSine(m_speed, t, m_phase);
        this->Set({m_swing[0].At(s), m_swing[1].At(s), m_swing[2].At(s), 0.0f});
    }

    float m_speed = 0.0f;
    UfmSwing m_swing[3];
    float m_phase = 0.0f;
};
