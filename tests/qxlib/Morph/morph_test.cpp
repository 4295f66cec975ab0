// Morph working copies, their computation from weighted targets, and morph motions.
#include "tests/qxlib/DrawObj/draw_fixture.h"


#include <cmath>
#include <vector>

#include "qxlib/DrawObj/qxbindbuffer.h"
#include "qxlib/DrawObj/qxdrawobj.h"
#include "qxlib/Morph/qxmorph.h"
#include "tools/qxwriter/qx_draw_fixtures.h"
#include "tools/qxwriter/qx_motion_builder.h"

namespace {

// Builds small models and their morph targets in memory, makes a working copy, blends weighted
// targets into it and compares the vertex data with hand-worked sums. The blending tests follow
// one path: write object and targets, place the image, Init the copy, then Calc with one weight
// per target, as often as needed. Calc has to start from the source object, so results do not
// accumulate. The motion tests produce such weights from key tracks, and the last test draws the
// copy to see the quad move.
constexpr int kVertices = 4;
// Vertices 0 to 3 go round the unit square; vertex 2 at (1, 1, 0) occupies floats 6 to 8, the ones
// later tests look at.
const std::vector<float> kBasePositions = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
const std::vector<float> kBaseNormals = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
const std::vector<uint8_t> kBaseColors = {10, 20, 30, 255, 100, 100, 100, 255, 250, 5, 128, 255, 0, 0, 0, 0};

QxFxElement Floats(uint32_t type, const std::vector<float>& v) { return QxFxElement::Of(type, 3, GL_FLOAT, v); }

// A quad of float positions and normals and byte colours, with morph targets:
// 0 position values, 1 position differences and colour values, 2 position differences,
// 3 normal differences.
struct MorphFixture {
    // object and targets point into a placed image, so whoever holds that image must keep it alive
    // as long as the fixture is in use.
    QvifImage image;
    QXS_OBJECT* object = nullptr;
    QXS_MORPHTARGETLIST* targets = nullptr;
    QvifImage work;

    QXS_OBJECT* Work() const { return work.Get<QXS_OBJECT>(0); }
    const QXS_GLVERTEXLIST* WorkList() const {
        return static_cast<const QXS_GLVERTEXLIST*>(Work()->vertexLists[0].desc.get());
    }
    // The lookup result is used unchecked, so the list has to contain an element of this type;
    // callers index the data as packed floats.
    const float* Floats(uint32_t type) const {
        return reinterpret_cast<const float*>(qxFindVertexElement(WorkList(), type)->data.get());
    }
    const uint8_t* Bytes(uint32_t type) const { return qxFindVertexElement(WorkList(), type)->data.get(); }

    // Sizing and initialising need the same flags, because these decide which elements get
    // storage; the byte count returned has to match the size reserved. A failed ASSERT leaves only
    // this function, and the calling test goes on.
    void Init(uint32_t flags) {
        work = QxArenaBlock(qxCalcMorphObjectBufferSize(object, targets, flags));
        ASSERT_EQ(qxInitMorphObject(work.base(), object, targets, flags), static_cast<int>(work.size()));
    }
    void Calc(std::vector<float> weights, uint32_t flags = kQxMorphComponents) {
        qxCalcMorphObject(Work(), object, targets, weights.data(), flags);
    }
};

MorphFixture BuildMorph(const std::vector<uint8_t>& colourTarget = {255, 255, 0, 0, 0, 0, 255, 0, 255, 255, 255, 255,
                                                                    0, 0, 0, 0}) {
    QxModelBuilder b;
    QxFxAddVertexColorMaterial(b);
    QxFxGlVertexList list;
    list.vertexCount = kVertices;
    list.elements = {Floats(kQxVertexPosition, kBasePositions), Floats(kQxVertexNormal, kBaseNormals),
                     QxFxElement::Of(kQxVertexColor, 4, GL_UNSIGNED_BYTE, kBaseColors)};
    b.AddGlVertexList(list);
    b.AddTriangles({0, 1, 2, 0, 2, 3});
    b.AddMeshSet(0, 0, 0);
    QvifWriter w;
    const uint32_t object = b.Write(w);
    // Target 0 holds absolute positions, the base moved by 5 on each axis. The other arrays hold
    // offsets: 2 in x and 4 in y for positions, 3 in x for normals.
    const std::vector<float> values = {5, 5, 5, 6, 5, 5, 6, 6, 5, 5, 6, 5};
    const std::vector<float> d1 = {2, 0, 0, 2, 0, 0, 2, 0, 0, 2, 0, 0};
    const std::vector<float> d2 = {0, 4, 0, 0, 4, 0, 0, 4, 0, 0, 4, 0};
    const std::vector<float> dn = {3, 0, 0, 3, 0, 0, 3, 0, 0, 3, 0, 0};
    QxFxElement diff1 = Floats(kQxVertexPosition | kQxMorphDifference, d1);
    QxFxElement diff2 = Floats(kQxVertexPosition | kQxMorphDifference, d2);
    QxFxElement diffN = Floats(kQxVertexNormal | kQxMorphDifference, dn);
    const uint32_t targets =
        QxWriteMorphTargets(w, 1,
                            {{{{0, {Floats(kQxVertexPosition, values)}}}},
                             {{{0, {diff1, QxFxElement::Of(kQxVertexColor, 4, GL_UNSIGNED_BYTE, colourTarget)}}}},
                             {{{0, {diff2}}}},
                             {{{0, {diffN}}}}});
    MorphFixture m;
    // Write returns offsets, which become pointers only through the placed image, so the object
    // and its targets have to be written before this.
    m.image = w.Place();
    m.object = m.image.Get<QXS_OBJECT>(object);
    m.targets = m.image.Get<QXS_MORPHTARGETLIST>(targets);
    return m;
}

}  // namespace

TEST(QxMorph, WorkingCopyHasStorageOnlyForMorphedElements) {
    MorphFixture m = BuildMorph();
    m.Init(kQxMorphComponents);
    EXPECT_TRUE(m.Work()->flags & kQxObjectMorphCopy);
    EXPECT_FALSE(m.Work()->flags & kQxObjectCopy);
    EXPECT_EQ(m.Work()->materials.get(), m.object->materials.get());  // shared without 0x2000
    const QXS_GLVERTEXLIST* d = m.WorkList();
    // Positions and normals take 2 * 4 * 12 = 96 bytes and colours 16, 112 in all; the whole block
    // comes to 304.
    EXPECT_EQ(d->dataSize, 2 * kVertices * 12 + kVertices * 4);
    EXPECT_EQ(88 + 8 + 36 + 3 * 20 + d->dataSize, static_cast<int>(m.work.size()));
    // Without normal morphing the normals stay with the source.
    MorphFixture n = BuildMorph();
    // Clearing 0x2 leaves normals out of the copy's storage; its element then points at the source
    // data, which must outlive the copy.
    n.Init(kQxMorphComponents & ~0x2u);
    const QXS_GLVERTEXLIST* src = static_cast<const QXS_GLVERTEXLIST*>(n.object->vertexLists[0].desc.get());
    EXPECT_EQ(qxFindVertexElement(n.WorkList(), kQxVertexNormal)->data.get(),
              qxFindVertexElement(src, kQxVertexNormal)->data.get());
    // With 0x2000 the records are its own too.
    MorphFixture o = BuildMorph();
    o.Init(kQxMorphComponents | kQxMorphOwnRecords);
    EXPECT_TRUE(o.Work()->flags & kQxObjectCopy);
    EXPECT_NE(o.Work()->materials.get(), o.object->materials.get());
    EXPECT_NE(o.Work()->subObjects.get(), o.object->subObjects.get());
}

TEST(QxMorph, WeightsMoveTheBaseTowardTheTargets) {
    struct Case {
        std::vector<float> weights;
        std::vector<float> vertex2;  // position of vertex 2 (base 1, 1, 0)
    };
    // A value target contributes (target - base) * weight, a difference target just difference *
    // weight. In the last row x is 1 + (6 - 1) * 0.5 = 3.5; in the third it is 1 + 2 * 0.5 = 2,
    // and y is 1 + 4 * 0.5 = 3.
    const Case cases[] = {
        {{0, 0, 0, 0}, {1, 1, 0}},        // the base
        {{1, 0, 0, 0}, {6, 6, 5}},        // the target's values
        {{0, 0.5f, 0.5f, 0}, {2, 3, 0}},  // half of each difference
        {{0.5f, 0, 0, 0}, {3.5f, 3.5f, 2.5f}},
    };
    MorphFixture m = BuildMorph();
    m.Init(kQxMorphComponents);
    // One copy serves every row, which shows that Calc starts afresh: after the second row leaves
    // (6, 6, 5), the third still gives (2, 3, 0).
    for (const Case& c : cases) {
        m.Calc(c.weights);
        const float* p = m.Floats(kQxVertexPosition);
        for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(p[6 + k], c.vertex2[k]) << c.weights[0] << c.weights[1] << " " << k;
    }
    // Zero weights restore everything, colours included.
    m.Calc({0, 1, 0, 1});
    m.Calc({0, 0, 0, 0});
    for (int i = 0; i < 3 * kVertices; ++i) {
        EXPECT_EQ(m.Floats(kQxVertexPosition)[i], kBasePositions[i]);
        EXPECT_EQ(m.Floats(kQxVertexNormal)[i], kBaseNormals[i]);
    }
    for (int i = 0; i < 4 * kVertices; ++i) EXPECT_EQ(m.Bytes(kQxVertexColor)[i], kBaseColors[i]);
}

TEST(QxMorph, UnsignedByteColoursStayInRange) {
    MorphFixture m = BuildMorph();
    m.Init(kQxMorphComponents);
    // Weights of 3 and -3 overshoot both ends of the byte range. The first byte is 10 + 245 * 3 =
    // 745, clamped to 255, then 10 - 735 = -725, clamped to 0; at 0.7 it is about 181.5, cut to
    // 181.
    for (float w : {3.0f, -3.0f, 0.7f}) {
        m.Calc({0, w, 0, 0});
        const uint8_t* c = m.Bytes(kQxVertexColor);
        for (int i = 0; i < 4 * kVertices; ++i) {
            const float want = static_cast<float>(kBaseColors[i]) +
                               (static_cast<float>(std::vector<uint8_t>{255, 255, 0, 0, 0, 0, 255, 0, 255, 255, 255, 255,
                                                                        0, 0, 0, 0}[i]) -
                                static_cast<float>(kBaseColors[i])) * w;
            EXPECT_EQ(c[i], static_cast<uint8_t>(want < 0 ? 0 : (want > 255 ? 255 : want))) << w << " " << i;
        }
    }
}

TEST(QxMorph, NormalsAreRenormalisedOnlyWhenAsked) {
    MorphFixture m = BuildMorph();
    m.Init(kQxMorphComponents);
    // Full weight turns the normal (0, 0, 1) into (3, 0, 1), of length sqrt(10); without the
    // normalise flag it stays that long.
    m.Calc({0, 0, 0, 1}, kQxMorphComponents);
    EXPECT_FLOAT_EQ(m.Floats(kQxVertexNormal)[0], 3.0f);
    m.Calc({0, 0, 0, 1}, kQxMorphComponents | kQxMorphNormalizeNormals);
    const float* n = m.Floats(kQxVertexNormal);
    EXPECT_NEAR(n[0], 3.0f / std::sqrt(10.0f), 1e-6f);
    EXPECT_NEAR(n[2], 1.0f / std::sqrt(10.0f), 1e-6f);
    // A component left out of the calculation flags is not morphed.
    m.Calc({1, 0, 0, 0}, kQxMorphComponents & ~0x1u);
    EXPECT_EQ(m.Floats(kQxVertexPosition)[6], 1.0f);
}

TEST(QxMorph, ShortPositionsAndByteNormalsAreDecoded) {
    QxModelBuilder b;
    QxFxAddVertexColorMaterial(b);
    QxFxGlVertexList list;
    list.vertexCount = 1;
    // The fourth short is a divisor, so the position decodes to (2, -1, 0.5). A normal byte b
    // becomes (2b + 1) / 255, which maps 127 to 1 and -128 to -1.
    list.elements = {QxFxElement::Of(kQxVertexPosition, 4, GL_SHORT, std::vector<int16_t>{200, -100, 50, 100}),
                     QxFxElement::Of(kQxVertexNormal, 3, GL_BYTE, std::vector<int8_t>{127, 0, -128})};
    b.AddGlVertexList(list);
    QvifWriter w;
    const uint32_t object = b.Write(w);
    const uint32_t targets = QxWriteMorphTargets(
        w, 1, {{{{0, {Floats(kQxVertexPosition, {4, 4, 4}), Floats(kQxVertexNormal, {0, 0, 0})}}}}});
    QvifImage image = w.Place();
    MorphFixture m;
    m.object = image.Get<QXS_OBJECT>(object);
    m.targets = image.Get<QXS_MORPHTARGETLIST>(targets);
    m.Init(kQxMorphComponents);
    m.Calc({0.5f});
    const float* p = m.Floats(kQxVertexPosition);
    EXPECT_FLOAT_EQ(p[0], 2.0f + (4.0f - 2.0f) * 0.5f);
    EXPECT_FLOAT_EQ(p[1], -1.0f + (4.0f + 1.0f) * 0.5f);
    const float* n = m.Floats(kQxVertexNormal);
    EXPECT_FLOAT_EQ(n[0], 127.5f / 127.5f * 0.5f);
    EXPECT_FLOAT_EQ(n[2], -127.5f / 127.5f * 0.5f);
}

// Float components blend in runs of eight with the rest one by one: for any count the results
// are the per-value sums out = base + d0 * w0 + (t1 - base) * w1, for positions (three a
// vertex) and two-float texture coordinates alike.
TEST(QxMorph, FloatRunsGiveThePerValueSums) {
    // Positions give 3, 9, 24 and 33 floats, coordinates 2, 6, 16 and 22: less than a run of
    // eight, whole runs only, and runs with a remainder.
    for (int n : {1, 3, 8, 11}) {
        std::vector<float> pos, uv, d0, t1, uvD0, uvT1;
        for (int i = 0; i < 3 * n; ++i) {
            pos.push_back(0.1f * static_cast<float>(i % 7) - 0.37f * static_cast<float>(i));
            d0.push_back(1.0f / static_cast<float>(i + 3));
            t1.push_back(static_cast<float>(i) * 0.77f - 2.0f);
        }
        for (int i = 0; i < 2 * n; ++i) {
            uv.push_back(0.3f + 0.01f * static_cast<float>(i));
            uvD0.push_back(-0.5f + 0.09f * static_cast<float>(i));
            uvT1.push_back(1.0f / static_cast<float>(2 * i + 1));
        }
        QxModelBuilder b;
        QxFxAddVertexColorMaterial(b);
        QxFxGlVertexList list;
        list.vertexCount = n;
        list.elements = {Floats(kQxVertexPosition, pos), QxFxElement::Of(kQxVertexTexCoord0, 2, GL_FLOAT, uv)};
        b.AddGlVertexList(list);
        b.AddTriangles({0, 0, 0});
        b.AddMeshSet(0, 0, 0);
        QvifWriter w;
        const uint32_t object = b.Write(w);
        const uint32_t list0 = QxWriteMorphTargets(
            w, 1,
            {{{{0, {Floats(kQxVertexPosition | kQxMorphDifference, d0),
                    QxFxElement::Of(kQxVertexTexCoord0 | kQxMorphDifference, 2, GL_FLOAT, uvD0)}}}},
             {{{0, {Floats(kQxVertexPosition, t1), QxFxElement::Of(kQxVertexTexCoord0, 2, GL_FLOAT, uvT1)}}}}});
        MorphFixture m;
        m.image = w.Place();
        m.object = m.image.Get<QXS_OBJECT>(object);
        m.targets = m.image.Get<QXS_MORPHTARGETLIST>(list0);
        m.Init(kQxMorphComponents);
        // Neither weight is exact in binary, so the sums round, and the exact comparison below
        // depends on the order of operations.
        const float w0 = 0.37f, w1 = -0.61f;
        m.Calc({w0, w1});
        const struct {
            const char* what;
            uint32_t type;
            const std::vector<float>&base, &diff, &target;
        } elements[] = {{"positions", kQxVertexPosition, pos, d0, t1}, {"coordinates", kQxVertexTexCoord0, uv, uvD0, uvT1}};
        for (const auto& e : elements) {
            const float* out = m.Floats(e.type);
            for (size_t i = 0; i < e.base.size(); ++i) {
                // Contributions are added in target order, and the value target is measured from
                // the base, not from the running sum; measuring from the sum would give a
                // different result.
                float expect = e.base[i];
                expect += e.diff[i] * w0;
                expect += (e.target[i] - e.base[i]) * w1;
                ASSERT_EQ(out[i], expect) << e.what << ", " << n << " vertices, value " << i;
            }
        }
    }
}

TEST(QxMorph, MotionGivesTheWeightsOfItsTracks) {
    MorphFixture m = BuildMorph();
    const std::vector<QXS_KEY_F1> ramp = {{0, 0.0f}, {10, 1.0f}};
    QvifWriter w;
    const uint32_t at = QxWriteMotion(
        w, kQxMotionMorph | kQxPlayClamp, 0, 10,
        {QxKeyTrack(kQxTrackMorphWeight, kQxInterpLinear | kQxPlayClamp, 1, ramp),
         QxKeyTrack(kQxTrackMorphWeight, kQxInterpConstant | kQxPlayClamp, 3, std::vector<QXS_KEY_F1>{{0, 0.25f}}),
         QxKeyTrack(kQxTrackMorphWeight, kQxInterpLinear | kQxPlayClamp, 7, ramp)},  // no target 7
        kQxTagMorphMotion);
    QvifImage image = w.Place();
    const QXS_MOTION* motion = image.Get<QXS_MOTION>(at);
    // The nines show that weights without a track are set to 0 instead of keeping old contents,
    // and 42 guards the slot after the four targets.
    float weights[5] = {9, 9, 9, 9, 42};
    qxCalcMorphMotion(weights, m.targets, motion, 4.0f);
    EXPECT_EQ(weights[0], 0.0f);
    EXPECT_FLOAT_EQ(weights[1], 0.4f);
    EXPECT_EQ(weights[2], 0.0f);
    EXPECT_EQ(weights[3], 0.25f);
    EXPECT_EQ(weights[4], 42.0f);  // past the targets: never written

    float a[4] = {1, 2, 3, 4}, b[4] = {4, 3, 2, 1}, out[4];
    // Each weight is a * 0.5 + b * 2: the first is 1 * 0.5 + 4 * 2 = 8.5, the last 4 * 0.5 + 1 * 2
    // = 4.
    qxBlendMorphWeightPalette(out, a, 0.5f, b, 2.0f, m.targets);
    EXPECT_FLOAT_EQ(out[0], 8.5f);
    EXPECT_FLOAT_EQ(out[3], 4.0f);
}

TEST(QxMorph, MotionOfAnotherKindChangesNothing) {
    MorphFixture m = BuildMorph();
    QvifWriter w;
    // A node motion must not even clear the array, so the sevens have to survive.
    const uint32_t at = QxWriteMotion(w, kQxMotionNode | kQxPlayClamp, 0, 10, {});
    QvifImage image = w.Place();
    float weights[4] = {7, 7, 7, 7};
    qxCalcMorphMotion(weights, m.targets, image.Get<QXS_MOTION>(at), 1.0f);
    EXPECT_EQ(weights[0], 7.0f);
}

TEST_F(DrawGL, MorphedQuadDrawsWhereTheWeightsMoveIt) {
    std::vector<std::vector<uint8_t>> images[2];
    for (uint32_t buffers : {0u, kQxMorphBufferObjects}) {
        MorphFixture m = BuildMorph();
        m.Init(kQxMorphComponents | buffers);
        const QXS_MATRIX palette[1] = {FxPlace(0, 0)};
        // Target 1 adds 2 in x, so weight -0.5 moves the quad one unit left: it leaves the probe
        // at (48, 48) and covers (16, 48).
        for (float w : {0.0f, -0.5f}) {
            Clear();
            m.Calc({0, w, 0, 0});
            qxDrawMorphObject(m.Work(), palette, nullptr, kQxSubObjMaskDefault, 0, 0);
            EXPECT_EQ(Rgb(48, 48) != 0, w == 0.0f) << buffers << " " << w;
            EXPECT_EQ(Rgb(16, 48) != 0, w != 0.0f) << buffers << " " << w;
            images[buffers ? 1 : 0].push_back(Image());
        }
        // Buffer objects belong to GL, not to the memory held by m, so they are deleted before m
        // goes out of scope.
        if (buffers) qxDeleteBufferObjectGL(m.Work());
    }
    // Both ways of storing the vertices must give identical pixels, pose by pose; images[0] was
    // drawn without buffer objects and images[1] with them.
    for (size_t i = 0; i < images[0].size(); ++i) EXPECT_EQ(DifferingPixels(images[0][i], images[1][i], 0), 0) << i;
}
