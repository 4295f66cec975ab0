// The rate value commands (Add and Accel, given or drawn): a value moves from its neutral one at
// a rate (rate x t) or an acceleration (acceleration x t^2 / 2) on the chosen counter t, either
// computed from the counter each frame or accumulated frame by frame with k(t, r), the growth of
// t^2 / 2 over the step r.
#pragma once

#include <cstdint>

#include "utility/ulfrex/momentum/ufm_constant.h"

struct _ufmTranslateRateParam {
    float rate[3];
    uint32_t counter;
    int32_t type;
    int32_t drawArgument;
};
static_assert(sizeof(_ufmTranslateRateParam) == 24, "translate rate block");

// Rotate (degrees) and scale.
struct _ufmVectorRateParam {
    float rate[3];
    uint32_t counter;
};
static_assert(sizeof(_ufmVectorRateParam) == 16, "vector rate block");

struct _ufmTranslateRandomRateParam {
    float min[3];
    float max[3];
    int32_t mode;
    uint32_t counter;
    int32_t type;
    int32_t drawArgument;
};
static_assert(sizeof(_ufmTranslateRandomRateParam) == 40, "translate random rate block");

struct _ufmRotateRandomRateParam {
    float min[3];
    float max[3];
    int32_t mode;
    uint32_t counter;
};
static_assert(sizeof(_ufmRotateRandomRateParam) == 32, "rotate random rate block");

struct _ufmScaleRandomRateParam {
    float min[3];
    float max[3];
    int32_t mode;
    uint32_t counter;
    uint32_t uniform;
};
static_assert(sizeof(_ufmScaleRandomRateParam) == 36, "scale random rate block");

inline uint32_t UfmUniform(const _ufmScaleRandomRateParam& p) { return p.uniform; }

struct _ufmSendParamRateParam {
    UfmIdWord ids;
    float rate;
    uint32_t counter;
    int32_t clamp;  // _UFK_CLAMP
    float min;
    float max;
};
static_assert(sizeof(_ufmSendParamRateParam) == 24, "send-param rate block");

struct _ufmSendParamRandomRateParam {
    UfmIdWord ids;
    float min;
    float max;
    int32_t mode;
    uint32_t counter;
    int32_t clamp;
    float clampMin;
    float clampMax;
};
static_assert(sizeof(_ufmSendParamRandomRateParam) == 32, "send-param random rate block");

// The growth of t^2 / 2 over the step.
inline float UfmGrowth(float t, float r) { return ((r + t) * (r + t) - t * t) * 0.5f; }

template <class T, class P>
class _ufmRateBlock : public _ufmBlockCommand<T, P> {
public:
    using _ufmBlockCommand<T, P>::_ufmBlockCommand;

protected:
    float Counter() const { return this->GetGTCounter(static_cast<_ufkMomBase::_GT_COUNTER>(this->m_p->counter)); }
    // The block's rate, or one drawn from its ranges (x, y, z with seeds s, s + 1, s + 2).
    template <bool Random>
    RyVector Rate() const {
        const P& p = *this->m_p;
        if constexpr (Random)
            return this->RandomVector(p.mode, p.min, p.max, UfmUniform(p));
        else
            return {p.rate[0], p.rate[1], p.rate[2], 0.0f};
    }
    template <bool Random>
    bool Redraws(float r) const {
        if constexpr (Random)
            return this->m_p->mode == 3 && r != 0.0f;
        else
            return false;
    }
};

// Translate and scale Add and Accel, computed from the counter: rate x t, or rate x (t t / 2).
template <class T, class P, bool Accel>
class _ufmRateVector : public _ufmRateBlock<T, P> {
public:
    using _ufmRateBlock<T, P>::_ufmRateBlock;

    void ExecCalling1st(RyMatrix*, float) override {
        if (this->IsFailed()) return;
        m_rate = this->template Rate<false>();
        this->SetApplying();
    }
    void ExecCallingNow(RyMatrix*, float) override {
        if (this->IsFailed()) return;
        const float t = this->Counter();
        this->Start(UfmTimes(m_rate, Accel ? t * t * 0.5f : t));
    }

protected:
    RyVector m_rate{0.0f, 0.0f, 0.0f, 0.0f};
};

// Added up frame by frame: the first frame's value from the counter, then rate x step a frame.
// The rotate Add (given) and every RandomAdd (drawn; mode 3 draws again each later frame with a
// step).
template <class T, class P, bool Random>
class _ufmAddVector : public _ufmRateBlock<T, P> {
public:
    using _ufmRateBlock<T, P>::_ufmRateBlock;

    void ExecCalling1st(RyMatrix*, float) override {
        if (this->IsFailed()) return;
        m_rate = this->template Rate<Random>();
        this->Start(UfmTimes(m_rate, this->Counter()));
        this->SetApplying();
    }
    void ExecCallingNow(RyMatrix*, float r) override {
        if (this->IsFailed()) return;
        if (this->m_work & kUfmWorkRan) {
            if (this->template Redraws<Random>(r)) m_rate = this->template Rate<Random>();
            this->Grow(UfmTimes(m_rate, r));
        }
        this->m_work |= kUfmWorkRan;
    }

protected:
    RyVector m_rate{0.0f, 0.0f, 0.0f, 0.0f};
};

// Accelerations added up frame by frame: from the counter in the first frame (not on the
// command's own counter), then each frame the increment of the frame before, the increment
// being the growth of a t^2 / 2 to the next frame's counter. The rotate Accel (given) and every
// RandomAccel (drawn).
template <class T, class P, bool Random>
class _ufmAccelVector : public _ufmRateBlock<T, P> {
public:
    using _ufmRateBlock<T, P>::_ufmRateBlock;

    void ExecCalling1st(RyMatrix*, float) override {
        if (this->IsFailed()) return;
        m_rate = this->template Rate<Random>();
        const float t = this->Counter();
        if (this->m_p->counter != _ufkMomBase::GT_OWN) this->Start(UfmTimes(m_rate, 0.5f * t * t));
        this->SetApplying();
    }
    void ExecCallingNow(RyMatrix*, float r) override {
        if (this->IsFailed()) return;
        if ((this->m_work & kUfmWorkRan) && this->template Redraws<Random>(r)) m_rate = this->template Rate<Random>();
        this->Grow(m_increment);
        m_increment = UfmTimes(m_rate, UfmGrowth(this->Counter(), r));
        this->m_work |= kUfmWorkRan;
    }

protected:
    RyVector m_rate{0.0f, 0.0f, 0.0f, 0.0f};
    RyVector m_increment{0.0f, 0.0f, 0.0f, 0.0f};
};
