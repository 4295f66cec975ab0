// What the trails share: the coordinate matrix a branch names, the pull of a point towards the
// camera, the fade steps of a belt and of a tail, and a spline over keys its command owns, so
// that rebuilding it every frame allocates nothing.
#pragma once

#include <cmath>
#include <cstdint>

#include "scene/kernel/ryk_interpolation.h"
#include "scene/kernel/ryk_types.h"
#include "utility/ulfrex/ufk_mombase.h"

class RykSpanglePrimitive;

// `n` zeroed records from the scene heap, null when it has no room; and back.
void* UfmTrailAlloc(int64_t n, size_t bytes);
void UfmTrailFree(void* p);
template <class T>
bool UfmTake(T*& p, int64_t n) {
    p = static_cast<T*>(UfmTrailAlloc(n, sizeof(T)));
    return p != nullptr;
}
template <class T>
void UfmFree(T*& p) {
    UfmTrailFree(p);
    p = nullptr;
}
// A count of the block plus one; 0 when it would not fit.
inline int32_t UfmPlusOne(int32_t v) { return v >= 0 && v < (1 << 24) ? v + 1 : 0; }

inline RyVector UfmSub(const RyVector& a, const RyVector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, 0.0f}; }
inline float UfmLength(const RyVector& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
// A zero (or unmeasurable) vector stays zero.
inline RyVector UfmUnit(const RyVector& v) {
    const float l = UfmLength(v);
    if (!(l > 0.0f) || !std::isfinite(l)) return {0.0f, 0.0f, 0.0f, 0.0f};
    return {v.x / l, v.y / l, v.z / l, 0.0f};
}

// The matrix the branch's coordinate mode names: 1 the trunk's, 2 the one handed to the
// operation, any other the identity.
void UfmTrailUseMatrix(RyMatrix* out, const _ufkMomBase& mom, const RyMatrix* matrix);

// The point moved `pull` towards the current camera; unmoved without one.
void UfmApproachToPoint(RyVector* point, float pull);
// The current camera's position; false without one.
bool UfmCameraPosition(RyVector* out);

// The leaf's primitive node when the leaf is a primitive leaf with a texture in the first entry
// of its list; otherwise null (the command fails).
RykSpanglePrimitive* UfmTrailPrimitive(const _ufkMomBase& mom);

// Alpha bytes a fade frame takes from a belt: the least step, from trunc(alpha x 255 / length)
// up, that brings 255 to 0 within the length. False for a length not above 0 or too short for
// any step to count.
bool UfmBeltFadeStep(float alpha, float length, int32_t* step);
// The same on the 0-to-1 scale of a tail, from alpha / length up in steps of 1/255.
bool UfmTailFadeStep(float alpha, float length, float* step);

// A Kochanek-Bartels spline through the first keys of an array the command sized once.
class UfmOwnedSpline {
public:
    UfmOwnedSpline() = default;
    ~UfmOwnedSpline() { Release(); }
    UfmOwnedSpline(const UfmOwnedSpline&) = delete;
    UfmOwnedSpline& operator=(const UfmOwnedSpline&) = delete;

    bool Allocate(int32_t capacity);
    void Release();
    RykInterpolationKBSpline::Key* Keys() { return m_pKeys; }
    // Key i at `time` through `p`, with no tension, continuity, bias or easing.
    void SetKey(int32_t i, float time, const RyVector& p);
    // The spline through keys 0 to count - 1 (at least two).
    bool Build(int32_t count);
    void GetPosition(RyVector* out, float time) const { m_spline.GetPosition(*out, time); }

private:
    RykInterpolationKBSpline m_spline;
    RykInterpolationKBSpline::Key* m_pKeys = nullptr;
    int32_t m_capacity = 0;
};
