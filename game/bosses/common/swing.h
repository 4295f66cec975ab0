// The swing kernel of the stage-1 boss's hanging parts: a damped point pulled by a weak spring
// towards its rest position, moved by gravity, wind and contacts, and held either as the end of
// one bone of a node chain (the swing joint) or as the weight of a pendulum that tilts a whole
// model (the swing object). One step per call; the owners call it once a game frame.
#pragma once

#include "framework/kf_vorn/kf_types.h"

struct QbQxMatrixShot;
class QbObject3D;

// Per-frame fall of a free point: the single-precision value nearest 98 / 3600.
constexpr float kSwingGravity = 0.027222222f;
// What is left of the speed after every step.
constexpr float kSwingFriction = 0.97f;
// What a contact and a clamped bone leave of the speed.
constexpr float kSwingContactDamp = 0.3f;
constexpr float kSwingClampDamp = 0.5f;
constexpr float kSwingJointRadius = 0.01f;
constexpr float kSwingObjectRadius = 0.1f;
constexpr float kSwingSpring = 0.003f;

class CSwingBase {
public:
    CSwingBase(float mass, float spring, float damper, float gravity);
    virtual ~CSwingBase() = default;

    // The predicted position: `pos` plus the velocity.
    virtual void PreCalc(const KfVectorQXGL* pos);
    // One integration step from the constrained position towards the spring's target.
    virtual void Calc(const KfVectorQXGL* pos, const KfVectorQXGL* target);

    KfVectorQXGL m_vPos;
    KfVectorQXGL m_vPredict;
    KfVectorQXGL m_vVelocity;
    float m_fMass;
    float m_fSpring;
    KfVectorQXGL m_vForce;
    float m_fDamper;  // share taken off the constraint's correction and the spring
    float m_fGravity;
};

// One bone of a node chain in a matrix shot: the node's origin is the pivot, its X axis the
// bone; angles are measured in the parent node's frame and wrap as 16-bit values.
class CJoint {
public:
    CJoint(QbQxMatrixShot* shot, int parent, int node, float length, int minY, int maxY, int minZ, int maxZ);
    // The length is the distance from the node to `end` in the shot.
    CJoint(QbQxMatrixShot* shot, int parent, int node, int end, int minY, int maxY, int minZ, int maxZ);

    // Rest angles, twist and bone from the shot as it is now.
    void InitDefPos();
    // Points the bone at `target` (world); a target on the pivot leaves the bone as it was.
    void SetPos(const KfVectorQXGL* target, const KfMatrixQXGL* base);
    void GetPos(KfVectorQXGL* out, const KfMatrixQXGL* base) const;
    void GetDefPos(KfVectorQXGL* out, const KfMatrixQXGL* base) const;
    // Applies the limits and rebuilds the matrix: 1 inside them, 0 clamped.
    int Calc(const KfVectorQXGL* side);

    QbQxMatrixShot* m_pShot;
    int m_iNode;
    int m_iParent;
    float m_fLength;
    int m_iMinY, m_iMaxY;
    int m_iMinZ, m_iMaxZ;
    int m_iTwist;
    int m_iDefY, m_iDefZ;
    KfMatrixQXGL m_mtx;  // the joint's rotation in model space
    KfVectorQXGL m_vBone;  // in the parent's frame, m_fLength long

private:
    void Init(QbQxMatrixShot* shot, int parent, int node, float length, int minY, int maxY, int minZ, int maxZ);
    void Pivot(KfVectorQXGL* out, const KfMatrixQXGL* base) const;
    void ParentWorld(KfMatrixQXGL* out, const KfMatrixQXGL* base) const;
};

class CSwingJoint : public CSwingBase {
public:
    CSwingJoint(QbQxMatrixShot* shot, int parent, int node, float length, float mass, float spring, float damper,
                float gravity, int minY, int maxY, int minZ, int maxZ, CSwingJoint* prev, CSwingJoint* next);
    CSwingJoint(QbQxMatrixShot* shot, int parent, int node, int end, float mass, float spring, float damper,
                float gravity, int minY, int maxY, int minZ, int maxZ, CSwingJoint* prev, CSwingJoint* next);
    ~CSwingJoint() override;
    CSwingJoint(const CSwingJoint&) = delete;
    CSwingJoint& operator=(const CSwingJoint&) = delete;

    // The owner's pre-pass: wind drawn in [0, wind) per axis, then the prediction from the bone's
    // end; a linked joint also takes its side vector.
    void PrePass(const KfVectorQXGL& wind, const KfMatrixQXGL* base);
    // The solve, from inside the rebuild of the shot that holds the chain.
    void Calc(KfMatrixQXGL* base);
    using CSwingBase::Calc;

    CJoint* m_pJoint;
    int m_bLinked;
    CSwingJoint* m_pPrev;
    CSwingJoint* m_pNext;
    KfVectorQXGL m_vSide;

private:
    void Link(CSwingJoint* prev, CSwingJoint* next);
};

// A pendulum hanging from a pivot matrix; its tilt turns the whole model drawn with it.
class CSwingObject : public CSwingBase {
public:
    CSwingObject(QbObject3D* object, float length, float mass, float spring, float damper, float gravity, int minX,
                 int maxX, int minZ, int maxZ);
    ~CSwingObject() override = default;

    void PreCalc(KfMatrixQXGL* m);
    void Calc(KfMatrixQXGL* m);
    using CSwingBase::Calc;
    using CSwingBase::PreCalc;

    QbObject3D* m_pObject;
    KfVectorQXGL m_vPoint;  // the weight in the pivot's frame
    float m_fLength;
    int m_iAngX, m_iAngZ;
    int m_iMinX, m_iMaxX;
    int m_iMinZ, m_iMaxZ;
};

// Wind of one swing: three draws of the float generator, x, y, z, even for a zero axis.
void SwingDrawWind(KfVectorQXGL* force, const KfVectorQXGL& wind);
// 1 when `limit - value` (upper) or `value - limit` (lower) lies in 0x8001..0xFFFF as a 16-bit
// value: past the limit, a half turn exactly not.
int SwingPastUpper(int value, int limit);
int SwingPastLower(int value, int limit);
