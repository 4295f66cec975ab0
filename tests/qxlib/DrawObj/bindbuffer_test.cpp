// Buffer objects: bound copies, direct binding, copies of bound objects and deletion, with the
// buffer contents read back.
#include "tests/qxlib/DrawObj/draw_fixture.h"

#include <cstring>

#include "qxlib/DrawObj/qxbindbuffer.h"
#include "qxlib/DrawObj/qxcopyobject.h"
#include "qxlib/DrawObj/qxdrawobj.h"
#include "qxlib/qxglproc.h"
#include "tests/qxlib/Material/gl_call_counter.h"
#include "tests/qxlib/Shader/shader_fixture.h"
#include "tools/qxwriter/qx_draw_fixtures.h"

namespace {

// The description pointer is untyped, and this cast holds only for lists of the GL kind. The type
// field of the list says which kind it is.
const QXS_GLVERTEXLIST* VertexDesc(const QXS_OBJECT* o, int i) {
    return static_cast<const QXS_GLVERTEXLIST*>(o->vertexLists[i].desc.get());
}
const QXS_GLPRIMITIVELIST* PrimitiveDesc(const QXS_OBJECT* o, int i) {
    return static_cast<const QXS_GLPRIMITIVELIST*>(o->primitiveLists[i].desc.get());
}

// Reads a buffer back by mapping it. If the mapping gives nothing, the vector keeps its zeros and
// the comparison with real data fails. The target is unbound at the end, because with a buffer
// bound GL would take later client pointers for offsets into it.
std::vector<uint8_t> BufferBytes(GLenum target, uint32_t name, int bytes) {
    std::vector<uint8_t> out(static_cast<size_t>(bytes));
    qxgGL.BindBufferARB(target, name);
    const void* p = qxgGL.MapBufferARB(target, GL_READ_ONLY_ARB);
    if (p) std::memcpy(out.data(), p, out.size());
    qxgGL.UnmapBufferARB(target);
    qxgGL.BindBufferARB(target, 0);
    return out;
}

std::vector<uint8_t> Bytes(const void* p, int bytes) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    return std::vector<uint8_t>(b, b + bytes);
}

// A cube (rigid, unskinned list) and the skinned bar in one object.
ModelFixture CubeAndBar() {
    // The order matters to the tests: the skinned bar's lists come first and have index 0, the
    // four rigid vertices and their two triangles follow with index 1.
    QxModelBuilder b = QxFxSkinnedBar();
    b.BeginSubObject(0x101);
    std::vector<QxFxVertex> v;
    for (int i = 0; i < 4; ++i) v.push_back({{0.1f * i, 0, 0}, {1, 0, 0, 1}, {0, 0}});
    const int list = b.AddVertexList(v);
    const int tri = b.AddTriangles({0, 1, 2, 0, 2, 3});
    b.AddMeshSet(0, list, tri);
    return ModelFixture::Place(b);
}

}  // namespace

TEST_F(DrawGL, BoundCopyHoldsTheDataInBuffers) {
    ModelFixture m = CubeAndBar();
    // The block is made to exactly the computed size, and the bind has to report the same number.
    // Both calls must get the same flags, as the flags decide how much data stays in the block.
    const int size = qxCalcBindBufferObjectSizeGL(m.object, 0);
    QvifImage block = QxArenaBlock(size);
    ASSERT_EQ(qxBindBufferObjectGL(block.base(), m.object, 0), size);
    const QXS_OBJECT* c = block.Get<QXS_OBJECT>(0);
    EXPECT_EQ(c->flags & (kQxObjectBufferObjects | kQxObjectCopy), kQxObjectBufferObjects | kQxObjectCopy);
    for (int i = 0; i < 2; ++i) {
        // Binding adds the buffer bit and keeps the kind, so code that looks at the type can still
        // tell a GL list.
        EXPECT_EQ(c->vertexLists[i].type, kQxVertexListGL | kQxVertexListBuffer) << i;
        EXPECT_EQ(c->primitiveLists[i].type, kQxPrimitiveListGL | kQxPrimitiveListBuffer) << i;
        const QXS_GLVERTEXLIST* s = VertexDesc(m.object, i);
        const QXS_GLVERTEXLIST* d = VertexDesc(c, i);
        ASSERT_NE(d->bufferObject, 0u);
        // With the data in the buffer the copy holds no client pointer. The source keeps its own
        // data, which is what the buffer is compared with below.
        EXPECT_FALSE(d->data);
        // The data block went up in one piece; the elements are its offsets.
        EXPECT_EQ(BufferBytes(GL_ARRAY_BUFFER_ARB, d->bufferObject, s->dataSize), Bytes(s->data.get(), s->dataSize));
        EXPECT_EQ(d->elements[1].data.raw(), s->elements[1].data.raw() - s->data.raw());
        const QXS_GLPRIMITIVELIST* sp = PrimitiveDesc(m.object, i);
        const QXS_GLPRIMITIVELIST* dp = PrimitiveDesc(c, i);
        EXPECT_EQ(BufferBytes(GL_ELEMENT_ARRAY_BUFFER_ARB, dp->bufferObject, sp->indexDataSize),
                  Bytes(sp->indexData.get(), sp->indexDataSize));
        // Index pointers turn into offsets as well; the first primitive starts at the beginning of
        // the index buffer.
        EXPECT_EQ(dp->indices[0].raw(), 0u);
    }
    // The description and small arrays only: 8 + 36 + elements + matrix list per vertex list,
    // 8 + 32 + 8 per primitive of each primitive list.
    EXPECT_LT(size, qxCalcObjectSize(m.object));
    // The buffers belong to the GL context, not to the block, so releasing the block would not
    // free them. Deletion resets the names to 0 but leaves the buffer bit in the type.
    qxDeleteBufferObjectGL(const_cast<QXS_OBJECT*>(c));
    EXPECT_EQ(VertexDesc(c, 0)->bufferObject, 0u);
    EXPECT_EQ(c->vertexLists[0].type, kQxVertexListGL | kQxVertexListBuffer);
}

TEST_F(DrawGL, KeepingSkinnedListsLeavesThemInClientMemory) {
    ModelFixture m = CubeAndBar();
    // The size has to be asked for with the same keep flag, since the bar's vertex data now needs
    // room in the block.
    QvifImage block = QxArenaBlock(qxCalcBindBufferObjectSizeGL(m.object, kQxBindKeepSkinned));
    qxBindBufferObjectGL(block.base(), m.object, kQxBindKeepSkinned);
    const QXS_OBJECT* c = block.Get<QXS_OBJECT>(0);
    EXPECT_EQ(c->vertexLists[0].type, kQxVertexListGL);  // the bar: weights and matrix indices
    EXPECT_EQ(c->vertexLists[1].type, kQxVertexListGL | kQxVertexListBuffer);
    const QXS_GLVERTEXLIST* s = VertexDesc(m.object, 0);
    const QXS_GLVERTEXLIST* d = VertexDesc(c, 0);
    EXPECT_EQ(d->bufferObject, 0u);
    // The kept list must point at a copy inside the new block. A pointer back to the source would
    // break as soon as the source is released.
    EXPECT_TRUE(d->data.get() >= block.base() && d->data.get() < block.base() + block.size());
    // Sixteen bytes are the colour of the first vertex, four floats.
    EXPECT_EQ(Bytes(d->elements[2].data.get(), 16), Bytes(s->elements[2].data.get(), 16));
    qxDeleteBufferObjectGL(const_cast<QXS_OBJECT*>(c));
}

TEST_F(DrawGL, BindingABoundDescriptionDoesNothing) {
    ModelFixture m = CubeAndBar();
    // Direct binding rewrites the object in place and needs no second block.
    qxBindBufferObjectDirectGL(m.object, 0);
    EXPECT_TRUE(m.object->flags & kQxObjectBufferObjects);
    const uint32_t name = VertexDesc(m.object, 0)->bufferObject;
    ASSERT_NE(name, 0u);
    // The counter is created after the first bind, so it sees only the repeated calls. They have
    // to return before reaching GL: a second buffer would replace the name of the first, which
    // could then no longer be deleted.
    GlCallCounter calls;
    qxBindBufferVertexDescGL(const_cast<QXS_GLVERTEXLIST*>(VertexDesc(m.object, 0)), 0);
    qxBindBufferPrimitiveDescGL(const_cast<QXS_GLPRIMITIVELIST*>(PrimitiveDesc(m.object, 0)));
    EXPECT_EQ(calls.Total(), 0);
    EXPECT_EQ(VertexDesc(m.object, 0)->bufferObject, name);
    qxDeleteBufferObjectGL(m.object);
}

TEST_F(DrawGL, SeparateArraysArePackedIntoTheBuffer) {
    QxModelBuilder b = QxFxSkinnedBar();
    // With this flag the arrays do not lie in one data block that could go up in a single piece,
    // so binding has to lay them out one after the other and work out each offset.
    b.SetObjectFlags(kQxObjectSeparateArrays);
    ModelFixture m = ModelFixture::Place(b);
    qxBindBufferObjectDirectGL(m.object, 0);
    const QXS_GLVERTEXLIST* d = VertexDesc(m.object, 0);
    // Positions (18 x 12), byte normals (54, rounded to 56), colours (18 x 16), ...
    EXPECT_EQ(d->elements[0].data.raw(), 0u);
    // 18 positions of 12 bytes end at 216. The 18 normals of 3 bytes take 54 and are padded to 56,
    // which puts the float colours at 272, a multiple of four; without padding they would start at
    // 270.
    EXPECT_EQ(d->elements[1].data.raw(), 216u);
    EXPECT_EQ(d->elements[2].data.raw(), 216u + 56u);
    qxDeleteBufferObjectGL(m.object);
}

TEST_F(DrawGL, CopyOfABoundObjectMakesBuffersOfItsOwn) {
    ModelFixture m = CubeAndBar();
    qxBindBufferObjectDirectGL(m.object, 0);
    // The size is taken after the bind, from the object in the state in which it is copied.
    const int size = qxCalcObjectSize(m.object);
    QvifImage block = QxArenaBlock(size);
    ASSERT_EQ(qxCopyObject(block.base(), m.object, 0), size);
    const QXS_OBJECT* c = block.Get<QXS_OBJECT>(0);
    const QXS_GLVERTEXLIST* s = VertexDesc(m.object, 1);
    const QXS_GLVERTEXLIST* d = VertexDesc(c, 1);
    // If both objects shared a name, deleting one would take the data away from the other. Hence
    // the names have to differ while the contents match.
    EXPECT_NE(d->bufferObject, s->bufferObject);
    EXPECT_EQ(BufferBytes(GL_ARRAY_BUFFER_ARB, d->bufferObject, s->dataSize),
              BufferBytes(GL_ARRAY_BUFFER_ARB, s->bufferObject, s->dataSize));
    const QXS_GLPRIMITIVELIST* sp = PrimitiveDesc(m.object, 1);
    const QXS_GLPRIMITIVELIST* dp = PrimitiveDesc(c, 1);
    EXPECT_NE(dp->bufferObject, sp->bufferObject);
    EXPECT_EQ(BufferBytes(GL_ELEMENT_ARRAY_BUFFER_ARB, dp->bufferObject, sp->indexDataSize),
              BufferBytes(GL_ELEMENT_ARRAY_BUFFER_ARB, sp->bufferObject, sp->indexDataSize));
    // Both draw the same picture.
    const QXS_MATRIX palette[2] = {FxPlace(0, 0), FxPlace(0, 0)};
    qxDrawObject(m.object, palette, nullptr, kQxSubObjMaskDefault, 0, 0);
    // The first picture is kept before the frame is cleared, so the second one shows the copy
    // alone.
    const std::vector<uint8_t> a = Image();
    Clear();
    qxDrawObject(c, palette, nullptr, kQxSubObjMaskDefault, 0, 0);
    EXPECT_EQ(DifferingPixels(Image(), a, 0), 0);
    // Two empty pictures would also be equal; the count of lit pixels rules that out.
    EXPECT_GT(LitPixels(a), 100);
    qxDeleteBufferObjectGL(const_cast<QXS_OBJECT*>(c));
    qxDeleteBufferObjectGL(m.object);
}
