// Model records: element decoding, sub-object selection and the QVIF writer's layout.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstddef>
#include <cstring>

#include "qxlib/qxbinchunk.h"
#include "qxlib/qxobject.h"
#include "tools/qxwriter/qvif_writer.h"

namespace {

// A decoded position is the first three shorts divided by the fourth: {200, -100, 50, 100} gives
// 200/100 = 2, -100/100 = -1 and 50/100 = 0.5. The shared divisor lets a position keep fractions
// in integer storage.
TEST(QxElement, DecodesShortsBytesAndWeights) {
    const int16_t pos[4] = {200, -100, 50, 100};
    QXS_VECTOR p;
    qxDecodePositionS16(&p, pos);
    EXPECT_EQ(p.x, 2.0f);
    EXPECT_EQ(p.y, -1.0f);
    EXPECT_EQ(p.z, 0.5f);

    const int8_t n8[3] = {127, 0, -128};
    QXS_VECTOR n;
    // Signed bytes map as (v + 0.5) / 127.5, so both ends of the range reach exactly 1 and -1:
    // 127.5/127.5 and -127.5/127.5. The price is that 0 has no exact image and decodes to
    // 0.5/127.5, about 0.0039.
    qxDecodeDirectionS8(&n, n8);
    EXPECT_EQ(n.x, 1.0f);
    EXPECT_NEAR(n.y, 0.0039f, 1e-4f);
    EXPECT_EQ(n.y, 0.5f / 127.5f);
    EXPECT_EQ(n.z, -1.0f);
    const int16_t n16[3] = {32767, -32768, 0};
    // Shorts keep the same symmetry: the largest and the smallest value land exactly on 1 and -1.
    qxDecodeDirectionS16(&n, n16);
    EXPECT_EQ(n.x, 1.0f);
    EXPECT_EQ(n.y, -1.0f);

    const uint8_t w[3] = {64, 128, 0};
    float weights[3];
    // The last weight is what the others leave over, not its stored byte: 64/255 = 0.251, 128/255
    // = 0.502, and the third becomes 0.247 although its byte is 0. That is why the sum can be
    // compared with 1 exactly.
    qxDecodeWeights(weights, w, 3);
    EXPECT_NEAR(weights[0], 0.251f, 5e-4f);
    EXPECT_NEAR(weights[1], 0.502f, 5e-4f);
    EXPECT_NEAR(weights[2], 0.247f, 5e-4f);
    EXPECT_EQ(weights[0] + weights[1] + weights[2], 1.0f);
    qxDecodeWeights(weights, w, 1);  // one matrix: the weight is 1
    EXPECT_EQ(weights[0], 1.0f);
}

TEST(QxElement, ReadsVerticesThroughTheirElements) {
    struct Vertex {
        int16_t pos[4];
        int8_t normal[3];
        int8_t pad;
    };
    // The vertices and the element table sit in arena blocks that the list only points to, so both
    // must stay allocated until the last read and are freed at the end.
    Vertex* data = static_cast<Vertex*>(ZvArenaAlloc(2 * sizeof(Vertex)));
    ASSERT_NE(data, nullptr);
    data[0] = {{200, -100, 50, 100}, {127, 0, -128}, 0};
    data[1] = {{30, 60, 90, 30}, {0, 127, 0}, 0};
    QXS_VERTEXELEMENT elements[2] = {};
    elements[0] = {kQxVertexPosition, 4, GL_SHORT, sizeof(Vertex), {}};
    elements[0].data = reinterpret_cast<uint8_t*>(data);
    elements[1] = {kQxVertexNormal, 3, GL_BYTE, sizeof(Vertex), {}};
    // Both elements share the stride of one whole Vertex. Only the start differs, here by the
    // offset of the normal inside the struct.
    elements[1].data = reinterpret_cast<uint8_t*>(data) + offsetof(Vertex, normal);
    QXS_VERTEXELEMENT* stored = static_cast<QXS_VERTEXELEMENT*>(ZvArenaAlloc(sizeof elements));
    std::memcpy(stored, elements, sizeof elements);
    QXS_GLVERTEXLIST list = {};
    list.format = kQxVertexPosition | kQxVertexNormal;
    list.vertexCount = 2;
    list.elementCount = 2;
    list.elements = stored;

    const QXS_VERTEXELEMENT* pe = qxFindVertexElement(&list, kQxVertexPosition);
    const QXS_VERTEXELEMENT* ne = qxFindVertexElement(&list, kQxVertexNormal);
    ASSERT_TRUE(pe && ne);
    EXPECT_EQ(qxFindVertexElement(&list, kQxVertexTangent), nullptr);
    QXS_VECTOR v;
    // Index 1 steps one stride to {30, 60, 90, 30}, which decodes to 30/30 = 1 and 90/30 = 3. The
    // return value is 1 for a read that was done and 0 for a type the reader does not take.
    ASSERT_EQ(qxReadVertexVector(&v, pe, 1), 1);
    EXPECT_EQ(v.x, 1.0f);
    EXPECT_EQ(v.z, 3.0f);
    ASSERT_EQ(qxReadVertexVector(&v, ne, 1), 1);
    EXPECT_EQ(v.y, 1.0f);
    // Changed on a copy, so the element in the list stays a short position. GL_BYTE itself is
    // readable, as the normal above shows; it is the pairing with a position that is refused.
    QXS_VERTEXELEMENT bytePosition = *pe;
    bytePosition.glType = GL_BYTE;  // no byte positions in the library's own reads
    EXPECT_EQ(qxReadVertexVector(&v, &bytePosition, 0), 0);
    ZvArenaFree(stored);
    ZvArenaFree(data);
}

// The type must share a bit with the mask in both parts, the group in 0x300 and the kind in 0x007.
// 0x102 under 0x305 has its group but not its kind and is skipped; 0x101 under 0x201 has its kind
// but not its group.
TEST(QxSubObject, MaskSelectsGroupAndKind) {
    struct Case { uint32_t type, mask; bool drawn; };
    const Case cases[] = {
        {0x101, 0x305, true},  {0x102, 0x305, false}, {0x102, 0x302, true}, {0x204, 0x305, true},
        {0x001, 0x307, false},  // neither rigid nor skinned
        {0x101, 0x201, false}, {0x202, kQxSubObjMaskDefault, true}, {0x104, kQxSubObjMaskDefault, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qxIsSubObjectSelected(c.type, c.mask), c.drawn) << std::hex << c.type << " " << c.mask;
        // For each type in the table, the default mask must choose as 0x307 does.
        EXPECT_EQ(qxIsSubObjectSelected(c.type, kQxSubObjMaskDefault), qxIsSubObjectSelected(c.type, 0x307));
    }
    EXPECT_EQ(qxCommonMatrixCount(kQxCommonPositionBlend2), 2);
    EXPECT_EQ(qxCommonMatrixCount(kQxCommonPositionNormalBlend4), 4);
    EXPECT_EQ(qxCommonMatrixCount(kQxCommonPosition), 0);
}

// The file layout: header words, sub-chunk heads chained by their sizes, a
// closing "QEND", and a "QOF0" table listing exactly the linked words.
TEST(QvifWriter, WritesHeaderChunksAndPointerTable) {
    QvifWriter w;
    w.BeginChunk(kQxTagObject);
    QXS_OBJECT object = {};
    object.nodeCount = 1;
    const uint32_t obj = w.Add(object);
    QXS_NODE node = {};
    node.parent = node.child = node.sibling = node.matrix = -1;
    node.scale = {1, 1, 1};
    const uint32_t nodes = w.Add(node);
    w.Link(obj, &QXS_OBJECT::nodes, nodes);
    w.SetMain(obj);
    // This starts the second chunk with no EndChunk for the first; the walk below still has to
    // find both, each with a correct size.
    w.BeginChunk(kQxTagNodeNameList);
    const uint32_t name = w.AddString("root");
    w.SetMain(name);
    w.EndChunk();
    const std::vector<uint8_t> file = w.Finish();

    QXS_BINFILEHEADER head;
    std::memcpy(&head, file.data(), sizeof head);
    EXPECT_EQ(head.tag, kQxTagQVIF);
    // The count covers the object, the name list and the closing "QEND", but not the "QOF0" table.
    EXPECT_EQ(head.chunkCount, 3);
    const uint8_t* data = file.data() + head.dataOffset;
    const uint32_t tags[] = {kQxTagObject, kQxTagNodeNameList, kQxTagQEND};
    uint32_t at = 0;
    for (uint32_t tag : tags) {
        QXS_BINCNK_DATAHEADER c;
        std::memcpy(&c, data + at, sizeof c);
        EXPECT_EQ(c.tag, tag);
        if (tag == kQxTagObject) {
            EXPECT_EQ(c.mainOffset, obj);
        }
        if (tag == kQxTagNodeNameList) {
            EXPECT_STREQ(reinterpret_cast<const char*>(data + c.mainOffset), "root");
        }
        // A chunk's size leaves out its own tag and size words, so the next head is 8 bytes
        // further than the size says.
        at += 8 + c.size;
    }
    EXPECT_EQ(head.dataOffset + at, head.qof0Offset);
    QXS_BINCNK_QOF0HEADER table;
    std::memcpy(&table, file.data() + head.qof0Offset, sizeof table);
    EXPECT_EQ(table.tag, kQxTagQOF0);
    // Only the word written by Link is listed; the main offsets given to SetMain are not.
    ASSERT_EQ(table.count, 1);
    uint32_t entry, word;
    std::memcpy(&entry, file.data() + head.qof0Offset + sizeof table, 4);
    // The entry says where the pointer word lies and the word says what it points to, both counted
    // from the start of the data, not of the file.
    EXPECT_EQ(entry, obj + offsetof(QXS_OBJECT, nodes));
    std::memcpy(&word, data + entry, 4);
    EXPECT_EQ(word, nodes);
    EXPECT_EQ(file.size(), head.qof0Offset + sizeof table + 4);

    // Placed in the arena, the object reaches its node through the word.
    QvifImage image = w.Place();
    const QXS_OBJECT* placed = image.Get<QXS_OBJECT>(obj);
    EXPECT_EQ(placed->nodes.get(), image.Get<QXS_NODE>(nodes));
    EXPECT_EQ(placed->nodes->scale.y, 1.0f);
}

TEST(QvifWriter, NullLinksAreNotListed) {
    QvifWriter w;
    w.BeginChunk(kQxTagObject);
    const uint32_t obj = w.Add(QXS_OBJECT{});
    // The word is linked to a real target first, so the following link to 0 has to take it off the
    // list again, not merely avoid adding it.
    w.Link(obj, &QXS_OBJECT::subObjects, obj);
    w.Link(obj, &QXS_OBJECT::subObjects, 0);
    EXPECT_TRUE(w.PointerWords().empty());
    // These offsets pin the struct layouts that the writer's links depend on; moving a field in
    // either struct shows up here.
    EXPECT_EQ(QvifWriter::FieldOffset(&QXS_GLTEXTURE::texInfo), 68u);
    EXPECT_EQ(QvifWriter::FieldOffset(&QXS_GLVERTEXLIST::matrices), 28u);
}

}  // namespace
