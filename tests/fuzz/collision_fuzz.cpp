// Collision geometry and Kf rotations on arbitrary floats (NaN, infinities, degenerate shapes
// included): every function must return without reading or writing outside its arguments.
#include <cstring>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_quaternion.h"
#include "framework/zv_collision.h"
#include "framework/zv_interpolation.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Twelve vectors and four scalars are enough for the largest argument list (two boxes).
struct Input {
    // Slots are shared between shapes: the box calls start at 0, 4 or 8, while slots 8 to 15 also
    // serve as sphere centres, capsule and line ends and loose points, so one changed vector bends
    // several shapes at once.
    KfVectorQXGL v[16];
    float s[4];
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZvFuzzQuiet();
    Input seed = {};
    const float cube[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    for (int k = 0; k < 8; ++k) seed.v[k] = {cube[k][0], cube[k][1], cube[k][2], 1};
    // These eight points step evenly along one straight line, from (0, 0, 0.7) at k = 8 to about
    // (3.5, 1.75, 0) at k = 15, so the seed's two capsules and two lines are already parallel.
    for (int k = 8; k < 16; ++k) seed.v[k] = {0.5f * k - 4, 0.25f * k - 2, 1.5f - 0.1f * k, 1};
    seed.s[0] = 0.5f, seed.s[1] = 1.0f, seed.s[2] = 0.25f, seed.s[3] = 0.75f;
    ZvFuzzSeed("shapes", &seed, sizeof seed);
    Input flat = seed;
    for (auto& v : flat.v) v.z = 0;  // coplanar and degenerate cases
    ZvFuzzSeed("flat", &flat, sizeof flat);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in = {};
    // A short input leaves the tail at zero and a long one is cut, so even an empty input runs the
    // calls, with zero radii and points at the origin.
    memcpy(&in, data, size < sizeof in ? size : sizeof in);
    const KfVectorQXGL* v = in.v;
    const ZvCollisionSphere s1 = {v[8], in.s[0]}, s2 = {v[9], in.s[1]};
    const ZvCollisionCapsule c1 = {v[10], v[11], in.s[2]}, c2 = {v[12], v[13], in.s[3]};
    const ZvCollisionLine l1 = {v[10], v[11]}, l2 = {v[12], v[13]};
    KfVectorQXGL o1, o2;
    ZvCollisionLine lo;
    // Adding into volatile variables keeps the returned values in use, so the compiler can't drop
    // a call whose result nobody reads.
    volatile int sink = 0;
    volatile float fsink = 0;

    // Several calls in these sums write o1, and C++ leaves their order open, so don't rely on what
    // it holds afterwards.
    sink = sink + ZvCollisionCheckSSTV(&s1, &s2, &o1) + ZvCollisionCheckSCTV(&s1, &c1, &o1) +
           ZvCollisionCheckCC(&c1, &c2) + ZvCollisionGetRefVectorCC(&o1, &c1, &c2);
    fsink = fsink + ZvCollisionDistanceSG2SG(&o1, &o2, &l1, &l2) + ZvCollisionDistanceL2L(&l1, &l2, &o1, &o2) +
            ZvCollisionDistanceP2SG(&o1, &v[14], &l1) + ZvCollisionDistanceL2PL(&l1, &v[14], &o1) +
            ZvCollisionDistanceP2PL(&v[8], &v[14], &o1) + ZvCollisionDistancePL2PL(&v[12], &v[14], &lo);
    sink = sink + ZvCollisionCheckP2SG(&v[15], &l2) + ZvCollisionCheckPT(&v[15], &v[8]) +
           ZvCollisionCheckSG2T(&l1, &v[13]) + ZvCollisionCheckBB(&v[0], &v[8]) + ZvCollisionCheckBS(&v[0], &s1) +
           ZvCollisionCheckBC(&v[0], &c1) + ZvCollisionCheckB2S(&v[8], &s2) + ZvCollisionCheckB2C(&v[8], &c2) +
           ZvCollisionCheckB2B2(&v[0], &v[8]);
    ZvCollisionGetBoxMinMax(&o1, &o2, &v[0]);
    ZvCollisionGetCapsuleMinMax(&o1, &o2, &c1);
    ZvCollisionGetBox2MinMax(&o1, &o2, &v[4]);

    // Rotations and conversions take any float or int.
    KfMatrixQXGL m;
    // The matrix is the raw bytes of the leading vectors, the box corners above, so it need not be
    // a rotation.
    memcpy(&m, &in.v[0], sizeof m);
    KfQuaternionQXGL q;
    KfVectorQXGL e;
    KfRotationWIN r;
    // Fills q before KfQuaternionToRotationXYZ reads it; the later quaternion calls just overwrite
    // it.
    KfMatrixToQuaternion(&q, &m);
    KfMatrix2XYZEuler(&e, &m);
    KfMatrix2ZXYEuler(&e, &m);
    KfQuaternionToRotationXYZ(&r, &q);
    KfRadianToQuaternionZXY(&q, &v[9]);
    KfQuaternionRotationArc(&q, &v[10], &v[11]);
    KfCreateQuaternion(&q, &v[12], KfRadianToBinaryAngle(in.s[0]));
    // Source and destination are the same matrix, which tries the in-place case.
    KfRotateMatrixXYZRadian(&m, &m, in.s[0], in.s[1], in.s[2]);
    KfCalcPointPerspective(&o1, &m, &v[15]);
    // The column comes from the first byte, so values up to 255 are tried, far past a matrix's
    // columns; an empty input gives 0.
    KfGetMatrixRotationColumn(&o1, &m, size ? data[0] : 0u);

    // A spline over fuzzed keys.
    ZvInterpolationKBSpline::Key keys[4];
    // Key k takes v[k], v[k + 4] and s[k], so four keys use vectors 0 to 7 and the four scalars.
    // In both seeds w is 1 everywhere, which makes the first value of the four keys equal.
    for (int k = 0; k < 4; ++k)
        ZvInterpolationKBSpline::SetKey(keys[k], v[k].w, v[k].x, v[k].y, v[k].z, in.s[k], v[k + 4].x, v[k + 4].y,
                                        v[k + 4].z, v[k + 4].w);
    ZvInterpolationKBSpline spline(keys, 4);
    spline.GetPosition(o1, in.s[3]);
    fsink = fsink + o1.x;
    (void)sink;
    (void)fsink;
    return 0;
}
