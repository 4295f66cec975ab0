// The floating carrier.
#include "game/stage/float_obj.h"

#include <cmath>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "framework/zv_heap.h"
#include "game/core/pause_mgr.h"

namespace {

// Simulates a cube of spring-bound points floating on a water level and turns its shape into a
// mount matrix. The constructor places the points, measures the springs in that pose and leaves
// the matrix unit until the first unpaused CalcOnly. CalcOnly then moves each point alone, lets
// the springs restore the shape and rebuilds the matrix from the cube's edges.
constexpr float kGravity = 0.0196f;
constexpr float kBuoyancy = 0.1f;
constexpr float kBottomDrag = 0.4f;
constexpr int kRelaxPasses = 10;
constexpr float kSpringShare = 0.2f;
constexpr float kKeep = 0.99f;

float Distance(const KfVectorQXGL& a, const KfVectorQXGL& b) {
    const KfVectorQXGL d = a - b;
    return KfSqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace

// Points 0 to 3 form the bottom face and point i + 4 stands above point i; CalcOnly relies on this
// order to choose its edges.
const KfVectorQXGL CFloatObj::ControlPointInitialPos[8] = {
    {-4, -4, -4, 1}, {4, -4, -4, 1}, {4, -4, 4, 1}, {-4, -4, 4, 1},
    {-4, 4, -4, 1},  {4, 4, -4, 1},  {4, 4, 4, 1},  {-4, 4, 4, 1},
};

// The twelve edges and the four body diagonals, ended by (-1, -1).
const int CFloatObj::ControlPointBind[][2] = {
    {0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6}, {6, 7}, {7, 4}, {0, 4},   {1, 5},
    {2, 6}, {3, 7}, {0, 6}, {1, 7}, {2, 4}, {3, 5}, {-1, -1},
};

CFloatObj::CFloatObj(const KfVectorQXGL& position, const KfRotationWIN& rotation, float water)
    : m_points(), m_pSprings(nullptr), m_springNum(0), m_mount(), m_water(water) {
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    KfTranslateMatrix(&m, &m, &position);
    KfRotateMatrixXYZ(&m, &m, rotation.x, rotation.y, rotation.z);
    for (int i = 0; i < 8; ++i) {
        ControlPointType& p = m_points[i];
        KfCalcPoint(&p.pos, &m, &ControlPointInitialPos[i]);
        p.prev = p.pos;
        p.velocity = p.spare = {0, 0, 0, 1};
    }
    while (ControlPointBind[m_springNum][0] != -1 || ControlPointBind[m_springNum][1] != -1) ++m_springNum;
    m_pSprings = static_cast<Spring*>(ZvHeapAlloc(unsigned(m_springNum) * sizeof(Spring), 0));
    for (int i = 0; m_pSprings && i < m_springNum; ++i) {
        Spring& s = m_pSprings[i];
        s.a = ControlPointBind[i][0];
        s.b = ControlPointBind[i][1];
        s.rest = s.rest2 = Distance(m_points[s.a].pos, m_points[s.b].pos);
    }
    // Without a table the count must be 0, or CalcOnly would index a null pointer.
    if (!m_pSprings) m_springNum = 0;
    KfUnitMatrix(&m_mount);
}

CFloatObj::~CFloatObj() {
    if (m_pSprings) ZvHeapFree(m_pSprings, 0);
    m_pSprings = nullptr;
}

void CFloatObj::CalcOnly() {
    if (g_CPauseMgr.IsPause()) return;
    for (ControlPointType& p : m_points) {
        p.velocity.y -= kGravity;
        // Lift grows with depth: 2 units under gives 0.2. A level cube balances with its four
        // bottom points about 0.392 under, their lift carrying all eight weights.
        if (p.pos.y < m_water) p.velocity.y += std::fabs(p.pos.y - m_water) * kBuoyancy;
        p.pos += p.velocity;
    }
    for (int i = 0; i < 4; ++i) {
        ControlPointType& p = m_points[i];
        if (p.pos.y < m_water) p.velocity.y += std::fabs(p.velocity.y) * kBottomDrag;
    }
    for (int pass = 0; pass < kRelaxPasses; ++pass)
        for (int i = 0; i < m_springNum; ++i) {
            const Spring& s = m_pSprings[i];
            KfVectorQXGL& a = m_points[s.a].pos;
            KfVectorQXGL& b = m_points[s.b].pos;
            KfVectorQXGL d = b - a;
            KfNormalizeVector(&d, &d);
            // Rest 8 stretched to 9 gives e = 0.2, so both ends close in and leave 8.6; when
            // compressed, e is negative and they part.
            const float e = (Distance(a, b) - s.rest) * kSpringShare;
            b += d * -e;
            a += d * e;
        }
    for (ControlPointType& p : m_points) {
        // Taken from the real travel, so that what the springs cancelled does not return as speed
        // in the next step.
        p.velocity = (p.pos - p.prev) * kKeep;
        p.prev = p.pos;
    }
    const KfVectorQXGL& p0 = m_points[0].pos;
    KfVectorQXGL x = p0 - m_points[1].pos, y = p0 - m_points[4].pos, z = m_points[3].pos - p0;
    // The edges of a strained cube need not be perpendicular: y is made square to z and x, then x
    // to y and z, and only z keeps its edge.
    KfOuterProduct(&y, &z, &x);
    KfOuterProduct(&x, &y, &z);
    KfNormalizeVector(&x, &x);
    KfNormalizeVector(&y, &y);
    KfNormalizeVector(&z, &z);
    KfVectorQXGL centre = (p0 + m_points[2].pos) * 0.5f;
    KfUnitMatrix(&m_mount);
    KfSetMatrixTranslation(&m_mount, &centre);
    KfSetMatrixRotationRow(&m_mount, 0, &x);
    KfSetMatrixRotationRow(&m_mount, 1, &y);
    KfSetMatrixRotationRow(&m_mount, 2, &z);
    // The x edge runs from point 1 to point 0, against the cube's own X; half a turn (0x8000 of
    // 65536) reverses it.
    KfRotateMatrixZ(&m_mount, &m_mount, 0x8000);
}
