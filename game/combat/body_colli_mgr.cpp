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

// As ZvCollisionDistanceSquared, in line: the pair loop's one test.
bool Apart(const CBodyColliMgr::Bounds& a, const CBodyColliMgr::Bounds& b) {
    const float reach = a.radius + b.radius;
    const double x = a.centre.x - b.centre.x, y = a.centre.y - b.centre.y, z = a.centre.z - b.centre.z;
    return static_cast<float>(x * x + y * y + z * z) > reach * reach;
}

}  // namespace

// Only bodies of the character kinds with a capsule take part; they are gathered in list
// order first, so the pairs come in the same order as over the whole list.
void CBodyColliMgr::Scan() {
    m_bounds.clear();
    for (CCharaCollision* c : m_List)
        if (c && c->m_pCapsule && !IsNotCharacterKind(c->CharaColliData::m_Kind)) {
            Bounds b;
            Bound(&b, c->m_pCapsule);
            b.body = c;
            m_bounds.push_back(b);
        }
    const size_t n = m_bounds.size();
    for (size_t i = 0; i < n; ++i) {
        const Bounds& bi = m_bounds[i];
        CCharaCollision* a = bi.body;
        for (size_t j = i + 1; j < n; ++j) {
            // The owners move their capsules only outside the scan; receivers do not.
            const Bounds& bj = m_bounds[j];
            if (Apart(bi, bj)) continue;
            CCharaCollision* b = bj.body;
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
