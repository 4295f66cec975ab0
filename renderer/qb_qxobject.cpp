// The QX object flag pair and the resolution of "QVIF" files through the utility layer's
// whole-file check.
#include "renderer/qb_qxobject.h"

#include <cstring>

#include "arena/zv_arena.h"
#include "qxlib/Util/qxutil.h"
#include "qxlib/qxbinchunk.h"

namespace {

unsigned long long _qxobj_drawflag = kQbQxDrawFlagDefault;

// The file is handed over without its size: the bytes it spans are read from its own header,
// through its "QOF0" table and, when that table comes first, through its data block's "QEND"
// head. Every read stays inside readable arena memory; 0 when the layout cannot be followed.
size_t MeasureQvif(const uint8_t* file) {
    QXS_BINFILEHEADER h;
    if (!ZvArenaReadable(file, sizeof h)) return 0;
    std::memcpy(&h, file, sizeof h);
    if (h.tag != kQxTagQVIF || h.chunkCount < 0) return 0;
    QXS_BINCNK_QOF0HEADER t;
    if (!ZvArenaReadable(file + h.qof0Offset, sizeof t)) return 0;
    std::memcpy(&t, file + h.qof0Offset, sizeof t);
    if (t.count < 0) return 0;
    const uint64_t tableEnd = uint64_t(h.qof0Offset) + sizeof t + 4 * uint64_t(t.count);
    if (h.qof0Offset > h.dataOffset) return ZvArenaReadable(file, tableEnd) ? size_t(tableEnd) : 0;
    uint64_t at = h.dataOffset;
    for (int32_t i = 0; i <= h.chunkCount; ++i) {
        QXS_BINCNK_DATAHEADER c;
        if (!ZvArenaReadable(file + at, sizeof c)) return 0;
        std::memcpy(&c, file + at, sizeof c);
        if (c.tag == kQxTagQEND) {
            const uint64_t end = at + 16;
            return ZvArenaReadable(file, end) ? size_t(end) : 0;
        }
        at += 8 + uint64_t(c.size);
    }
    return 0;
}

}  // namespace

void QbQxObjectSetDrawFlag(unsigned long long mask, unsigned long long bits) {
    _qxobj_drawflag = (_qxobj_drawflag & mask) | bits;
}

unsigned long long QbQxObjectGetDrawFlag() { return _qxobj_drawflag; }

void* QbQxBinResolvePointer(void* file) {
    const size_t size = MeasureQvif(static_cast<const uint8_t*>(file));
    return size ? qxuBinFirstRecord(file, size) : nullptr;
}
