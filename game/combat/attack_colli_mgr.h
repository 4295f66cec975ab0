// The attack-collision manager (every attack of a frame against the stage and the bodies, in
// the Post phase) and the body-collision manager (characters pushed apart), over the body
// lists of their shared base; joint collision for swinging chains.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/task/ml_task.h"
#include "game/combat/attack_request.h"
#include "game/combat/chara_collision.h"
#include "game/combat/hit_shape.h"

// One sorted hit shape of the frame.
struct CZvFloat32Distance {
    float key;
    uint32_t order;  // insertion order: equal keys keep it
    CCharaCollision* body;
    tagHitShape* entry;
    int solid;
    int simple;
    KfVectorQXGL centre;
};

// The frame's shapes in ascending key order, equal keys in insertion order. Entries are
// gathered, then sorted once; every array is kept from frame to frame.
class CPredicateMultiSet {
public:
    void Insert(float key, CCharaCollision* body, tagHitShape* entry, const tagHitSet* set);
    void Sort();
    void Clear() { m_list.clear(); }
    bool Empty() const { return m_list.empty(); }
    size_t Size() const { return m_list.size(); }
    const CZvFloat32Distance* begin() const { return m_list.data(); }
    const CZvFloat32Distance* end() const { return m_list.data() + m_list.size(); }
    const CZvFloat32Distance& operator[](size_t i) const { return m_list[i]; }
    void Reserve(size_t n) { m_list.reserve(n); }

private:
    std::vector<CZvFloat32Distance> m_list;
    std::vector<CZvFloat32Distance> m_sorted;
    std::vector<uint64_t> m_keys, m_keysOut;  // ordered key bits above, insertion order below
};

// Sort key of one shape seen from c, and whether it takes part at all.
int HitShapeSortKey(const tagHitShape* entry, const KfVectorQXGL* c, float* key);

class CCharaColliMgrBase : public MlTask {
public:
    explicit CCharaColliMgrBase(MlTask* parent) : MlTask(parent) {}

    void Post() override;
    void PostOut() override;
    virtual void Scan() = 0;
    virtual void DestroyPartsCollisionVsJoint() {}

    void Add(CCharaCollision* body) { AddTo(&m_List, body); }
    void AddVsJoint(CCharaCollision* body) { AddTo(&m_VsJointList, body); }
    void Remove(CCharaCollision* body) { RemoveFrom(&m_List, body); }
    void RemoveVsJoint(CCharaCollision* body) { RemoveFrom(&m_VsJointList, body); }

    std::vector<CCharaCollision*> m_List;         // the attack list (the body list of the push scan)
    std::vector<CCharaCollision*> m_VsJointList;  // the joint list

private:
    static void AddTo(std::vector<CCharaCollision*>* list, CCharaCollision* body);
    static void RemoveFrom(std::vector<CCharaCollision*>* list, CCharaCollision* body);
};

constexpr float kShotLengthDefault = 300.0f;

class CAttackColliMgr : public CCharaColliMgrBase {
public:
    explicit CAttackColliMgr(MlTask* parent);
    ~CAttackColliMgr() override;

    void Scan() override;
    void DestroyPartsCollisionVsJoint() override;

    void ReqAttack(CAttackRequest* req);
    void ReqAttackAfterLoop(CAttackRequest* req);
    // Removes every queued request of the kind that refers to `shape` (the line, sphere,
    // sub-weapon position or centre it was made with): owners call it before they die.
    void RemoveAttack(ATKTYPE kind, const void* shape);
    void DestroyAttackList();
    void DestroyAllList();

    void SetPartsCollision();
    // The request walk and the frame's end of the scan, once the shapes are built and sorted.
    void ScanQueue();
    void DestroyPartsCollision();
    void SortCollision(const KfVectorQXGL* camera);
    void SortCollisionVsJoint(const KfVectorQXGL* camera);
    int ScanATKTYPE_LINE(size_t at);
    // Where the line enters the sphere: 0 no hit (beyond the background, or no camera), 1 a hit
    // without a point (the line grazes it), 2 a hit with point and normal.
    static int GetIntersection(ZvCollisionSphere sphere, ZvCollisionLine line, float background, KfVectorQXGL* point,
                               KfVectorQXGL* normal);
    int ScanATKTYPE_SPHERE(size_t at);
    void ScanATKTYPE_BGSPHERE(size_t at);
    void ScanATKTYPE_SUBWEAPON(size_t at);
    void ScanATKTYPE_ST3BOSS(size_t at);

    void ScanVsJoint();
    int CheckVsJoint(const KfVectorQXGL* centre, const float* radius, KfVectorQXGL* out);

    float m_fShotLength = kShotLengthDefault;
    int m_VsJointShapes = 0;
    std::vector<CAttackRequest> m_Request;
    std::vector<CAttackRequest> m_RequestAfterLoop;
    CHitShapeStore m_Shapes;       // this scan's hit shapes
    CHitShapeStore m_JointShapes;  // this frame's joint shapes

    static CPredicateMultiSet m_DMSList;
    static CPredicateMultiSet m_DMSVsJointList;

private:
    // The set a body gets this frame (its model's shapes, or its own capsule or triangle); a
    // model's shapes may wait in m_pending to be placed.
    tagHitSet* BuildSet(CCharaCollision* body, CHitShapeStore* store);
    std::vector<CCollisionUtl::PendingSet> m_pending;
    static constexpr size_t kBodiesAPiece = 16;
};

class CBodyColliMgr : public CCharaColliMgrBase {
public:
    explicit CBodyColliMgr(MlTask* parent);
    ~CBodyColliMgr() override;

    void Scan() override;
    void DestroyAllList();
    // The exact test of one pair: when the capsules overlap, a is told to move out, then b.
    static void Push(CCharaCollision* a, CCharaCollision* b);

private:
    void Gather();
    void SortAlongX();
    static void Tell(CCharaCollision* a, CCharaCollision* b, const KfVectorQXGL& v);

    // A pair's exact test; pairs are tested a few dozen at a time on each worker.
    struct PairTest {
        KfVectorQXGL vector;
        int overlap;
    };
    static constexpr size_t kPairsAPiece = 64;
    std::vector<PairTest> m_tests;

    // A character body of the scan: its capsule's segment box and radius with room for
    // rounding, and its place in the scan's list.
    struct SweepBox {
        float lo[3], hi[3], reach;
        uint32_t index;
    };
    // Kept from frame to frame: the scan's character bodies in list order with their boxes;
    // the order of the boxes along x (last frame's order is where this frame's sort starts),
    // the boxes in that order; the pairs within reach (first index above, second below).
    std::vector<CCharaCollision*> m_bodies;
    std::vector<SweepBox> m_boxes, m_swept;
    std::vector<uint64_t> m_order, m_pairs, m_scratch;
};

extern CAttackColliMgr* g_pCAttackColliMgr;
extern CBodyColliMgr* g_pCBodyColliMgr;

MlTask* new_AttackColliMgr(MlTask* parent);
MlTask* new_BodyColliMgr(MlTask* parent);

// Flat functions; they do nothing and return 0 without the attack-collision manager.
int AttackColliMgr_CheckVsJoint(const KfVectorQXGL* centre, const float* radius, KfVectorQXGL* out);
void AttackColliMgr_PreCalcVsJoint();
void AttackColliMgr_SetShotLength(float length);
