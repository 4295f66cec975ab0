// The five targets of the constant, oscillating and rate commands and how each applies its
// value while the command is applying: translate by the vector type (draw-time types translate
// nothing), rotate by binary angles made from degrees, scale, send-param (clamped where the
// class has clamp fields) and material colour. Set takes a value as it is; the rate commands
// Start from a growth (the scale's factor is 1 + growth) and Grow it, the rotation's share of
// each growth truncated on its own.
#pragma once

#include <cstdint>

#include "scene/kernel/ryk_math.h"
#include "utility/ulfrex/momentum/ufm_value.h"

inline RyVector UfmTimes(const float* v, float r) { return {v[0] * r, v[1] * r, v[2] * r, 0.0f}; }
inline RyVector UfmTimes(const RyVector& v, float r) { return {v.x * r, v.y * r, v.z * r, 0.0f}; }

// A command reading its block P; the command fails without one.
template <class T, class P>
class _ufmBlockCommand : public T {
public:
    _ufmBlockCommand(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
        : T(t, b, l), m_p(this->template Params<P>()) {
        if (!m_p) this->Fail();
    }

protected:
    const P* m_p;
};

// Work flags of the translate commands marking a draw-time vector type: 0x01 for the plain
// ones, 0x02 for the random ones (whose 0x01 is the ran mark).
constexpr uint16_t kUfmWorkDrawTime = 0x01;
constexpr uint16_t kUfmWorkRandomDrawTime = 0x02;

template <uint16_t DrawMark>
class _ufmTranslateValue : public _ufmValueBase {
public:
    _ufmTranslateValue(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l) : _ufmValueBase(t, b, l) {}

    void Exec(RyMatrix* m, float) override {
        if (Applying() && !(m_work & DrawMark)) CalcTranslateVectorMain(m, m_vectorType, &m_value, 0);
    }
    void Draw(RyMatrix* m, float) override {
        if (Applying()) CalcTranslateVectorDraw(m, m_vectorType, &m_value, m_drawArgument);
    }

    void Set(const RyVector& v) { m_value = v; }
    void Start(const RyVector& g) { m_value = g; }
    void Grow(const RyVector& g) { m_value += g; }

    RyVector m_value{0.0f, 0.0f, 0.0f, 0.0f};

protected:
    // Types 5 and 6 move nothing in the exec pass and hand the vector to the draw pass.
    void SetVectorType(int32_t type, int32_t argument) {
        m_vectorType = static_cast<_TRANS_VEC_TYPE>(type);
        m_drawArgument = argument;
        if (type == TRANS_DRAW_5 || type == TRANS_DRAW_6) {
            m_flags |= kUfkMomDraws;
            m_work |= DrawMark;
        }
    }

    _TRANS_VEC_TYPE m_vectorType = TRANS_OWN_AXES;
    int32_t m_drawArgument = 0;
};

class _ufmRotateValue : public _ufmValueBase {
public:
    _ufmRotateValue(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l) : _ufmValueBase(t, b, l) {}

    void Exec(RyMatrix* m, float) override {
        if (Applying()) RykMatrixRotate(m, &m_rotation, nullptr);
    }

    // Degrees.
    void Set(const RyVector& v) {
        m_rotation = {UfmDegreesToAngle(v.x), UfmDegreesToAngle(v.y), UfmDegreesToAngle(v.z), 0};
    }
    void Start(const RyVector& g) { Set(g); }
    void Grow(const RyVector& g) { m_rotation.Add(UfmDegreesToAngle(g.x), UfmDegreesToAngle(g.y), UfmDegreesToAngle(g.z)); }

    RyRotation m_rotation{0, 0, 0, 0};
};

class _ufmScaleValue : public _ufmValueBase {
public:
    _ufmScaleValue(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l) : _ufmValueBase(t, b, l) {}

    void Exec(RyMatrix* m, float) override {
        if (Applying()) RykMatrixScale(m, &m_scale, nullptr);
    }

    void Set(const RyVector& v) { m_scale = v; }
    void Start(const RyVector& g) { m_scale = {g.x + 1.0f, g.y + 1.0f, g.z + 1.0f, 0.0f}; }
    void Grow(const RyVector& g) { m_scale += g; }

    RyVector m_scale{1.0f, 1.0f, 1.0f, 0.0f};
};

// The parameter id list and the target; the value is sent as it is, or through the clamp of
// the classes that have one.
class _ufmSendValue : public _ufmValueBase {
public:
    _ufmSendValue(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l) : _ufmValueBase(t, b, l) {
        SetSendParam();
    }

    void Exec(RyMatrix*, float) override {
        if (Applying()) Send(m_clamps ? _ufkClampF32(m_value, m_clampMin, m_clampMax, m_clampMode) : m_value);
    }

    float m_value = 0.0f;

protected:
    // False (the command failed) without a block or an id list.
    bool CheckIds(const void* block, UfmIdWord ids) {
        m_pIds = block ? UfmCheckKeys(m_pData->Span(), ids) : nullptr;
        if (!m_pIds) Fail();
        return m_pIds != nullptr;
    }
    void SetClamp(int32_t mode, float min, float max) {
        m_clamps = true;
        m_clampMode = static_cast<_UFK_CLAMP>(mode);
        m_clampMin = min;
        m_clampMax = max;
    }
    // The first frame's target search: false (failed) without one.
    bool Begin() { return !IsFailed() && FindTarget(); }

    bool m_clamps = false;
    _UFK_CLAMP m_clampMode = _UFK_CLAMP_NONE;
    float m_clampMin = 0.0f, m_clampMax = 0.0f;
};

class _ufmColorValue : public _ufmValueBase {
public:
    _ufmColorValue(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l) : _ufmValueBase(t, b, l) {}

    void Exec(RyMatrix*, float) override {
        if (Applying()) ApplyColor(m_colorTarget, m_blend, m_color);
    }

    RyColorReal m_color{1.0f, 1.0f, 1.0f, 1.0f};

protected:
    uint32_t m_colorTarget = 0;
    uint32_t m_blend = 0;
};

// A send-param command reading its block P, whose first word names the parameter id list.
template <class P>
class _ufmSendBlock : public _ufmBlockCommand<_ufmSendValue, P> {
public:
    _ufmSendBlock(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l) : _ufmBlockCommand<_ufmSendValue, P>(t, b, l) {
        if (this->m_p) this->CheckIds(this->m_p, this->m_p->ids);
    }

protected:
    float Counter() const { return this->GetGTCounter(static_cast<_ufkMomBase::_GT_COUNTER>(this->m_p->counter)); }
    // One draw with the base seed of this moment.
    float Drawn(float min, float max) const {
        return this->RandomValue(this->m_p->mode, min, max, this->RandomSeed(this->m_p->mode));
    }
};

// A colour command reading its block P, with the colour target and blend mode it names.
template <class P>
class _ufmColorBlock : public _ufmBlockCommand<_ufmColorValue, P> {
public:
    _ufmColorBlock(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l) : _ufmBlockCommand<_ufmColorValue, P>(t, b, l) {
        if (!this->m_p) return;
        this->m_colorTarget = this->m_p->target;
        this->m_blend = this->m_p->blend;
    }
};
