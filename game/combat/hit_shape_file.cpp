// Hit-shape files: checked whole at the door, then parsed once into ready geometry kept per
// enemy type until the event script clears its tables.
#include <cstring>

#include "framework/zv_error.h"
#include "game/stage/bank_block.h"
#include "game/combat/hit_shape.h"

// Decodes binary hit-shape blocks into tables held in one static map by key. Create fetches a
// block from a bank and CreateFromBlock takes one directly; both go through Load, which turns down
// a key already present and has Parse check and decode the bytes. Find and GetPtr return pointers
// into the map's entries. Adding other files doesn't move them, but DestroyAll ends them all.
std::map<int, CCollisionFileManage::EnemyCollision> CCollisionFileManage::EnemyCollisionDataList;

// Sizes include the record head and must match the offsets in ReadGeometry: a capsule's last
// vector starts at 64 and ends at 80. An unknown kind counts as a bare head, so the walk steps
// over it.
uint32_t HitShapeRecordBytes(int kind) {
    switch (kind) {
    case kHitShapeCapsule: return 80;
    case kHitShapeSphere: return 28;
    case kHitShapeTri: return 92;
    case kHitShapeRect: return 96;
    default: return kHitRecordHeadBytes;
    }
}

namespace {

// Little-endian reads at byte offsets the caller has checked.
struct Reader {
    const uint8_t* b;
    uint32_t U32(size_t at) const {
        uint32_t v;
        // Copied rather than cast, as the block may start at any alignment.
        memcpy(&v, b + at, 4);
        return v;
    }
    int32_t I32(size_t at) const { return int32_t(U32(at)); }
    float F(size_t at) const {
        float v;
        memcpy(&v, b + at, 4);
        return v;
    }
    uint16_t U16(size_t at) const {
        uint16_t v;
        memcpy(&v, b + at, 2);
        return v;
    }
    KfVectorQXGL V(size_t at) const { return {F(at), F(at + 4), F(at + 8), F(at + 12)}; }
};

// Needs d->kind already set. Geometry starts at 24, behind kind (4), node (4) and offset (16).
void ReadGeometry(const Reader& r, size_t at, CCollisionFileManage::ShapeDef* d) {
    switch (d->kind) {
    case kHitShapeCapsule:
        d->capsule = {r.V(at + 24), r.V(at + 40), r.F(at + 56), r.F(at + 60), r.V(at + 64)};
        break;
    case kHitShapeSphere:
        d->sphere.radius = r.F(at + 24);
        break;
    case kHitShapeTri:
        d->tri = {{r.V(at + 24), r.V(at + 40), r.V(at + 56)}, {r.F(at + 72), r.V(at + 76)}};
        break;
    case kHitShapeRect:
        d->rect = {r.V(at + 24), r.V(at + 40), {{r.F(at + 56), r.V(at + 60)}, {r.F(at + 76), r.V(at + 80)}}};
        break;
    default:
        break;
    }
}

}  // namespace

// Returns 1 on success. On refusal it returns 0, leaves out untouched and writes the reason if why
// isn't null.
int CCollisionFileManage::Parse(const void* block, size_t size, EnemyCollision* out, const char** why) {
    const char* reason = nullptr;
    if (!block || size < kHitFileHeaderBytes) reason = "shorter than its header";
    const Reader r{static_cast<const uint8_t*>(block)};
    // Held in 64 bits so that large 32-bit values from the file can't wrap the bounds sum.
    uint64_t tables = 0, nodes = 0;
    unsigned shapes = 0;
    if (!reason) {
        // The stored table offset counts from the end of the header, not from the start of the
        // block.
        tables = uint64_t(kHitFileHeaderBytes) + r.U32(4);
        nodes = r.U32(8);
        shapes = r.U16(14);
        if (tables + nodes * kHitNodeTableBytes > size) reason = "node tables outside the block";
    }
    // The record walk first, so a refused file leaves nothing behind.
    size_t at = kHitFileHeaderBytes;
    for (unsigned i = 0; !reason && i < shapes; ++i) {
        // The head is checked first, because the second test reads the kind from it.
        if (at + kHitRecordHeadBytes > size || at + HitShapeRecordBytes(r.I32(at)) > size)
            reason = "shape records outside the block";
        else
            at += HitShapeRecordBytes(r.I32(at));
    }
    if (reason) {
        if (why) *why = reason;
        return 0;
    }
    out->shapeCount = int(shapes);
    out->nodeCount = int(nodes);
    out->shapes.assign(shapes, ShapeDef{});
    // The second walk takes the same steps as the first, so its reads need no further checks.
    at = kHitFileHeaderBytes;
    for (ShapeDef& d : out->shapes) {
        d.kind = r.I32(at);
        d.node = r.I32(at + 4);
        d.offset = r.V(at + 8);
        ReadGeometry(r, at, &d);
        at += HitShapeRecordBytes(d.kind);
    }
    // Three tables follow one another. With 10 nodes, the 16-byte rows fill bytes 0 to 159, the
    // 12-byte rows 160 to 279, and the records start at 280.
    const uint8_t* t = r.b + tables;
    out->nodeTable16.assign(t, t + nodes * 16);
    out->nodeTable12.assign(t + nodes * 16, t + nodes * 28);
    out->nodeRecords.resize(nodes);
    // Copied raw, so the layout of HitNodeRecord is the file's layout. With no nodes, data() may
    // be null, hence the test.
    if (nodes) memcpy(out->nodeRecords.data(), t + nodes * 28, nodes * sizeof(HitNodeRecord));
    return 1;
}

namespace {

// Loads a block under the key; the error names the entry when there is one.
int Load(const void* block, size_t size, int key, int bank, int index) {
    auto& list = CCollisionFileManage::EnemyCollisionDataList;
    // -1 stands for no key. A key already loaded keeps its first file, without a message.
    if (key == -1 || list.count(key)) return 0;
    if (!block) {
        ZvErrorPrint("collision file (%d, %d) for key %d is not loaded", bank, index, key);
        return 0;
    }
    // Parsed into a local first, so the map only receives complete files.
    CCollisionFileManage::EnemyCollision file;
    const char* why = "";
    if (!CCollisionFileManage::Parse(block, size, &file, &why)) {
        if (bank < 0)
            ZvErrorPrint("collision file for key %d refused: %s", key, why);
        else
            ZvErrorPrint("collision file (%d, %d) for key %d refused: %s", bank, index, key, why);
        return 0;
    }
    list.emplace(key, std::move(file));
    return 1;
}

}  // namespace

int CCollisionFileManage::CreateFromBlock(const void* block, size_t size, int key) {
    return Load(block, size, key, -1, -1);
}

// Tests the key before asking the bank, so a repeated request costs no lookup. Load's result is
// dropped; a failure shows in the error print and in later lookups that find nothing.
void CCollisionFileManage::Create(int bank, int index, int key) {
    if (key == -1 || EnemyCollisionDataList.count(key)) return;
    uint32_t size = 0;
    const void* block = GetBankBlock(bank, index, &size);
    Load(block, size, key, bank, index);
}

// A miss is silent here, while GetPtr logs it.
const CCollisionFileManage::EnemyCollision* CCollisionFileManage::Find(int key) {
    auto it = EnemyCollisionDataList.find(key);
    return it == EnemyCollisionDataList.end() ? nullptr : &it->second;
}

// The definitions are the stored ones, not a copy, so a change through the pointer is seen by
// later users of the key.
CCollisionFileManage::ShapeDef* CCollisionFileManage::GetPtr(int key, int* count) {
    auto it = EnemyCollisionDataList.find(key);
    if (it == EnemyCollisionDataList.end()) {
        ZvLogPrint("ENEMY NO [%d] COLLISION MISS", key);
        if (count) *count = 0;
        return nullptr;
    }
    if (count) *count = it->second.shapeCount;
    return it->second.shapes.data();
}

// Also ends the node records and definitions that built hit sets and pending sets point to.
void CCollisionFileManage::DestroyAll() { EnemyCollisionDataList.clear(); }
