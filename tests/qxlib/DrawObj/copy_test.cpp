// Object copies and their size queries.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstring>
#include <vector>

#include "qxlib/DrawObj/qxcopyobject.h"
#include "tests/qxlib/Shader/shader_fixture.h"
#include "tools/qxwriter/qx_draw_fixtures.h"

namespace {

// Materials of both kinds with every optional record, a general vertex list, two strips, and
// a common mesh, in two sub-objects.
QxModelBuilder RichModel() {
    QxModelBuilder b;
    QXS_STDSTAGE stage = QxModelBuilder::Stage(0x2, 0);
    // The trailing 3 becomes the material's userProfile, which a test below reads back from the
    // copy.
    b.AddStdMaterial(0, QxModelBuilder::DefaultColor(), QxModelBuilder::DefaultLogic(), {stage, stage}, 3);
    b.AddGlMaterial(0x10, QxModelBuilder::DefaultColor(), QxModelBuilder::DefaultLogic(),
                    {QxModelBuilder::GlTexture(GL_MODULATE, 0)});
    QxFxGlVertexList list;
    list.vertexCount = 10;
    std::vector<float> positions(30, 1.5f);
    // Three signed bytes a vertex make 30 bytes for ten vertices, which is not a multiple of four,
    // so a copy has to pad this array.
    std::vector<int8_t> normals(30, 7);
    list.elements = {QxFxElement::Of(kQxVertexPosition, 3, GL_FLOAT, positions),
                     QxFxElement::Of(kQxVertexNormal, 3, GL_BYTE, normals)};
    list.matrices = {0};
    const int vl = b.AddGlVertexList(list);
    const int strips = b.AddStrips({{0, 1, 2, 3}, {4, 5, 6, 7, 8, 9}});
    b.AddMeshSet(0, vl, strips);
    b.AddMeshSet(1, vl, strips);
    b.BeginSubObject(0x102);
    const int cv = b.AddCommonVertexList(FxQuad());
    // Six numbers at two indices a corner describe one triangle.
    const int ct = b.AddCommonTriangles({0, 0, 1, 1, 2, 2}, 2);
    b.AddMeshSet(1, cv, ct);
    return b;
}

// Every word of `b` equals the word of `a` at the same place, or, when that word points into
// `a`, the same place in `b`: the copies differ only in pointer values.
::testing::AssertionResult SameLayout(const uint8_t* a, const uint8_t* b, int size) {
    const uint32_t wa = ZvArenaWordOf(a), wb = ZvArenaWordOf(b);
    // The blocks are compared in words of four bytes, so size has to be a multiple of four.
    for (int i = 0; i < size; i += 4) {
        uint32_t x, y;
        std::memcpy(&x, a + i, 4);
        std::memcpy(&y, b + i, 4);
        // Equal words pass first, which covers plain values, null pointers and pointers to memory
        // outside both blocks.
        if (x == y) continue;
        // With a at word 1000 and b at word 5000, a word 1040 in a is accepted only if b holds
        // 5040 there. A pointer in b that still led into a would be equal to x and pass above, so
        // this function alone does not prove independence; Inside serves for that.
        if (x >= wa && x < wa + static_cast<uint32_t>(size) && y == x - wa + wb) continue;
        return ::testing::AssertionFailure() << "word at " << i << ": " << x << " vs " << y;
    }
    return ::testing::AssertionSuccess();
}

bool Inside(const void* p, const QvifImage& block) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    // The range is half open: a pointer just past the last byte does not count as inside.
    return b >= block.base() && b < block.base() + block.size();
}

}  // namespace

TEST(QxCopyObject, SizeQueryEqualsCopyAndACopyOfACopyMatches) {
    ModelFixture m = ModelFixture::Place(RichModel());
    const int size = qxCalcObjectSize(m.object);
    QvifImage first = QxArenaBlock(size), second = QxArenaBlock(size);
    // The copy returns the bytes it used, which must agree with the size query that dimensioned
    // the block.
    ASSERT_EQ(qxCopyObject(first.base(), m.object, 0), size);
    const QXS_OBJECT* copy = first.Get<QXS_OBJECT>(0);
    EXPECT_TRUE(copy->flags & kQxObjectCopy);
    ASSERT_EQ(qxCalcObjectSize(copy), size);
    ASSERT_EQ(qxCopyObject(second.base(), copy, 0), size);
    // Both sides are output of qxCopyObject, so this compares the layout the copier gives a built
    // model with the one it gives its own result.
    EXPECT_TRUE(SameLayout(first.base(), second.base(), size));
}

TEST(QxCopyObject, CopyKeepsNothingOfTheSourceButTextureInfos) {
    ModelFixture m = ModelFixture::Place(RichModel());
    QvifImage block = QxArenaBlock(qxCalcObjectSize(m.object));
    qxCopyObject(block.base(), m.object, 0);
    const QXS_OBJECT* c = block.Get<QXS_OBJECT>(0);
    const QXS_GLVERTEXLIST* d = static_cast<const QXS_GLVERTEXLIST*>(c->vertexLists[0].desc.get());
    const QXS_GLPRIMITIVELIST* p = static_cast<const QXS_GLPRIMITIVELIST*>(c->primitiveLists[0].desc.get());
    // One pointer is taken from each kind of nested record, since a table may be copied correctly
    // while a pointer inside it still leads to the source.
    const void* inner[] = {c->materials.get(),          c->materials[0].desc.get(), d->elements[1].data.get(),
                           d->matrices.get(),           p->indices[1].get(),        c->vertexLists[1].desc.get(),
                           c->subObjects[1].meshSets.get(), c->nodes.get()};
    for (const void* q : inner)
        EXPECT_TRUE(Inside(q, block));
    // The second strip's indices keep their place after the first strip's four.
    EXPECT_EQ(p->indices[1].get(), p->indexData.get() + 4);
    // The value 4 is the first index of the second strip, {4, 5, 6, 7, 8, 9}; that it equals the
    // offset tested above is a coincidence of the model.
    EXPECT_EQ(p->indices[1][0], 4);
    const QXS_STDMATERIAL* s = static_cast<const QXS_STDMATERIAL*>(c->materials[0].desc.get());
    // The cast relies on the user record beginning with the standard material, so one address
    // serves for both types.
    EXPECT_EQ(reinterpret_cast<const QXS_STDMATERIAL_USER*>(s)->userProfile, 3);
    // The second stage is read because a copy of the first stage alone would leave this one unset.
    EXPECT_EQ(s->stages[1].level, 1.0f);
}

TEST(QxCopyObject, ElementArraysAreCopiedOneAfterTheOtherRoundedToWords) {
    ModelFixture m = ModelFixture::Place(RichModel());
    const QXS_VERTEXLIST* src = m.VertexList(0);
    // A null destination makes the function return the size without writing, so the block can be
    // allocated before the real copy.
    const int bytes = qxCopyVertexList(nullptr, src, 1);
    QvifImage block = QxArenaBlock(bytes);
    ASSERT_EQ(qxCopyVertexList(block.base(), src, 1), bytes);
    const QXS_GLVERTEXLIST* d = static_cast<const QXS_GLVERTEXLIST*>(block.Get<QXS_VERTEXLIST>(0)->desc.get());
    // 10 positions of stride 12 and 10 normals of stride 3 (30 bytes, rounded up to 32).
    EXPECT_EQ(d->dataSize, 120 + 32);
    EXPECT_EQ(d->data.get(), d->elements[0].data.get());
    EXPECT_EQ(d->elements[1].data.get() - d->elements[0].data.get(), 120);
    // The terms are the list entry, its descriptor, two element records, the padded vertex data
    // and one word for the single matrix index: 240 bytes.
    EXPECT_EQ(bytes, 8 + 36 + 2 * 20 + 152 + 4);
    // Byte 29 is the last normal component, just before the two bytes of padding.
    EXPECT_EQ(reinterpret_cast<const int8_t*>(d->elements[1].data.get())[29], 7);
}

TEST(QxCopyObject, ObjectWithoutListsCopiesHeaderNodesAndSubObjects) {
    QxModelBuilder b;
    // The mesh sets name material, vertex list and primitive list 0 although the model has none,
    // so sizing and copying must not follow these numbers.
    b.AddMeshSet(0, 0, 0);
    b.AddMeshSet(0, 0, 0);
    ModelFixture m = ModelFixture::Place(b);
    // The sum is 348 bytes; its last term is the two mesh sets at 48 bytes each.
    EXPECT_EQ(qxCalcObjectSize(m.object), 88 + 144 + 20 + 2 * 48);
    QvifImage block = QxArenaBlock(qxCalcObjectSize(m.object));
    qxCopyObject(block.base(), m.object, 0);
    const QXS_OBJECT* c = block.Get<QXS_OBJECT>(0);
    EXPECT_FALSE(c->materials);
    EXPECT_FALSE(c->vertexLists);
    EXPECT_EQ(c->subObjects[0].meshSets[1].radius, 1.0f);
}

TEST(QxCopyObject, ColourRecordUsedAsFrontAndBackIsCopiedOnce) {
    QxModelBuilder b;
    const QXS_COLOR color = QxModelBuilder::DefaultColor();
    b.AddGlMaterial(0, color, QxModelBuilder::DefaultLogic(), {});
    b.AddGlMaterial(0x10, color, QxModelBuilder::DefaultLogic(), {});
    ModelFixture m = ModelFixture::Place(b);
    QXS_GLMATERIAL* m0 = static_cast<QXS_GLMATERIAL*>(m.Material(0)->desc.get());
    QXS_GLMATERIAL* m1 = static_cast<QXS_GLMATERIAL*>(m.Material(1)->desc.get());
    // The unshared size has to be taken first, because the next two assignments change the source
    // records.
    const int separate = qxCopyMaterialList(nullptr, m.Material(0), 2);
    m1->backColor = m0->color.get();  // material 1's back colour is material 0's front colour
    m1->logic = m0->logic.get();
    const int shared = qxCopyMaterialList(nullptr, m.Material(0), 2);
    EXPECT_EQ(shared, separate - 40);  // back colour and logic record: material 0's copies
    QvifImage block = QxArenaBlock(shared);
    ASSERT_EQ(qxCopyMaterialList(block.base(), m.Material(0), 2), shared);
    const QXS_MATERIAL* c = block.Get<QXS_MATERIAL>(0);
    const QXS_GLMATERIAL* c0 = static_cast<const QXS_GLMATERIAL*>(c[0].desc.get());
    const QXS_GLMATERIAL* c1 = static_cast<const QXS_GLMATERIAL*>(c[1].desc.get());
    EXPECT_EQ(c1->backColor.get(), c0->color.get());
    // Both front colours were built from the same values yet stay two records: sharing follows the
    // source pointer, not equal contents.
    EXPECT_NE(c1->color.get(), c0->color.get());
    EXPECT_EQ(c1->logic.get(), c0->logic.get());
    // Together with the equality above, this places material 1's back colour in the block as well.
    EXPECT_TRUE(Inside(c0->color.get(), block));
}
