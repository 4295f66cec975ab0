// The game's random numbers and math helpers.
#include "game/core/game_math.h"

#include <cmath>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/core/upper_links.h"
#include "qxlib/Math/qxmath.h"
#include "renderer/qb_env.h"
#include "scene/kernel/ryk_camera.h"
#include "scene/kernel/ryk_env.h"

// Keeps the two random states and does the stepping, interpolation, angle and matrix arithmetic.
// Apart from the states nothing is kept between calls: callers pass positions in and store the
// results. The vector steps build on Length3 and Unit3, the three GetAngle functions share
// SecondAngle, and the elevator helpers fetch a matrix, invert it where needed and apply it with
// CalcMatrixTransRot. A state starts at 0, so its first step gives state 1 and output word 0, and
// the sequence is the same until a seed is set.
uint64_t _kov4_random_seed = 0;
// Separate from the float state, so integer draws do not shift the float and probability sequence.
uint64_t _kov4_random_seed_int = 0;

namespace {

constexpr int kStage1 = 1;
constexpr float kBaseCameraZ = 200.0f;

// The second angle of the pattern the angle helpers share: atan2(n, r) with r the length of the
// plane the first angle h lies in, found as a ÷ s without a square root (s whichever of sin h
// and cos h is the larger, a the matching coordinate).
int SecondAngle(int h, float n, float aSin, float aCos) {
    // A full turn is 0x10000, so this is true for 45 to 135 and 225 to 315 degrees, where the sine
    // is the larger. h = 0x4000 gives 0x6000, which has the bit set; h = 0 gives 0x2000, which has
    // not.
    const bool useSin = ((h + 0x2000) & 0x4000) != 0;
    const float s = useSin ? KfSin(h) : KfCos(h);
    // With a = r * s, both arguments carry the same factor s, which leaves the ratio n / r
    // unchanged.
    int e = KfArcTan2(n * s, useSin ? aSin : aCos);
    // A negative s flips both signs and turns the result by half a turn, undone here. For h =
    // 0x8000 and n = r, atan2(-r, -r) is -0x6000; taking off 0x8000 and wrapping to 16 bits gives
    // 0x2000, 45 degrees.
    if (s < 0.0f) e = int16_t(e - 0x8000);
    return e;
}

void Translated(KfMatrixQXGL* m, float z) {
    KfUnitMatrix(m);
    m->m[14] = z;
}

}  // namespace

float Length3(const KfVectorQXGL& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
float Dot3(const KfVectorQXGL& a, const KfVectorQXGL& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

KfVectorQXGL Unit3(const KfVectorQXGL& d) {
    const float l = Length3(d);
    // The copy carries d's w through unscaled and is the answer for a zero vector, which avoids
    // dividing by 0.
    KfVectorQXGL u = d;
    if (l > 0.0f) {
        u.x = d.x / l;
        u.y = d.y / l;
        u.z = d.z / l;
    }
    return u;
}

// Returns the old state, so a caller can put it back later and continue the sequence where it was.
unsigned long long Kov4RandomSeed(unsigned long long seed) {
    const unsigned long long old = _kov4_random_seed;
    _kov4_random_seed = seed;
    return old;
}

unsigned long long Kov4RandomSeedI(unsigned long long seed) {
    const unsigned long long old = _kov4_random_seed_int;
    _kov4_random_seed_int = seed;
    return old;
}

int Kov4RandomB(float p) {
    // Needed before the draw: a draw can be exactly 0, which would pass the <= test for p = 0.
    // This exit and the one for p > 1 leave the stream where it is, while p = 1 uses up a draw.
    if (p == 0.0f || std::isnan(p)) return 0;
    if (p > 1.0f) return 1;
    return Kov4RandomF() <= p ? 1 : 0;
}

// Steps a towards 0 without crossing it: 5 with step 2 goes 3, 1, 0. The step must not be
// negative, or a moves away from 0.
float ValueNearZero(float a, float step) {
    if (step < std::fabs(a)) return a <= 0.0f ? a + step : a - step;
    return 0.0f;
}

// From 0 to 10 with step 4 the values are 4, 8, 10; a remainder no larger than the step lands
// exactly on the target.
float ValueNearValue(float a, float target, float step) {
    if (std::fabs(target - a) > step) return target > a ? a + step : a - step;
    return target;
}

void VectorNearVector(KfVectorQXGL& v, const KfVectorQXGL& target, float step) {
    const float s = std::fabs(step);
    KfVectorQXGL d;
    d.x = target.x - v.x;
    d.y = target.y - v.y;
    d.z = target.z - v.z;
    d.w = 0.0f;
    // A step of 0 takes this branch and leaves v in place. Only x, y and z move here; the other
    // branch copies the target's w as well.
    if (Length3(d) >= s) {
        const KfVectorQXGL n = Unit3(d);
        v.x += n.x * s;
        v.y += n.y * s;
        v.z += n.z * s;
    } else {
        v = target;
    }
}

void VectorNearZero(KfVectorQXGL& v, float step) {
    KfVectorQXGL zero;
    zero.x = zero.y = zero.z = 0.0f;
    zero.w = 1.0f;
    VectorNearVector(v, zero, step);
}

void VectorInterpolateCatmullRom(KfVectorQXGL& out, const KfVectorQXGL& p0, const KfVectorQXGL& p1,
                                 const KfVectorQXGL& p2, const KfVectorQXGL& p3, float t) {
    if (t < 0.0f) {
        out = p1;
        return;
    }
    if (t > 1.0f) {
        out = p2;
        return;
    }
    const float t2 = t * t, t3 = t2 * t;
    // The weights add up to 1. At t = 0 they are 0, 1, 0, 0, which is p1; at t = 0.5 they are
    // -0.0625, 0.5625, 0.5625, -0.0625.
    const float a = -0.5f * t3 + t2 - 0.5f * t, b = 1.5f * t3 - 2.5f * t2 + 1.0f, c = -1.5f * t3 + 2.0f * t2 + 0.5f * t,
                d = 0.5f * t3 - 0.5f * t2;
    out.x = p0.x * a + p1.x * b + p2.x * c + p3.x * d;
    out.y = p0.y * a + p1.y * b + p2.y * c + p3.y * d;
    out.z = p0.z * a + p1.z * b + p2.z * c + p3.z * d;
    // The curve passes through points, whose fourth component is 1.
    out.w = 1.0f;
}

int VectorInterpolateSpringDamper(KfVectorQXGL& out, const KfVectorQXGL& previous, const KfVectorQXGL& current,
                                  const KfVectorQXGL& target, float spring, float damper, float minimum) {
    KfVectorQXGL d;
    d.x = target.x - current.x;
    d.y = target.y - current.y;
    d.z = target.z - current.z;
    d.w = 0.0f;
    const float l = Length3(d);
    // Close enough counts as arrived: snaps and returns 0. With a minimum of 0 this is never true,
    // so the result stays 1.
    if (l < minimum) {
        out = target;
        return 0;
    }
    const KfVectorQXGL n = Unit3(d);
    KfVectorQXGL v;
    v.x = current.x - previous.x;
    v.y = current.y - previous.y;
    v.z = current.z - previous.z;
    // The pull grows with the distance and is reduced by the last move's part towards the target:
    // distance 10, spring 0.2, last move 1 and damper 0.5 give 2 - 0.5 = 1.5.
    float step = l * spring - Dot3(v, n) * damper;
    // Keeps the approach from stalling or reversing for a positive minimum. It cannot overshoot,
    // as the distance is at least the minimum here.
    if (step < minimum) step = minimum;
    out.x = current.x + n.x * step;
    out.y = current.y + n.y * step;
    out.z = current.z + n.z * step;
    out.w = 1.0f;
    return 1;
}

// Splits v into parts along and across n, which must be a unit vector: (3, 4, 0) with n = (0, 1,
// 0) gives (0, 4, 0) and (3, 0, 0). `along` must not be v itself, since v is read again after it
// is written.
void VectorDivideNormal(KfVectorQXGL& along, KfVectorQXGL& across, const KfVectorQXGL& v, const KfVectorQXGL& n) {
    const float k = Dot3(v, n);
    along.x = n.x * k;
    along.y = n.y * k;
    along.z = n.z * k;
    across.x = v.x - along.x;
    across.y = v.y - along.y;
    across.z = v.z - along.z;
}

// Moves base against the unit normal n by the height of a over b: heights 5 and 2 along n lower
// base by 3.
void VectorBackNormal(KfVectorQXGL& out, const KfVectorQXGL& base, const KfVectorQXGL& a, const KfVectorQXGL& b,
                      const KfVectorQXGL& n) {
    KfVectorQXGL d;
    d.x = a.x - b.x;
    d.y = a.y - b.y;
    d.z = a.z - b.z;
    const float k = Dot3(d, n);
    out.x = base.x - n.x * k;
    out.y = base.y - n.y * k;
    out.z = base.z - n.z * k;
}

float GetDistancePoint2Plane(const KfVectorQXGL* p, const KfVectorQXGL* planePoint, const KfVectorQXGL* normal) {
    KfVectorQXGL d;
    d.x = p->x - planePoint->x;
    d.y = p->y - planePoint->y;
    d.z = p->z - planePoint->z;
    // The absolute value drops which side of the plane p is on; the normal must have length 1 for
    // a true distance.
    return std::fabs(Dot3(d, *normal));
}

// Heading in the XY plane, then the tilt out of it with z negated: (1, 0, -1) gives heading 0 and
// elevation 0x2000.
void GetAngleZY(float x, float y, float z, int* elevation, int* heading) {
    const int h = KfArcTan2(y, x);
    *heading = h;
    *elevation = SecondAngle(h, -z, y, x);
}

void GetAngleXY(float x, float y, float z, int* roll, int* elevation) {
    const int h = KfArcTan2(-y, z);
    *roll = h;
    *elevation = SecondAngle(h, x, -y, z);
}

void GetAngleZX(float x, float y, float z, int* elevation, int* heading) {
    const int h = KfArcTan2(-x, y);
    *heading = h;
    *elevation = SecondAngle(h, z, -x, y);
}

void VectorToRotate(KfVectorQXGL& v, KfRotationWIN& r) {
    r.z = KfArcTan2(v.y, v.x);
    // v turned by -r.z about Z lies in the XZ plane.
    const float c = KfCos(r.z), s = KfSin(r.z);
    // The length of v in the XY plane, so r.y is measured from the Z axis. v = (0, 1, 0) gives r.z
    // = r.y = 0x4000: turning +Z about Y and then about Z points it along v.
    const float x = v.x * c + v.y * s;
    r.y = KfArcTan2(x, v.z);
    r.x = 0;
}

void CalcMatrixTransRot(KfVectorQXGL* v, const KfMatrixQXGL* m) {
    // Copied first because v is overwritten in place. The matrix is column-major with the
    // translation in 12 to 14, so v is moved as a point.
    const float x = v->x, y = v->y, z = v->z;
    v->x = m->m[0] * x + m->m[4] * y + m->m[8] * z + m->m[12];
    v->y = m->m[1] * x + m->m[5] * y + m->m[9] * z + m->m[13];
    v->z = m->m[2] * x + m->m[6] * y + m->m[10] * z + m->m[14];
}

// The boss stage state is asked for only on stage 1.
int IsElevatorExist() { return GmMgr_GetStageNo() == kStage1 && BossMgr_GetBossStageState() != 0 ? 1 : 0; }

void CalcElevatorVector(KfVectorQXGL* v) {
    KfMatrixQXGL m;
    GetElevatorMatrix(&m);
    CalcMatrixTransRot(v, &m);
}

void CalcElevatorVectorInvert(KfVectorQXGL* v) {
    KfMatrixQXGL m, inverse;
    GetElevatorMatrix(&m);
    // The casts rely on both matrix types having the same layout.
    qxInvertMatrix(reinterpret_cast<QXS_MATRIX*>(&inverse), reinterpret_cast<const QXS_MATRIX*>(&m));
    CalcMatrixTransRot(v, &inverse);
}

void GetBaseCameraMatrix(KfMatrixQXGL* m) { Translated(m, kBaseCameraZ); }
void GetBaseCameraInvMatrix(KfMatrixQXGL* m) { Translated(m, -kBaseCameraZ); }

void GetCameraMatrix(KfMatrixQXGL* m) {
    // A non-zero result means the camera controller has filled m. Otherwise the game scene's own
    // camera is used, and without one the unit matrix, so that m does not stay unset.
    if (CamCtrlMgr_GetCamMatrix(m)) return;
    const QbEnv* e = EnvMgr_GetEnvPtr(kEnvGameScene);
    RykEnv* k = e ? static_cast<RykEnv*>(e->GetRykEnv()) : nullptr;
    if (k && k->m_pCamera) {
        k->m_pCamera->GetMatrix(m);
        return;
    }
    KfUnitMatrix(m);
}

void GetCameraInvMatrix(KfMatrixQXGL* m) {
    KfMatrixQXGL c;
    GetCameraMatrix(&c);
    qxInvertMatrix(reinterpret_cast<QXS_MATRIX*>(m), reinterpret_cast<const QXS_MATRIX*>(&c));
}
