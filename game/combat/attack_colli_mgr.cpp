// The attack-collision manager: requests queued during the frame, then in the Post phase the
// bodies' hit shapes built and sorted from the camera and every request scanned by its kind.
#include "game/combat/attack_colli_mgr.h"

#include <algorithm>
#include <cmath>

#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_vector.h"
#include "framework/zv_error.h"
#include "framework/zv_parallel.h"
#include "game/camera/camera_services.h"
#include "game/combat/radix_sort.h"
#include "game/combat/sub_weapon.h"
#include "game/core/pause_mgr.h"
#include "game/stage/bg_colli_mgr.h"

// Queues attack requests and, once per unpaused Post, builds the listed bodies' hit shapes, sorts
// them by distance from the camera and walks the queue, telling bodies, the background or a flying
// sub-weapon about hits. Requests made during the walk wait in a second queue. A separate joint
// path fills its own sorted list in ScanVsJoint, answers CheckVsJoint from it and is dropped in
// PostOut. Both sorted lists are static and point into the manager's shape stores, so each must be
// emptied when its store is reset.
CAttackColliMgr* g_pCAttackColliMgr = nullptr;
CPredicateMultiSet CAttackColliMgr::m_DMSList;
CPredicateMultiSet CAttackColliMgr::m_DMSVsJointList;

namespace {

KfVectorQXGL Middle(const KfVectorQXGL& a, const KfVectorQXGL& b) {
    KfVectorQXGL m = a + b;
    m.Mul(0.5f);
    m.w = 1.0f;
    return m;
}

float Squared(const KfVectorQXGL& a, const KfVectorQXGL& c) { return ZvCollisionDistanceSquared(&a, &c); }

float TriKey(const KfVectorQXGL* v, const KfVectorQXGL* c) {
    KfVectorQXGL m = v[0] + v[1] + v[2];
    m.Div(3.0f);
    return Squared(m, *c);
}

QbObject3D* ModelOf(const CCharaCollision* body) {
    QbObject3D** handle = body->CharaColliData::m_ppObject;
    return handle && handle != kNoModelMark ? *handle : nullptr;
}

const QbQxMatrixShot* ShotOf(const CCharaCollision* body) {
    return body->m_ppMatrixShot ? *body->m_ppMatrixShot : nullptr;
}

int KindOf(const CCharaCollision* body) { return body->CharaColliData::m_Kind; }

void Send(CColliHitMsg* to, HitMsgParam* msg) {
    if (to) to->ColliHitMsg(msg);
}

}  // namespace

// Keys are squared distances less the squared radius, good for ordering but not true distances: a
// sphere 3 away with radius 1 gets 9 - 1 = 8, and one that holds c gets a negative key. On a
// return of 0 the key is left unwritten.
int HitShapeSortKey(const tagHitShape* e, const KfVectorQXGL* c, float* key) {
    if (!e->shape) return 0;
    switch (e->kind) {
    case kHitShapeCapsule: {
        const ZvCollisionCapsule& cap = e->Capsule()->capsule;
        const float a = Squared(cap.start, *c), b = Squared(cap.end, *c);
        *key = (b < a ? b : a) - cap.radius * cap.radius;
        return 1;
    }
    case kHitShapeSphere: {
        const ZvCollisionSphere* s = e->Sphere();
        *key = Squared(s->center, *c) - s->radius * s->radius;
        return 1;
    }
    case kHitShapeTri:
    case kHitShapeTriBody:
        *key = TriKey(e->Tri()->v, c);
        return 1;
    case kHitShapeRect: {
        const float a = TriKey(e->Rect()->tri0, c), b = TriKey(e->Rect()->tri1, c);
        *key = b < a ? b : a;
        return 1;
    }
    default:
        return 0;
    }
}

void CPredicateMultiSet::Insert(float key, CCharaCollision* body, tagHitShape* entry, const tagHitSet* set) {
    // A key that is no number sorts last, so the order stays a strict one; both zeros are one.
    if (std::isnan(key)) key = INFINITY;
    if (key == 0.0f) key = 0.0f;
    m_list.push_back({key, uint32_t(m_list.size()), body, entry, set->solid, set->simple, set->centre});
}

// Equal keys keep their insertion order (the sort is stable), which makes the result exactly
// that of a sort on (key, order), in time linear in the shapes.
void CPredicateMultiSet::Sort() {
    const size_t n = m_list.size();
    if (n < 2) return;
    m_keys.resize(n);
    for (size_t i = 0; i < n; ++i) m_keys[i] = uint64_t(RadixOrderedBits(m_list[i].key)) << 32 | i;
    // Only the upper half is sorted. Keys 4, 1, 4 come out as indexes 1, 0, 2: the two fours stay
    // in the order they went in.
    RadixSortBits(&m_keys, &m_keysOut, 32, 64);
    m_sorted.resize(n);
    for (size_t i = 0; i < n; ++i) m_sorted[i] = m_list[uint32_t(m_keys[i])];
    m_list.swap(m_sorted);
}

// Fills the first empty slot before it grows the list. Nothing checks for duplicates: a body added
// twice is listed twice, and RemoveFrom takes out one entry a call.
void CCharaColliMgrBase::AddTo(std::vector<CCharaCollision*>* list, CCharaCollision* body) {
    if (!body) return;
    for (CCharaCollision*& e : *list)
        if (!e) {
            e = body;
            return;
        }
    list->push_back(body);
}

void CCharaColliMgrBase::RemoveFrom(std::vector<CCharaCollision*>* list, CCharaCollision* body) {
    auto it = std::find(list->begin(), list->end(), body);
    if (it != list->end()) list->erase(it);
}

void CCharaColliMgrBase::Post() {
    if (g_CPauseMgr.IsPause()) return;
    Scan();
}

// Has no pause test, unlike Post: joint shapes are released whether or not the scan ran.
void CCharaColliMgrBase::PostOut() { DestroyPartsCollisionVsJoint(); }

CAttackColliMgr::CAttackColliMgr(MlTask* parent) : CCharaColliMgrBase(parent) {
    // The lists are static and outlive a manager, so a new one starts them empty rather than with
    // entries into another's stores.
    m_DMSList.Clear();
    m_DMSVsJointList.Clear();
    g_pCAttackColliMgr = this;
}

CAttackColliMgr::~CAttackColliMgr() {
    m_Request.clear();
    m_RequestAfterLoop.clear();
    m_DMSList.Clear();
    m_DMSVsJointList.Clear();
    // Bodies still listed hold shapes of this manager's stores, which go with it.
    for (CCharaCollision* b : m_List)
        if (b) b->m_pHitShapes = nullptr;
    for (CCharaCollision* b : m_VsJointList)
        if (b) b->m_pJointShapes = nullptr;
    if (g_pCAttackColliMgr == this) g_pCAttackColliMgr = nullptr;
}

// An explosion's sphere is read again here, since its owner may have moved it after the request
// was made. Line, sub-weapon and background requests still hold the owner's pointers, which must
// stay valid until the scan or RemoveAttack.
void CAttackColliMgr::ReqAttack(CAttackRequest* req) {
    m_Request.push_back(*req);
    if (req->m_Type == ATKTYPE_SPHERE && req->m_pSphere) m_Request.back().m_Sphere = *req->m_pSphere;
}

// For receivers called during the walk: m_Request must not grow then, so these wait, are joined to
// it at the end of ScanQueue and get their first scan in the next one.
void CAttackColliMgr::ReqAttackAfterLoop(CAttackRequest* req) {
    m_RequestAfterLoop.push_back(*req);
    if (req->m_Type == ATKTYPE_SPHERE && req->m_pSphere) m_RequestAfterLoop.back().m_Sphere = *req->m_pSphere;
}

void CAttackColliMgr::RemoveAttack(ATKTYPE kind, const void* shape) {
    auto refersTo = [&](const CAttackRequest& r) {
        if (r.m_Type != kind) return false;
        switch (kind) {
        case ATKTYPE_LINE:
        case ATKTYPE_FICTITIOUS: return r.m_pLine == shape;
        case ATKTYPE_SPHERE: return r.m_pSphere == shape;
        case ATKTYPE_SUBWEAPON: return r.m_pSubWeaponPos == shape || r.m_pSubWeapon == shape;
        case ATKTYPE_BGSPHERE: return r.m_pBgCentre == shape;
        // The stage-3 boss's request holds a copied capsule and no pointer, so there is nothing to
        // match it by.
        default: return false;
        }
    };
    for (auto* q : {&m_Request, &m_RequestAfterLoop}) q->erase(std::remove_if(q->begin(), q->end(), refersTo), q->end());
}

void CAttackColliMgr::DestroyAttackList() {
    m_Request.clear();
    m_RequestAfterLoop.clear();
}

void CAttackColliMgr::DestroyAllList() {
    m_List.clear();
    m_VsJointList.clear();
    DestroyAttackList();
}

tagHitSet* CAttackColliMgr::BuildSet(CCharaCollision* body, CHitShapeStore* store) {
    const int kind = KindOf(body);
    // A handle is enough to take this path, even one carrying the no-model mark. Without a handle
    // only non-character kinds get shapes; the others get a null set.
    if (body->CharaColliData::m_ppObject) {
        CCollisionUtl::PendingSet later;
        tagHitSet* set = CCollisionUtl::SetNodeSubFunction(body, ModelOf(body), ShotOf(body), kind, store, &later);
        if (later.set) m_pending.push_back(later);
        return set;
    }
    if (IsNotCharacterKind(kind)) return CCollisionUtl::SetNodeSubFunction(body, nullptr, nullptr, kind, store);
    return nullptr;
}

void CAttackColliMgr::SetPartsCollision() {
    // Indexes, not iterators: the stage-3 boss's shapes queue requests, never bodies.
    m_pending.clear();
    for (size_t i = 0; i < m_List.size(); ++i) {
        CCharaCollision* body = m_List[i];
        if (!body) continue;
        body->m_pHitShapes = body->m_Disable ? nullptr : BuildSet(body, &m_Shapes);
    }
    // The store has handed out every shape's memory in body order; placing them reads only the
    // bodies' matrices, so it runs on the workers.
    auto place = [this](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) CCollisionUtl::PlaceNodeSub(m_pending[i]);
    };
    ZvParallelFor(m_pending.size(), kBodiesAPiece, place);
}

void CAttackColliMgr::DestroyPartsCollision() {
    for (CCharaCollision* body : m_List)
        if (body) body->m_pHitShapes = nullptr;
    m_Shapes.Reset();
}

namespace {

// Adds to the list without emptying it: ScanQueue clears the attack list and ScanVsJoint the joint
// list, otherwise entries of the last scan would stay and point into a reset store.
void SortInto(CPredicateMultiSet* list, const std::vector<CCharaCollision*>& bodies, const KfVectorQXGL* c,
              bool joint) {
    for (CCharaCollision* body : bodies) {
        if (!body || body->m_Disable) continue;
        const tagHitSet* set = joint ? body->m_pJointShapes : body->m_pHitShapes;
        if (!set) continue;
        for (int i = 0; i < set->count; ++i) {
            tagHitShape* e = &set->entries[i];
            if (joint && (e->kind < kHitShapeCapsule || e->kind > kHitShapeRect)) continue;
            float key;
            if (HitShapeSortKey(e, c, &key)) list->Insert(key, body, e, set);
        }
    }
    list->Sort();
}

}  // namespace

void CAttackColliMgr::SortCollision(const KfVectorQXGL* camera) { SortInto(&m_DMSList, m_List, camera, false); }

void CAttackColliMgr::SortCollisionVsJoint(const KfVectorQXGL* camera) {
    SortInto(&m_DMSVsJointList, m_VsJointList, camera, true);
}

// Tests each body's own capsule in list order, not the sorted shapes, so an explosion works
// without a camera and tells a listed body once a scan however many shapes it has. Returns 1 when
// the request has used up its scans.
int CAttackColliMgr::ScanATKTYPE_SPHERE(size_t at) {
    // Copies: a receiver that wrongly queued with ReqAttack would move the queue.
    ZvCollisionSphere q = m_Request[at].m_Sphere;
    const int player = m_Request[at].m_Player;
    for (size_t i = 0; i < m_List.size(); ++i) {
        CCharaCollision* body = m_List[i];
        if (!body || body->m_Disable || !body->m_pCapsule) continue;
        const ZvCollisionCapsule c = *body->m_pCapsule;
        if (!ZvCollisionCheckSC(&q, &c)) continue;
        const KfVectorQXGL mid = Middle(c.start, c.end);
        ZvCollisionLine sight;
        ZvCollisionGetSegment(&sight, &q.center, &mid);
        // Background between the centre and the capsule's middle shields the body.
        if (CBgColliMgr::CheckCollision(&sight, 1, eColOrder_10, 0)) continue;
        KfVectorQXGL to = mid;
        if (!IsSimpleCapsuleKind(KindOf(body)) && body->m_pBaseMatrix) KfGetMatrixTranslation(&to, body->m_pBaseMatrix);
        HitMsgParam msg{};
        msg.kind = kHitMsgDamage;
        msg.player = player;
        msg.noPoint = 1;
        // Not normalised: from (0, 0, 0) to (3, 0, 4) the receiver gets (3, 0, 4), whose length is
        // the distance 5.
        msg.dir[0] = to.x - q.center.x, msg.dir[1] = to.y - q.center.y, msg.dir[2] = to.z - q.center.z;
        msg.part = -1;
        msg.hitSe = 0;
        msg.pos[0] = q.center.x, msg.pos[1] = q.center.y, msg.pos[2] = q.center.z;
        Send(body, &msg);
    }
    KfVectorQXGL from = q.center;
    from.y += 0.1f;
    KfVectorQXGL nearest;
    if (CBgColliMgr::CheckCollision(&q, &from, 1, &nearest, eColOrder_11, 0) && CBgColliMgr::spColliHitMsg) {
        HitMsgParam msg{};
        msg.kind = kHitMsgQuadBlast;
        msg.pos[0] = q.center.x, msg.pos[1] = q.center.y, msg.pos[2] = q.center.z;
        Send(CBgColliMgr::spColliHitMsg, &msg);
    }
    // With 3 scans left the calls return 0, 0, 1. A count of 0 or 1 gives a single scan, because
    // the count drops after the work.
    return --m_Request[at].m_ScanLeft <= 0;
}

// Reads the owner's centre afresh each scan, so the sphere follows it. Bodies are not tested, and
// ScanQueue never erases this kind: it goes by RemoveAttack or a cleared list.
void CAttackColliMgr::ScanATKTYPE_BGSPHERE(size_t at) {
    const CAttackRequest& req = m_Request[at];
    if (!req.m_pBgCentre) return;
    ZvCollisionSphere s = {*req.m_pBgCentre, req.m_BgRadius};
    KfVectorQXGL from = *req.m_pBgCentre, nearest;
    if (CBgColliMgr::CheckCollision(&s, &from, 1, &nearest, eColOrder_0, 0) && CBgColliMgr::spColliHitMsg) {
        HitMsgParam msg{};
        msg.kind = kHitMsgBgTouch;
        Send(CBgColliMgr::spColliHitMsg, &msg);
    }
}

namespace {

// Whether the moving capsule touches a sorted capsule or sphere shape.
bool Touches(const ZvCollisionCapsule* w, const tagHitShape* e) {
    if (e->kind == kHitShapeCapsule) {
        KfVectorQXGL v;
        return ZvCollisionGetRefVectorCC(&v, w, &e->Capsule()->capsule) != 0;
    }
    if (e->kind == kHitShapeSphere) return ZvCollisionCheckSC(e->Sphere(), w) != 0;
    return false;
}

}  // namespace

// Sweeps a capsule from the weapon's position back to its last one, so shapes passed between two
// frames are found as well. The first touched shape in camera order decides the bounce; a weapon
// that has not moved is not tested.
void CAttackColliMgr::ScanATKTYPE_SUBWEAPON(size_t at) {
    const CAttackRequest& req = m_Request[at];
    const CSubWeaponPos* sw = req.m_pSubWeaponPos;
    if (!sw || (sw->pos.x == sw->prev.x && sw->pos.y == sw->prev.y && sw->pos.z == sw->prev.z)) return;
    const ZvCollisionCapsule w = {sw->pos, sw->prev, 0.5f};
    CSubWeapon* weapon = req.m_pSubWeapon;
    for (const CZvFloat32Distance& d : m_DMSList) {
        CCharaCollision* body = d.body;
        if (!d.solid || !body || body->m_Disable || body->m_NoShot || KindOf(body) == kBodyArticle ||
            d.entry->kind == kHitShapeTriBody)
            continue;
        if (!Touches(&w, d.entry)) continue;
        // Direction from the set's centre to the weapon: position (4, 1, 0) and centre (1, 1, 0)
        // give (3, 0, 0), normalised to (1, 0, 0).
        KfVectorQXGL away = sw->pos - d.centre;
        KfNormalizeVector(&away, &away);
        HitMsgParam msg{};
        msg.kind = kHitMsgBounce;
        msg.player = req.m_Player;
        msg.vec[0] = away.x, msg.vec[1] = away.y, msg.vec[2] = away.z;
        if (weapon) weapon->ColliHitMsg(&msg);
        return;
    }
}

// Unlike the sub-weapon scan this one does not stop at the first touch: every breakable body
// reached is told, and one with two touched shapes is told twice unless the first message disables
// it.
void CAttackColliMgr::ScanATKTYPE_ST3BOSS(size_t at) {
    const float* k = m_Request[at].m_Capsule;
    const ZvCollisionCapsule w = {{k[0], k[1], k[2], 1.0f}, {k[3], k[4], k[5], 1.0f}, k[6]};
    for (const CZvFloat32Distance& d : m_DMSList) {
        CCharaCollision* body = d.body;
        if (!d.solid || !body || body->m_Disable || body->m_NoShot || KindOf(body) != kBodyBreakable ||
            d.entry->kind == kHitShapeTriBody)
            continue;
        if (!Touches(&w, d.entry)) continue;
        HitMsgParam msg{};
        msg.kind = kHitMsgCapsule;
        Send(body, &msg);
    }
}

void CAttackColliMgr::Scan() {
    if (g_CPauseMgr.IsPause()) return;
    SetPartsCollision();
    KfVectorQXGL camera;
    // Without a camera the list stays empty, so sub-weapon and boss requests touch nothing, while
    // explosions and background spheres work as usual.
    if (CamCtrlMgr_GetCamPosition(&camera)) SortCollision(&camera);
    ScanQueue();
}

void CAttackColliMgr::ScanQueue() {
    // Receivers queue only after the loop, so the queue is the loop's own.
    for (size_t i = 0; i < m_Request.size();) {
        bool erase = false;
        switch (m_Request[i].m_Type) {
        case ATKTYPE_LINE:
        case ATKTYPE_FICTITIOUS:
            ScanATKTYPE_LINE(i);
            erase = true;
            break;
        case ATKTYPE_SPHERE: erase = ScanATKTYPE_SPHERE(i) != 0; break;
        case ATKTYPE_SUBWEAPON: ScanATKTYPE_SUBWEAPON(i); break;
        case ATKTYPE_BGSPHERE: ScanATKTYPE_BGSPHERE(i); break;
        case ATKTYPE_ST3BOSS:
            ScanATKTYPE_ST3BOSS(i);
            erase = true;
            break;
        default:
            ZvErrorPrint("attack request of unknown kind %d erased", int(m_Request[i].m_Type));
            erase = true;
            break;
        }
        // An erased request's successor slides into slot i, so i moves on only when the request
        // stays.
        if (erase)
            m_Request.erase(m_Request.begin() + long(i));
        else
            ++i;
    }
    // Done after the walk, so a weapon marked finished still gets this scan.
    m_Request.erase(std::remove_if(m_Request.begin(), m_Request.end(),
                                   [](const CAttackRequest& r) { return r.m_Type == ATKTYPE_SUBWEAPON && r.m_Finished; }),
                    m_Request.end());
    m_Request.insert(m_Request.end(), m_RequestAfterLoop.begin(), m_RequestAfterLoop.end());
    m_RequestAfterLoop.clear();
    DestroyPartsCollision();
    m_DMSList.Clear();
}

// Builds joint shapes for the frame's CheckVsJoint calls, in a store of their own so that the
// reset at the end of ScanQueue leaves them alone. Bodies without a model handle take no part.
void CAttackColliMgr::ScanVsJoint() {
    m_DMSVsJointList.Clear();
    for (CCharaCollision* body : m_VsJointList) {
        if (!body || body->m_Disable || !body->CharaColliData::m_ppObject) continue;
        body->m_pJointShapes =
            CCollisionUtl::SetNodeSubFunction(body, ModelOf(body), ShotOf(body), KindOf(body), &m_JointShapes);
    }
    KfVectorQXGL camera;
    if (CamCtrlMgr_GetCamPosition(&camera)) SortCollisionVsJoint(&camera);
    // Set even when no camera was found: the bodies hold shape pointers by now and must let go of
    // them later.
    m_VsJointShapes = 1;
}

// Finds the contact point nearest the centre. Camera order is no help in that, so the whole list
// is tried, though triangles and rectangles in it are not tested. Without a touch, out is not
// written.
int CAttackColliMgr::CheckVsJoint(const KfVectorQXGL* centre, const float* radius, KfVectorQXGL* out) {
    float best = 3.4028235e38f;
    int found = 0;
    KfVectorQXGL kept{};
    const ZvCollisionSphere joint = {*centre, *radius};
    for (const CZvFloat32Distance& d : m_DMSVsJointList) {
        if (!d.solid || !d.body || d.body->m_Disable) continue;
        KfVectorQXGL p;
        int touch = 0;
        if (d.entry->kind == kHitShapeCapsule)
            touch = ZvCollisionCheckSCTV(&joint, &d.entry->Capsule()->capsule, &p);
        else if (d.entry->kind == kHitShapeSphere)
            touch = ZvCollisionCheckSSTV(&joint, d.entry->Sphere(), &p);
        if (!touch) continue;
        const float dist = ZvCollisionDistanceP2P(centre, &p);
        // On a tie the later entry wins: distances 0.5, 0.3, 0.3 keep the third point.
        if (best >= dist) {
            best = dist;
            kept = p;
            found = 1;
        }
    }
    if (found && out) *out = kept;
    return found;
}

void CAttackColliMgr::DestroyPartsCollisionVsJoint() {
    // Every joint body lets go, a body disabled since the pre-calculation too: the memory goes.
    if (m_VsJointShapes)
        for (CCharaCollision* body : m_VsJointList)
            if (body) body->m_pJointShapes = nullptr;
    // The sorted list goes with the shapes it points into: a later check finds nothing.
    m_DMSVsJointList.Clear();
    m_JointShapes.Reset();
    m_VsJointShapes = 0;
}

MlTask* new_AttackColliMgr(MlTask* parent) { return new CAttackColliMgr(parent); }

int AttackColliMgr_CheckVsJoint(const KfVectorQXGL* centre, const float* radius, KfVectorQXGL* out) {
    return g_pCAttackColliMgr ? g_pCAttackColliMgr->CheckVsJoint(centre, radius, out) : 0;
}

// Has to run before the frame's AttackColliMgr_CheckVsJoint calls, which otherwise find an empty
// list and return 0.
void AttackColliMgr_PreCalcVsJoint() {
    if (g_pCAttackColliMgr) g_pCAttackColliMgr->ScanVsJoint();
}

void AttackColliMgr_SetShotLength(float length) {
    if (g_pCAttackColliMgr) g_pCAttackColliMgr->m_fShotLength = length;
}
