// "QVIF" data files: the layout check, the one relocation of the data block into arena words,
// and the set-up functions that find the records wanted.
//
// A file is refused whole unless every part checks out: the header's offsets, each sub-chunk
// head on the way to "QEND", each main record's place, every "QOF0" entry (inside the block,
// not in a sub-chunk head, listed once) and the offset its word holds, and then the records
// themselves. The record check needs the relocated pointers, so a file failing it has the
// relocation taken back, leaving every byte as it was.
#include <cstring>

#include "qxlib/Util/qxu_internal.h"
#include "qxlib/Util/qxutil.h"
#include "qxlib/qxbinchunk.h"

namespace {

// Header words 4 and 16 are not read by any reader of the format; a relocated file carries
// its data block's arena word there (and its complement with this tag), so it is not
// relocated again.
constexpr uint32_t kRelocatedMark = qxBinTag("QREL");

struct BinFile {
    uint8_t* file;
    QXS_BINFILEHEADER* head;
    uint8_t* block;
    uint32_t blockSize;
    uint32_t* entries;
    int32_t entryCount;
};

inline uint32_t Read32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

bool Aligned4(uint64_t v) { return (v & 3) == 0; }

// Header and "QOF0" table. The data block runs from its offset to the "QOF0" chunk when that
// follows it, else to the end of the file.
bool ReadLayout(void* data, size_t size, BinFile* f) {
    uint8_t* file = static_cast<uint8_t*>(data);
    if (!file || size < sizeof(QXS_BINFILEHEADER) || size > 0xFFFFFFFFu) return false;
    if (!Aligned4(reinterpret_cast<uintptr_t>(file)) || !ZvArenaContains(file, size)) return false;
    QXS_BINFILEHEADER* h = reinterpret_cast<QXS_BINFILEHEADER*>(file);
    if (h->tag != kQxTagQVIF || h->chunkCount < 0) return false;
    const uint64_t data0 = h->dataOffset, qof0 = h->qof0Offset;
    if (!Aligned4(data0) || !Aligned4(qof0) || data0 < sizeof(QXS_BINFILEHEADER) || data0 >= size) return false;
    if (qof0 < sizeof(QXS_BINFILEHEADER) || qof0 + sizeof(QXS_BINCNK_QOF0HEADER) > size) return false;
    const QXS_BINCNK_QOF0HEADER* t = reinterpret_cast<const QXS_BINCNK_QOF0HEADER*>(file + qof0);
    if (t->tag != kQxTagQOF0 || t->count < 0) return false;
    const uint64_t tableEnd = qof0 + sizeof(QXS_BINCNK_QOF0HEADER) + 4 * static_cast<uint64_t>(t->count);
    if (tableEnd > size) return false;
    const uint64_t blockEnd = qof0 > data0 ? qof0 : size;
    if (qof0 < data0 && tableEnd > data0) return false;  // the table may not reach into the block
    f->file = file;
    f->head = h;
    f->block = file + data0;
    f->blockSize = static_cast<uint32_t>(blockEnd - data0);
    f->entries = reinterpret_cast<uint32_t*>(file + qof0 + sizeof(QXS_BINCNK_QOF0HEADER));
    f->entryCount = t->count;
    return true;
}

// Calls visit(head offset, tag, main record) for each sub-chunk before "QEND", at most the
// header's count; visit returns false to stop. False when a head or a main record's place is
// malformed, or the block ends before the list does. *end receives the offset of the "QEND"
// head, or of the place after the last sub-chunk walked.
template <class Visit>
bool WalkChunks(const BinFile& f, Visit&& visit, uint64_t* end = nullptr) {
    uint64_t at = 0;
    if (end) *end = 0;
    for (int32_t i = 0; i < f.head->chunkCount; ++i) {
        if (end) *end = at;
        if (at + 8 > f.blockSize) return false;
        const uint32_t tag = Read32(f.block + at);
        const uint32_t size = Read32(f.block + at + 4);
        if (tag == kQxTagQEND) return true;
        if (at + sizeof(QXS_BINCNK_DATAHEADER) > f.blockSize || !Aligned4(size) || at + 8 + size > f.blockSize)
            return false;
        const uint32_t main = Read32(f.block + at + 8);
        const uint32_t need = qxuMainRecordBytes(tag);
        if (need && (!Aligned4(main) || static_cast<uint64_t>(main) + need > f.blockSize)) return false;
        if (!visit(static_cast<uint32_t>(at), tag, f.block + main)) return true;
        at += 8 + static_cast<uint64_t>(size);
    }
    if (end) *end = at;
    return true;
}

bool IsRelocated(const BinFile& f) {
    const uint32_t word = ZvArenaWordOf(f.block);
    return f.head->reserved4 == word && f.head->reserved16 == (word ^ kRelocatedMark);
}

// Every entry lists a distinct word inside the block, outside every sub-chunk head, holding
// an offset inside the block. One bit per block word marks heads and listed words.
bool CheckEntries(const BinFile& f) {
    const size_t words = (static_cast<size_t>(f.blockSize) + 3) / 4;
    uint8_t* seen = static_cast<uint8_t*>(qxuMemAlloc((words + 7) / 8 + 1));
    if (!seen) return false;
    std::memset(seen, 0, (words + 7) / 8 + 1);
    auto mark = [seen](uint64_t w) {
        const bool was = (seen[w >> 3] >> (w & 7)) & 1;
        seen[w >> 3] = static_cast<uint8_t>(seen[w >> 3] | (1u << (w & 7)));
        return was;
    };
    uint64_t end = 0;
    WalkChunks(
        f,
        [&](uint32_t at, uint32_t, const void*) {
            for (uint32_t k = 0; k < 3; ++k) mark(at / 4 + k);
            return true;
        },
        &end);
    for (uint64_t w = end / 4; w < end / 4 + 3 && w < words; ++w) mark(w);  // the "QEND" head
    bool ok = true;
    for (int32_t i = 0; i < f.entryCount && ok; ++i) {
        const uint64_t at = f.entries[i] & ~3u;
        ok = at + 4 <= f.blockSize && !mark(at / 4) && Read32(f.block + at) < f.blockSize;
    }
    qxuMemFree(seen);
    return ok;
}

void Relocate(const BinFile& f, uint32_t delta, bool undo) {
    for (int32_t i = 0; i < f.entryCount; ++i) {
        uint8_t* p = f.block + (f.entries[i] & ~3u);
        const uint32_t v = Read32(p);
        const uint32_t r = undo ? v - delta : v + delta;
        std::memcpy(p, &r, 4);
    }
}

bool ValidateRecords(const BinFile& f) {
    const QxuBlock block = {f.block, f.blockSize};
    bool ok = true;
    WalkChunks(f, [&](uint32_t, uint32_t tag, const void* record) {
        ok = qxuValidateRecord(block, tag, record);
        return ok;
    });
    return ok;
}

// Layout, then (on the first set-up) entries and relocation, then the records.
bool Prepare(void* data, size_t size, BinFile* f) {
    if (!ReadLayout(data, size, f)) return false;
    if (!WalkChunks(*f, [](uint32_t, uint32_t, const void*) { return true; })) return false;
    if (IsRelocated(*f)) return ValidateRecords(*f);
    if (!CheckEntries(*f)) return false;
    const uint32_t base = ZvArenaWordOf(f->block);
    const uint32_t old4 = f->head->reserved4, old16 = f->head->reserved16;
    Relocate(*f, base, false);
    f->head->reserved4 = base;
    f->head->reserved16 = base ^ kRelocatedMark;
    if (ValidateRecords(*f)) return true;
    Relocate(*f, base, true);
    f->head->reserved4 = old4;
    f->head->reserved16 = old16;
    return false;
}

bool IsMotionTag(uint32_t tag) {
    return tag == kQxTagNodeMotion || tag == kQxTagMorphMotion || tag == kQxTagMaterialMotion ||
           tag == kQxTagCameraMotion;
}

// Stores the record of each sub-chunk with the tag into *out; the last one wins, or the first
// one when `first` is set.
template <class T>
void Find(const BinFile& f, uint32_t tag, T** out, bool first) {
    WalkChunks(f, [&](uint32_t, uint32_t t, const void* record) {
        if (t != tag) return true;
        if (out) *out = static_cast<T*>(const_cast<void*>(record));
        return !first;
    });
}

}  // namespace

int qxuBinResolvePointer(void* file, size_t size) {
    BinFile f;
    return Prepare(file, size, &f) ? 1 : 0;
}

void* qxuBinFirstRecord(void* file, size_t size) {
    BinFile f;
    if (!Prepare(file, size, &f)) return nullptr;
    void* first = nullptr;
    WalkChunks(f, [&](uint32_t, uint32_t tag, const void* record) {
        if (qxuMainRecordBytes(tag)) first = const_cast<void*>(record);
        return false;
    });
    return first;
}

namespace {

// Prepares the file, then lets `find` store the records wanted.
template <class Find>
int SetUp(void* file, size_t size, Find&& find) {
    BinFile f;
    if (!Prepare(file, size, &f)) return 0;
    find(f);
    return 1;
}

}  // namespace

int qxuBinSetUpObject(QXS_OBJECT** object, QXS_TEXFILELIST** textures, void* file, size_t size) {
    return SetUp(file, size, [&](const BinFile& f) {
        Find(f, kQxTagObject, object, false);
        Find(f, kQxTagTextureFileList, textures, false);
    });
}

int qxuBinSetUpMotion(QXS_MOTION** motion, void* file, size_t size) {
    return SetUp(file, size, [&](const BinFile& f) {
        WalkChunks(f, [&](uint32_t, uint32_t tag, const void* record) {
            if (IsMotionTag(tag) && motion) *motion = static_cast<QXS_MOTION*>(const_cast<void*>(record));
            return true;
        });
    });
}

int qxuBinSetUpMorphMotion(QXS_MOTION** motion, void* file, size_t size) {
    return SetUp(file, size, [&](const BinFile& f) { Find(f, kQxTagMorphMotion, motion, false); });
}

int qxuBinSetUpMorphTargetList(QXS_MORPHTARGETLIST** list, void* file, size_t size) {
    return SetUp(file, size, [&](const BinFile& f) { Find(f, kQxTagMorphTargetList, list, false); });
}

int qxuBinSetUpNodeNameList(QXS_NODENAMELIST** list, void* file, size_t size) {
    if (list) *list = nullptr;
    return SetUp(file, size, [&](const BinFile& f) { Find(f, kQxTagNodeNameList, list, true); });
}

int qxuBinSetUpMaterialMotion(QXS_MOTION** motion, void* file, size_t size) {
    if (!motion) return 0;
    *motion = nullptr;
    return SetUp(file, size, [&](const BinFile& f) { Find(f, kQxTagMaterialMotion, motion, true); });
}

int qxuBinSetUpLightPtr(QXS_LIGHTPTR** light, void* file, size_t size) {
    return SetUp(file, size, [&](const BinFile& f) { Find(f, kQxTagLight, light, true); });
}

int qxuBinSetUpCameraPtr(QXS_CAMERAPTR** camera, void* file, size_t size) {
    return SetUp(file, size, [&](const BinFile& f) { Find(f, kQxTagCamera, camera, true); });
}

namespace {

// Records of `kind` go to *kindOut while walking, up to the first motion record, which goes
// to *motionOut and ends the walk.
template <class T>
int SetUpWithMotion(T** kindOut, uint32_t kind, QXS_MOTION** motionOut, uint32_t motionTag, void* file, size_t size) {
    return SetUp(file, size, [&](const BinFile& f) {
        WalkChunks(f, [&](uint32_t, uint32_t tag, const void* record) {
            void* r = const_cast<void*>(record);
            if (tag == kind && kindOut) *kindOut = static_cast<T*>(r);
            if (tag != motionTag) return true;
            if (motionOut) *motionOut = static_cast<QXS_MOTION*>(r);
            return false;
        });
    });
}

}  // namespace

int qxuBinSetUpLightMotion(QXS_LIGHTPTR** light, QXS_MOTION** motion, void* file, size_t size) {
    return SetUpWithMotion(light, kQxTagLight, motion, kQxTagLightMotion, file, size);
}

int qxuBinSetUpCameraMotion(QXS_CAMERAPTR** camera, QXS_MOTION** motion, void* file, size_t size) {
    return SetUpWithMotion(camera, kQxTagCamera, motion, kQxTagCameraMotion, file, size);
}
