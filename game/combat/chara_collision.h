// Collision bodies: what an enemy, boss, part, projectile, sub-weapon or stage article carries
// to be shot, blown up or pushed; a stand-alone capsule part that forwards its hits; and the
// base of the stage-6 boss's weapon parts.
#pragma once

#include "framework/kf_vorn/kf_types.h"
#include "framework/zv_collision.h"
#include "game/combat/hit_msg.h"

class QbObject3D;
struct QbQxMatrixShot;
struct tagHitSet;

// Body kinds beyond the enemy type ids 0..38.
enum {
    kBodyStage1Boss = 33,
    kBodyStage3Boss = 35,
    kBodyStage6Boss = 38,
    kBodySubWeapon = 0x100,
    kBodyArticle = 0x102,
    kBodyPart = 0x103,
    kBodyBreakable = 0x106,
    kBodyTriangle = 0x107,
};

// The mark of a model body without a model.
QbObject3D** const kNoModelMark = reinterpret_cast<QbObject3D**>(intptr_t(-2));

inline bool IsSimpleCapsuleKind(int kind) {
    return kind == kBodyArticle || kind == kBodyPart || kind == kBodyBreakable;
}
// Bodies the push scan leaves alone.
inline bool IsNotCharacterKind(int kind) { return IsSimpleCapsuleKind(kind) || kind == kBodyTriangle; }

class CharaColliData {
public:
    virtual ~CharaColliData() {}

    const KfVectorQXGL* m_pVtx0 = nullptr;
    const KfVectorQXGL* m_pVtx1 = nullptr;
    const KfVectorQXGL* m_pVtx2 = nullptr;
    const KfMatrixQXGL* m_pBaseMatrix = nullptr;
    const ZvCollisionCapsule* m_pCapsule = nullptr;
    QbObject3D** m_ppObject = nullptr;
    int m_Kind = 0;
    int m_Disable = 0;
    int m_NoShot = 0;
    QbQxMatrixShot** m_ppMatrixShot = nullptr;
    tagHitSet* m_pHitShapes = nullptr;    // this scan's shapes (the attack manager's frame store)
    tagHitSet* m_pJointShapes = nullptr;  // this frame's joint shapes
};

// No operation attaches rag-doll data, so the arrays stay empty; the destructor frees them
// only where a model and data are set.
class CRagDollData {
public:
    virtual ~CRagDollData();

    int m_NoModel = 1;
    const void* m_pRagDoll = nullptr;
    int m_Word0 = 0;
    int m_RagKind = 0;
    int m_Word1 = 0;
    KfMatrixQXGL* m_pMatrices = nullptr;
    KfMatrixQXGL* m_pMatrices2 = nullptr;
    QbObject3D** m_ppRagObject = nullptr;
};

class CCharaCollision : public CharaColliData, public CRagDollData, public CColliHitMsg {
public:
    // A capsule body (kinds 0x102, 0x103, 0x106): the attack list only.
    CCharaCollision(const ZvCollisionCapsule* capsule, int kind);
    // A model body: the attack and body lists (kind 33 also the joint list); none with a null
    // model handle.
    CCharaCollision(const KfMatrixQXGL* base, const ZvCollisionCapsule* capsule, QbObject3D** model,
                    QbQxMatrixShot** shot, int kind);
    // A triangle body (kind 0x107): the attack list only.
    CCharaCollision(const KfVectorQXGL* v0, const KfVectorQXGL* v1, const KfVectorQXGL* v2);
    ~CCharaCollision() override;

    CCharaCollision(const CCharaCollision&) = delete;
    CCharaCollision& operator=(const CCharaCollision&) = delete;
};

// Seven floats: radius, first end, second end, in the owner's local space.
struct SCapsuleInfo {
    float radius;
    float start[3];
    float end[3];
};

// A capsule body of kind 0x103 that forwards its hits to an owner; inert until Init.
class CCharaCollisionPart : public CCharaCollision {
public:
    CCharaCollisionPart();
    void Init(CColliHitMsg* owner, const SCapsuleInfo& info);
    void ColliHitMsg(HitMsgParam* msg) override;

    CColliHitMsg* m_pOwner = nullptr;
    SCapsuleInfo m_Info{};
    ZvCollisionCapsule m_Capsule{};
};

// Base of the stage-6 boss's weapon parts, entered in the first free of the owner's ten
// weapon slots.
constexpr int kWeaponSlots = 10;

class CWeaponBase {
public:
    // `slots` is the owner's table of kWeaponSlots entries.
    CWeaponBase(void* owner, CWeaponBase** slots);
    virtual ~CWeaponBase();
    virtual void KillTask() = 0;
    virtual void Destroy() = 0;
    virtual void CollisionEnable() {}
    virtual void CollisionDisable() {}

    void* m_pOwner;
    CWeaponBase** m_ppSlots;
};
