// World-space hit shapes of one frame: from a body's own capsule or triangle, or from its
// hit-shape file placed on the model's node matrices.
#include <cstdlib>
#include <cstring>

#include "framework/kf_vorn/kf_matrix.h"
#include "framework/kf_vorn/kf_system.h"
#include "framework/kf_vorn/kf_vector.h"
#include "game/combat/attack_colli_mgr.h"
#include "game/combat/chara_collision.h"
#include "game/combat/hit_shape.h"
#include "qxlib/Math/qxmath.h"
#include "renderer/qb_matrixshot.h"
#include "renderer/qb_object3d.h"

// Builds world-space hit shapes in memory taken from a block store that is rewound, not freed,
// between uses. SetNodeSubFunction chooses the source by kind: the body's three vertices, its
// capsule, or the parsed definitions kept under that kind. The last source works in two steps.
// ReserveNodeSub takes the memory and fills the entry heads, then PlaceNodeSub computes the
// geometry from the node matrices, at once or later through the PendingSet handed to the caller.
// Sets and shapes belong to the store, so they hold only until it is reset and filled again.
CHitShapeStore::~CHitShapeStore() {
    for (Block& b : m_blocks) free(b.data);
}

// Rounds the request up to a multiple of 16 so that each returned pointer stays 16-byte aligned:
// 20 becomes 35 & ~15 = 32. Returns null when a new block can't be had. A request of 0 bytes
// doesn't advance, so the next call gets the same address.
void* CHitShapeStore::Alloc(size_t bytes) {
    bytes = (bytes + 15) & ~size_t(15);
    // Moves on to the first later block with room. The tail of a skipped block stays unused until
    // Reset.
    while (m_block < m_blocks.size() && m_used + bytes > m_blocks[m_block].size) {
        ++m_block;
        m_used = 0;
    }
    if (m_block == m_blocks.size()) {
        // An oversized request gets a block of its own size, already a multiple of 16 as
        // aligned_alloc expects.
        const size_t size = bytes > kBlockBytes ? bytes : kBlockBytes;
        void* data = aligned_alloc(16, size);
        if (!data) return nullptr;
        m_blocks.push_back({static_cast<uint8_t*>(data), size});
        m_used = 0;
    }
    void* p = m_blocks[m_block].data + m_used;
    m_used += bytes;
    return p;
}

// Keeps the blocks for reuse and runs no destructors. Pointers handed out earlier will be
// overwritten by the next allocations.
void CHitShapeStore::Reset() {
    m_block = 0;
    m_used = 0;
}

// Sums whole blocks, not the bytes in use, so the figure doesn't drop after Reset.
size_t CHitShapeStore::Reserved() const {
    size_t n = 0;
    for (const Block& b : m_blocks) n += b.size;
    return n;
}

namespace {

// p + R·v, R the rotation part.
KfVectorQXGL Place(const KfVectorQXGL* p, const KfMatrixQXGL* r, const KfVectorQXGL* v) {
    KfVectorQXGL out;
    KfCalcVector(&out, r, v);
    out.Add(p);
    // The result is a point, so w is set to 1 whatever the sum left there.
    out.w = 1.0f;
    return out;
}

KfVectorQXGL Middle(const KfVectorQXGL& a, const KfVectorQXGL& b) {
    KfVectorQXGL m = a + b;
    m.Mul(0.5f);
    m.w = 1.0f;
    return m;
}

// Node matrix of the shot, or none for a node the shot lacks.
const KfMatrixQXGL* ShotNode(const QbQxMatrixShot* shot, int node) {
    if (!shot || node < 0 || node >= shot->nodeCount) return nullptr;
    return const_cast<QbQxMatrixShot*>(shot)->Matrices() + node;
}

// The stage-6 boss's two shapes on nodes 77 and 78 hang from node 6, drawn between a far and a
// near place by how closely the two nodes' Y axes agree.
constexpr int kSt6Node = 6, kSt6Left = 77, kSt6Right = 78;
// The span is 1 - 0.441, so clamped values from 0.441 to 1 map onto 0 to 1.
constexpr float kSt6AgreeMin = 0.441f, kSt6AgreeSpan = 0.559f;

// Doesn't check the two nodes for null; PlaceNodeSub calls it only after finding both.
float St6Agreement(const QbQxMatrixShot* shot) {
    const KfMatrixQXGL* a = ShotNode(shot, kSt6Left);
    const KfMatrixQXGL* b = ShotNode(shot, kSt6Right);
    KfVectorQXGL ya, yb;
    KfGetMatrixRotationColumn(&ya, a, 1);
    KfGetMatrixRotationColumn(&yb, b, 1);
    float d = KfInnerProduct(&ya, &yb);
    // The sign is dropped, so opposite axes agree as well as equal ones: -0.7205 gives (0.7205 -
    // 0.441) / 0.559 = 0.5.
    d = d < 0.0f ? -d : d;
    if (d < kSt6AgreeMin) d = kSt6AgreeMin;
    if (d > 1.0f) d = 1.0f;
    return (d - kSt6AgreeMin) / kSt6AgreeSpan;
}

// The two places differ only in z, 10 against 8; side is -1 for node 77 and +1 for node 78, which
// mirrors them.
void St6Anchor(KfMatrixQXGL* m, const QbQxMatrixShot* shot, float s, float side) {
    const KfVectorQXGL far = {0.0f, -11.0f, 10.0f * side, 1.0f}, near = {0.0f, -11.0f, 8.0f * side, 1.0f};
    KfVectorQXGL offset;
    KfInterpolateVector(&offset, &far, &near, s);
    KfTranslateMatrix(m, ShotNode(shot, kSt6Node), &offset);
}

// Null if either allocation fails; the one that succeeded just stays in the store until Reset. The
// caller fills the entries.
tagHitSet* NewSet(CHitShapeStore* store, int count) {
    tagHitSet* set = store->New<tagHitSet>();
    tagHitShape* entries = store->NewArray<tagHitShape>(size_t(count));
    if (!set || !entries) return nullptr;
    *set = {count, entries, 1, 0, {0.0f, 0.0f, 0.0f, 1.0f}};
    return set;
}

// Passes a null shape on as a null set. The single entry carries node 0 and no node record, since
// no file stands behind it.
tagHitSet* SimpleSet(CHitShapeStore* store, int kind, void* shape, const KfVectorQXGL& centre) {
    tagHitSet* set = shape ? NewSet(store, 1) : nullptr;
    if (!set) return nullptr;
    set->entries[0] = {kind, 0, nullptr, shape};
    set->simple = 1;
    set->centre = centre;
    return set;
}

}  // namespace

// The bounding sphere sits at the segment's middle and reaches past its ends: ends 6 apart with
// radius 1 give 3 + 1 = 4. The line member isn't set here, so callers fill it themselves.
void CCollisionUtl::MakeHitCapsule(tagCapsule* out, const ZvCollisionCapsule* c) {
    out->capsule = *c;
    out->centre = Middle(c->start, c->end);
    out->radius = ZvCollisionDistanceP2P(&c->start, &c->end) * 0.5f + c->radius;
}

// The radius is copied unchanged, which fits r as a pure rotation.
void CCollisionUtl::MakeHitTri(tagTri* out, const KfVectorQXGL* p, const collision::CollisionTri* tri,
                               const KfMatrixQXGL* r) {
    for (int i = 0; i < 3; ++i) out->v[i] = Place(p, r, &tri->v[i]);
    out->centre = Place(p, r, &tri->cull.centre);
    out->radius = tri->cull.radius;
}

// The corners are a, b, -a and -b around the centre p, and both triangles share the diagonal from
// a to -a.
void CCollisionUtl::MakeHitRect(tagRect* out, const KfVectorQXGL* p, const collision::CollisionRect* rect,
                                const KfMatrixQXGL* r) {
    // Negated before placing: negating a placed corner would mirror it through the world origin
    // instead of p.
    const KfVectorQXGL na = -rect->a, nb = -rect->b;
    const KfVectorQXGL a = Place(p, r, &rect->a), b = Place(p, r, &rect->b);
    const KfVectorQXGL a2 = Place(p, r, &na), b2 = Place(p, r, &nb);
    out->tri0[0] = a, out->tri0[1] = b, out->tri0[2] = a2;
    out->tri1[0] = a, out->tri1[1] = b2, out->tri1[2] = a2;
    for (int i = 0; i < 2; ++i) out->cull[i] = {Place(p, r, &rect->cull[i].centre), rect->cull[i].radius};
}

// Finds the circumcentre, where the perpendicular bisectors of two edges meet, so one radius
// reaches all three corners. For (0,0,0), (4,0,0), (0,3,0) the bisectors start at (0,1.5,0) and
// (2,1.5,0), meet at (2,1.5,0), and the radius is 2.5.
void CCollisionUtl::GetTriCulling(collision::CollisionTri* tri) {
    const KfVectorQXGL& v0 = tri->v[0];
    const KfVectorQXGL& v1 = tri->v[1];
    const KfVectorQXGL& v2 = tri->v[2];
    KfVectorQXGL e0 = v1 - v0, e1 = v2 - v0, f0 = v0 - v1, f1 = v2 - v1, n;
    ZvCollisionLine a, b;
    a.point = Middle(v0, v2);
    KfOuterProduct(&n, &e0, &e1);
    // Edge crossed with the triangle's normal gives a direction in its plane at right angles to
    // that edge.
    KfOuterProduct(&a.vector, &e1, &n);
    b.point = Middle(v2, v1);
    KfOuterProduct(&n, &f0, &f1);
    KfOuterProduct(&b.vector, &f1, &n);
    // Gives centre a defined value, the middle of one edge, before the line test is handed its
    // address.
    KfVectorQXGL centre = a.point;
    ZvCollisionDistanceL2L(&a, &b, &centre, nullptr);
    centre.w = 1.0f;
    tri->cull.centre = centre;
    tri->cull.radius = ZvCollisionDistanceP2P(&v0, &centre);
}

namespace {
tagHitSet* ReserveNodeSub(CCharaCollision* body, QbObject3D* model, const QbQxMatrixShot* shot, int kind,
                          CHitShapeStore* store, CCollisionUtl::PendingSet* pending);
}  // namespace

// Returns null when the body lacks its source data, the store is out of memory or no file is
// loaded for the kind. Only kinds read from a file can be deferred; for the two body shapes the
// set comes back complete and later isn't written, so it keeps its previous contents.
tagHitSet* CCollisionUtl::SetNodeSubFunction(CCharaCollision* body, QbObject3D* model, const QbQxMatrixShot* shot,
                                             int kind, CHitShapeStore* store, PendingSet* later) {
    if (kind == kBodyTriangle) {
        if (!body->m_pVtx0 || !body->m_pVtx1 || !body->m_pVtx2) return nullptr;
        collision::CollisionTri tri{{*body->m_pVtx0, *body->m_pVtx1, *body->m_pVtx2}, {}};
        GetTriCulling(&tri);
        tagTri* shape = store->New<tagTri>();
        if (!shape) return nullptr;
        const KfVectorQXGL origin = {0.0f, 0.0f, 0.0f, 1.0f};
        // The vertices are used as world positions already, so a zero origin and unit matrix leave
        // them where they are.
        MakeHitTri(shape, &origin, &tri, reinterpret_cast<const KfMatrixQXGL*>(GetUnitMatrix()));
        // The set's centre is the average of the corners, which generally differs from the cull
        // centre found above.
        KfVectorQXGL centre = tri.v[0] + tri.v[1] + tri.v[2];
        centre.Div(3.0f);
        centre.w = 1.0f;
        return SimpleSet(store, kHitShapeTriBody, shape, centre);
    }
    if (IsSimpleCapsuleKind(kind)) {
        if (!body->m_pCapsule) return nullptr;
        tagCapsule* shape = store->New<tagCapsule>();
        if (!shape) return nullptr;
        MakeHitCapsule(shape, body->m_pCapsule);
        ZvCollisionGetSegment(&shape->line, &body->m_pCapsule->start, &body->m_pCapsule->end);
        return SimpleSet(store, kHitShapeCapsule, shape, Middle(body->m_pCapsule->start, body->m_pCapsule->end));
    }

    PendingSet pending;
    tagHitSet* set = ReserveNodeSub(body, model, shot, kind, store, &pending);
    if (!set) return nullptr;
    // The stage-3 boss is placed at once even when later is given, because placing it also sends
    // attack requests.
    if (later && kind != kBodyStage3Boss)
        *later = pending;
    else
        PlaceNodeSub(pending);
    return set;
}

namespace {

// The set and every shape's memory, in the order of the entries, as the store has always
// handed them out; the root node's place.
tagHitSet* ReserveNodeSub(CCharaCollision* body, QbObject3D* model, const QbQxMatrixShot* shot, int kind,
                          CHitShapeStore* store, CCollisionUtl::PendingSet* pending) {
    int count = 0;
    CCollisionFileManage::ShapeDef* defs = CCollisionFileManage::GetPtr(kind, &count);
    const CCollisionFileManage::EnemyCollision* file = CCollisionFileManage::Find(kind);
    if (!defs || count <= 0 || !file) return nullptr;
    tagHitSet* set = NewSet(store, count);
    if (!set) return nullptr;
    // With no model the shot is dropped too, so no node is found and the shapes hang from the
    // body's matrix alone. The set's centre stays at the origin.
    if (!model) {
        set->solid = 0;
        shot = nullptr;
    } else {
        KfMatrixQXGL root;
        model->GetNodeMatrix(&root, 0);
        KfGetMatrixTranslation(&set->centre, &root);
        set->centre.w = 1.0f;
    }
    for (int i = 0; i < count; ++i) {
        const CCollisionFileManage::ShapeDef& d = defs[i];
        tagHitShape& e = set->entries[i];
        e = {d.kind, d.node, nullptr, nullptr};
        // Points into the loaded file's own table, so it is good only while that file stays
        // loaded. A node number out of range leaves it null.
        if (d.node >= 0 && d.node < file->nodeCount) e.nodeRecord = &file->nodeRecords[size_t(d.node)];
        switch (d.kind) {
        case kHitShapeSphere: e.shape = store->New<ZvCollisionSphere>(); break;
        case kHitShapeTri: e.shape = store->New<tagTri>(); break;
        case kHitShapeRect: e.shape = store->New<tagRect>(); break;
        case kHitShapeCapsule: e.shape = store->New<tagCapsule>(); break;
        default: break;
        }
        // A shape without its memory is no shape.
        if (!e.shape) e.kind = kHitShapeNone;
    }
    *pending = {body, shot, kind, set, defs};
    return set;
}

}  // namespace

// Reads the body, shot and definitions through borrowed pointers at the time of the call; a
// deferred set needs them all alive and the store not yet reset.
void CCollisionUtl::PlaceNodeSub(const PendingSet& pending) {
    const CCharaCollision* body = pending.body;
    const QbQxMatrixShot* shot = pending.shot;
    const int kind = pending.kind;
    tagHitSet* set = pending.set;
    // All three nodes must exist, as the two helpers use them unchecked.
    const bool st6 = kind == kBodyStage6Boss && ShotNode(shot, kSt6Node) && ShotNode(shot, kSt6Left) &&
                     ShotNode(shot, kSt6Right);
    // Computed at the entry on node 77 and reused for node 78, so 77 has to come first in the
    // file; until then the value 0 stands.
    float agreement = 0.0f;
    for (int i = 0; i < set->count; ++i) {
        const CCollisionFileManage::ShapeDef& d = pending.defs[i];
        KfMatrixQXGL m;
        if (st6 && d.node == kSt6Left) {
            agreement = St6Agreement(shot);
            St6Anchor(&m, shot, agreement, -1.0f);
        } else if (st6 && d.node == kSt6Right) {
            St6Anchor(&m, shot, agreement, 1.0f);
        } else if (const KfMatrixQXGL* node = ShotNode(shot, d.node)) {
            m = *node;
        } else {
            KfUnitMatrix(&m);
        }
        tagHitShape& e = set->entries[i];
        // Skipped only after the node step, so the agreement for node 78 is computed even if the
        // shape on node 77 has no memory.
        if (!e.shape) continue;
        // The node's pose inside the model first, then the body's place in the world.
        if (body->m_pBaseMatrix)
            qxMultiplyMatrix(reinterpret_cast<QXS_MATRIX*>(&m), reinterpret_cast<const QXS_MATRIX*>(body->m_pBaseMatrix),
                             reinterpret_cast<const QXS_MATRIX*>(&m));
        // Applied after node and body are combined, so the offset follows the node's axes.
        KfTranslateMatrix(&m, &m, &d.offset);
        KfVectorQXGL p;
        // The position must be taken before the translation in m is reset; Place then wants the
        // two apart.
        KfGetMatrixTranslation(&p, &m);
        p.w = 1.0f;
        KfUnitMatrixTranslation(&m);

        switch (e.kind) {
        case kHitShapeSphere:
            *static_cast<ZvCollisionSphere*>(e.shape) = {p, d.sphere.radius};
            break;
        case kHitShapeTri:
            MakeHitTri(static_cast<tagTri*>(e.shape), &p, &d.tri, &m);
            break;
        case kHitShapeRect:
            MakeHitRect(static_cast<tagRect*>(e.shape), &p, &d.rect, &m);
            break;
        case kHitShapeCapsule: {
            tagCapsule* c = static_cast<tagCapsule*>(e.shape);
            c->capsule = {Place(&p, &m, &d.capsule.start), Place(&p, &m, &d.capsule.end), d.capsule.radius};
            c->centre = Place(&p, &m, &d.capsule.cullCentre);
            c->radius = d.capsule.cullRadius;
            // Needs the world-space ends, so it comes after the capsule is written.
            ZvCollisionGetSegment(&c->line, &c->capsule.start, &c->capsule.end);
            // The stage-3 boss's body capsules press on the breakable stage parts.
            if (kind == kBodyStage3Boss && g_pCAttackColliMgr) {
                // The request is given an address inside the store, not on the stack.
                CAttackRequest req(&c->capsule);
                g_pCAttackColliMgr->ReqAttack(&req);
            }
            break;
        }
        default:
            break;
        }
    }
}
