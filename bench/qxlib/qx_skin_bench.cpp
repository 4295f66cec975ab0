// Processor-side vertex work on its hot paths: skinning a pliable copy of the 60-bone
// character (480 vertices, two matrices each) with normals, with a whole tangent frame, and
// with a constant frame; and a morph of 1,000 vertices with four targets of which two weigh.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <vector>

#include "bench/qxlib/qx_bench_character.h"
#include "qxlib/DrawObj/qxpliable.h"
#include "qxlib/Morph/qxmorph.h"
#include "qxlib/qxbinchunk.h"

namespace {

// Common body of the three skinning benchmarks, which differ only in the frame data the character
// is built with.
void PliableSkin(benchmark::State& state, qxbench::Frame frame) {
    qxbench::Character character(frame);
    qxbench::Body& body = qxbench::Shared();
    qxbench::Pose pose;
    // The palette is computed once, at frame 3, so the loop times the skinning without the motion
    // evaluation.
    qxCalcMatrixPaletteMotion(pose.palette, pose.status, character.object, body.walk, 3.0f, &pose.base, &pose.stack, 0);
    const int bytes = qxCalcPliableObjectBufferSize(character.object, 0);
    QvifImage block(static_cast<uint8_t*>(ZvArenaAlloc(static_cast<size_t>(bytes))), static_cast<size_t>(bytes));
    // The flags must match those of the size query above, since that query decided how large this
    // block is.
    qxInitPliableObject(block.base(), character.object, 0);
    QXS_PLIABLEOBJ* p = block.Get<QXS_PLIABLEOBJ>(0);
    for (auto _ : state) {
        qxCalcPliableObject(p, pose.palette);
        // Makes the compiler treat the vertices written to the block as read, so the stores cannot
        // be removed.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 480);
}

void BM_QxPliableSkin60Bones(benchmark::State& state) { PliableSkin(state, qxbench::Frame::kNormals); }
BENCHMARK(BM_QxPliableSkin60Bones);
void BM_QxPliableSkin60BonesTangentSpace(benchmark::State& state) { PliableSkin(state, qxbench::Frame::kTangentSpace); }
BENCHMARK(BM_QxPliableSkin60BonesTangentSpace);
void BM_QxPliableSkin60BonesObjectSpace(benchmark::State& state) { PliableSkin(state, qxbench::Frame::kConstant); }
BENCHMARK(BM_QxPliableSkin60BonesObjectSpace);

constexpr int kMorphVertices = 1000;

void BM_QxMorph1000Vertices(benchmark::State& state) {
    std::vector<float> positions(3 * kMorphVertices), normals(3 * kMorphVertices);
    for (int i = 0; i < 3 * kMorphVertices; ++i) {
        positions[i] = 0.001f * static_cast<float>(i);
        // Sets every third component, so each normal is (0, 0, 1).
        normals[i] = (i % 3 == 2) ? 1.0f : 0.0f;
    }
    QxModelBuilder b;
    b.AddGlMaterial(kQxMatUnlit, QxModelBuilder::DefaultColor(), QxModelBuilder::DefaultLogic(), {});
    QxFxGlVertexList list;
    list.vertexCount = kMorphVertices;
    list.elements = {QxFxElement::Of(kQxVertexPosition, 3, GL_FLOAT, positions),
                     QxFxElement::Of(kQxVertexNormal, 3, GL_FLOAT, normals)};
    b.AddGlVertexList(list);
    QvifWriter w;
    // Kept as an offset, because the object has an address only once the image is placed.
    const uint32_t at = b.Write(w);
    // Four targets of positions and normals as differences, written by hand beside the model.
    w.BeginChunk(qxBinTag("QVMT"));
    std::vector<uint32_t> entries;
    for (int k = 0; k < 4; ++k) {
        // Each target gets its own copy of the arrays, 12000 bytes apiece, so the four do not
        // share source memory. The base positions and normals double as the differences.
        const uint32_t p = w.AddBytes(positions.data(), positions.size() * 4);
        const uint32_t n = w.AddBytes(normals.data(), normals.size() * 4);
        // The stride of 12 is three packed floats. The data pointers are left empty here and
        // filled in by the links below.
        const QXS_VERTEXELEMENT e[2] = {{kQxVertexPosition | kQxMorphDifference, 3, GL_FLOAT, 12, {}},
                                        {kQxVertexNormal | kQxMorphDifference, 3, GL_FLOAT, 12, {}}};
        const uint32_t el = w.AddBytes(e, sizeof e);
        // An element is four 4-byte fields followed by its pointer, 20 bytes in all, so the
        // pointers lie at 16 and at 20 + 16 = 36.
        w.Link(el + 16, p);
        w.Link(el + 36, n);
        QXS_GLVERTEXLIST d = {};
        d.format = kQxVertexPosition | kQxVertexNormal;
        d.elementCount = 2;
        const uint32_t desc = w.Add(d);
        w.Link(desc, &QXS_GLVERTEXLIST::elements, el);
        // An entry is two words: the kind of target, then a link to its vertex list.
        const uint32_t entry = w.AddZeros(8);
        *w.At<uint32_t>(entry) = kQxMorphTargetList;
        w.Link(entry + 4, desc);
        entries.push_back(entry);
    }
    const uint32_t targets = w.AddZeros(32);
    // Each of the four records is 8 bytes with its link in the second word, at offsets 4, 12, 20
    // and 28; the first word stays zero.
    for (int k = 0; k < 4; ++k) w.Link(targets + 8 * k + 4, entries[static_cast<size_t>(k)]);
    const uint32_t listAt = w.AddZeros(8);
    *w.At<int32_t>(listAt) = 4;
    w.Link(listAt + 4, targets);
    // Makes the target list, a count followed by a link to the records, the main item of this
    // chunk, so it has to come before the chunk is closed.
    w.SetMain(listAt);
    w.EndChunk();
    QvifImage image = w.Place();
    const QXS_OBJECT* object = image.Get<QXS_OBJECT>(at);
    const QXS_MORPHTARGETLIST* t = image.Get<QXS_MORPHTARGETLIST>(listAt);
    const int bytes = qxCalcMorphObjectBufferSize(object, t, kQxMorphComponents);
    QvifImage work(static_cast<uint8_t*>(ZvArenaAlloc(static_cast<size_t>(bytes))), static_cast<size_t>(bytes));
    // Uses the same component flags as the size query; normalizing is requested only in the timed
    // call.
    qxInitMorphObject(work.base(), object, t, kQxMorphComponents);
    // Targets 1 and 3 weigh nothing, so the run also covers how idle targets are handled.
    const float weights[4] = {0.25f, 0.0f, 0.5f, 0.0f};
    for (auto _ : state) {
        qxCalcMorphObject(work.Get<QXS_OBJECT>(0), object, t, weights, kQxMorphComponents | kQxMorphNormalizeNormals);
        benchmark::ClobberMemory();
    }
    // Counts base vertices, not vertices times targets, so the rate is per finished vertex.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kMorphVertices);
}
BENCHMARK(BM_QxMorph1000Vertices);

}  // namespace
