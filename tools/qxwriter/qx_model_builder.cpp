// Builder of small complete QX objects for tests.
#include "tools/qxwriter/qx_model_builder.h"

#include <GL/gl.h>

#include <cstddef>

#include "qxlib/Util/qxutil.h"
#include "qxlib/qxbinchunk.h"
#include "tools/qxwriter/qx_motion_builder.h"

// Three position, four colour and two texture floats make 9 * 4 = 36 bytes. Vertices are copied
// raw and the size is used as the stride, so padding or a new member would change the file.
static_assert(sizeof(QxFxVertex) == 36, "test vertex layout");

// Specular and emission colours stay black with alpha 1, so the shininess has no visible effect
// until a caller sets a specular colour, as QxFxLitBox does.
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

// The factors are those of ordinary alpha blending, and GL_ALWAYS lets any alpha through. Callers
// change the returned copy, as QxFxShadowDisc does with the flags.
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

// Fields not set here stay 0. The unit scale matters, since a zero scale would collapse the
// coordinates to one point.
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

int QxModelBuilder::AddStdMaterial(uint32_t flags, const QXS_COLOR& color, const QXS_LOGIC& logic,
                                   const std::vector<QXS_STDSTAGE>& stages, int32_t userProfile) {
    // Both kinds of material go into one list, so their indices run on together. The flag in front
    // decides which record Write produces.
    materials_.push_back({true, flags, color, logic, stages, {}, userProfile});
    return static_cast<int>(materials_.size()) - 1;
}

int QxModelBuilder::AddGlMaterial(uint32_t flags, const QXS_COLOR& color, const QXS_LOGIC& logic,
                                  const std::vector<QXS_GLTEXTURE>& textures) {
    materials_.push_back({false, flags, color, logic, {}, textures, -1});
    return static_cast<int>(materials_.size()) - 1;
}

int QxModelBuilder::AddVertexList(const std::vector<QxFxVertex>& vertices, int matrixComponents) {
    // The three kinds of vertex list share one numbering, which is also the order of the table in
    // the file. A mesh set refers to a list by this index.
    vertexLists_.push_back({vertices, matrixComponents, false, false, {}});
    return static_cast<int>(vertexLists_.size()) - 1;
}

int QxModelBuilder::AddGlVertexList(const QxFxGlVertexList& list) {
    vertexLists_.push_back({{}, 0, false, true, list});
    return static_cast<int>(vertexLists_.size()) - 1;
}

int QxModelBuilder::AddTriangles(const std::vector<uint16_t>& indices) {
    // The whole index list is a single primitive, whereas AddStrips keeps one primitive per strip.
    primitiveLists_.push_back({{indices}, GL_TRIANGLES, 0});
    return static_cast<int>(primitiveLists_.size()) - 1;
}

int QxModelBuilder::AddStrips(const std::vector<std::vector<uint16_t>>& strips) {
    primitiveLists_.push_back({strips, GL_TRIANGLE_STRIP, 0});
    return static_cast<int>(primitiveLists_.size()) - 1;
}

int QxModelBuilder::AddCommonVertexList(const std::vector<QxFxVertex>& vertices) {
    vertexLists_.push_back({vertices, 0, true, false, {}});
    return static_cast<int>(vertexLists_.size()) - 1;
}

int QxModelBuilder::AddCommonTriangles(const std::vector<uint16_t>& corners, int perCorner) {
    // A nonzero `perCorner` is what marks the common form for Write; with 0 the list would be
    // written as a GL list. The mode is unused here.
    primitiveLists_.push_back({{corners}, 0, perCorner});
    return static_cast<int>(primitiveLists_.size()) - 1;
}

void QxModelBuilder::AddMeshSet(int material, int vertexList, int primitiveList, int node, int matrix) {
    QXS_MESHSET m = {};
    // The bound is copied now, so changing the builder's bound later does not reach mesh sets
    // already added.
    m.center = boundCenter_;
    m.radius = boundRadius_;
    m.node = node;
    m.matrix = matrix;
    m.material = material;
    m.vertexList = vertexList;
    m.primitiveList = primitiveList;
    // The set joins the latest sub-object. The indices are stored unchecked, so they must come
    // from the Add calls of this same builder.
    subObjects_.back().meshSets.push_back(m);
}

void QxModelBuilder::SetNodes(const std::vector<QXS_NODE>& nodes, int32_t paletteSize) {
    nodes_ = nodes;
    // Linking works on the builder's copy and leaves the caller's nodes as they were.
    QxLinkNodes(nodes_);
    paletteSize_ = paletteSize;
}

uint32_t QxModelBuilder::WriteGeneralVertexList(QvifWriter& w, const QxFxGlVertexList& v) const {
    std::vector<uint32_t> arrays;
    uint32_t first = 0, end = 0;
    QXS_GLVERTEXLIST d = {};
    // Starting from extraFormat lets a list announce format bits that have no element of their
    // own.
    d.format = v.extraFormat;
    for (const QxFxElement& e : v.elements) {
        // The arrays are written back to back with no other record between them, because the data
        // size is measured from the first to the end of the last.
        const uint32_t at = w.AddBytes(e.bytes.data(), e.bytes.size());
        if (arrays.empty()) first = at;
        end = at + static_cast<uint32_t>(e.bytes.size());
        arrays.push_back(at);
        d.format |= e.type;
    }
    std::vector<QXS_VERTEXELEMENT> elements;
    for (const QxFxElement& e : v.elements) elements.push_back({e.type, e.components, e.glType, e.stride, {}});
    const uint32_t el = w.AddArray(elements);
    // An element record is 20 bytes with its pointer word at 16, so the second element's word is
    // at el + 36.
    for (size_t k = 0; k < arrays.size(); ++k) w.Link(el + 20 * static_cast<uint32_t>(k) + 16, arrays[k]);
    const uint32_t matrices = w.AddArray(v.matrices);
    d.vertexCount = v.vertexCount;
    d.elementCount = static_cast<int32_t>(elements.size());
    // The span includes the padding between arrays. For the 9-row skinned bar, 216 + 54 (padded to
    // 56) + 288 + 18 (padded to 20) + 36 gives 616.
    d.dataSize = static_cast<int32_t>(end - first);
    d.matrixCount = static_cast<int32_t>(v.matrices.size());
    const uint32_t desc = w.Add(d);
    w.Link(desc, &QXS_GLVERTEXLIST::elements, el);
    w.Link(desc, &QXS_GLVERTEXLIST::data, first);
    // With no matrices AddArray returned 0, so this stays a null word.
    w.Link(desc, &QXS_GLVERTEXLIST::matrices, matrices);
    return desc;
}

namespace {

// An array of 8-byte entries {type, pointer word} linked to their descriptions.
uint32_t WriteEntries(QvifWriter& w, const std::vector<uint32_t>& types, const std::vector<uint32_t>& descs) {
    // An empty table has offset 0, which Link turns into a null pointer in the object. Otherwise
    // `types` and `descs` must be equally long.
    if (types.empty()) return 0;
    const uint32_t at = w.AddZeros(8 * types.size());
    for (size_t i = 0; i < types.size(); ++i) {
        *w.At<uint32_t>(at + 8 * static_cast<uint32_t>(i)) = types[i];
        w.Link(at + 8 * static_cast<uint32_t>(i) + 4, descs[i]);
    }
    return at;
}

}  // namespace

uint32_t QxModelBuilder::Write(QvifWriter& w) const {
    // The whole object goes into one sub-chunk. Pointed-to data is written first and the object
    // record last, so each offset is known when it is linked.
    w.BeginChunk(kQxTagObject);

    std::vector<uint32_t> matTypes, matDescs;
    for (const Material& m : materials_) {
        const uint32_t color = w.Add(m.color);
        const uint32_t logic = w.Add(m.logic);
        if (m.standard) {
            const uint32_t stages = w.AddArray(m.stages);
            QXS_STDMATERIAL_USER d = {};
            d.base.flags = m.flags;
            // The material record carries the union of its stages' kinds, so they can be seen
            // without walking the stages.
            for (const QXS_STDSTAGE& s : m.stages) d.base.stageKinds |= s.flags & kQxStageKindMask;
            d.base.stageCount = static_cast<int32_t>(m.stages.size());
            d.userProfile = m.userProfile;
            const bool user = m.userProfile >= 0;
            // Without a user profile just the leading base part of the record is written. This
            // relies on `base` being the first member, as do the offsets linked below.
            const uint32_t desc = w.AddBytes(&d, user ? sizeof(QXS_STDMATERIAL_USER) : sizeof(QXS_STDMATERIAL));
            w.Link(desc + offsetof(QXS_STDMATERIAL, color), color);
            w.Link(desc + offsetof(QXS_STDMATERIAL, logic), logic);
            w.Link(desc + offsetof(QXS_STDMATERIAL, stages), stages);
            // The type bit tells a reader that the longer record is present, so it must follow the
            // same test as the size.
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
        if (v.general) {
            vlTypes.push_back(kQxVertexListGL);
            vlDescs.push_back(WriteGeneralVertexList(w, v.list));
            continue;
        }
        if (v.common) {
            // The common form has a separate array per attribute, so the interleaved vertices are
            // split up here. Texture coordinates are not written.
            std::vector<float> positions, colors;
            for (const QxFxVertex& x : v.vertices) {
                positions.insert(positions.end(), x.position, x.position + 3);
                colors.insert(colors.end(), x.color, x.color + 4);
            }
            const uint32_t p = w.AddArray(positions), c = w.AddArray(colors);
            QXS_COMMONVERTEXLIST d = {};
            // The strides are 3 floats, 12 bytes, and 4 floats, 16 bytes.
            d.element[0] = {kQxCommonPosition, 12, static_cast<int32_t>(n), {}};
            d.element[1] = {kQxCommonColor, 16, static_cast<int32_t>(n), {}};
            const uint32_t desc = w.Add(d);
            w.Link(desc + 12, p);
            // Elements are 16 bytes with the pointer word at 12, so the second one's word is at
            // desc + 28.
            w.Link(desc + 16 + 12, c);
            vlTypes.push_back(0x10000);
            vlDescs.push_back(desc);
            continue;
        }
        const uint32_t data = w.AddArray(v.vertices);
        uint32_t indexData = 0, matrices = 0;
        if (v.matrixComponents > 0) {
            // The index bytes stay 0, so each vertex refers to the first entry of the one-entry
            // matrix list, which is palette entry 0. The list is therefore rigid.
            indexData = w.AddZeros(static_cast<size_t>(n) * static_cast<size_t>(v.matrixComponents));
            const uint16_t palette0[1] = {0};
            matrices = w.AddBytes(palette0, sizeof palette0);
        }
        std::vector<QXS_VERTEXELEMENT> elements = {
            {kQxVertexPosition, 3, GL_FLOAT, sizeof(QxFxVertex), {}},
            {kQxVertexColor, 4, GL_FLOAT, sizeof(QxFxVertex), {}},
            {kQxVertexTexCoord0, 2, GL_FLOAT, sizeof(QxFxVertex), {}},
        };
        if (v.matrixComponents > 0)
            elements.push_back({kQxVertexMatrixIndex, v.matrixComponents, GL_UNSIGNED_BYTE, v.matrixComponents, {}});
        const uint32_t el = w.AddArray(elements);
        // The elements point into the same interleaved array, each at its member's offset:
        // position 0, colour 12, texture coordinates 28. The pointer words lie 20 bytes apart.
        w.Link(el + 16, data + offsetof(QxFxVertex, position));
        w.Link(el + 20 + 16, data + offsetof(QxFxVertex, color));
        w.Link(el + 40 + 16, data + offsetof(QxFxVertex, uv));
        // This element exists just when there are matrix components. Linking it without that test
        // would write past the element array.
        if (v.matrixComponents > 0) w.Link(el + 60 + 16, indexData);
        QXS_GLVERTEXLIST d = {};
        // The format must name the same attributes as the element list above.
        d.format = kQxVertexPosition | kQxVertexColor | kQxVertexTexCoord0 | (v.matrixComponents > 0 ? kQxVertexMatrixIndex : 0);
        d.vertexCount = static_cast<int32_t>(n);
        d.elementCount = static_cast<int32_t>(elements.size());
        // Counts the interleaved vertices alone; the matrix-index bytes are a separate array and
        // are left out.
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
        std::vector<uint16_t> indices;
        // The primitives' indices are joined into one array; the lengths and pointers below divide
        // it up again.
        for (const std::vector<uint16_t>& p : list.primitives) indices.insert(indices.end(), p.begin(), p.end());
        const uint32_t data = w.AddArray(indices);
        if (list.perCorner) {
            // A triangle has three corners of `perCorner` indices: 24 indices at 2 per corner make
            // 24 / 6 = 4 triangles. An incomplete last triangle is not counted.
            QXS_COMMONPRIM d = {0, list.perCorner, static_cast<int32_t>(indices.size()) / (3 * list.perCorner), {}};
            const uint32_t desc = w.Add(d);
            w.Link(desc + 12, data);
            plTypes.push_back(kQxPrimitiveTriangles);
            plDescs.push_back(desc);
            continue;
        }
        std::vector<int32_t> count;
        for (const std::vector<uint16_t>& p : list.primitives) count.push_back(static_cast<int32_t>(p.size()));
        const uint32_t counts = w.AddArray(count);
        const uint32_t pointers = w.AddZeros(4 * count.size());
        // Each pointer moves on by two bytes per index of the primitive before it. Strips of 5 and
        // 7 indices with data at 200 start at 200 and 210.
        uint32_t at = data;
        for (size_t k = 0; k < count.size(); ++k) {
            w.Link(pointers + 4 * static_cast<uint32_t>(k), at);
            at += 2 * static_cast<uint32_t>(count[k]);
        }
        QXS_GLPRIMITIVELIST d = {};
        d.mode = list.mode;
        d.indexType = GL_UNSIGNED_SHORT;
        d.primitiveCount = static_cast<int32_t>(count.size());
        d.indexDataSize = static_cast<int32_t>(indices.size() * 2);
        const uint32_t desc = w.Add(d);
        w.Link(desc, &QXS_GLPRIMITIVELIST::counts, counts);
        w.Link(desc, &QXS_GLPRIMITIVELIST::indices, pointers);
        w.Link(desc, &QXS_GLPRIMITIVELIST::indexData, data);
        plTypes.push_back(kQxPrimitiveListGL);
        plDescs.push_back(desc);
    }
    const uint32_t primitiveLists = WriteEntries(w, plTypes, plDescs);

    std::vector<QXS_NODE> nodeList = nodes_;
    // A builder without nodes gets a single root using palette entry 0, with no relatives (-1),
    // unit scale and the object's bound. Mesh sets on node 0 thus have a node to refer to.
    if (nodeList.empty()) {
        QXS_NODE root = {};
        root.matrix = 0;
        root.parent = root.child = root.sibling = -1;
        root.scale = {1.0f, 1.0f, 1.0f};
        qxMakeUnitMatrix(&root.invBind);
        root.boundCenter = boundCenter_;
        root.boundRadius = boundRadius_;
        nodeList.push_back(root);
    }
    const uint32_t nodes = w.AddArray(nodeList);

    std::vector<QXS_SUBOBJ> subs;
    std::vector<uint32_t> meshSets;
    uint32_t groups = 0;
    for (const SubObject& so : subObjects_) {
        // The mesh-set arrays are written before the sub-object array so that the sub-objects stay
        // contiguous. Their offsets are kept for linking afterwards.
        meshSets.push_back(w.AddArray(so.meshSets));
        QXS_SUBOBJ sub = {};
        sub.type = so.type;
        sub.meshSetCount = static_cast<int32_t>(so.meshSets.size());
        subs.push_back(sub);
        // The group bits found in the sub-object types are gathered here and joined to the
        // object's flags below.
        groups |= so.type & kQxObjectGroupMask;
    }
    const uint32_t subObjects = w.AddArray(subs);
    // A sub-object record is 20 bytes and its mesh-set pointer is at 8, so the second one's word
    // is at subObjects + 28.
    for (size_t k = 0; k < subs.size(); ++k) w.Link(subObjects + 20 * static_cast<uint32_t>(k) + 8, meshSets[k]);

    QXS_OBJECT o = {};
    o.center = boundCenter_;
    o.radius = boundRadius_;
    o.materialCount = static_cast<int32_t>(materials_.size());
    o.vertexListCount = static_cast<int32_t>(vertexLists_.size());
    o.primitiveListCount = static_cast<int32_t>(primitiveLists_.size());
    // Taken from the local list, so it includes the default root; nodes_.size() would give 0
    // there.
    o.nodeCount = static_cast<int32_t>(nodeList.size());
    o.matrixCount = paletteSize_;
    o.subObjectCount = static_cast<int32_t>(subs.size());
    o.flags = objectFlags_ | groups;
    o.revision = revision_;
    o.forcedFirst = forced_.first;
    o.forcedLast = forced_.last;
    o.forcedStatus = forced_.status;
    o.markedNode = forced_.marked;
    // The record is copied with null pointers, which are linked afterwards because their offsets
    // depend on where it lands.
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

uint32_t QxWriteTextureFileList(QvifWriter& w, const std::vector<QxFxTextureFile>& files) {
    w.BeginChunk(kQxTagTextureFileList);
    std::vector<uint32_t> names;
    // Strings come before the entry array to keep the entries contiguous. A file without a name
    // gets 0 and thus a null pointer.
    for (const QxFxTextureFile& f : files) names.push_back(f.name ? w.AddString(f.name) : 0);
    std::vector<QXS_TEXFILE> entries;
    for (const QxFxTextureFile& f : files) entries.push_back({f.flags, {}, f.minFilter, f.magFilter, f.user0, f.user1});
    const uint32_t array = w.AddArray(entries);
    // Entries are 20 bytes with the name pointer at 4. Entry i keeps the position of files[i], so
    // indices into `files` also hold for the written list.
    for (size_t i = 0; i < files.size(); ++i) w.Link(array + 20 * static_cast<uint32_t>(i) + 4, names[i]);
    QXS_TEXFILELIST list = {static_cast<int32_t>(files.size()), {}};
    const uint32_t at = w.Add(list);
    w.Link(at, &QXS_TEXFILELIST::entries, array);
    w.SetMain(at);
    w.EndChunk();
    return at;
}

// The file holds the object sub-chunk and the closing ones. To add textures or motions, call Write
// on a QvifWriter of your own and append them before Finish, which seals the block.
std::vector<uint8_t> QxModelFile(const QxModelBuilder& b) {
    QvifWriter w;
    b.Write(w);
    return w.Finish();
}
