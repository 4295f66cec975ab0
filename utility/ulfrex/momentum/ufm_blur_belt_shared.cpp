// What the trails share.
#include "utility/ulfrex/momentum/ufm_blur_belt_shared.h"
#include "utility/ulfrex/ufk_pool.h"

#include "scene/kernel/ryk_camera.h"
#include "scene/kernel/ryk_heap.h"
#include "scene/kernel/ryk_math.h"
#include "scene/kernel/ryk_primitive_spangle.h"
#include "utility/ulfrex/momentum/ufm_common.h"
#include "utility/ulfrex/momentum/ufm_particle.h"

void* UfmTrailAlloc(int64_t n, size_t bytes) { return UfmParticleAlloc(n, bytes); }

void UfmTrailFree(void* p) {
    if (p) UfkPoolFree(p);
}

void UfmTrailUseMatrix(RyMatrix* out, const _ufkMomBase& mom, const RyMatrix* matrix) {
    const _ufdBranchData* branch = mom.m_pData ? mom.m_pData->GetCurrentBranchData() : nullptr;
    const uint32_t mode = branch ? branch->coordinateMode : 0;
    if (mode == 1)
        *out = mom.m_pTrunkStatus->coordinate;
    else if (mode == 2 && matrix)
        *out = *matrix;
    else
        RykMatrixUnit(out);
}

bool UfmCameraPosition(RyVector* out) {
    RykCamera* camera = UfmCamera();
    if (!camera) return false;
    camera->GetPosition(out);
    return true;
}

void UfmApproachToPoint(RyVector* point, float pull) {
    RyVector camera;
    if (!UfmCameraPosition(&camera)) return;
    const RyVector d = UfmUnit(UfmSub(camera, *point));
    point->x += d.x * pull, point->y += d.y * pull, point->z += d.z * pull;
}

RykSpanglePrimitive* UfmTrailPrimitive(const _ufkMomBase& mom) {
    if (mom.m_pLeafStatus->nodeKind != static_cast<int32_t>(kRykSpanglePrimitive)) return nullptr;
    RykSpanglePrimitive* node = dynamic_cast<RykSpanglePrimitive*>(mom.m_pLeafStatus->node);
    return node && mom.GetLeafTexture(0) ? node : nullptr;
}

bool UfmBeltFadeStep(float alpha, float length, int32_t* step) {
    if (!(length > 0.0f)) return false;
    const double first = std::trunc(double(alpha) * 255.0 / length);
    // Past this no byte of a frame would count; and the search below starts near its end.
    const double least = std::ceil(255.0 / length);
    if (!(least < 1e9)) return false;
    int64_t s = first > 0.0 ? int64_t(first < 1e9 ? first : 1e9) : 0;
    if (double(s) < least - 2.0) s = int64_t(least) - 2;
    while (float(s) * length < 255.0f) ++s;
    *step = static_cast<int32_t>(s);
    return true;
}

bool UfmTailFadeStep(float alpha, float length, float* step) {
    if (!(length > 0.0f) || !std::isfinite(alpha)) return false;
    constexpr float kByte = 1.0f / 255.0f;
    float f = alpha / length;
    if (!std::isfinite(f)) return false;
    // The search adds 1/255 at a time, each add rounded to a float, until length x f reaches 1.
    // Between two powers of two every add moves f by the same amount (the step rounded to that
    // range's spacing), so a run of adds there is one product, and the first that ends the
    // search is found by halving: the same float as adding one at a time, in few steps.
    while (length * f < 1.0f) {
        const float next = f + kByte;
        const float d = next - f;
        // Adds that no longer change f: the search would never end.
        if (!(d > 0.0f)) return false;
        int exponent = 0;
        std::frexp(f, &exponent);
        const double top = std::ldexp(1.0, exponent), bottom = std::ldexp(1.0, exponent - 1);
        // Adds wholly inside f's range, two short of its edge; none where a rounding tie could
        // make two adds differ.
        double room = f >= 0.0f ? (top - double(f)) / double(d) : (-double(f) - bottom) / double(d);
        const int64_t run = f == 0.0f || (next + kByte) - next != d ? 0 : int64_t(room) - 2;
        if (run < 2) {
            f = next;
            continue;
        }
        auto at = [&](int64_t n) { return static_cast<float>(double(f) + double(n) * double(d)); };
        if (!(length * at(run) >= 1.0f)) {
            f = at(run);
            continue;
        }
        // The first n in [1, run] that ends it.
        int64_t lo = 1, hi = run;
        while (lo < hi) {
            const int64_t mid = lo + (hi - lo) / 2;
            if (length * at(mid) >= 1.0f)
                hi = mid;
            else
                lo = mid + 1;
        }
        f = at(lo);
    }
    *step = f;
    return true;
}

bool UfmOwnedSpline::Allocate(int32_t capacity) {
    Release();
    m_pKeys = static_cast<RykInterpolationKBSpline::Key*>(
        UfmParticleAlloc(capacity, sizeof(RykInterpolationKBSpline::Key)));
    m_capacity = m_pKeys ? capacity : 0;
    return m_pKeys != nullptr;
}

void UfmOwnedSpline::Release() {
    // The spline only borrows the keys.
    m_spline.m_pKeys = nullptr;
    m_spline.m_count = m_spline.m_last = m_spline.m_state = 0;
    if (m_pKeys) UfkPoolFree(m_pKeys);
    m_pKeys = nullptr;
    m_capacity = 0;
}

void UfmOwnedSpline::SetKey(int32_t i, float time, const RyVector& p) {
    RykInterpolationKBSpline::SetKey(m_pKeys[i], time, p.x, p.y, p.z, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
}

bool UfmOwnedSpline::Build(int32_t count) {
    RykInterpolationKBSpline& s = m_spline;
    s.m_pKeys = nullptr;
    s.m_state = 0;
    if (count < 2 || count > m_capacity) return false;
    RykInterpolationKBSpline::Key* k = m_pKeys;
    s.m_pKeys = k;
    s.m_count = count;
    s.m_last = count - 1;
    s.m_state = 1;
    // The tangents as the spline's own Create computes them on its copy.
    if (count == 2) {
        RykInterpolationKBSpline::CompDerivFirst2(&k[0], &k[1]);
        RykInterpolationKBSpline::CompDerivLast2(&k[0], &k[1]);
        return true;
    }
    for (int i = 1; i < s.m_last; ++i) s.CompDeriv(&k[i - 1], &k[i], &k[i + 1]);
    RykInterpolationKBSpline::CompDerivFirst(&k[0], &k[1], &k[2]);
    RykInterpolationKBSpline::CompDerivLast(&k[s.m_last - 2], &k[s.m_last - 1], &k[s.m_last]);
    return true;
}
