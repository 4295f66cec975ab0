// Texture packs and QX chunks from the input, without GL (the QX library's GL table points at
// stubs): the pack walk must stay inside the data whatever its count and sub-chunk sizes say,
// and typing a QX chunk and attaching the essences that need no GL must stay inside the chunk.
#include <cstdint>
#include <cstring>
#include <vector>

#include "arena/zv_arena.h"
#include "qxlib/qxglproc.h"
#include "scene/kernel/ryk_base.h"
#include "scene/kernel/ryk_heap.h"
#include "scene/qx/ryk_qx_essence.h"
#include "scene/qx/ryk_qx_texture.h"
#include "tests/fuzz/fuzz_support.h"
#include "tools/qxwriter/dds_writer.h"
#include "tools/qxwriter/qx_motion_builder.h"
#include "tools/scenewriter/ddm_writer.h"

namespace {

constexpr unsigned kKernelBytes = 4u << 20;
constexpr uint32_t kMaxInput = 1u << 20;

void GenTextures(GLsizei n, GLuint* names) {
    for (GLsizei i = 0; i < n; ++i) names[i] = 1;
}
void BindTexture(GLenum, GLuint) {}
void TexImage2D(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*) {}
void CompressedTexImage2D(GLenum, GLint, GLenum, GLsizei, GLsizei, GLint, GLsizei, const void*) {}
void TexParameteri(GLenum, GLenum, GLint) {}
void TexParameterf(GLenum, GLenum, GLfloat) {}
void PixelStorei(GLenum, GLint) {}
void GetIntegerv(GLenum, GLint* v) { *v = 0; }
void DeleteTextures(GLsizei, const GLuint*) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZvFuzzQuiet();
    qxgGL.GenTextures = GenTextures;
    qxgGL.BindTexture = BindTexture;
    qxgGL.TexImage2D = TexImage2D;
    qxgGL.CompressedTexImage2D = CompressedTexImage2D;
    qxgGL.TexParameteri = TexParameteri;
    qxgGL.TexParameterf = TexParameterf;
    qxgGL.PixelStorei = PixelStorei;
    qxgGL.GetIntegerv = GetIntegerv;
    qxgGL.DeleteTextures = DeleteTextures;
    RykInitGlintoraSystem(ZvArenaAlloc(kKernelBytes, 4096), kKernelBytes);
    QxDdsSpec plain, dxt;
    dxt.width = dxt.height = 8;
    dxt.fourCC = "DXT1";
    ZvFuzzSeed("pack", ZvFuzzPrefixed(0, WriteDdmPack({{"DSCK", QxWriteDds(plain)}, {"PAD ", {1, 2, 3, 4}}, {"DSCK", QxWriteDds(dxt)}}, 2)));
    QvifWriter w;
    QxWriteMotion(w, kQxMotionMorph, 0, 20, {}, kQxTagMorphMotion);
    ZvFuzzSeed("qx", ZvFuzzPrefixed(1, w.Finish()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > kMaxInput) return 0;
    const uint32_t n = static_cast<uint32_t>(size - 1);
    // A chunk head and the input behind it, in the arena where QX data is relocated.
    uint8_t* chunk = static_cast<uint8_t*>(ZvArenaAlloc(16 + n + 4, 16));
    memset(chunk, 0, 16);
    memcpy(chunk, data[0] & 1 ? "QVIF" : "DDM ", 4);
    memcpy(chunk + 4, &n, 4);
    const uint32_t head = 16;
    memcpy(chunk + 8, &head, 4);
    memcpy(chunk + 16, data + 1, n);
    RyChunk* c = reinterpret_cast<RyChunk*>(chunk);
    if (data[0] & 1) {
        if (RykEssenceBase* e = SetUpQXDataInstance(c)) {
            // Model attaches bind GL buffers; the other kinds only find their records.
            if (e->m_type != kRykTypeModel) e->AttachChunkData(c);
            delete e;
        }
    } else {
        RykEssenceBase* e = SetUpQXTextureDDMInstance(c);
        if (e) {
            e->AttachChunkData(c);
            ZvFuzzCheck(RykTexGetSurfaceNum(e) <= 0xFFFF);
            delete e;
        }
    }
    ZvArenaFree(chunk);
    return 0;
}
