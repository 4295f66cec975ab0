// Builder of small complete QX objects for tests.
#include "tests/support/qx/qx_model_builder.h"

#include <GL/gl.h>

#include <cstddef>

#include "qxlib/Util/qxutil.h"
#include "qxlib/qxbinchunk.h"

// Three position floats, four color floats and two texture coordinates make 9 * 4 = 36 bytes
// without padding. Write() stores vertices as raw bytes with this size as their stride.
static_assert(sizeof(QxFxVertex) == 36, "test vertex layout");

// White diffuse over a dim 0.2 ambient; specular and emission stay black, with alpha 1 in all four
// colors.
QXS_COLOR QxModelBuilder::DefaultColor() {
    QXS_COLOR c = {};
    for (int i = 0; i < 3; ++i) {
        c.ambient[i] = 0.2f;
        c.diffuse[i] = 1.0f;
    }
    c.ambient[3] = c.diffuse[3] = c.specular[3] = c.emission[3] = 1.0f;
    c.shininess = 16.0f;
    return c;
}

// Ordinary alpha blending: source alpha against one minus source alpha. GL_LEQUAL lets a fragment
// at equal depth pass, and GL_ALWAYS makes the alpha comparison reject nothing.
QXS_LOGIC QxModelBuilder::DefaultLogic() {
    QXS_LOGIC l = {};
    l.flags = 0x10;
    l.srcFactor = GL_SRC_ALPHA;
    l.dstFactor = GL_ONE_MINUS_SRC_ALPHA;
    l.blendEquation = 0x8006;  // GL_FUNC_ADD
    l.depthFunc = GL_LEQUAL;
    l.alphaFunc = GL_ALWAYS;
    return l;
}

// `kind` becomes the stage's flags, from which Write() gathers the material's stageKinds. Full
// level, unit scale and repeat wrapping leave the texture unaltered unless the caller changes the
// result.
QXS_STDSTAGE QxModelBuilder::Stage(uint32_t kind, int32_t texture) {
    QXS_STDSTAGE s = {};
    s.flags = kind;
    s.texture = texture;
    s.level = 1.0f;
    s.scale[0] = s.scale[1] = 1.0f;
    s.wrapS = s.wrapT = GL_REPEAT;
    return s;
}

QXS_GLTEXTURE QxModelBuilder::GlTexture(uint32_t envMode, int32_t texture) {
    QXS_GLTEXTURE t = {};
    t.flags = 0x100;  // coordinate set 0
    t.texture = texture;
    t.envMode = envMode;
    t.scale[0] = t.scale[1] = 1.0f;
    t.wrapS = t.wrapT = GL_REPEAT;
    return t;
}

// Returns the index AddMeshSet() takes as `material`. Standard and GL materials share one
// numbering: a standard one added first is 0, a GL one after it is 1. A `userProfile` of 0 or more
// selects the larger description in Write().
int QxModelBuilder::AddStdMaterial(uint32_t flags, const QXS_COLOR& color, const QXS_LOGIC& logic,
                                   const std::vector<QXS_STDSTAGE>& stages, int32_t userProfile) {
    materials_.push_back({true, flags, color, logic, stages, {}, userProfile});
    return static_cast<int>(materials_.size()) - 1;
}

int QxModelBuilder::AddGlMaterial(uint32_t flags, const QXS_COLOR& color, const QXS_LOGIC& logic,
                                  const std::vector<QXS_GLTEXTURE>& textures) {
    materials_.push_back({false, flags, color, logic, {}, textures, -1});
    return static_cast<int>(materials_.size()) - 1;
}

// With `matrixComponents` above 0, Write() adds that many matrix index bytes per vertex, all zero,
// so that every vertex refers to the first palette entry. The numbering is shared with
// AddCommonVertexList().
int QxModelBuilder::AddVertexList(const std::vector<QxFxVertex>& vertices, int matrixComponents) {
    vertexLists_.push_back({vertices, matrixComponents, false});
    return static_cast<int>(vertexLists_.size()) - 1;
}

int QxModelBuilder::AddTriangles(const std::vector<uint16_t>& indices) {
    primitiveLists_.push_back({indices, 0});
    return static_cast<int>(primitiveLists_.size()) - 1;
}

int QxModelBuilder::AddCommonVertexList(const std::vector<QxFxVertex>& vertices) {
    vertexLists_.push_back({vertices, 0, true});
    return static_cast<int>(vertexLists_.size()) - 1;
}

// `corners` holds `perCorner` indices for each triangle corner, so 12 values with `perCorner` 2
// are 12 / (3 * 2) = 2 triangles. `perCorner` must not be 0, which marks a list from
// AddTriangles().
int QxModelBuilder::AddCommonTriangles(const std::vector<uint16_t>& corners, int perCorner) {
    primitiveLists_.push_back({corners, perCorner});
    return static_cast<int>(primitiveLists_.size()) - 1;
}

// The three indices are those returned by the Add methods and are stored unchecked. Node and
// matrix are 0 because Write() makes exactly one of each.
void QxModelBuilder::AddMeshSet(int material, int vertexList, int primitiveList) {
    QXS_MESHSET m = {};
    m.radius = 1.0f;
    m.node = 0;
    m.matrix = 0;
    m.material = material;
    m.vertexList = vertexList;
    m.primitiveList = primitiveList;
    meshSets_.push_back(m);
}

namespace {

// An array of 8-byte entries {type, pointer word} linked to their descriptions.
uint32_t WriteEntries(QvifWriter& w, const std::vector<uint32_t>& types, const std::vector<uint32_t>& descs) {
    // An empty list takes no space and is reported as offset 0.
    if (types.empty()) return 0;
    const uint32_t at = w.AddZeros(8 * types.size());
    for (size_t i = 0; i < types.size(); ++i) {
        *w.At<uint32_t>(at + 8 * static_cast<uint32_t>(i)) = types[i];
        // The pointer word follows the type: entry 2 has its type at `at` + 16 and its pointer at
        // `at` + 20.
        w.Link(at + 8 * static_cast<uint32_t>(i) + 4, descs[i]);
    }
    return at;
}

}  // namespace

// Writes one object chunk from the inside out: arrays and descriptions first, then the tables that
// point to them, the object last, because Link() needs the offset of its target. The builder
// itself is not changed, so the same model can be written again to another writer.
uint32_t QxModelBuilder::Write(QvifWriter& w) const {
    w.BeginChunk(kQxTagObject);

    std::vector<uint32_t> matTypes, matDescs;
    for (const Material& m : materials_) {
        const uint32_t color = w.Add(m.color);
        const uint32_t logic = w.Add(m.logic);
        if (m.standard) {
            const uint32_t stages = w.AddArray(m.stages);
            QXS_STDMATERIAL_USER d = {};
            d.base.flags = m.flags;
            // The material carries the union of its stages' kinds, so the two cannot disagree.
            for (const QXS_STDSTAGE& s : m.stages) d.base.stageKinds |= s.flags & kQxStageKindMask;
            d.base.stageCount = static_cast<int32_t>(m.stages.size());
            d.userProfile = m.userProfile;
            const bool user = m.userProfile >= 0;
            // Without a user profile just the leading base part is written. This relies on `base`
            // being the first member, as do the links below, which use the base type's offsets for
            // both sizes.
            const uint32_t desc = w.AddBytes(&d, user ? sizeof(QXS_STDMATERIAL_USER) : sizeof(QXS_STDMATERIAL));
            w.Link(desc + offsetof(QXS_STDMATERIAL, color), color);
            w.Link(desc + offsetof(QXS_STDMATERIAL, logic), logic);
            w.Link(desc + offsetof(QXS_STDMATERIAL, stages), stages);
            matTypes.push_back(kQxMaterialStandard | (user ? kQxMaterialUserProfile : 0));
            matDescs.push_back(desc);
        } else {
            const uint32_t textures = w.AddArray(m.textures);
            QXS_GLMATERIAL d = {};
            d.flags = m.flags;
            d.textureCount = static_cast<int32_t>(m.textures.size());
            const uint32_t desc = w.Add(d);
            w.Link(desc, &QXS_GLMATERIAL::color, color);
            w.Link(desc, &QXS_GLMATERIAL::logic, logic);
            w.Link(desc, &QXS_GLMATERIAL::textures, textures);
            matTypes.push_back(kQxMaterialGL);
            matDescs.push_back(desc);
        }
    }
    const uint32_t materials = WriteEntries(w, matTypes, matDescs);

    std::vector<uint32_t> vlTypes, vlDescs;
    for (const VertexList& v : vertexLists_) {
        const uint32_t n = static_cast<uint32_t>(v.vertices.size());
        // The common form keeps each attribute in an array of its own, so the interleaved vertices
        // are split up; texture coordinates are not written.
        if (v.common) {
            std::vector<float> positions, colors;
            for (const QxFxVertex& x : v.vertices) {
                positions.insert(positions.end(), x.position, x.position + 3);
                colors.insert(colors.end(), x.color, x.color + 4);
            }
            const uint32_t p = w.AddArray(positions), c = w.AddArray(colors);
            QXS_COMMONVERTEXLIST d = {};
            // The strides are those of packed floats: 3 * 4 = 12 bytes for a position, 4 * 4 = 16
            // for a color.
            d.element[0] = {kQxCommonPosition, 12, static_cast<int32_t>(n), {}};
            d.element[1] = {kQxCommonColor, 16, static_cast<int32_t>(n), {}};
            const uint32_t desc = w.Add(d);
            w.Link(desc + 12, p);
            // Elements are 16 bytes with the pointer word at 12, so the second one's pointer lies
            // at 28.
            w.Link(desc + 16 + 12, c);
            vlTypes.push_back(0x10000);
            vlDescs.push_back(desc);
            continue;
        }
        const uint32_t data = w.AddArray(v.vertices);
        uint32_t indexData = 0, matrices = 0;
        if (v.matrixComponents > 0) {
            // One byte per component: 4 vertices with 2 components take 8 zero bytes, each naming
            // palette entry 0, which is matrix 0.
            indexData = w.AddZeros(static_cast<size_t>(n) * static_cast<size_t>(v.matrixComponents));
            const uint16_t palette0[1] = {0};
            matrices = w.AddBytes(palette0, sizeof palette0);
        }
        std::vector<QXS_VERTEXELEMENT> elements = {
            {kQxVertexPosition, 3, GL_FLOAT, sizeof(QxFxVertex), {}},
            {kQxVertexColor, 4, GL_FLOAT, sizeof(QxFxVertex), {}},
            {kQxVertexTexCoord0, 2, GL_FLOAT, sizeof(QxFxVertex), {}},
        };
        // Matrix indices lie outside the interleaved vertices, packed one after another, so their
        // stride is the component count and not the vertex size.
        if (v.matrixComponents > 0)
            elements.push_back({kQxVertexMatrixIndex, v.matrixComponents, GL_UNSIGNED_BYTE, v.matrixComponents, {}});
        const uint32_t el = w.AddArray(elements);
        // An element takes 20 bytes with its pointer word at 16, giving links at 16, 36, 56 and,
        // with matrix indices, 76. The order must match `elements` above. Each pointer leads to
        // the field in the first vertex; the stride reaches the others.
        w.Link(el + 16, data + offsetof(QxFxVertex, position));
        w.Link(el + 20 + 16, data + offsetof(QxFxVertex, color));
        w.Link(el + 40 + 16, data + offsetof(QxFxVertex, uv));
        if (v.matrixComponents > 0) w.Link(el + 60 + 16, indexData);
        QXS_GLVERTEXLIST d = {};
        d.format = kQxVertexPosition | kQxVertexColor | kQxVertexTexCoord0 | (v.matrixComponents > 0 ? kQxVertexMatrixIndex : 0);
        d.vertexCount = static_cast<int32_t>(n);
        d.elementCount = static_cast<int32_t>(elements.size());
        // Counts the interleaved vertices alone, without the matrix index bytes.
        d.dataSize = static_cast<int32_t>(n * sizeof(QxFxVertex));
        d.matrixCount = v.matrixComponents > 0 ? 1 : 0;
        const uint32_t desc = w.Add(d);
        w.Link(desc, &QXS_GLVERTEXLIST::elements, el);
        w.Link(desc, &QXS_GLVERTEXLIST::data, data);
        w.Link(desc, &QXS_GLVERTEXLIST::matrices, matrices);
        vlTypes.push_back(kQxVertexListGL);
        vlDescs.push_back(desc);
    }
    const uint32_t vertexLists = WriteEntries(w, vlTypes, vlDescs);

    std::vector<uint32_t> plTypes, plDescs;
    for (const PrimitiveList& list : primitiveLists_) {
        const std::vector<uint16_t>& indices = list.indices;
        const uint32_t data = w.AddArray(indices);
        if (list.perCorner) {
            // The last number is the triangle count: all indices divided by three corners of
            // `perCorner` indices each.
            QXS_COMMONPRIM d = {0, list.perCorner, static_cast<int32_t>(indices.size()) / (3 * list.perCorner), {}};
            const uint32_t desc = w.Add(d);
            w.Link(desc + 12, data);
            plTypes.push_back(kQxPrimitiveTriangles);
            plDescs.push_back(desc);
            continue;
        }
        const int32_t count[1] = {static_cast<int32_t>(indices.size())};
        const uint32_t counts = w.AddBytes(count, sizeof count);
        // Counts and index pointers are arrays with one item per primitive; with a single
        // primitive, each is one word.
        const uint32_t pointers = w.AddZeros(4);
        w.Link(pointers, data);
        QXS_GLPRIMITIVELIST d = {};
        d.mode = GL_TRIANGLES;
        d.indexType = GL_UNSIGNED_SHORT;
        d.primitiveCount = 1;
        // Two bytes per index: two triangles with 6 indices give 12.
        d.indexDataSize = static_cast<int32_t>(indices.size() * 2);
        const uint32_t desc = w.Add(d);
        w.Link(desc, &QXS_GLPRIMITIVELIST::counts, counts);
        w.Link(desc, &QXS_GLPRIMITIVELIST::indices, pointers);
        w.Link(desc, &QXS_GLPRIMITIVELIST::indexData, data);
        plTypes.push_back(kQxPrimitiveListGL);
        plDescs.push_back(desc);
    }
    const uint32_t primitiveLists = WriteEntries(w, plTypes, plDescs);

    QXS_NODE root = {};
    root.matrix = 0;
    // -1 stands for no node; the root is alone in the tree.
    root.parent = root.child = root.sibling = -1;
    root.scale = {1.0f, 1.0f, 1.0f};
    // With a unit inverse bind matrix and unit scale, the node leaves vertices where the test put
    // them.
    qxMakeUnitMatrix(&root.invBind);
    root.boundRadius = 1.0f;
    const uint32_t nodes = w.Add(root);

    const uint32_t meshSets = w.AddArray(meshSets_);
    QXS_SUBOBJ sub = {};
    sub.type = subObjectType_;
    sub.meshSetCount = static_cast<int32_t>(meshSets_.size());
    const uint32_t subObjects = w.Add(sub);
    w.Link(subObjects, &QXS_SUBOBJ::meshSets, meshSets);

    QXS_OBJECT o = {};
    o.radius = 1.0f;
    o.materialCount = static_cast<int32_t>(materials_.size());
    o.vertexListCount = static_cast<int32_t>(vertexLists_.size());
    o.primitiveListCount = static_cast<int32_t>(primitiveLists_.size());
    o.nodeCount = 1;
    o.matrixCount = 1;
    o.subObjectCount = 1;
    // The group bits are taken from the sub-object's type, so object and sub-object agree on them.
    o.flags = subObjectType_ & kQxObjectGroupMask;
    o.revision = 3;
    const uint32_t object = w.Add(o);
    w.Link(object, &QXS_OBJECT::materials, materials);
    w.Link(object, &QXS_OBJECT::vertexLists, vertexLists);
    w.Link(object, &QXS_OBJECT::primitiveLists, primitiveLists);
    w.Link(object, &QXS_OBJECT::nodes, nodes);
    w.Link(object, &QXS_OBJECT::subObjects, subObjects);
    w.SetMain(object);
    w.EndChunk();
    return object;
}

// Writes the texture file list as a chunk of its own: names first, then the entries, then the list
// that points to them. Entries keep the order of `files`, so a file's position is its index.
uint32_t QxWriteTextureFileList(QvifWriter& w, const std::vector<QxFxTextureFile>& files) {
    w.BeginChunk(kQxTagTextureFileList);
    std::vector<uint32_t> names;
    // A file without a name has offset 0 here but still gets an entry, so the indices of those
    // after it do not shift.
    for (const QxFxTextureFile& f : files) names.push_back(f.name ? w.AddString(f.name) : 0);
    std::vector<QXS_TEXFILE> entries;
    for (const QxFxTextureFile& f : files) entries.push_back({f.flags, {}, f.minFilter, f.magFilter, f.user0, f.user1});
    const uint32_t array = w.AddArray(entries);
    // Entries are 20 bytes with the name pointer at 4, so the second entry's pointer is at 24.
    for (size_t i = 0; i < files.size(); ++i) w.Link(array + 20 * static_cast<uint32_t>(i) + 4, names[i]);
    QXS_TEXFILELIST list = {static_cast<int32_t>(files.size()), {}};
    const uint32_t at = w.Add(list);
    w.Link(at, &QXS_TEXFILELIST::entries, array);
    w.SetMain(at);
    w.EndChunk();
    return at;
}
