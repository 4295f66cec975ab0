// The constant value commands (Normal and RandomNormal): a value given in the parameter block,
// or drawn from ranges there when the window opens (random mode 3: again on every later frame
// with a step), held for the window. Vectors are applied times the frame's step.
#pragma once

#include <cstdint>

#include "utility/ulfrex/momentum/ufm_targets.h"

struct _ufmTranslateNormalParam {
    float v[3];
    int32_t type;  // _TRANS_VEC_TYPE
    int32_t drawArgument;
};
static_assert(sizeof(_ufmTranslateNormalParam) == 20, "translate normal block");

// Rotate (degrees) and scale.
struct _ufmVectorNormalParam {
    float v[3];
};

struct _ufmTranslateRandomNormalParam {
    float min[3];
    float max[3];
    int32_t mode;
    int32_t type;
    int32_t drawArgument;
};
static_assert(sizeof(_ufmTranslateRandomNormalParam) == 36, "translate random normal block");

struct _ufmRotateRandomNormalParam {
    float min[3];
    float max[3];
    int32_t mode;
};
static_assert(sizeof(_ufmRotateRandomNormalParam) == 28, "rotate random normal block");

struct _ufmScaleRandomNormalParam {
    float min[3];
    float max[3];
    int32_t mode;
    uint32_t uniform;  // one draw from the x range for all three axes
};
static_assert(sizeof(_ufmScaleRandomNormalParam) == 32, "scale random normal block");

struct _ufmSendParamNormalParam {
    UfmIdWord ids;
    float value;
};
static_assert(sizeof(_ufmSendParamNormalParam) == 8, "send-param normal block");

struct _ufmSendParamRandomNormalParam {
    UfmIdWord ids;
    float min;
    float max;
    int32_t mode;
};
static_assert(sizeof(_ufmSendParamRandomNormalParam) == 16, "send-param random normal block");

struct _ufmMaterialColorNormalParam {
    float color[4];   // red, green, blue, alpha
    uint32_t target;  // 0 the node's material colour, other its general colour
    uint32_t blend;   // handed to the node: 0 multiply, 1 add, 2 subtract, 3 replace
};
static_assert(sizeof(_ufmMaterialColorNormalParam) == 24, "colour normal block");

struct _ufmMaterialColorRandomNormalParam {
    float color[4][2];  // {minimum, maximum} of red, green, blue, alpha
    int32_t mode;
    uint32_t target;
    uint32_t blend;
};
static_assert(sizeof(_ufmMaterialColorRandomNormalParam) == 44, "colour random normal block");

// Only the scale blocks have a uniform flag.
template <class P>
uint32_t UfmUniform(const P&) {
    return 0;
}
inline uint32_t UfmUniform(const _ufmScaleRandomNormalParam& p) { return p.uniform; }

// Rotate and scale Normal: the block's vector times the step, every frame.
template <class T>
class _ufmNormalVector : public _ufmBlockCommand<T, _ufmVectorNormalParam> {
public:
    using _ufmBlockCommand<T, _ufmVectorNormalParam>::_ufmBlockCommand;

    void ExecCalling1st(RyMatrix*, float) override {
        if (!this->IsFailed()) this->SetApplying();
    }
    void ExecCallingNow(RyMatrix*, float r) override {
        if (!this->IsFailed()) this->Set(UfmTimes(this->m_p->v, r));
    }
};

// Translate, rotate and scale RandomNormal: the drawn vector times the step.
template <class T, class P>
class _ufmRandomNormalVector : public _ufmBlockCommand<T, P> {
public:
    using _ufmBlockCommand<T, P>::_ufmBlockCommand;

    void ExecCalling1st(RyMatrix*, float) override {
        if (this->IsFailed()) return;
        _SetValueRandomVector();
        this->SetApplying();
    }
    void ExecCallingNow(RyMatrix*, float r) override {
        if (this->IsFailed()) return;
        if (this->m_p->mode == 3 && r != 0.0f && (this->m_work & kUfmWorkRan)) _SetValueRandomVector();
        this->Set(UfmTimes(m_drawn, r));
        this->m_work |= kUfmWorkRan;
    }

protected:
    void _SetValueRandomVector() {
        m_drawn = this->RandomVector(this->m_p->mode, this->m_p->min, this->m_p->max, UfmUniform(*this->m_p));
    }

    RyVector m_drawn{0.0f, 0.0f, 0.0f, 0.0f};
};
