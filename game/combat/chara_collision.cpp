// Collision bodies register with the collision managers when built and leave them when they
// die; capsule parts forward their hits; weapon parts hold a slot of their owner's table.
#include "game/combat/chara_collision.h"

#include "game/combat/attack_colli_mgr.h"

// Ties each collision body's lifetime to its place in the managers' lists. The constructors fill
// in the shape, model and kind fields first and then call Register, which hands the body to
// whichever managers exist. The destructor works out from the kind which lists to leave. Rag-doll
// arrays are freed here only when a model and rag-doll data are both set. Weapon parts do the same
// with their owner's slot table, taking a slot when built and clearing it when destroyed.
CRagDollData::~CRagDollData() {
    if (!m_NoModel && m_pRagDoll) {
        delete[] m_pMatrices;
        delete[] m_pMatrices2;
    }
}

namespace {

void Register(CCharaCollision* body, bool bodyList, bool jointList) {
    if (g_pCAttackColliMgr) {
        g_pCAttackColliMgr->Add(body);
        if (jointList) g_pCAttackColliMgr->AddVsJoint(body);
    }
    if (bodyList && g_pCBodyColliMgr) g_pCBodyColliMgr->Add(body);
}

}  // namespace

CCharaCollision::CCharaCollision(const ZvCollisionCapsule* capsule, int kind) {
    m_pCapsule = capsule;
    CharaColliData::m_Kind = kind;
    Register(this, false, false);
}

CCharaCollision::CCharaCollision(const KfMatrixQXGL* base, const ZvCollisionCapsule* capsule, QbObject3D** model,
                                 QbQxMatrixShot** shot, int kind) {
    m_pBaseMatrix = base;
    m_pCapsule = capsule;
    CharaColliData::m_ppObject = model;
    m_ppMatrixShot = shot;
    CharaColliData::m_Kind = kind;
    m_NoModel = !model || model == kNoModelMark;
    if (!m_NoModel) {
        m_RagKind = kind;
        m_ppRagObject = model;
    }
    // kNoModelMark is not null, so a body marked as having no model still joins the lists; only a
    // null handle stays out.
    if (model) Register(this, true, kind == kBodyStage1Boss);
}

CCharaCollision::CCharaCollision(const KfVectorQXGL* v0, const KfVectorQXGL* v1, const KfVectorQXGL* v2) {
    m_pVtx0 = v0;
    m_pVtx1 = v1;
    m_pVtx2 = v2;
    CharaColliData::m_Kind = kBodyTriangle;
    Register(this, false, false);
}

CCharaCollision::~CCharaCollision() {
    // The lists to leave follow from m_Kind, so it must still hold the kind the body was
    // registered with.
    const int kind = CharaColliData::m_Kind;
    if (g_pCAttackColliMgr) {
        g_pCAttackColliMgr->Remove(this);
        if (kind == kBodyStage1Boss) g_pCAttackColliMgr->RemoveVsJoint(this);
    }
    if (!IsNotCharacterKind(kind) && g_pCBodyColliMgr) g_pCBodyColliMgr->Remove(this);
}

// The base gets the address of m_Capsule before that member is constructed, so it may be stored
// but not read through yet.
CCharaCollisionPart::CCharaCollisionPart() : CCharaCollision(&m_Capsule, kBodyPart) { m_Disable = 1; }

void CCharaCollisionPart::Init(CColliHitMsg* owner, const SCapsuleInfo& info) {
    m_pOwner = owner;
    m_Info = info;
    m_Disable = 0;
}

void CCharaCollisionPart::ColliHitMsg(HitMsgParam* msg) {
    if (m_pOwner) m_pOwner->ColliHitMsg(msg);
}

CWeaponBase::CWeaponBase(void* owner, CWeaponBase** slots) : m_pOwner(owner), m_ppSlots(slots) {
    if (!slots) return;
    // Takes the first free slot only; with all ten taken the weapon is built without an entry, and
    // its destructor then finds nothing to clear.
    for (int i = 0; i < kWeaponSlots; ++i)
        if (!slots[i]) {
            slots[i] = this;
            break;
        }
}

CWeaponBase::~CWeaponBase() {
    if (!m_ppSlots) return;
    for (int i = 0; i < kWeaponSlots; ++i)
        if (m_ppSlots[i] == this) m_ppSlots[i] = nullptr;
}
