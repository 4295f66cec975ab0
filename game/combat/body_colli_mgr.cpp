// The body-collision manager: characters whose capsules overlap are told, both of them, how
// far to move apart.
#include "game/combat/attack_colli_mgr.h"

CBodyColliMgr* g_pCBodyColliMgr = nullptr;

CBodyColliMgr::CBodyColliMgr(MlTask* parent) : CCharaColliMgrBase(parent) { g_pCBodyColliMgr = this; }

CBodyColliMgr::~CBodyColliMgr() {
    if (g_pCBodyColliMgr == this) g_pCBodyColliMgr = nullptr;
}

void CBodyColliMgr::DestroyAllList() {
    m_List.clear();
    m_VsJointList.clear();
}

namespace {

// A sphere around a capsule, a little larger than it: pairs whose spheres are apart cannot
// overlap, so most of the n² pairs need no segment test.
void Bound(CBodyColliMgr::Bounds* b, const ZvCollisionCapsule* c) {
    b->centre = c->start + c->end;
    b->centre.Mul(0.5f);
    b->radius = (ZvCollisionDistanceP2P(&c->start, &c->end) * 0.5f + c->radius) * 1.001f + 0.001f;
}

bool Apart(const CBodyColliMgr::Bounds& a, const CBodyColliMgr::Bounds& b) {
    const float reach = a.radius + b.radius;
    return ZvCollisionDistanceSquared(&a.centre, &b.centre) > reach * reach;
}

}  // namespace

void CBodyColliMgr::Scan() {
    const size_t n = m_List.size();
    m_bounds.resize(n);
    for (size_t i = 0; i < n; ++i)
        if (m_List[i] && m_List[i]->m_pCapsule) Bound(&m_bounds[i], m_List[i]->m_pCapsule);
    for (size_t i = 0; i < n; ++i) {
        CCharaCollision* a = m_List[i];
        if (!a || IsNotCharacterKind(a->CharaColliData::m_Kind)) continue;
        for (size_t j = i + 1; j < n; ++j) {
            CCharaCollision* b = m_List[j];
            if (!b || !a->m_pCapsule || !b->m_pCapsule || IsNotCharacterKind(b->CharaColliData::m_Kind)) continue;
            // The owners move their capsules only outside the scan; receivers do not.
            if (Apart(m_bounds[i], m_bounds[j])) continue;
            KfVectorQXGL v;
            if (!ZvCollisionGetRefVectorCC(&v, a->m_pCapsule, b->m_pCapsule)) continue;
            HitMsgParam msg{};
            msg.kind = kHitMsgPush;
            msg.other = b;
            msg.vec[0] = v.x, msg.vec[1] = v.y, msg.vec[2] = v.z;
            a->ColliHitMsg(&msg);
            msg.other = a;
            msg.vec[0] = -v.x, msg.vec[1] = -v.y, msg.vec[2] = -v.z;
            b->ColliHitMsg(&msg);
        }
    }
}

MlTask* new_BodyColliMgr(MlTask* parent) { return new CBodyColliMgr(parent); }
