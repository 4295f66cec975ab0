// The swing kernel: the damped point's step, the bone of a node chain with its rest pose and
// limits, the swing joint's solve and the pendulum.
#include "game/bosses/common/swing.h"

#include <cmath>
#include <cstdint>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/combat/attack_colli_mgr.h"
#include "game/core/game_math.h"
#include "qxlib/Math/qxmath.h"
#include "renderer/qb_matrixshot.h"

namespace {

// Wraps an angle to signed 16 bits, where 0x10000 is a full turn: 40000 becomes 40000 - 65536 =
// -25536, and 0x8000 becomes -32768. Going through unsigned first makes a negative sum wrap by
// rule.
int A16(int a) { return int(int16_t(uint16_t(unsigned(a)))); }

KfVectorQXGL V(float x, float y, float z) { return {x, y, z, 1.0f}; }

// v turned about X by x, then Y by y, then Z by z.
KfVectorQXGL TurnXYZ(int x, int y, int z, const KfVectorQXGL& v) {
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    KfRotateMatrixXYZ(&m, &m, x, y, z);
    KfVectorQXGL out;
    KfCalcVector(&out, &m, &v);
    return out;
}

void Invert(KfMatrixQXGL* out, const KfMatrixQXGL* m) {
    qxInvertMatrix(reinterpret_cast<QXS_MATRIX*>(out), reinterpret_cast<const QXS_MATRIX*>(m));
}

// (Y, Z) of a direction: turning the X axis about Y, then Z, gives it.
void AnglesZY(const KfVectorQXGL& v, int* y, int* z) {
    int e = 0, h = 0;
    GetAngleZY(v.x, v.y, v.z, &e, &h);
    *y = A16(e);
    *z = A16(h);
}

// v at `length`, or 0 when it has none (nothing to point along).
int Scaled(KfVectorQXGL* v, float length) {
    const float l = KfGetVectorScalar(v);
    // Written as a negated test so that a NaN length is refused as well as zero. The vector is
    // untouched on 0, which lets SetPos keep its old bone and the pendulum its old point.
    if (!(l > 0.0f)) return 0;
    const float k = length / l;
    v->x *= k, v->y *= k, v->z *= k;
    v->w = 1.0f;
    return 1;
}

KfMatrixQXGL& NodeOf(QbQxMatrixShot* shot, int node) { return shot->Matrices()[node]; }

}  // namespace

// A limit of 0x1000 and a value of 0x1100 give -0x100, which is 0xFF00 as 16 bits, so 1; equal
// values give 0. Neither argument has to be wrapped beforehand, because only the low 16 bits of
// the difference count.
int SwingPastUpper(int value, int limit) {
    const unsigned d = uint16_t(unsigned(limit - value));
    return d >= 0x8001u ? 1 : 0;
}

int SwingPastLower(int value, int limit) {
    const unsigned d = uint16_t(unsigned(value - limit));
    return d >= 0x8001u ? 1 : 0;
}

void SwingDrawWind(KfVectorQXGL* force, const KfVectorQXGL& wind) {
    // In this order, one draw each: the generator's sequence must not depend on the wind.
    const float x = KfRandom(wind.x);
    const float y = KfRandom(wind.y);
    const float z = KfRandom(wind.z);
    force->Set(x, y, z);
}

// ---- the damped point -----------------------------------------------------------------------

CSwingBase::CSwingBase(float mass, float spring, float damper, float gravity)
    : m_vPos(V(0, 0, 0)),
      m_vPredict(V(0, 0, 0)),
      m_vVelocity(V(0, 0, 0)),
      m_fMass(mass),
      m_fSpring(spring),
      m_vForce(V(0, 0, 0)),
      m_fDamper(damper),
      m_fGravity(gravity) {}

void CSwingBase::PreCalc(const KfVectorQXGL* pos) {
    // Only the prediction is stored; m_vPos and the speed stay as they are until Calc, which needs
    // this value to measure what the constraints changed. One PreCalc therefore has to come before
    // each Calc.
    m_vPredict.Set(pos->x + m_vVelocity.x, pos->y + m_vVelocity.y, pos->z + m_vVelocity.z);
    m_vPredict.w = 1.0f;
}

void CSwingBase::Calc(const KfVectorQXGL* pos, const KfVectorQXGL* target) {
    const float keep = 1.0f - m_fDamper;
    m_vPos = *pos;
    // What the constraint changed against the free prediction, and the pull towards rest.
    const float cx = (pos->x - m_vPredict.x) * keep, cy = (pos->y - m_vPredict.y) * keep,
                cz = (pos->z - m_vPredict.z) * keep;
    const float sx = (target->x - pos->x) * m_fSpring * keep, sy = (target->y - pos->y) * m_fSpring * keep,
                sz = (target->z - pos->z) * m_fSpring * keep;
    // Mass divides the spring and the wind but not the correction, so it must not be 0. With
    // damper 0, a point of speed 1 held in place has a correction of -1: 1 * 0.97 - 1 * 0.97
    // leaves it at rest.
    float stepX = cx + (sx + m_vForce.x) / m_fMass;
    float stepY = cy + (sy + m_vForce.y) / m_fMass;
    float stepZ = cz + (sz + m_vForce.z) / m_fMass;
    // Gravity joins after the division by mass, so heavy and light points fall alike. With a
    // factor of 1 and nothing else acting, the fall levels off near 0.0272 * 0.97 / 0.03 = 0.88
    // per step.
    stepY -= kSwingGravity * m_fGravity;
    stepX *= kSwingFriction, stepY *= kSwingFriction, stepZ *= kSwingFriction;
    m_vVelocity.x = m_vVelocity.x * kSwingFriction + stepX;
    m_vVelocity.y = m_vVelocity.y * kSwingFriction + stepY;
    m_vVelocity.z = m_vVelocity.z * kSwingFriction + stepZ;
}

// ---- the bone -------------------------------------------------------------------------------

CJoint::CJoint(QbQxMatrixShot* shot, int parent, int node, float length, int minY, int maxY, int minZ, int maxZ) {
    Init(shot, parent, node, length, minY, maxY, minZ, maxZ);
}

CJoint::CJoint(QbQxMatrixShot* shot, int parent, int node, int end, int minY, int maxY, int minZ, int maxZ) {
    KfVectorQXGL a, b;
    KfGetMatrixTranslation(&a, &NodeOf(shot, node));
    KfGetMatrixTranslation(&b, &NodeOf(shot, end));
    Init(shot, parent, node, ZvCollisionDistanceP2P(&a, &b), minY, maxY, minZ, maxZ);
}

void CJoint::Init(QbQxMatrixShot* shot, int parent, int node, float length, int minY, int maxY, int minZ, int maxZ) {
    m_pShot = shot;
    m_iNode = node;
    m_iParent = parent;
    m_fLength = length;
    m_iMinY = minY, m_iMaxY = maxY, m_iMinZ = minZ, m_iMaxZ = maxZ;
    m_iTwist = 0;
    m_iDefY = m_iDefZ = 0;
    KfUnitMatrix(&m_mtx);
    m_vBone = V(length, 0, 0);
}

void CJoint::InitDefPos() {
    const KfMatrixQXGL& node = NodeOf(m_pShot, m_iNode);
    KfMatrixQXGL parentInv;
    Invert(&parentInv, &NodeOf(m_pShot, m_iParent));
    const KfVectorQXGL along = V(m_fLength, 0, 0);
    KfVectorQXGL d;
    // The bone goes from the node's frame to model space (d) and from there into the parent's
    // frame (v). Rest angles taken from v are relative to the parent, so the rest pose follows
    // when the parent turns.
    KfCalcVector(&d, &node, &along);
    KfVectorQXGL v;
    KfCalcVector(&v, &parentInv, &d);
    AnglesZY(v, &m_iDefY, &m_iDefZ);
    m_vBone = TurnXYZ(0, m_iDefY, m_iDefZ, along);

    // The node's roll about its bone: the cosine against a frame without roll, mapped linearly
    // (1 -> 0, 0 -> a quarter turn, -1 -> a half turn), its sign from the handedness.
    const KfVectorQXGL up = V(0, 1, 0);
    KfVectorQXGL s;
    KfCalcVector(&s, &node, &up);
    int yd = 0, zd = 0;
    AnglesZY(d, &yd, &zd);
    const KfVectorQXGL g = TurnXYZ(0, yd, zd, up);
    m_iTwist = A16(0x4000 - int(16384.0f * KfInnerProduct(&g, &s)));
    KfVectorQXGL gs;
    KfOuterProduct(&gs, &g, &s);
    // The cross product of the two up vectors lies along the bone or against it, and that tells
    // the two roll directions apart, which the cosine cannot.
    if (KfInnerProduct(&d, &gs) < 0.0f) m_iTwist = A16(-m_iTwist);
}

void CJoint::ParentWorld(KfMatrixQXGL* out, const KfMatrixQXGL* base) const {
    KfMulMatrix4x3(out, &NodeOf(m_pShot, m_iParent), base);
}

void CJoint::Pivot(KfVectorQXGL* out, const KfMatrixQXGL* base) const {
    KfVectorQXGL t;
    KfGetMatrixTranslation(&t, &NodeOf(m_pShot, m_iNode));
    t.w = 1.0f;
    KfCalcPoint(out, base, &t);
}

void CJoint::SetPos(const KfVectorQXGL* target, const KfMatrixQXGL* base) {
    KfVectorQXGL o;
    Pivot(&o, base);
    KfMatrixQXGL p, inv;
    ParentWorld(&p, base);
    Invert(&inv, &p);
    const KfVectorQXGL d = V(target->x - o.x, target->y - o.y, target->z - o.z);
    KfVectorQXGL bone;
    // The direction is brought into the parent's frame and cut or stretched to m_fLength, so
    // GetPos afterwards returns a point on the ray to the target, not the target itself. Under an
    // unscaled base, a bone of 2 aimed at a point 5 away ends 2 from the pivot.
    KfCalcVector(&bone, &inv, &d);
    if (Scaled(&bone, m_fLength)) m_vBone = bone;
}

void CJoint::GetPos(KfVectorQXGL* out, const KfMatrixQXGL* base) const {
    KfVectorQXGL o, w;
    Pivot(&o, base);
    KfMatrixQXGL p;
    ParentWorld(&p, base);
    KfCalcVector(&w, &p, &m_vBone);
    *out = V(o.x + w.x, o.y + w.y, o.z + w.z);
}

void CJoint::GetDefPos(KfVectorQXGL* out, const KfMatrixQXGL* base) const {
    KfVectorQXGL o, w;
    Pivot(&o, base);
    KfMatrixQXGL p;
    ParentWorld(&p, base);
    const KfVectorQXGL rest = TurnXYZ(0, m_iDefY, m_iDefZ, V(m_fLength, 0, 0));
    KfCalcVector(&w, &p, &rest);
    *out = V(o.x + w.x, o.y + w.y, o.z + w.z);
}

int CJoint::Calc(const KfVectorQXGL* side) {
    int y = 0, z = 0;
    AnglesZY(m_vBone, &y, &z);
    // The differences are left unwrapped since the limit tests wrap them. An angle of -0x7F00
    // against a rest of 0x7F00 gives -0xFE00, which counts as 0x200 and not as nearly a full turn.
    const int dy = y - m_iDefY, dz = z - m_iDefZ;
    int clamped = 0;
    // The lower limit is tested on the unclamped difference, so it wins when both hold.
    if (SwingPastUpper(dy, m_iMaxY)) y = m_iDefY + m_iMaxY, clamped = 1;
    if (SwingPastLower(dy, m_iMinY)) y = m_iDefY + m_iMinY, clamped = 1;
    if (SwingPastUpper(dz, m_iMaxZ)) z = m_iDefZ + m_iMaxZ, clamped = 1;
    if (SwingPastLower(dz, m_iMinZ)) z = m_iDefZ + m_iMinZ, clamped = 1;
    if (clamped) m_vBone = TurnXYZ(0, A16(y), A16(z), V(m_fLength, 0, 0));

    KfVectorQXGL w;
    // The shot's parent matrix is used without the base, so m_mtx is in model space and `side` has
    // to be given in model space too.
    KfCalcVector(&w, &NodeOf(m_pShot, m_iParent), &m_vBone);
    int yw = 0, zw = 0;
    AnglesZY(w, &yw, &zw);
    KfUnitMatrix(&m_mtx);
    KfRotateMatrixXYZ(&m_mtx, &m_mtx, m_iTwist, yw, zw);
    if (side) {
        // The rotation is orthonormal: its inverse is its transpose.
        KfMatrixQXGL inv;
        Invert(&inv, &m_mtx);
        KfVectorQXGL s;
        KfCalcVector(&s, &inv, side);
        int roll = 0, unused = 0;
        GetAngleXY(s.x, s.y, s.z, &roll, &unused);
        KfRotateMatrixX(&m_mtx, &m_mtx, -roll);
    }
    return clamped ? 0 : 1;
}

// ---- the swing joint ------------------------------------------------------------------------

CSwingJoint::CSwingJoint(QbQxMatrixShot* shot, int parent, int node, float length, float mass, float spring,
                         float damper, float gravity, int minY, int maxY, int minZ, int maxZ, CSwingJoint* prev,
                         CSwingJoint* next)
    : CSwingBase(mass, spring, damper, gravity),
      m_pJoint(new CJoint(shot, parent, node, length, minY, maxY, minZ, maxZ)) {
    Link(prev, next);
}

CSwingJoint::CSwingJoint(QbQxMatrixShot* shot, int parent, int node, int end, float mass, float spring, float damper,
                         float gravity, int minY, int maxY, int minZ, int maxZ, CSwingJoint* prev, CSwingJoint* next)
    : CSwingBase(mass, spring, damper, gravity), m_pJoint(new CJoint(shot, parent, node, end, minY, maxY, minZ, maxZ)) {
    Link(prev, next);
}

void CSwingJoint::Link(CSwingJoint* prev, CSwingJoint* next) {
    // This runs inside the constructors, so the pose in the shot at that time becomes the rest
    // pose.
    m_pJoint->InitDefPos();
    m_pPrev = prev;
    m_pNext = next;
    // Only a joint with both neighbours gets a side vector; the ends of a chain keep just the rest
    // twist. The neighbours are not owned, but PrePass reads them, so they must live as long as it
    // runs.
    m_bLinked = prev && next ? 1 : 0;
    m_vSide = V(0, 0, 0);
}

CSwingJoint::~CSwingJoint() { delete m_pJoint; }

void CSwingJoint::PrePass(const KfVectorQXGL& wind, const KfMatrixQXGL* base) {
    SwingDrawWind(&m_vForce, wind);
    KfVectorQXGL p;
    m_pJoint->GetPos(&p, base);
    CSwingBase::PreCalc(&p);
    if (!m_bLinked) return;
    // A neighbour whose PrePass has not run yet this frame still holds its last prediction, so the
    // order in which the owner walks the chain affects this vector.
    const KfVectorQXGL side = V(m_pPrev->m_vPredict.x - m_pNext->m_vPredict.x, m_pPrev->m_vPredict.y - m_pNext->m_vPredict.y,
                                m_pPrev->m_vPredict.z - m_pNext->m_vPredict.z);
    KfMatrixQXGL inv;
    // The predictions are in world space; the inverse base brings their difference to the model
    // space that CJoint::Calc expects.
    Invert(&inv, base);
    KfCalcVector(&m_vSide, &inv, &side);
}

void CSwingJoint::Calc(KfMatrixQXGL* base) {
    CJoint* j = m_pJoint;
    j->SetPos(&m_vPredict, base);
    KfVectorQXGL p, q;
    j->GetPos(&p, base);
    const float radius = kSwingJointRadius;
    if (AttackColliMgr_CheckVsJoint(&p, &radius, &q)) {
        j->SetPos(&q, base);
        m_vVelocity *= kSwingContactDamp;
        j->GetPos(&p, base);
        // A second contact moves the bone again but damps no further.
        if (AttackColliMgr_CheckVsJoint(&p, &radius, &q)) j->SetPos(&q, base);
    }
    // Limits come after contacts and so have the last word. A joint that is both touched and
    // clamped keeps 0.3 * 0.5 = 0.15 of its speed.
    if (!j->Calc(m_bLinked ? &m_vSide : nullptr)) m_vVelocity *= kSwingClampDamp;
    KfVectorQXGL a, b;
    j->GetPos(&a, base);
    j->GetDefPos(&b, base);
    CSwingBase::Calc(&a, &b);
}

// ---- the pendulum ---------------------------------------------------------------------------

CSwingObject::CSwingObject(QbObject3D* object, float length, float mass, float spring, float damper, float gravity,
                           int minX, int maxX, int minZ, int maxZ)
    : CSwingBase(mass, spring, damper, gravity),
      m_pObject(object),
      m_vPoint(V(0, -length, 0)),
      m_fLength(length),
      m_iAngX(0),
      m_iAngZ(0),
      m_iMinX(minX),
      m_iMaxX(maxX),
      m_iMinZ(minZ),
      m_iMaxZ(maxZ) {}

void CSwingObject::PreCalc(KfMatrixQXGL* m) {
    KfVectorQXGL w;
    // The weight is stored in the pivot's frame, so a pivot that moved since the last step carries
    // it along before the speed is added. Nothing in this class fills m_vForce: it stays zero
    // unless set from outside.
    KfCalcPoint(&w, m, &m_vPoint);
    CSwingBase::PreCalc(&w);
}

void CSwingObject::Calc(KfMatrixQXGL* m) {
    KfMatrixQXGL inv;
    Invert(&inv, m);
    KfVectorQXGL l;
    KfCalcPoint(&l, &inv, &m_vPredict);
    // A weight predicted on the pivot gives no direction: the pendulum keeps its last one.
    if (!Scaled(&l, m_fLength)) l = m_vPoint;
    KfVectorQXGL w, q;
    KfCalcPoint(&w, m, &l);
    const float radius = kSwingObjectRadius;
    if (AttackColliMgr_CheckVsJoint(&w, &radius, &q)) {
        KfVectorQXGL lq;
        KfCalcPoint(&lq, &inv, &q);
        if (Scaled(&lq, m_fLength)) l = lq;
        m_vVelocity *= kSwingContactDamp;
    }
    int x = 0, z = 0;
    GetAngleZX(-l.x, -l.y, -l.z, &x, &z);
    x = A16(x), z = A16(z);
    int clamped = 0;
    // Absolute limits; the lower test sees the value after the upper one.
    if (SwingPastUpper(x, m_iMaxX)) x = m_iMaxX, clamped = 1;
    if (SwingPastLower(x, m_iMinX)) x = m_iMinX, clamped = 1;
    if (SwingPastUpper(z, m_iMaxZ)) z = m_iMaxZ, clamped = 1;
    if (SwingPastLower(z, m_iMinZ)) z = m_iMinZ, clamped = 1;
    m_iAngX = x, m_iAngZ = z;
    if (clamped) {
        l = TurnXYZ(x, 0, z, V(0, -m_fLength, 0));
        // A clamped pendulum stops dead.
        m_vVelocity = V(0, 0, 0);
    }
    m_vPoint = l;
    const KfVectorQXGL down = V(0, -m_fLength, 0);
    KfVectorQXGL a, b;
    KfCalcPoint(&a, m, &l);
    // The target is straight down in the pivot's frame, not the world's, so a tilted pivot tilts
    // the rest position while gravity still pulls along world Y. The step below runs after a clamp
    // too, so the speed cleared above takes up one fresh step there.
    KfCalcPoint(&b, m, &down);
    CSwingBase::Calc(&a, &b);
}
