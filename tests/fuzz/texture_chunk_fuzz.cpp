// Texture chunks from outside ("DDM ", "PVMH", "GBIX", single images, "QTTB" tables): every
// image found lies inside the chunk, and every image is sized and checked without GL, each
// level the upload would read inside the image.
#include <cstring>
#include <vector>

#include "qxlib/Util/qxutil.h"
#include "renderer/qb_qxtexture.h"
#include "renderer/qb_texture.h"
#include "tests/fuzz/fuzz_support.h"
#include "tools/qxwriter/dds_writer.h"
#include "tools/qxwriter/texture_chunk_writer.h"

namespace {

void Seeds() {
    QxDdsSpec rgba;
    rgba.width = rgba.height = 8;
    rgba.mipmaps = 4;
    QxDdsSpec dxt;
    dxt.width = 16;
    dxt.height = 8;
    dxt.mipmaps = 3;
    dxt.fourCC = "DXT5";
    const std::vector<uint8_t> a = QxWriteDds(rgba), b = QxWriteDds(dxt);
    ZvFuzzSeed("ddm", QxWriteTextureChunk({QxWrapDsck(a), QxWrapDsck(b)}));
    ZvFuzzSeed("pvmh", QxWriteTextureChunk({QxWrapPvrt(b), QxWrapPvrt(a)}, "PVMH"));
    std::vector<uint8_t> gbix = QxWriteTextureChunk({QxWrapPvrt(a)}, "GBIX");
    ZvFuzzSeed("gbix", gbix);
    ZvFuzzSeed("dsck", QxWrapDsck(b));
    ZvFuzzSeed("qttb", QxWriteTextureTable({0, 1, 0x1010002, 0x1FF0000}));
}

void CheckImage(const uint8_t* chunk, size_t chunkSize, const uint8_t* image, size_t extent) {
    ZvFuzzCheck(image >= chunk && extent <= chunkSize && size_t(image - chunk) <= chunkSize - extent);
    size_t ddsSize = 0;
    const uint8_t* dds = QbQxSkipTexSurfaceHeader(image, extent, &ddsSize);
    if (!dds) return;
    ZvFuzzCheck(dds >= image && ddsSize <= extent);
    const uint32_t bytes = QbQxGetDDSSize(dds, ddsSize);
    QXS_DDSINFO info;
    if (qxuDDSParse(&info, dds, ddsSize) < 0) return;
    for (int i = 0; i < info.uploadCount; ++i)
        ZvFuzzCheck(uint64_t(info.level[i].offset) + info.level[i].size <= ddsSize);
    // What the unit would copy for a deferred upload covers every level it uploads.
    if (bytes && bytes <= ddsSize && info.uploadCount > 0) {
        const QXS_DDSLEVEL& last = info.level[info.uploadCount - 1];
        ZvFuzzCheck(uint64_t(last.offset) + last.size <= bytes);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZvFuzzQuiet();
    Seeds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    const std::vector<uint8_t> copy(data, data + size);
    QbTextureChunkWalk walk(copy.data(), unsigned(size));
    for (int i = 0; i < walk.Count(); ++i) {
        const uint8_t* image = nullptr;
        size_t extent = 0;
        if (!walk.Next(&image, &extent)) break;
        CheckImage(copy.data(), size, image, extent);
    }
    uint32_t n = 0;
    const uint8_t* entries = nullptr;
    if (QbTextureTableRead(copy.data(), unsigned(size), &n, &entries))
        ZvFuzzCheck(entries >= copy.data() && uint64_t(entries - copy.data()) + 4ull * n <= size);
    return 0;
}
