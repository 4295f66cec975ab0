// Kernel utility functions: scalars on integer angles, rand()-based random values, the
// kernel's log and screen print, memory helpers, fog switches, geometry and projection.
#include "scene/kernel/ryk_util.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "framework/kf_vorn/kf_vector.h"
#include "framework/zv_mem.h"
#include "qxlib/Fog/qxfog.h"
#include "qxlib/Math/qxmath.h"
#include "qxlib/Print/qxprint.h"
#include "scene/kernel/ryk_env.h"

namespace {

// A float that an int cannot hold (or NaN) truncates to INT32_MIN, the value the x86
// conversion yields, without undefined behaviour.
int TruncToInt(double v) {
    if (!(v > -2147483649.0 && v < 2147483648.0)) return INT32_MIN;
    return static_cast<int>(v);
}

// Number of random draws below which RykRandomI spreads its range.
constexpr int kRandomISpan = 30000;

}  // namespace

float RykSqrt(float x) { return std::sqrt(x); }
float RykSin(int angle) { return qxSin(angle); }
float RykCos(int angle) { return qxCos(angle); }
void RykSinCos(float* sine, float* cosine, int angle) { qxSinCos(angle, sine, cosine); }
float RykTan(int angle) { return std::tan(static_cast<float>(angle) * kRykAngleToRadian); }

int RykRadianToAngle(float radian) { return TruncToInt(radian * kRykRadianToAngle); }

int RykArcTan(float x) { return RykRadianToAngle(std::atan(x)); }
int RykArcCos(float x) { return RykRadianToAngle(std::acos(x)); }
// atan2 in double precision, the angle by the single-precision product.
int RykArcTan2(float y, float x) { return RykRadianToAngle(RykArcTan2M(y, x)); }
float RykArcTan2M(float y, float x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
float RykAbs(float x) { return std::fabs(x); }
float RykPow(float x, float y) { return std::pow(x, y); }
float RykMod(float a, float b) { return std::fmod(a, b); }
float RykFloor(float x) { return std::floor(x); }
float RykRoundOff(float x) { return std::trunc(x); }
float RykFraction(float x) { return x - RykRoundOff(x); }

void RykRotationInterpolate(RyRotation* out, const RyRotation* a, const RyRotation* b, float t) {
    const float u = 1.0f - t;
    out->x = TruncToInt(static_cast<float>(b->x) * t + static_cast<float>(a->x) * u);
    out->y = TruncToInt(static_cast<float>(b->y) * t + static_cast<float>(a->y) * u);
    out->z = TruncToInt(static_cast<float>(b->z) * t + static_cast<float>(a->z) * u);
    out->pad = 0;
}

float RykRandom(float x) {
    const int k = rand() % 100 + 1;
    // The full range itself is never returned: that draw counts as the middle.
    if (k == 100) return x * 0.5f;
    return x * static_cast<float>(k) / 100.0f;
}

float RykRandomRange(float a, float b) { return a + RykRandom(b - a); }

unsigned RykRandomI(unsigned n) {
    const int r = rand() % kRandomISpan;
    // An empty range has no value to divide by: 0, as the framework's integer random gives.
    if (n == 0) return 0;
    const uint64_t v = static_cast<uint64_t>(static_cast<double>(r) * n / (kRandomISpan - 1));
    return static_cast<unsigned>(v % n);
}

int RykRandomRangeI(float a, float b) {
    const float span = b - a;
    // A reversed, empty or unrepresentable span draws from nothing.
    const unsigned n = span >= 1.0f && span < 4294967296.0f ? static_cast<unsigned>(span) : 0u;
    return TruncToInt(a + static_cast<float>(RykRandomI(n)));
}

namespace {

// The kernel's 68-character text buffer; longer output is cut.
struct PrintBuffer {
    char text[kRykPrintTextMax + 1];
};

void FormatInto(PrintBuffer* b, const char* format, va_list args) {
    const int n = vsnprintf(b->text, sizeof b->text, format, args);
    if (n < 0) b->text[0] = '\0';
}

}  // namespace

int RykLogPrint(const char* format, ...) {
    PrintBuffer b;
    va_list args;
    va_start(args, format);
    FormatInto(&b, format, args);
    va_end(args);
    // The text as it stands: a '%' produced by the formatting is printed, not read again.
    return fputs(b.text, stderr) >= 0 ? static_cast<int>(strlen(b.text)) : 0;
}

int RykPrint(int x, int y, const char* format, ...) {
    PrintBuffer b;
    va_list args;
    va_start(args, format);
    FormatInto(&b, format, args);
    va_end(args);
    qxPrintC(x, y, b.text);
    return static_cast<int>(strlen(b.text));
}

void RykMemCopy(void* dst, const void* src, unsigned bytes) { ZvMemCopy(dst, src, bytes); }
void RykMemCopy16(void* dst, const void* src, unsigned bytes) { ZvMemCopy16(dst, src, bytes); }
void RykMemSet(void* dst, unsigned char value, unsigned count) { ZvMemSet(dst, value, count); }
void RykMemSet16(void* dst, unsigned short value, unsigned count) { ZvMemSet16(dst, value, count); }
void RykMemSet32(void* dst, unsigned value, unsigned count) { ZvMemSet32(dst, value, count); }
uint32_t RykMemSwapOrder32(uint32_t v) { return ZvMemSwapOrder32(v); }
uint16_t RykMemSwapOrder16(uint16_t v) { return ZvMemSwapOrder16(v); }
uint32_t RykMemUnifyValue32(uint32_t v) { return ZvMemUnifyValue32(v); }
uint16_t RykMemUnifyValue16(uint16_t v) { return ZvMemUnifyValue16(v); }

void RykFogSetSwitch(unsigned on) { qxPutFogSwitchGL(on ? 1 : 0); }
void RykFogSetColor(const RyColorReal* color) { qxSetFogColor(color->r, color->g, color->b); }
void RykFogSetRange(float nearZ, float farZ) { qxSetFogLinearGL(std::fabs(nearZ), std::fabs(farZ)); }

float RykCollisionDistanceP2P(const RyVector* a, const RyVector* b) {
    const float dx = a->x - b->x, dy = a->y - b->y, dz = a->z - b->z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void RykCollisionGetPlaneNormal2(RyVector* out, const RyVector* p0, const RyVector* p1, const RyVector* p2) {
    const RyVector a = {p1->x - p0->x, p1->y - p0->y, p1->z - p0->z, 0.0f};
    const RyVector b = {p2->x - p0->x, p2->y - p0->y, p2->z - p0->z, 0.0f};
    KfOuterProduct(out, &a, &b);
}

int RykCalculateProjection(RykCamera* camera, RyVector* point, float* outX, float* outY) {
    RykEnv* env = _gpCurrentEnv;
    if (!env || !env->GetCurrentMatrix()) return 0;
    if (!camera) camera = env->m_pCamera;
    if (!camera) return 0;
    RyMatrix p = env->m_projection;
    const double n = camera->m_near, f = camera->m_far;
    p.m[10] = static_cast<float>(-(n + f) / (f - n));
    QXS_MATRIX t, vt, b;
    qxMakeTranslateMatrix(&t, point->x, point->y, point->z);
    qxMultiplyMatrix(&vt, reinterpret_cast<const QXS_MATRIX*>(env->GetCurrentMatrix()), &t);
    qxMultiplyMatrix(&b, reinterpret_cast<const QXS_MATRIX*>(&p), &vt);
    const float x = b.m[12], y = b.m[13], z = b.m[14];
    const float w = static_cast<float>(env->m_screenWidth / 2), h = static_cast<float>(env->m_screenHeight / 2);
    *outX = (x / z) * w + w;
    *outY = -(y / z) * h + h;
    return 1;
}
