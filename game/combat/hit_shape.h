// Enemy hit-shape files (capsules, spheres, triangles and rectangles placed on a model's
// nodes, loaded per enemy type) and the world-space hit shapes built from them and from
// simple bodies every frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "framework/kf_vorn/kf_types.h"
#include "framework/zv_collision.h"

class CCharaCollision;
class QbObject3D;
struct QbQxMatrixShot;

namespace collision {
struct CollisionCapsule {
    KfVectorQXGL start;
    KfVectorQXGL end;
    float radius;
    float cullRadius;
    KfVectorQXGL cullCentre;
};
struct CollisionSphere {
    float radius;
};
struct Culling {
    float radius;
    KfVectorQXGL centre;
};
struct CollisionTri {
    KfVectorQXGL v[3];
    Culling cull;
};
// Four corners a, b, -a, -b around the shape's origin.
struct CollisionRect {
    KfVectorQXGL a;
    KfVectorQXGL b;
    Culling cull[2];
};
}  // namespace collision

// Shape kinds of files and of built sets.
enum {
    kHitShapeNone = 0,
    kHitShapeCapsule = 1,
    kHitShapeSphere = 2,
    kHitShapeTri = 3,
    kHitShapeRect = 4,
    kHitShapeTriBody = 5,
};

// Byte sizes of the file's records.
constexpr uint32_t kHitFileHeaderBytes = 16;
constexpr uint32_t kHitRecordHeadBytes = 24;
constexpr uint32_t kHitNodeTableBytes = 16 + 12 + 12;  // the three tables' records of one node
uint32_t HitShapeRecordBytes(int kind);

// The key the sub-weapons' shapes are loaded under.
constexpr int kHitShapeKeySubWeapon = 256;

// A node's record in the third node table: its hit-sound kind first.
struct HitNodeRecord {
    int32_t hitSe;
    int32_t word1;
    int32_t word2;
};
static_assert(sizeof(HitNodeRecord) == 12, "node record");

class CCollisionFileManage {
public:
    struct ShapeDef {
        int kind;
        int node;
        KfVectorQXGL offset;
        union {
            collision::CollisionCapsule capsule;
            collision::CollisionSphere sphere;
            collision::CollisionTri tri;
            collision::CollisionRect rect;
        };
    };
    struct EnemyCollision {
        std::vector<ShapeDef> shapes;
        int shapeCount = 0;
        int nodeCount = 0;
        std::vector<uint8_t> nodeTable16;
        std::vector<uint8_t> nodeTable12;
        std::vector<HitNodeRecord> nodeRecords;
    };

    // Loads the file of data-bank entry (bank, index) under the key; nothing for key -1 or a
    // loaded key, and nothing but an error for an absent or malformed entry.
    static void Create(int bank, int index, int key);
    // Parses a file block whole into `out`: 0 and a reason when any count, record or table
    // lies outside the block.
    static int Parse(const void* block, size_t size, EnemyCollision* out, const char** why);
    // Loads a parsed block under the key (as Create does with a bank entry's block).
    static int CreateFromBlock(const void* block, size_t size, int key);
    static ShapeDef* GetPtr(int key, int* count);
    static const EnemyCollision* Find(int key);
    static void DestroyAll();

    static std::map<int, EnemyCollision> EnemyCollisionDataList;
};

// World-space shapes.
struct tagCapsule {
    ZvCollisionLine line;
    ZvCollisionCapsule capsule;
    KfVectorQXGL centre;
    float radius;
};
struct tagTri {
    KfVectorQXGL v[3];
    KfVectorQXGL centre;
    float radius;
};
struct tagRect {
    KfVectorQXGL tri0[3];
    KfVectorQXGL tri1[3];
    ZvCollisionSphere cull[2];
};

struct tagHitShape {
    int kind;
    int node;
    const HitNodeRecord* nodeRecord;  // none for simple bodies and nodes outside the tables
    void* shape;

    tagCapsule* Capsule() const { return static_cast<tagCapsule*>(shape); }
    ZvCollisionSphere* Sphere() const { return static_cast<ZvCollisionSphere*>(shape); }
    tagTri* Tri() const { return static_cast<tagTri*>(shape); }
    tagRect* Rect() const { return static_cast<tagRect*>(shape); }
    int HitSe() const { return nodeRecord ? nodeRecord->hitSe : 0; }
};

struct tagHitSet {
    int count;
    tagHitShape* entries;
    int solid;
    int simple;
    KfVectorQXGL centre;
};

// The memory of one frame's hit-shape sets: blocks kept from frame to frame and handed out
// in order, all given back at once, so building and freeing the sets allocates nothing once
// the blocks suffice.
class CHitShapeStore {
public:
    CHitShapeStore() = default;
    ~CHitShapeStore();
    CHitShapeStore(const CHitShapeStore&) = delete;
    CHitShapeStore& operator=(const CHitShapeStore&) = delete;

    void* Alloc(size_t bytes);
    template <class T> T* New() { return static_cast<T*>(Alloc(sizeof(T))); }
    template <class T> T* NewArray(size_t n) { return static_cast<T*>(Alloc(sizeof(T) * n)); }
    void Reset();
    size_t Reserved() const;

private:
    struct Block {
        uint8_t* data;
        size_t size;
    };
    static constexpr size_t kBlockBytes = 256 * 1024;
    std::vector<Block> m_blocks;
    size_t m_block = 0;
    size_t m_used = 0;
};

class CCollisionUtl {
public:
    // The body's hit shapes for this frame from `store`; none when a model body's key has no
    // shapes. `model` is the body's model, null or kNoModelMark's target for none.
    // With `later`, a model's shapes are only given their memory (in the store's order, as
    // always) and `later` says what PlaceNodeSub must place; its set stays null when nothing
    // waits (no model shapes, or the stage-3 boss, whose capsules queue attack requests as they
    // are placed). Placing reads only the body, its matrices and its file and writes only its
    // own shapes, so several bodies may be placed at once.
    struct PendingSet {
        const CCharaCollision* body = nullptr;
        const QbQxMatrixShot* shot = nullptr;
        int kind = 0;
        tagHitSet* set = nullptr;
        const CCollisionFileManage::ShapeDef* defs = nullptr;
    };
    static tagHitSet* SetNodeSubFunction(CCharaCollision* body, QbObject3D* model, const QbQxMatrixShot* shot,
                                         int kind, CHitShapeStore* store, PendingSet* later = nullptr);
    static void PlaceNodeSub(const PendingSet& pending);
    static void MakeHitCapsule(tagCapsule* out, const ZvCollisionCapsule* capsule);
    static void MakeHitTri(tagTri* out, const KfVectorQXGL* p, const collision::CollisionTri* tri,
                           const KfMatrixQXGL* rotation);
    static void MakeHitRect(tagRect* out, const KfVectorQXGL* p, const collision::CollisionRect* rect,
                            const KfMatrixQXGL* rotation);
    static void GetTriCulling(collision::CollisionTri* tri);
};
