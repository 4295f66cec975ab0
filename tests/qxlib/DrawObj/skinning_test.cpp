// The three ways a skinned mesh reaches the screen (palette skinning in the standard shader,
// blending on the processor while drawing, and a pliable object skinned once), compared by
// the pixels they draw; and the pliable object's own layout and computation.
#include "tests/qxlib/DrawObj/draw_fixture.h"

#include <cmath>
#include <cstring>

#include "qxlib/DrawObj/qxbindbuffer.h"
#include "qxlib/DrawObj/qxdraw_internal.h"
#include "qxlib/DrawObj/qxdrawobj.h"
#include "qxlib/DrawObj/qxpliable.h"
#include "qxlib/Material/qxmaterial.h"
#include "qxlib/Shader/qxstdshader.h"
#include "qxlib/qxglproc.h"
#include "tests/qxlib/Material/gl_call_counter.h"
#include "tests/qxlib/Shader/shader_fixture.h"
#include "tools/qxwriter/qx_draw_fixtures.h"
#include "tools/qxwriter/qx_motion_builder.h"

namespace {

constexpr uint32_t kAll = kQxSubObjMaskDefault;
// A full turn is 0x10000, so this is 7168 / 65536 of 360 degrees, or 39.4.
constexpr int kBend = 0x1C00;  // about 40 degrees

QvifImage MakePliable(const QXS_OBJECT* object, uint32_t flags) {
    // The size query and the initialisation must get the same flags, because the buffer object
    // form needs a smaller block. The object lives in the returned block, so pointers obtained
    // from it last only as long as that block.
    QvifImage block = QxArenaBlock(qxCalcPliableObjectBufferSize(object, flags));
    qxInitPliableObject(block.base(), object, flags);
    return block;
}

// The element must exist and its data must be in client memory: the result of the search is used
// unchecked, and in the buffer object form the data pointer is null. The returned array is packed,
// so component c of a three-float element of vertex v is at 3 * v + c.
const float* WorkingFloats(const QXS_PLIABLEOBJ* p, int list, uint32_t type) {
    const QXS_GLVERTEXLIST* d = static_cast<const QXS_GLVERTEXLIST*>(p->lists[list].desc.get());
    return reinterpret_cast<const float*>(qxFindVertexElement(d, type)->data.get());
}

}  // namespace

TEST_F(DrawGL, ShaderProcessorAndPliableSkinningDrawTheSameBar) {
    ModelFixture m = ModelFixture::Place(QxFxSkinnedBar());
    QXS_MATRIX palette[2];
    QxFxBarPalette(palette, kBend);

    ShaderTable table(32);
    ASSERT_GT(qxRegistObjectShaderProfilesGL(m.object, 0, kQxShaderPaletteSkinning), 0);
    // Building comes after registration, since it is the registered profiles that get programs.
    BuildAll(StdShaderSources());
    QXS_SHADER_PROFILE profile;
    // The profile is set up from the same material, list and flags as the draw below, so its name
    // leads to the program that draw should choose.
    qxSetupShaderProfile(&profile, m.Material(0), m.VertexList(0), 0, kQxShaderPaletteSkinning);
    ASSERT_EQ(profile.word[kQxProfVertexBlend], 2);
    const uint32_t program = ProgramOf(qxGetShaderName(&profile));
    // Program 0 is GL's fixed pipeline, so without this check the comparison after the draw could
    // hold with no shader at all.
    ASSERT_NE(program, 0u);

    // This reset is repeated before each of the four draws, so that none depends on material state
    // remembered from the draw before it.
    qxInitPreviousMaterialValueGL();
    qxDrawObject(m.object, palette, nullptr, kAll, 0, kQxShaderPaletteSkinning);
    EXPECT_EQ(CurrentProgram(), program);
    const std::vector<uint8_t> shader = Image();
    ctx_.SavePng("skin_shader");

    Clear();
    qxInitPreviousMaterialValueGL();
    {
        GlCallCounter calls;
        qxDrawObject(m.object, palette, nullptr, kAll, 0, 0);
        EXPECT_EQ(calls.Count("MultiDrawElements"), 0);
        // Blending on the processor sends the vertices one at a time, one call for each of the
        // strip's 18, in place of an array draw.
        EXPECT_EQ(calls.Count("Vertex3fv"), 18);
    }
    const std::vector<uint8_t> processor = Image();
    ctx_.SavePng("skin_processor");

    Clear();
    qxInitPreviousMaterialValueGL();
    QvifImage block = MakePliable(m.object, 0);
    QXS_PLIABLEOBJ* p = block.Get<QXS_PLIABLEOBJ>(0);
    // The palette is used here and not in the draw: this step writes blended vertices into the
    // object's working arrays, and the draw reads them. Drawing first would show whatever the
    // arrays held before.
    qxCalcPliableObject(p, palette);
    qxDrawPliableObject(p, nullptr, nullptr, kAll, 0, 0);
    const std::vector<uint8_t> pliable = Image();
    ctx_.SavePng("skin_pliable");

    // Shader skinning of a bound copy: the same blend profile, vertices from buffer objects.
    Clear();
    qxInitPreviousMaterialValueGL();
    QvifImage boundBlock = QxArenaBlock(qxCalcBindBufferObjectSizeGL(m.object, 0));
    qxBindBufferObjectGL(boundBlock.base(), m.object, 0);
    QXS_OBJECT* bound = boundBlock.Get<QXS_OBJECT>(0);
    // Binding changes the type of the vertex list, so the profile is derived again from the copy
    // to show that it still asks for two matrices a vertex.
    qxSetupShaderProfile(&profile, &bound->materials[0], &bound->vertexLists[0], 0, kQxShaderPaletteSkinning);
    EXPECT_EQ(profile.word[kQxProfVertexBlend], 2);
    qxDrawObject(bound, palette, nullptr, kAll, 0, kQxShaderPaletteSkinning);
    // No tolerance is needed here, because the same program receives the same vertices and only
    // their storage differs.
    EXPECT_EQ(DifferingPixels(Image(), shader, 0), 0);
    qxDeleteBufferObjectGL(bound);

    // The bar is bent: its top leans left, away from the straight bar's column.
    EXPECT_GT(LitPixels(processor), 300);
    EXPECT_NE(Rgb(32, 10), 0u);
    EXPECT_EQ(Rgb(32, 58), 0u);
    // The shader and the processor round differently, which can move an edge by a pixel, so up to
    // 12 pixels may differ by more than 8 levels in a channel.
    EXPECT_LE(DifferingPixels(shader, processor, 8), 12);
    EXPECT_LE(DifferingPixels(pliable, processor, 8), 12);
}

// Shader skinning asked for while the blend profile is not built (still waiting, or never
// registered) would draw the bind pose under the fixed program: the mesh set is blended on
// the processor under the profile without shader skinning instead.
TEST_F(DrawGL, ShaderSkinningWithoutABuiltBlendProfileBlendsOnTheProcessor) {
    ModelFixture m = ModelFixture::Place(QxFxSkinnedBar());
    QXS_MATRIX palette[2];
    QxFxBarPalette(palette, kBend);
    ShaderTable table(32);
    // With shader flags 0 the blend profile is not registered, so BuildAll gives it no program.
    ASSERT_GT(qxRegistObjectShaderProfilesGL(m.object, 0, 0), 0);
    BuildAll(StdShaderSources());
    QXS_SHADER_PROFILE profile;
    qxSetupShaderProfile(&profile, m.Material(0), m.VertexList(0), 0, 0);
    const uint32_t plain = ProgramOf(qxGetShaderName(&profile));
    // Were this 0, the later check of the current program would also hold for the fixed pipeline.
    ASSERT_NE(plain, 0u);

    qxInitPreviousMaterialValueGL();
    qxDrawObject(m.object, palette, nullptr, kAll, 0, 0);
    const std::vector<uint8_t> processor = Image();

    Clear();
    qxInitPreviousMaterialValueGL();
    GlCallCounter calls;
    qxDrawObject(m.object, palette, nullptr, kAll, 0, kQxShaderPaletteSkinning);
    EXPECT_EQ(calls.Count("MultiDrawElements"), 0);
    EXPECT_EQ(calls.Count("Vertex3fv"), 18);
    EXPECT_EQ(CurrentProgram(), plain);
    // Both draws should take the same path with the same program, so the images must agree
    // exactly.
    EXPECT_EQ(DifferingPixels(Image(), processor, 0), 0);
}

TEST_F(DrawGL, PliableObjectInBufferObjectsMatchesClientMemory) {
    ModelFixture m = ModelFixture::Place(QxFxSkinnedBar());
    QXS_MATRIX palette[2];
    QxFxBarPalette(palette, kBend);
    QvifImage client = MakePliable(m.object, 0);
    QvifImage bound = MakePliable(m.object, kQxPliableBufferObjects);
    EXPECT_LT(bound.size(), client.size());
    QXS_PLIABLEOBJ* pc = client.Get<QXS_PLIABLEOBJ>(0);
    QXS_PLIABLEOBJ* pb = bound.Get<QXS_PLIABLEOBJ>(0);
    // The data size is all the client form has more.
    const QXS_GLVERTEXLIST* d = static_cast<const QXS_GLVERTEXLIST*>(pb->lists[0].desc.get());
    // Both sizes come from the objects themselves, and d is the descriptor of the buffer object
    // form, which records the data size although it holds no data.
    EXPECT_EQ(pc->size - pb->size, d->dataSize);
    EXPECT_EQ(pb->lists[0].type, kQxVertexListGL | kQxVertexListBuffer);
    // With no client array, the skinned vertices can only be compared through what is drawn, as
    // below.
    EXPECT_FALSE(d->data);
    qxCalcPliableObject(pc, palette);
    qxCalcPliableObject(pb, palette);
    qxDrawPliableObject(pc, nullptr, nullptr, kAll, 0, 0);
    const std::vector<uint8_t> a = Image();
    Clear();
    qxDrawPliableObject(pb, nullptr, nullptr, kAll, 0, 0);
    EXPECT_EQ(DifferingPixels(Image(), a, 0), 0);
    // Two instances side by side.
    Clear();
    // One object of each storage form goes into a single call, so the draw has to switch between
    // client memory and buffer objects from one instance to the next.
    const QXS_PLIABLEOBJ* both[2] = {pc, pb};
    const QXS_MATRIX bases[2] = {FxPlace(-0.5f, 0.0f), FxPlace(0.5f, 0.0f)};
    qxDrawMultiPliableObject(both, bases, nullptr, kAll, 0, 0, 2);
    // The bars stand at -0.5 and 0.5, pixel columns 16 and 48. Row 10 crosses their lower part,
    // which bone 0 leaves unbent.
    EXPECT_NE(Rgb(16, 10), 0u);
    EXPECT_NE(Rgb(48, 10), 0u);
    qxExitPliableObject(pb);
    // The descriptor is still readable after the exit because it lives in the block; its buffer
    // name has been set to 0.
    EXPECT_EQ(d->bufferObject, 0u);
}

TEST(QxPliable, ObjectWithoutSkinnedListsIsHeaderEntriesAndTable) {
    QxModelBuilder b;
    QxFxAddVertexColorMaterial(b);
    b.AddVertexList(FxQuad());
    b.AddVertexList(FxQuad());
    ModelFixture m = ModelFixture::Place(b);
    // The header takes 16 bytes, and each of the two lists 12 for its entry and its slot in the
    // node table: 40 bytes.
    EXPECT_EQ(qxCalcPliableObjectBufferSize(m.object, 0), 16 + 12 * 2);
    QvifImage block = MakePliable(m.object, 0);
    const QXS_PLIABLEOBJ* p = block.Get<QXS_PLIABLEOBJ>(0);
    EXPECT_EQ(p->size, 40);
    EXPECT_EQ(p->source.get(), m.object);
    // A list that is not skinned keeps its entry, with type 0 and node -1, so the list numbers
    // remain those of the source object.
    EXPECT_EQ(p->lists[1].type, 0u);
    EXPECT_EQ(qxPliableNodeTable(p)[1], -1);
}

TEST(QxPliable, SkinsPositionsAndNormalsAndKeepsOtherElements) {
    ModelFixture m = ModelFixture::Place(QxFxSkinnedBar());
    QXS_MATRIX palette[2];
    QxFxBarPalette(palette, 0x4000);  // bone 1 turned a quarter
    QvifImage block = MakePliable(m.object, 0);
    QXS_PLIABLEOBJ* p = block.Get<QXS_PLIABLEOBJ>(0);
    const QXS_GLVERTEXLIST* d = static_cast<const QXS_GLVERTEXLIST*>(p->lists[0].desc.get());
    // Weights and matrix indices are absent from the working format, since the blended vertices no
    // longer need them.
    EXPECT_EQ(d->format, kQxVertexPosition | kQxVertexNormal | kQxVertexColor);
    EXPECT_EQ(d->elementCount, 3);
    // The table gives, for a vertex list, the node whose mesh set uses it.
    EXPECT_EQ(qxPliableNodeTable(p)[0], 0);
    qxCalcPliableObject(p, palette);
    const float* pos = WorkingFloats(p, 0, kQxVertexPosition);
    const float* nrm = WorkingFloats(p, 0, kQxVertexNormal);
    // Vertex 0 (-0.15, -0.8) is all bone 0; vertex 17 (0.15, 0.8) all bone 1: (-0.8, 0.15).
    EXPECT_FLOAT_EQ(pos[0], -0.15f);
    EXPECT_FLOAT_EQ(pos[1], -0.8f);
    // A quarter turn about z takes (x, y) to (-y, x), so (0.15, 0.8) becomes (-0.8, 0.15).
    EXPECT_NEAR(pos[3 * 17 + 0], -0.8f, 1e-4f);
    EXPECT_NEAR(pos[3 * 17 + 1], 0.15f, 1e-4f);
    // The byte 127 decodes as (127 + 0.5) / 127.5 = 1, and a turn about z leaves the z component
    // as it is.
    EXPECT_NEAR(nrm[3 * 17 + 2], 0.5f / 127.5f + 127.0f / 127.5f, 1e-5f);
    const float* color = WorkingFloats(p, 0, kQxVertexColor);
    // Colours take four floats a vertex, so this is the green of vertex 17.
    EXPECT_FLOAT_EQ(color[4 * 17 + 1], 1.0f);
}

TEST(QxPliable, HiddenNodesLeaveTheWorkingDataAlone) {
    for (uint32_t revision : {2u, 3u}) {
        QxModelBuilder b = QxFxSkinnedBar();
        b.SetRevision(revision);
        ModelFixture m = ModelFixture::Place(b);
        QXS_MATRIX palette[2];
        QxFxBarPalette(palette, kBend);
        QvifImage block = MakePliable(m.object, 0);
        QXS_PLIABLEOBJ* p = block.Get<QXS_PLIABLEOBJ>(0);
        // Both status lists hide node 1; they differ only in node 0, which owns the bar's mesh set
        // and so decides whether the list is skinned.
        const uint32_t hidden[2] = {1, 1}, shown[2] = {0, 1};
        qxCalcPliableObjectNodeStatusList(p, palette, hidden);
        const float* pos = WorkingFloats(p, 0, kQxVertexPosition);
        // The arrays are still zero after the call, so the hidden list was neither blended nor
        // filled with the bind pose.
        for (int i = 0; i < 3 * 18; ++i) ASSERT_EQ(pos[i], 0.0f) << revision << " " << i;
        qxCalcPliableObjectNodeStatusList(p, palette, shown);
        // The same pointer serves after the second call because the working arrays are written in
        // place.
        EXPECT_FLOAT_EQ(pos[1], -0.8f) << revision;
    }
}

TEST(QxPliable, ConstantFrameGivesTheBlendedColumnsOfTheNormalMatrices) {
    // One vertex on one matrix, a constant frame with the tangent flipped.
    QxModelBuilder b;
    QxFxAddVertexColorMaterial(b);
    QxFxGlVertexList list;
    list.vertexCount = 1;
    // No direction element is stored: the flags alone state the frame, with the tangent along x,
    // here negated, the binormal along y and the normal along z.
    list.extraFormat = kQxVertexConstantFrame | kQxVertexConstantTangentNeg;
    list.elements = {QxFxElement::Of(kQxVertexPosition, 3, GL_FLOAT, std::vector<float>{1, 2, 3}),
                     QxFxElement::Of(kQxVertexMatrixIndex, 1, GL_UNSIGNED_BYTE, std::vector<uint8_t>{0})};
    list.matrices = {0};
    b.AddGlVertexList(list);
    b.AddStrips({{0}});
    b.SetSubObjectType(0x201);
    b.AddMeshSet(0, 0, 0);
    ModelFixture m = ModelFixture::Place(b);
    QXS_MATRIX palette[1];
    qxMakeRotateZMatrix(&palette[0], 0x2000);
    // A uneven scale makes the normal matrix differ from the palette matrix, so using the wrong
    // one of the two would show.
    qxScaleMatrix(&palette[0], &palette[0], 2.0f, 1.0f, 1.0f);
    QvifImage block = MakePliable(m.object, 0);
    QXS_PLIABLEOBJ* p = block.Get<QXS_PLIABLEOBJ>(0);
    const QXS_GLVERTEXLIST* d = static_cast<const QXS_GLVERTEXLIST*>(p->lists[0].desc.get());
    EXPECT_EQ(d->format, kQxVertexPosition | 0xC8u);
    qxCalcPliableObject(p, palette);
    QXS_MATRIX n;
    qxInvertTransposeMatrix33(&n, &palette[0]);
    // These elements exist in the working list although the source has none, because the frame is
    // no longer constant once the vertices are blended.
    const float* t = WorkingFloats(p, 0, kQxVertexTangent);
    const float* bn = WorkingFloats(p, 0, kQxVertexBinormal);
    const float* nr = WorkingFloats(p, 0, kQxVertexNormal);
    for (int r = 0; r < 3; ++r) {
        // Transforming a unit axis picks out one column of N: elements 0 to 2 for x, 4 to 6 for y,
        // 8 to 10 for z. The flag changes the sign of the tangent alone.
        EXPECT_FLOAT_EQ(t[r], -n.m[r]) << r;
        EXPECT_FLOAT_EQ(bn[r], n.m[4 + r]) << r;
        EXPECT_FLOAT_EQ(nr[r], n.m[8 + r]) << r;
    }
}

TEST(QxPliable, UnrolledPathAgreesWithTheGeneralRoutine) {
    // Positions and normals alone take the unrolled path; with tangents as well the same
    // vertices go through the general routine. Both must give the same bits.
    ModelFixture plain = ModelFixture::Place(QxFxSkinnedBar());
    // Nine rows of two vertices give the same 18 vertices as the plain bar, and the second
    // argument adds the tangents.
    ModelFixture framed = ModelFixture::Place(QxFxSkinnedBar(9, true));
    QXS_MATRIX palette[2];
    QxFxBarPalette(palette, kBend);
    // Only bone 1 is scaled, so vertices weighted between the bones blend two normal matrices that
    // differ in more than rotation.
    qxScaleMatrix(&palette[1], &palette[1], 1.5f, 0.5f, 1.0f);
    QvifImage a = MakePliable(plain.object, 0), b = MakePliable(framed.object, 0);
    const QXS_PLIABLEOBJ* pa = a.Get<QXS_PLIABLEOBJ>(0);
    const QXS_PLIABLEOBJ* pb = b.Get<QXS_PLIABLEOBJ>(0);
    qxCalcPliableObject(a.Get<QXS_PLIABLEOBJ>(0), palette);
    qxCalcPliableObject(b.Get<QXS_PLIABLEOBJ>(0), palette);
    for (uint32_t type : {kQxVertexPosition, kQxVertexNormal}) {
        const float* x = WorkingFloats(pa, 0, type);
        const float* y = WorkingFloats(pb, 0, type);
        for (int i = 0; i < 3 * 18; ++i) EXPECT_EQ(x[i], y[i]) << type << " " << i;
    }
    // The blended tangent of a vertex on bone 1 alone is N(1) (1, 0, 0).
    QXS_MATRIX n;
    qxInvertTransposeMatrix33(&n, &palette[1]);
    // Vertex 17 starts at float 3 * 17 = 51, and N times (1, 0, 0) has the first element of N as
    // its x.
    EXPECT_FLOAT_EQ(WorkingFloats(pb, 0, kQxVertexTangent)[3 * 17], n.m[0]);
}

namespace {

// A skinned list of seven vertices on K of four matrices (one index of vertex 3 past the
// list), with positions stored as floats or as four shorts, and the three directions each
// stored as floats, bytes or shorts (0: absent). Floats hold what the shorts or (floatsAs
// GL_BYTE) the bytes decode to, so every form describes the same vertices.
struct FrameList {
    // Matrices a vertex, from 1 to 4. The list stores one weight fewer, and the last is what
    // remains to 1.
    int k;
    bool shortPositions;
    uint32_t dirTypes[3];  // normal, tangent, binormal
    uint32_t extraFormat;
    // Any value but GL_BYTE, 0 included, fills the floats from the shorts; it has no effect when
    // no direction is stored as floats.
    uint32_t floatsAs;
};
constexpr int kFrameVertices = 7;

ModelFixture PlaceFrameList(const FrameList& f) {
    std::vector<float> pos;
    std::vector<int16_t> pos16;
    for (int v = 0; v < kFrameVertices; ++v) {
        const int16_t x[4] = {static_cast<int16_t>(40 * v - 70), static_cast<int16_t>(13 * v + 5),
                              static_cast<int16_t>(90 - 31 * v), 256};
        QXS_VECTOR d;
        // The floats come from the library's own decoding of the shorts, so the two storage forms
        // hold identical values and can be compared bit for bit.
        qxDecodePositionS16(&d, x);
        pos.insert(pos.end(), {d.x, d.y, d.z});
        pos16.insert(pos16.end(), x, x + 4);
    }
    QxFxGlVertexList list;
    list.vertexCount = kFrameVertices;
    list.extraFormat = f.extraFormat;
    // The short form has four components a position and the float form three.
    list.elements.push_back(f.shortPositions ? QxFxElement::Of(kQxVertexPosition, 4, GL_SHORT, pos16)
                                             : QxFxElement::Of(kQxVertexPosition, 3, GL_FLOAT, pos));
    const uint32_t dirs[3] = {kQxVertexNormal, kQxVertexTangent, kQxVertexBinormal};
    for (int a = 0; a < 3; ++a) {
        std::vector<int8_t> b8;
        std::vector<int16_t> b16;
        std::vector<float> asFloat;
        for (int i = 0; i < 3 * kFrameVertices; ++i) {
            // The remainder lies in 0 to 254, so the bytes run from -127 to 127. For example, i =
            // 0 gives -127 for the normal and 61 - 127 = -66 for the tangent.
            b8.push_back(static_cast<int8_t>((i * 37 + a * 61) % 255 - 127));
            b16.push_back(static_cast<int16_t>((i * 7919 + a * 3181) % 65535 - 32767));
        }
        for (int v = 0; v < kFrameVertices; ++v) {
            QXS_VECTOR d;
            if (f.floatsAs == GL_BYTE) qxDecodeDirectionS8(&d, &b8[3 * v]);
            else qxDecodeDirectionS16(&d, &b16[3 * v]);
            asFloat.insert(asFloat.end(), {d.x, d.y, d.z});
        }
        // At most one of the three tests holds; a type of 0 meets none of them and leaves the
        // direction out.
        if (f.dirTypes[a] == GL_FLOAT) list.elements.push_back(QxFxElement::Of(dirs[a], 3, GL_FLOAT, asFloat));
        if (f.dirTypes[a] == GL_BYTE) list.elements.push_back(QxFxElement::Of(dirs[a], 3, GL_BYTE, b8));
        if (f.dirTypes[a] == GL_SHORT) list.elements.push_back(QxFxElement::Of(dirs[a], 3, GL_SHORT, b16));
    }
    std::vector<uint8_t> weights, indices;
    for (int v = 0; v < kFrameVertices; ++v) {
        // The weights are not normalised: with three matrices, vertex 2 gets 106 and 203, which
        // add up to more than 255. The routines compared must treat such a sum alike.
        for (int q = 0; q < f.k - 1; ++q) weights.push_back(static_cast<uint8_t>((v * 53 + q * 97) % 256));
        // Vertex 3 has index 9 in first place, past the four matrices of the list, so with one
        // matrix a vertex nothing valid is left for it. Elsewhere (v + q) % 4 gives a vertex
        // different matrices, such as 1, 2, 3, 0 for vertex 5.
        for (int q = 0; q < f.k; ++q) indices.push_back(static_cast<uint8_t>(v == 3 && q == 0 ? 9 : (v + q) % 4));
    }
    // With one matrix a vertex there is no weight to store, so the element is left out.
    if (f.k > 1) list.elements.push_back(QxFxElement::Of(kQxVertexWeight, f.k - 1, GL_UNSIGNED_BYTE, weights));
    list.elements.push_back(QxFxElement::Of(kQxVertexMatrixIndex, f.k, GL_UNSIGNED_BYTE, indices));
    list.matrices = {0, 1, 2, 3};
    QxModelBuilder b;
    QxFxAddVertexColorMaterial(b);
    b.AddGlVertexList(list);
    b.AddStrips({{0, 1, 2, 3, 4, 5, 6}});
    b.SetSubObjectType(0x201);
    b.AddMeshSet(0, 0, 0);
    return ModelFixture::Place(b);
}

// The working arrays of a list skinned by a palette of four distinct affine matrices.
std::vector<float> SkinFrameList(const FrameList& f) {
    ModelFixture m = PlaceFrameList(f);
    QXS_MATRIX palette[4];
    for (int j = 0; j < 4; ++j) {
        // Angles, scales and translations depend on j, so a routine that picked the wrong palette
        // entry would give other values.
        qxMakeRotateXYZMatrix(&palette[j], 0x1100 * (j + 1), -0x0700 * j, 0x2300 - 0x0900 * j);
        qxScaleMatrix(&palette[j], &palette[j], 1.0f + 0.25f * j, 0.75f, 1.5f - 0.125f * j);
        palette[j].m[12] = 0.5f * j, palette[j].m[13] = -0.25f, palette[j].m[14] = 1.0f + j;
    }
    QvifImage block = MakePliable(m.object, 0);
    QXS_PLIABLEOBJ* p = block.Get<QXS_PLIABLEOBJ>(0);
    qxCalcPliableObject(p, palette);
    std::vector<float> out;
    // The arrays are joined in a fixed order, so the same place in two results is the same
    // component of the same vertex.
    for (uint32_t type : {kQxVertexPosition, kQxVertexNormal, kQxVertexTangent, kQxVertexBinormal}) {
        const QXS_GLVERTEXLIST* d = static_cast<const QXS_GLVERTEXLIST*>(p->lists[0].desc.get());
        // WorkingFloats needs an existing element, so an absent one is passed over and shows up as
        // a shorter result.
        if (!qxFindVertexElement(d, type)) continue;
        const float* a = WorkingFloats(p, 0, type);
        out.insert(out.end(), a, a + 3 * kFrameVertices);
    }
    return out;
}

}  // namespace

// The object-space (constant frame) and tangent-space routines with one to four matrices a
// vertex: each unrolled form gives the general routine's bits. The general routine takes the
// same vertices when the positions are stored as shorts (constant frame) or the three
// directions are not stored alike (tangent space).
TEST(QxPliable, UnrolledFramesGiveTheGeneralRoutinesBits) {
    constexpr uint32_t kFrame = kQxVertexConstantFrame, kFlip = kQxVertexConstantFrame | kQxVertexConstantTangentNeg;
    struct Case {
        const char* what;
        FrameList unrolled, general;
    };
    std::vector<Case> cases;
    for (int k = 1; k <= 4; ++k) {
        // The pair differs only in the storage of the positions. No direction is stored, so the
        // last member has no effect.
        cases.push_back({"object space", {k, false, {}, kFrame, 0}, {k, true, {}, kFrame, 0}});
        cases.push_back({"object space, tangent flipped", {k, false, {}, kFlip, 0}, {k, true, {}, kFlip, 0}});
        // One direction type out of step sends the second list to the general routine, while its
        // values stay those that the first list holds.
        cases.push_back({"tangent space, floats", {k, false, {GL_FLOAT, GL_FLOAT, GL_FLOAT}, 0, GL_BYTE},
                         {k, false, {GL_BYTE, GL_BYTE, GL_FLOAT}, 0, GL_BYTE}});
        cases.push_back({"tangent space, bytes", {k, false, {GL_BYTE, GL_BYTE, GL_BYTE}, 0, GL_BYTE},
                         {k, false, {GL_BYTE, GL_FLOAT, GL_BYTE}, 0, GL_BYTE}});
        cases.push_back({"tangent space, shorts", {k, false, {GL_SHORT, GL_SHORT, GL_SHORT}, 0, GL_SHORT},
                         {k, false, {GL_SHORT, GL_SHORT, GL_FLOAT}, 0, GL_SHORT}});
    }
    for (const Case& c : cases) {
        const std::vector<float> a = SkinFrameList(c.unrolled), b = SkinFrameList(c.general);
        // Four arrays of three floats for seven vertices make 84 values; fewer would mean that a
        // direction was not produced.
        ASSERT_EQ(a.size(), 4u * 3 * kFrameVertices) << c.what;
        ASSERT_EQ(a.size(), b.size()) << c.what;
        // The bytes are compared because == takes 0 and -0 for equal and never accepts a NaN.
        for (size_t i = 0; i < a.size(); ++i)
            ASSERT_EQ(std::memcmp(&a[i], &b[i], 4), 0) << c.what << ", " << c.unrolled.k << " matrices, value " << i
                                                       << ": " << a[i] << " vs " << b[i];
    }
}

TEST(QxVertexBlend, WeightsAndIndicesAreReadPacked) {
    struct Case {
        int k, c;
        uint8_t weights[3], indices[4];
        int entries;
        int pairs;
        float w[4];
        int index[4];
    };
    // The last weight is what the stored ones leave: 64 and 128 give about 0.251 and 0.502, and
    // the remainder is 0.247. A stored weight that is lacking counts as 0, so 64 alone leaves
    // 0.749. A dropped index takes its share with it: 100 stays 0.392 and is not scaled up to 1.
    const Case cases[] = {
        {1, 0, {}, {2}, 4, 1, {1.0f}, {2}},                                 // one matrix, no weights
        {2, 1, {255}, {0, 1}, 2, 2, {1.0f, 0.0f}, {0, 1}},                   // all of matrix 0
        {3, 2, {64, 128}, {0, 1, 2}, 3, 3, {64 / 255.f, 128 / 255.f, 1 - 64 / 255.f - 128 / 255.f}, {0, 1, 2}},
        {3, 1, {64}, {0, 1, 2}, 3, 3, {64 / 255.f, 0.0f, 1 - 64 / 255.f}, {0, 1, 2}},  // the element lacks a weight
        {2, 1, {100}, {0, 9}, 2, 1, {100 / 255.f}, {0}},                   // index past the list: dropped
    };
    for (const Case& c : cases) {
        float w[4];
        int index[4];
        ASSERT_EQ(qxsVertexBlend(w, index, c.c ? c.weights : nullptr, c.c, c.indices, c.k, 0, c.entries), c.pairs) << c.k;
        // Only the pairs reported by the call are compared, since the rest of w and index is not
        // initialised here.
        for (int t = 0; t < c.pairs; ++t) {
            EXPECT_NEAR(w[t], c.w[t], 1e-6f) << c.k << " " << t;
            EXPECT_EQ(index[t], c.index[t]) << c.k << " " << t;
        }
    }
}

namespace {

// The recorder is installed as a plain function pointer and cannot carry state, so the colours go
// to a global.
std::vector<std::vector<float>> g_colors;
void RecordColor(const GLfloat* c) { g_colors.push_back({c[0], c[1], c[2]}); }

}  // namespace

TEST_F(DrawGL, ColourByStripAlternatesTwoColoursAlongAStrip) {
    ModelFixture m = ModelFixture::Place(QxFxSkinnedBar(3));  // one strip of six vertices
    QXS_MATRIX palette[2];
    QxFxBarPalette(palette, 0);
    // The whole table is saved by value, so one assignment undoes the replacement.
    const QXS_GLPROCS saved = qxgGL;
    for (uint32_t shaderFlags : {0u, kQxShaderPaletteSkinning}) {  // debug modes blend on the processor
        // Each pass records its own colours; without this the second pass would find twelve.
        g_colors.clear();
        qxgGL.Color3fv = RecordColor;
        qxDrawObject(m.object, palette, nullptr, kAll, 0x3000, shaderFlags);
        // The table is restored before the ASSERT, which would otherwise leave the test with the
        // recorder still installed.
        qxgGL = saved;
        ASSERT_EQ(g_colors.size(), 6u);
        // Each colour equals the one two vertices earlier, so the strip has a period of two, and
        // the check after the loop rules out a single colour throughout.
        for (int i = 2; i < 6; ++i) EXPECT_EQ(g_colors[i], g_colors[i - 2]) << i;
        EXPECT_NE(g_colors[0], g_colors[1]);
    }
}
