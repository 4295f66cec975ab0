// The key records of the spline commands and the building of their splines in the first frame.
#pragma once

#include <cstdint>
#include <new>

#include "scene/kernel/ryk_interpolation.h"
#include "utility/ulfrex/momentum/ufm_value.h"

// Time from the previous key (the first key: from 0).
struct _ufmTranslateSplineKey {
    float time;
    float x, y, z;
    float tension, continuity, bias;
    float easeTo, easeFrom;
};
static_assert(sizeof(_ufmTranslateSplineKey) == 36, "translate spline key");

// Time from this key to the next (the first key lies at 0).
struct _ufmSendParamSplineKey {
    float time;
    float value;
    float tension, continuity, bias;
    float easeTo, easeFrom;
};
static_assert(sizeof(_ufmSendParamSplineKey) == 28, "send-param spline key");

// Builds the spline through the keys, `set(key, record)` filling each key in order, on a
// temporary array the spline copies: false when either allocation fails.
template <class Record, class Set>
bool UfmCreateSpline(RykInterpolationKBSpline& spline, const _ufmEntryList<Record>& keys, Set&& set) {
    const unsigned n = keys.num;
    RykInterpolationKBSpline::Key* a = new (std::nothrow) RykInterpolationKBSpline::Key[n];
    if (!a) return false;
    for (unsigned i = 0; i < n; ++i) set(a[i], keys[i]);
    const int made = spline.Create(a, n);
    delete[] a;
    return made != 0;
}
