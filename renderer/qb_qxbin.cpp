// "QVIF" files for the renderer: their extent, and the set-ups that check a file whole and
// relocate it once through the utility layer, then take records from its sub-chunk heads.
#include <cstring>

#include "arena/zv_arena.h"
#include "qxlib/Util/qxutil.h"
#include "qxlib/qxbinchunk.h"
#include "renderer/qb_qxobject.h"

namespace {

uint32_t Read32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// The bytes a file spans: through the "QEND" head of its data block (16 bytes) and through
// its "QOF0" table, whichever ends later. `readable(offset, n)` tells whether n bytes at the
// offset may be read; 0 when the layout leaves what may be read or has no "QEND".
template <class Readable>
uint64_t Extent(const uint8_t* file, Readable&& readable) {
    if (!readable(0, sizeof(QXS_BINFILEHEADER))) return 0;
    QXS_BINFILEHEADER h;
    std::memcpy(&h, file, sizeof h);
    if (h.tag != kQxTagQVIF) return 0;
    if (!readable(h.qof0Offset, sizeof(QXS_BINCNK_QOF0HEADER))) return 0;
    QXS_BINCNK_QOF0HEADER t;
    std::memcpy(&t, file + h.qof0Offset, sizeof t);
    if (t.count < 0) return 0;
    const uint64_t tableEnd = uint64_t(h.qof0Offset) + sizeof t + 4 * uint64_t(t.count);
    if (!readable(0, tableEnd)) return 0;
    for (uint64_t at = h.dataOffset; readable(at, 8); at += 8 + uint64_t(Read32(file + at + 4))) {
        if (Read32(file + at) != kQxTagQEND) continue;
        const uint64_t end = at + 16;
        if (!readable(0, end)) return 0;
        return end > tableEnd ? end : tableEnd;
    }
    return 0;
}

// Calls visit(tag, record) for the sub-chunks of a checked file before "QEND", at most its
// count; visit returns false to stop.
template <class Visit>
void Scan(void* file, size_t size, Visit&& visit) {
    auto* f = static_cast<uint8_t*>(file);
    QXS_BINFILEHEADER h;
    std::memcpy(&h, f, sizeof h);
    uint8_t* block = f + h.dataOffset;
    const uint64_t blockSize = size - h.dataOffset;
    uint64_t at = 0;
    for (int32_t i = 0; i < h.chunkCount && at + sizeof(QXS_BINCNK_DATAHEADER) <= blockSize; ++i) {
        const uint32_t tag = Read32(block + at);
        if (tag == kQxTagQEND) return;
        if (!visit(tag, block + Read32(block + at + 8))) return;
        at += 8 + uint64_t(Read32(block + at + 4));
    }
}

bool Resolve(void* file, size_t size) { return file && qxuBinResolvePointer(file, size) == 1; }

bool IsMotionTag(uint32_t tag) {
    return tag == kQxTagNodeMotion || tag == kQxTagMorphMotion || tag == kQxTagMaterialMotion ||
           tag == kQxTagCameraMotion || tag == kQxTagLightMotion;
}

// A record and its motion: the first of each tag; the scan ends once both wanted are found.
template <class T>
int SetUpWithMotion(T** record, QXS_MOTION** motion, uint32_t recordTag, uint32_t motionTag, void* file,
                    size_t size) {
    if (record) *record = nullptr;
    if (motion) *motion = nullptr;
    if (!Resolve(file, size)) return 0;
    Scan(file, size, [&](uint32_t tag, uint8_t* r) {
        if (tag == recordTag && record && !*record) *record = reinterpret_cast<T*>(r);
        if (tag == motionTag && motion && !*motion) *motion = reinterpret_cast<QXS_MOTION*>(r);
        return !((!record || *record) && (!motion || *motion));
    });
    return 1;
}

}  // namespace

uint32_t QbQxGetResourceSize(const void* data, uint32_t size) {
    if (!data) return 0;
    return uint32_t(Extent(static_cast<const uint8_t*>(data),
                           [size](uint64_t at, uint64_t n) { return at + n <= size; }));
}

void* QbQxBinResolvePointer(void* file) {
    const auto* f = static_cast<const uint8_t*>(file);
    const uint64_t size = Extent(f, [f](uint64_t at, uint64_t n) { return ZvArenaReadable(f + at, n); });
    return size ? qxuBinFirstRecord(file, size_t(size)) : nullptr;
}

int smpBinSetUpObject(QXS_OBJECT** object, QXS_TEXFILELIST** textures, void* file, size_t size) {
    if (object) *object = nullptr;
    if (textures) *textures = nullptr;
    if (!Resolve(file, size)) return 0;
    // A texture list after the object is not the object's: the scan ends at "QVOB".
    Scan(file, size, [&](uint32_t tag, uint8_t* r) {
        if (tag == kQxTagTextureFileList && textures) *textures = reinterpret_cast<QXS_TEXFILELIST*>(r);
        if (tag != kQxTagObject) return true;
        if (object) *object = reinterpret_cast<QXS_OBJECT*>(r);
        return false;
    });
    return 1;
}

int smpBinSetUpMorphTargetList3(QXS_MORPHTARGETLIST** list, void* file, size_t size) {
    if (!Resolve(file, size)) return 0;
    Scan(file, size, [&](uint32_t tag, uint8_t* r) {
        if (tag == kQxTagMorphTargetList && list) *list = reinterpret_cast<QXS_MORPHTARGETLIST*>(r);
        return true;
    });
    return 1;
}

int smpBinSetUpMotion(QXS_MOTION** motion, void* file, size_t size) {
    if (motion) *motion = nullptr;
    if (!Resolve(file, size)) return 0;
    Scan(file, size, [&](uint32_t tag, uint8_t* r) {
        if (!IsMotionTag(tag)) return true;
        if (motion) *motion = reinterpret_cast<QXS_MOTION*>(r);
        return false;
    });
    return 1;
}

int smpBinSetUpCamera(QXS_CAMERAPTR** camera, QXS_MOTION** motion, void* file, size_t size) {
    return SetUpWithMotion(camera, motion, kQxTagCamera, kQxTagCameraMotion, file, size);
}

int smpBinSetUpLight(QXS_LIGHTPTR** light, QXS_MOTION** motion, void* file, size_t size) {
    return SetUpWithMotion(light, motion, kQxTagLight, kQxTagLightMotion, file, size);
}

void* QbQxBinFirstRecordTagged(void* file, size_t size, uint32_t tag) {
    if (!Resolve(file, size)) return nullptr;
    void* found = nullptr;
    Scan(file, size, [&](uint32_t t, uint8_t* r) {
        if (t == tag) found = r;
        return false;  // the first sub-chunk only
    });
    return found;
}
