// Enemy hit-shape files from the input: a refused file loads nothing; a loaded one builds its
// world shapes on a body without a model and on a matrix shot, and every shape sorts.
#include <cstring>
#include <vector>

#include "framework/kf_vorn/kf_matrix.h"
#include "game/combat/attack_colli_mgr.h"
#include "game/combat/hit_shape.h"
#include "renderer/qb_matrixshot.h"
#include "tests/fuzz/fuzz_support.h"
#include "tools/colliwriter/colli_writer.h"

namespace {

// The file, the body and the shape set must all use this one key, or the lookups would not meet.
constexpr int kKey = 5;
constexpr int kShotNodes = 8;

// The base constructor receives the address of m_base before that member is initialised; the
// matrix is set to unit only afterwards, in the constructor body.
class Body : public CCharaCollision {
public:
    Body() : CCharaCollision(&m_base, nullptr, kNoModelMark, nullptr, kKey) { KfUnitMatrix(&m_base); }
    KfMatrixQXGL m_base;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZvFuzzQuiet();
    const HitVec o = {0, 0, 0, 1}, up = {0, 2, 0, 1};
    HitShapeWriter w;
    w.Capsule(1, o, o, up, 0.5f, 1.5f, {0, 1, 0, 1});
    w.Sphere(2, up, 0.75f);
    w.Tri(0, o, o, {2, 0, 0, 1}, up, 1.5f, {1, 1, 0, 1});
    w.Rect(3, o, {1, 0, 0, 1}, {0, 0, 1, 1}, 1, o, 1, o);
    w.Empty(0, 1, o);
    w.SetNodes({1, 2, 3, 4});
    w.SetGap(8);
    ZvFuzzSeed("shapes", w.Finish());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> block(data, data + size);
    // Loaded files outlive a call, so one left by the previous input could otherwise be found
    // under the same key.
    CCollisionFileManage::DestroyAll();
    const int loaded = CCollisionFileManage::CreateFromBlock(block.data(), block.size(), kKey);
    // Compares an int with a bool, so the result must be exactly 0 or 1 as well as agree with
    // Find.
    ZvFuzzCheck(loaded == (CCollisionFileManage::Find(kKey) != nullptr));
    if (!loaded) return 0;
    const CCollisionFileManage::EnemyCollision* file = CCollisionFileManage::Find(kKey);
    ZvFuzzCheck(file->shapeCount == int(file->shapes.size()) && file->nodeCount == int(file->nodeRecords.size()));

    // Room for the header and eight matrices; the vector zeroes every field not set below.
    std::vector<uint8_t> shotBytes(sizeof(QbQxMatrixShot) + sizeof(KfMatrixQXGL) * kShotNodes);
    QbQxMatrixShot* shot = reinterpret_cast<QbQxMatrixShot*>(shotBytes.data());
    shot->nodeCount = kShotNodes;
    // All four offsets name the first byte after the header, so the matrices, palette, hide and
    // status data share the same storage.
    shot->matricesAt = shot->paletteAt = shot->hideAt = shot->statusAt = sizeof(QbQxMatrixShot);
    for (int i = 0; i < kShotNodes; ++i) KfUnitMatrix(&shot->Matrices()[i]);
    Body body;
    CHitShapeStore store;
    const KfVectorQXGL eye = {0, 0, -10, 1};
    // Without a shot first, then with one; both passes reuse the same body and store.
    for (const QbQxMatrixShot* s : {static_cast<const QbQxMatrixShot*>(nullptr), static_cast<const QbQxMatrixShot*>(shot)}) {
        tagHitSet* set = CCollisionUtl::SetNodeSubFunction(&body, nullptr, s, kKey, &store);
        if (!set) continue;
        ZvFuzzCheck(set->count == file->shapeCount);
        for (int i = 0; i < set->count; ++i) {
            const tagHitShape& e = set->entries[i];
            // The node index is checked only for entries that have a node record. With four nodes
            // it must be 0 to 3.
            ZvFuzzCheck(!e.nodeRecord || (e.node >= 0 && e.node < file->nodeCount));
            float key;
            // The key's value is not checked; the call is made for the work it does on each shape.
            HitShapeSortKey(&e, &eye, &key);
        }
    }
    return 0;
}
