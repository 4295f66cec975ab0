// The polygon placement.
#include "utility/ulfrex/momentum/ufm_place_polygon_shaped.h"
#include "utility/ulfrex/ufk_pool.h"

#include "scene/kernel/ryk_heap.h"
#include "scene/kernel/ryk_math.h"
#include "scene/kernel/ryk_util.h"
#include "utility/ulfrex/momentum/ufm_common.h"

// Places each leaf of a batch on one edge of a polygon and turns it to suit that edge. All the
// work is done at the first call: the points are copied to a work array, an edge and a distance
// along it are chosen, and a frame is built from the edge and the up direction. The frame becomes
// a rotation through two quaternions, and later frames only apply the stored position and
// rotation. The static helpers share no state with the leaf, so their results depend on their
// arguments alone.
const RyVector _ufmPlacePolygonShaped::VectorOrigin = {0.0f, 0.0f, 0.0f, 1.0f};
const RyVector _ufmPlacePolygonShaped::VectorAxisX = {1.0f, 0.0f, 0.0f, 1.0f};
const RyVector _ufmPlacePolygonShaped::VectorAxisY = {0.0f, 1.0f, 0.0f, 1.0f};
const RyVector _ufmPlacePolygonShaped::VectorAxisZ = {0.0f, 0.0f, 1.0f, 1.0f};

namespace {

constexpr float kNear = 0.0001f;      // what counts as no distance left
// The offset along the edge also serves as the edge's direction when the frame is built, so it
// must not shrink to zero.
constexpr float kAtStart = 0.1f;      // a leaf on an edge's start point stands this far along it
constexpr float kOpposite = -0.999f;  // below it two directions count as opposite
constexpr float kUpLength = 10000.0f;
constexpr float kFrameLength = 10.0f;

RyVector Scaled(const RyVector& v, float k) { return {v.x * k, v.y * k, v.z * k, 0.0f}; }

RyVector Unit(const RyVector& v) {
    RyVector u = v;
    u.Unit();
    return u;
}

// The shortest arc from unit a to unit b, whose dot product p is not near -1.
RyQuaternion Arc(const RyVector& a, const RyVector& b, float p) {
    RyVector w;
    RykVectorOuterProduct(&w, &a, &b);
    // s is twice the cosine of half the angle, so the scaled cross product has the length of the
    // half angle's sine. For perpendicular vectors p is 0, s about 1.414 and both parts about
    // 0.707, a quarter turn. Near p = -1 the division would blow up, which is why callers test
    // against kOpposite first.
    const float s = RykSqrt((p + 1.0f) * 2.0f);
    const float r = 1.0f / s;
    return {w.x * r, w.y * r, w.z * r, s * 0.5f};
}

// A half turn about an axis across a (a x X), or about Y when a lies along X.
void HalfTurnAcross(RyQuaternion* q, const RyVector& a) {
    const RyVector& x = _ufmPlacePolygonShaped::VectorAxisX;
    // With a along X, either way round, the cross product below would vanish and give no axis.
    if (RykAbs(RykVectorInnerProduct(&a, &x)) > -kOpposite) {
        RykQuaternionCreate(q, &_ufmPlacePolygonShaped::VectorAxisY, 32768);
        return;
    }
    RyVector across;
    RykVectorOuterProduct(&across, &a, &x);
    const RyVector axis = Unit(across);
    RykQuaternionCreate(q, &axis, 32768);
}

// The up direction of the block as a vector; an undefined one is none.
RyVector Up(uint32_t up) {
    static const RyVector kUp[6] = {{1, 0, 0, 0}, {-1, 0, 0, 0}, {0, 1, 0, 0}, {0, -1, 0, 0}, {0, 0, 1, 0}, {0, 0, -1, 0}};
    return up < 6 ? kUp[up] : RyVector{0.0f, 0.0f, 0.0f, 0.0f};
}

}  // namespace

_ufmPlacePolygonShaped::_ufmPlacePolygonShaped(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l)
    : _ufkMomBase(t, b, l),
      m_position{0.0f, 0.0f, 0.0f, 0.0f},
      m_rotation{},
      m_side{0.0f, 0.0f, 0.0f, 0.0f},
      m_normal{0.0f, 0.0f, 0.0f, 0.0f},
      m_pointNum(0),
      m_pPoint(nullptr),
      m_pWork(nullptr),
      m_pBlock(Params<_ufmPlacePolygonShapedParam>()),
      m_pPoints(nullptr) {
    m_type = ZvTag("MPPS");
    if (m_pBlock) m_pPoints = UfmCheckList(m_pData->Span(), m_pBlock->points);
    if (!m_pPoints) m_state |= kUfkFlagFailed;
}

_ufmPlacePolygonShaped::~_ufmPlacePolygonShaped() {
    if (m_pWork) UfkPoolFree(m_pWork);
}

// The formula expects a unit axis for a general angle. ExecCalling1st passes m_normal, of length
// 10, with quarter turns of a vector lying across it; there the length only stretches the result
// and leaves its direction right.
void _ufmPlacePolygonShaped::_ArbitraryRotation(RyVector* v, const RyVector* a, int angle) {
    const float c = RykCos(angle), s = RykSin(angle), t = 1.0f - c;
    const float x = a->x, y = a->y, z = a->z;
    // The rows of the rotation about a, stored column by column.
    RyMatrix r;
    RykMatrixUnit(&r);
    const float rows[3][3] = {{x * x * t + c, x * y * t - z * s, x * z * t + y * s},
                              {x * y * t + z * s, y * y * t + c, y * z * t - x * s},
                              {x * z * t - y * s, y * z * t + x * s, z * z * t + c}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[j * 4 + i] = rows[i][j];
    RykMatrixCalcVector(v, &r, nullptr);
}

void _ufmPlacePolygonShaped::_TwoVectors_to_Quaternion(RyQuaternion* out, const RyVector* from, const RyVector* to,
                                                       const RyVector* axis) {
    const RyVector a = Unit(*from), b = Unit(*to);
    const float p = RykVectorInnerProduct(&a, &b);
    // Within about 2.6 degrees of opposite, the result is a plain half turn about the chosen axis
    // instead of an exact arc.
    if (p >= kOpposite) {
        *out = Arc(a, b, p);
        return;
    }
    if (axis) {
        const RyVector u = Unit(*axis);
        RykQuaternionCreate(out, &u, 32768);
        return;
    }
    HalfTurnAcross(out, a);
}

// The first turn brings Y onto the normal and carries X along; the second brings that carried X
// onto normal x direction. The product applies q1 before q2. With normal +Y and direction +Z, both
// turns are none and the leaf stays unrotated.
void _ufmPlacePolygonShaped::_Establishment(RyRotation* out, const RyVector* normal, const RyVector* direction) {
    const RyVector n = Unit(*normal);
    const float p = RykVectorInnerProduct(&VectorAxisY, &n);
    RyQuaternion q1;
    if (p >= kOpposite)
        q1 = Arc(VectorAxisY, n, p);
    else
        HalfTurnAcross(&q1, VectorAxisY);
    RyMatrix turn;
    RykQuaternionQuaternionToMatrix(&turn, &q1);
    RyVector x;
    RykMatrixCalcVector(&x, &turn, &VectorAxisX);
    RyVector side;
    RykVectorOuterProduct(&side, normal, direction);
    RyQuaternion q2, q;
    _TwoVectors_to_Quaternion(&q2, &x, &side, direction);
    RykQuaternionMul(&q, &q2, &q1);
    RykQuaternionQuaternionToAngleXYZ(out, &q);
}

void _ufmPlacePolygonShaped::ExecCalling1st(RyMatrix*, float) {
    if (IsFailed()) return;
    const unsigned n = m_pLeafStatus->batchCount, k = m_pLeafStatus->batchIndex;
    const bool closed = m_pBlock->closed;
    const unsigned points = m_pPoints->num;
    // A lone leaf or too short a path is no failure: position and rotation keep their zeros from
    // the constructor, and the leaf stays where it was.
    if (n < 2 || points < (closed ? 3u : 2u)) return;
    // The path's points, the first again at the end when it is closed.
    const uint64_t count = uint64_t(points) + (closed ? 1 : 0);
    // Sized in 64 bits so that a large point number cannot wrap into a small allocation.
    const uint64_t bytes = count * sizeof(_ufmPolygonWork);
    m_pWork = bytes <= 0xFFFFFFF0u ? static_cast<_ufmPolygonWork*>(UfkPoolAlloc(bytes)) : nullptr;
    if (!m_pWork) {
        m_state |= kUfkFlagFailed;
        return;
    }
    m_pointNum = static_cast<int32_t>(count);
    for (unsigned i = 0; i < count; ++i) {
        const _ufmPolygonPoint& pt = (*m_pPoints)[i < points ? i : 0];
        m_pWork[i] = {{pt.position[0], pt.position[1], pt.position[2], 0.0f}, pt.count, pt.facing};
    }
    // Reads point g + 1, so g has to stay below the number of edges.
    const auto edge = [&](unsigned g) {
        RyVector e;
        RykVectorSub(&e, &m_pWork[g + 1].position, &m_pWork[g].position);
        return e;
    };
    const unsigned edges = static_cast<unsigned>(count - 1);
    unsigned g = 0;
    float c = 0.0f;
    if (m_pBlock->distribution) {
        uint64_t before = 0;
        bool found = false;
        for (; g < edges; ++g) {
            const uint64_t leaves = m_pWork[g].count;
            // Finds the edge whose running count passes k. With counts 3 and 2, leaf 4 lands on
            // edge 1 with 3 leaves before it, so it stands (4 - 3) / 2 = half way along.
            if (before + leaves > k) {
                found = true;
                break;
            }
            before += leaves;
        }
        // Past every edge's count: on edge 0's line; an edge 0 without leaves has no share to give.
        if (!found) g = 0;
        const uint32_t share = m_pWork[g].count;
        const RyVector e = edge(g);
        c = share ? RykVectorGetScalar(&e) * static_cast<float>(int64_t(k) - int64_t(before)) / static_cast<float>(share)
                  : 0.0f;
    } else {
        float length = 0.0f;
        for (unsigned i = 0; i < edges; ++i) {
            const RyVector e = edge(i);
            length += RykVectorGetScalar(&e);
        }
        // A closed path divides by n because leaf n would be back at the start; an open one by n -
        // 1 so that the last leaf reaches the end. On open edges of 3 and 5 with 5 leaves, leaf 2
        // has m = 2 * 8 / 4 = 4, which is 1 along edge 1.
        float m = static_cast<float>(k) * length / static_cast<float>(closed ? n : n - 1);
        bool found = false;
        for (; g < edges; ++g) {
            const RyVector e = edge(g);
            const float l = RykVectorGetScalar(&e);
            // The tolerance keeps a leaf that rounding pushes just past an edge on that edge. A
            // leaf on a corner therefore belongs to the edge that ends there and takes its facing.
            if (m - l <= kNear) {
                found = true;
                break;
            }
            m -= l;
        }
        if (!found) g = 0;
        c = m;
    }
    m_pPoint = &(*m_pPoints)[g < points ? g : 0];
    const float along = c >= kNear ? c : kAtStart;
    const RyVector direction = Unit(edge(g));
    const RyVector offset = Scaled(direction, along);
    RykVectorAdd(&m_position, &m_pWork[g].position, &offset);
    // The frame of the edge: its scaled direction, the side across it from the up direction,
    // and the normal of the plane of both.
    const RyVector e = offset;
    // The leaf's position is added to the up vector, so the great length is needed to keep that
    // position from tilting it much: 10 units sideways turn it by about 0.06 degrees.
    RyVector up = Scaled(Up(m_pBlock->up), kUpLength), cross;
    RykVectorAdd(&up, &m_position, nullptr);
    RykVectorOuterProduct(&cross, &e, &up);
    m_side = Scaled(Unit(cross), kFrameLength);
    RykCollisionGetPlaneNormal2(&cross, &VectorOrigin, &m_side, &e);
    m_normal = Scaled(Unit(cross), kFrameLength);
    RyVector d = e;
    switch (m_pWork[g].facing) {
        case 1:
            break;
        case 2:
            _ArbitraryRotation(&d, &m_normal, 16384);
            break;
        case 3:
            _ArbitraryRotation(&d, &m_normal, 49152);
            break;
        default:
            // Other facings keep the position on the edge but turn nothing.
            m_rotation = {};
            return;
    }
    _Establishment(&m_rotation, &m_normal, &d);
}

void _ufmPlacePolygonShaped::ExecCallingNow(RyMatrix* matrix, float) {
    if (IsFailed()) return;
    // Translating first makes the rotation turn the leaf about its own place instead of swinging
    // it round the origin.
    RykMatrixTranslate(matrix, &m_position, nullptr);
    RykMatrixRotate(matrix, &m_rotation, nullptr);
}
