// Models of the drawing tests and benchmarks.
#include "tools/qxwriter/qx_draw_fixtures.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "arena/zv_arena.h"
#include "qxlib/Morph/qxmorph.h"
#include "qxlib/qxbinchunk.h"
#include "tools/qxwriter/qx_motion_builder.h"

QvifImage QxArenaBlock(size_t n) {
    // The image reports the raised size, so a request for 0 bytes gives a block of size 4.
    if (n < 4) n = 4;
    uint8_t* p = static_cast<uint8_t*>(ZvArenaAlloc(n, 16));
    // If the arena has no room, the image is returned with a null base, so callers check base()
    // before use.
    if (p) std::memset(p, 0, n);
    return QvifImage(p, n);
}

int QxFxAddVertexColorMaterial(QxModelBuilder& b, uint32_t flags) {
    return b.AddGlMaterial(flags, QxModelBuilder::DefaultColor(), QxModelBuilder::DefaultLogic(), {});
}

QxModelBuilder QxFxShadowDisc(float radius) {
    QxModelBuilder b;
    QXS_LOGIC logic = QxModelBuilder::DefaultLogic();
    logic.flags |= 0x1;
    const int material = b.AddGlMaterial(kQxMatUnlit, QxModelBuilder::DefaultColor(), logic, {});
    constexpr int kRim = 16;
    // Vertex 0 is the centre; the rim takes indices 1 to 16.
    std::vector<QxFxVertex> v = {{{0, 0.02f, 0}, {0, 0, 0, 0.6f}, {0, 0}}};
    std::vector<uint16_t> t;
    for (int i = 0; i < kRim; ++i) {
        const float a = 2.0f * float(M_PI) * float(i) / kRim;
        // The minus sign on z makes centre, rim i, rim i + 1 turn counter-clockwise seen from
        // above. With a plus the disc would face down and be culled.
        v.push_back({{radius * std::cos(a), 0.02f, -radius * std::sin(a)}, {0, 0, 0, 0.0f}, {0, 0}});
        // The remainder closes the fan: for i = 15 the triangle is 0, 16, 1.
        t.insert(t.end(), {0, uint16_t(1 + i), uint16_t(1 + (i + 1) % kRim)});
    }
    b.AddMeshSet(material, b.AddVertexList(v), b.AddTriangles(t));
    return b;
}

QxModelBuilder QxFxCube(float half, const float (&rgba)[4]) {
    QxModelBuilder b;
    const int material = QxFxAddVertexColorMaterial(b);
    std::vector<QxFxVertex> v;
    for (int i = 0; i < 8; ++i) {
        // Corners 0 to 3 go round the -z face from (-, -) through (+, -) and (+, +) to (-, +), and
        // 4 to 7 repeat this at +z. Corner 6 is thus (half, half, half). The triangle list below
        // depends on this numbering.
        const float x = (i == 1 || i == 2 || i == 5 || i == 6) ? half : -half;
        const float y = (i == 2 || i == 3 || i == 6 || i == 7) ? half : -half;
        const float z = i >= 4 ? half : -half;
        v.push_back({{x, y, z}, {rgba[0], rgba[1], rgba[2], rgba[3]}, {0, 0}});
    }
    const int list = b.AddVertexList(v);
    const int triangles = b.AddTriangles({4, 5, 6, 4, 6, 7,    // +z
                                          1, 0, 3, 1, 3, 2,    // -z
                                          5, 1, 2, 5, 2, 6,    // +x
                                          0, 4, 7, 0, 7, 3,    // -x
                                          7, 6, 2, 7, 2, 3,    // +y
                                          0, 1, 5, 0, 5, 4});  // -y
    b.AddMeshSet(material, list, triangles);
    return b;
}

QxModelBuilder QxFxLitCube(float half, const float (&rgba)[4]) { return QxFxLitBox(half, half, half, rgba); }

QxModelBuilder QxFxLitBox(float hx, float hy, float hz, const float (&rgba)[4]) {
    const float half[3] = {hx, hy, hz};
    QxModelBuilder b;
    QXS_COLOR color = QxModelBuilder::DefaultColor();
    // The fourth component is left at the default 1.
    for (int i = 0; i < 3; ++i) color.specular[i] = 0.25f;
    const int material = b.AddGlMaterial(0, color, QxModelBuilder::DefaultLogic(), {});
    std::vector<float> positions, normals, colors;
    std::vector<uint16_t> triangles;
    // Face of axis a and sign s: corners n h + (+-u +-v) h with u, v the next two axes, turning
    // counter-clockwise seen from outside.
    for (int a = 0; a < 3; ++a) {
        for (float s : {1.0f, -1.0f}) {
            // Positions hold three floats per vertex, so after two faces there are 24 floats and
            // the third face starts at vertex 8.
            const uint16_t first = static_cast<uint16_t>(positions.size() / 3);
            static const float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (int k = 0; k < 4; ++k) {
                // On the negative side the corners are taken in reverse. Without this, those three
                // faces would turn clockwise from outside and be culled.
                const float* c = kCorners[s > 0 ? k : 3 - k];
                float p[3] = {};
                // For a = 0 and s = 1 the first corner is (hx, -hy, -hz): the face axis is fixed
                // and the next two axes take the corner's signs.
                p[a] = s * half[a];
                p[(a + 1) % 3] = c[0] * half[(a + 1) % 3];
                p[(a + 2) % 3] = c[1] * half[(a + 2) % 3];
                positions.insert(positions.end(), p, p + 3);
                float n[3] = {};
                // The normal belongs to the face, so corners cannot be shared between faces as
                // they are in QxFxCube.
                n[a] = s;
                normals.insert(normals.end(), n, n + 3);
                colors.insert(colors.end(), rgba, rgba + 4);
            }
            for (int k : {0, 1, 2, 0, 2, 3}) triangles.push_back(static_cast<uint16_t>(first + k));
        }
    }
    QxFxGlVertexList list;
    list.vertexCount = static_cast<int32_t>(positions.size() / 3);
    list.elements = {QxFxElement::Of(kQxVertexPosition, 3, GL_FLOAT, positions),
                     QxFxElement::Of(kQxVertexNormal, 3, GL_FLOAT, normals),
                     QxFxElement::Of(kQxVertexColor, 4, GL_FLOAT, colors)};
    const int vl = b.AddGlVertexList(list);
    b.AddMeshSet(material, vl, b.AddTriangles(triangles));
    return b;
}

QxModelBuilder QxFxSkinnedBar(int rows, bool tangents) {
    QxModelBuilder b;
    const int material = QxFxAddVertexColorMaterial(b, kQxMatUnlit | kQxMatNoCulling);
    std::vector<float> positions, colors;
    std::vector<int8_t> normals;
    std::vector<uint8_t> weights, indices;
    std::vector<uint16_t> strip;
    for (int r = 0; r < rows; ++r) {
        // Dividing by rows - 1 puts the last row exactly at the top, and needs at least two rows.
        const float t = static_cast<float>(r) / static_cast<float>(rows - 1);
        const float y = -0.8f + 1.6f * t;
        // The share rises from 0 at y -0.2 to 1 at y 0.2 and is clamped outside. With 9 rows, row
        // 4 has y = 0 and a share of 0.5.
        float up = (y + 0.2f) / 0.4f;  // share of bone 1
        up = up < 0.0f ? 0.0f : (up > 1.0f ? 1.0f : up);
        for (int side = 0; side < 2; ++side) {
            positions.insert(positions.end(), {side ? 0.15f : -0.15f, y, 0.0f});
            normals.insert(normals.end(), {0, 0, 127});
            colors.insert(colors.end(), {0.0f, t, 1.0f - t, 1.0f});
            // The single weight byte is bone 0's share, rounded; bone 1 has the remainder. A share
            // of 0.5 gives 255 * 0.5 + 0.5 = 128, and a row fully on bone 1 stores 0.
            weights.push_back(static_cast<uint8_t>(255.0f * (1.0f - up) + 0.5f));
            indices.insert(indices.end(), {0, 1});
            // Left and right vertices alternate row by row (0, 1, 2, 3 and so on), which is the
            // order a strip needs to fill the bar.
            strip.push_back(static_cast<uint16_t>(2 * r + side));
        }
    }
    QxFxGlVertexList list;
    list.vertexCount = 2 * rows;
    list.elements = {QxFxElement::Of(kQxVertexPosition, 3, GL_FLOAT, positions),
                     QxFxElement::Of(kQxVertexNormal, 3, GL_BYTE, normals),
                     QxFxElement::Of(kQxVertexColor, 4, GL_FLOAT, colors),
                     QxFxElement::Of(kQxVertexWeight, 1, GL_UNSIGNED_BYTE, weights),
                     QxFxElement::Of(kQxVertexMatrixIndex, 2, GL_UNSIGNED_BYTE, indices)};
    // The tangent element is added last, so the other elements keep their positions in the list
    // whether or not it is present.
    if (tangents) {
        std::vector<float> t;
        for (int v = 0; v < 2 * rows; ++v) t.insert(t.end(), {1.0f, 0.0f, 0.0f});
        list.elements.push_back(QxFxElement::Of(kQxVertexTangent, 3, GL_FLOAT, t));
    }
    // The index bytes 0 and 1 written for each vertex refer to this list, which names palette
    // entries 0 and 1.
    list.matrices = {0, 1};
    const int vl = b.AddGlVertexList(list);
    const int pl = b.AddStrips({strip});
    b.SetSubObjectType(kQxSubObjSkinned | 0x1);
    b.AddMeshSet(material, vl, pl, 0, 0);
    QXS_NODE bone0 = QxNode(-1), bone1 = QxNode(0);
    bone0.matrix = 0;
    bone1.matrix = 1;
    qxMakeUnitMatrix(&bone0.invBind);
    qxMakeUnitMatrix(&bone1.invBind);
    b.SetNodes({bone0, bone1}, 2);
    return b;
}

void QxFxBarPalette(QXS_MATRIX* palette, int angle) {
    // The palette must have room for two matrices.
    qxMakeUnitMatrix(&palette[0]);
    qxMakeRotateZMatrix(&palette[1], angle);
}

uint32_t QxWriteMorphTargets(QvifWriter& w, int vertexLists, const std::vector<QxFxMorphTarget>& targets) {
    w.BeginChunk(kQxTagMorphTargetList);
    std::vector<uint32_t> entryArrays;
    for (const QxFxMorphTarget& t : targets) {
        // One slot per vertex list of the object, where 0 means that this target leaves the list
        // alone. A List's index must lie below `vertexLists`; if two share an index, the later one
        // is used.
        std::vector<uint32_t> descs(static_cast<size_t>(vertexLists), 0);
        for (const QxFxMorphTarget::List& l : t.lists) {
            std::vector<uint32_t> arrays;
            QXS_GLVERTEXLIST d = {};
            for (const QxFxElement& e : l.elements) {
                arrays.push_back(w.AddBytes(e.bytes.data(), e.bytes.size()));
                // The difference bit is taken out of the combined format but stays in each
                // element's own type below, so a reader can still tell differences from absolute
                // values.
                d.format |= e.type & ~kQxMorphDifference;
            }
            std::vector<QXS_VERTEXELEMENT> elements;
            for (const QxFxElement& e : l.elements) elements.push_back({e.type, e.components, e.glType, e.stride, {}});
            const uint32_t el = w.AddArray(elements);
            // The element records were copied with null data words, so each is linked to its array
            // once its place in the block is known.
            for (size_t k = 0; k < arrays.size(); ++k)
                w.Link(el + static_cast<uint32_t>(k * sizeof(QXS_VERTEXELEMENT)), &QXS_VERTEXELEMENT::data, arrays[k]);
            // The format, element count and element pointer are filled in; the other fields, such
            // as the vertex count, stay 0.
            d.elementCount = static_cast<int32_t>(elements.size());
            const uint32_t desc = w.Add(d);
            w.Link(desc, &QXS_GLVERTEXLIST::elements, el);
            descs[static_cast<size_t>(l.index)] = desc;
        }
        const uint32_t entries = w.AddZeros(sizeof(QXS_VERTEXLIST) * descs.size());
        for (size_t i = 0; i < descs.size(); ++i) {
            // Lists that are not morphed keep a zero type and a null pointer, so entry i still
            // belongs to vertex list i.
            if (!descs[i]) continue;
            const uint32_t at = entries + static_cast<uint32_t>(i * sizeof(QXS_VERTEXLIST));
            // The pointer from At is used at once, before anything else can be added and move the
            // block.
            w.At<QXS_VERTEXLIST>(at)->type = kQxMorphTargetList;
            w.Link(at, &QXS_VERTEXLIST::desc, descs[i]);
        }
        entryArrays.push_back(entries);
    }
    const uint32_t array = w.AddZeros(sizeof(QXS_MORPHTARGET) * entryArrays.size());
    // Targets are linked in the order given, so a target's index in `targets` is also its index in
    // the file.
    for (size_t k = 0; k < entryArrays.size(); ++k)
        w.Link(array + static_cast<uint32_t>(k * sizeof(QXS_MORPHTARGET)), &QXS_MORPHTARGET::lists, entryArrays[k]);
    const uint32_t list = w.AddZeros(sizeof(QXS_MORPHTARGETLIST));
    w.At<QXS_MORPHTARGETLIST>(list)->count = static_cast<int32_t>(targets.size());
    w.Link(list, &QXS_MORPHTARGETLIST::targets, array);
    // The main offset goes into the open head, so it has to be set before EndChunk.
    w.SetMain(list);
    w.EndChunk();
    return list;
}
