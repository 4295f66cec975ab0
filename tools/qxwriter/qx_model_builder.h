// Builder of small complete QX objects: materials of both kinds with their colour,
// logic and texture records, GL vertex lists of float positions, colours and coordinates,
// triangle lists, one sub-object of mesh sets and a one-node tree. The object is written as a
// "QVOB" sub-chunk through a QvifWriter, so the same model serves loader, material and
// drawing tests (placed in the arena) and fuzz seeds (written as a file).
#pragma once

#include <cstdint>
#include <vector>

#include "qxlib/qxobject.h"
#include "tools/qxwriter/qvif_writer.h"

struct QxFxVertex {
    float position[3];
    float color[4];
    float uv[2];
};

// One element of a general GL vertex list: its array of vertex count x stride bytes.
struct QxFxElement {
    uint32_t type;
    int32_t components;
    uint32_t glType;
    int32_t stride;
    std::vector<uint8_t> bytes;

    template <class T>
    static QxFxElement Of(uint32_t type, int32_t components, uint32_t glType, const std::vector<T>& values,
                          int32_t stride = 0) {
        QxFxElement e{type, components, glType, stride ? stride : components * static_cast<int32_t>(sizeof(T)), {}};
        const uint8_t* b = reinterpret_cast<const uint8_t*>(values.data());
        e.bytes.assign(b, b + values.size() * sizeof(T));
        return e;
    }
};

// A general GL vertex list: any elements, each array its own block one after the other (the
// description's data block spans them all), and a matrix list.
struct QxFxGlVertexList {
    int32_t vertexCount = 0;
    uint32_t extraFormat = 0;  // format bits beyond the elements' types (constant frame)
    std::vector<QxFxElement> elements;
    std::vector<uint16_t> matrices;
};

class QxModelBuilder {
public:
    // A lit, opaque colour record: grey ambient, white diffuse, no specular.
    static QXS_COLOR DefaultColor();
    // Depth test less-or-equal, nothing else.
    static QXS_LOGIC DefaultLogic();
    // A base stage of the given kind on texture index `texture`, coordinate set 0, level 1.
    static QXS_STDSTAGE Stage(uint32_t kind, int32_t texture);
    static QXS_GLTEXTURE GlTexture(uint32_t envMode, int32_t texture);

    // Materials; records are copied. Each returns the material index.
    int AddStdMaterial(uint32_t flags, const QXS_COLOR& color, const QXS_LOGIC& logic,
                       const std::vector<QXS_STDSTAGE>& stages, int32_t userProfile = -1);
    int AddGlMaterial(uint32_t flags, const QXS_COLOR& color, const QXS_LOGIC& logic,
                      const std::vector<QXS_GLTEXTURE>& textures);
    // A GL vertex list of position, colour and texture coordinate set 0 (optionally a matrix
    // index element of `matrixComponents` bytes per vertex); returns its index.
    int AddVertexList(const std::vector<QxFxVertex>& vertices, int matrixComponents = 0);
    int AddGlVertexList(const QxFxGlVertexList& list);
    // A GL_TRIANGLES primitive list over u16 indices; returns its index.
    int AddTriangles(const std::vector<uint16_t>& indices);
    // A GL_TRIANGLE_STRIP primitive list, one primitive per strip; returns its index.
    int AddStrips(const std::vector<std::vector<uint16_t>>& strips);
    // A common (immediate-mode) vertex list: element 0 positions, element 1 colours.
    int AddCommonVertexList(const std::vector<QxFxVertex>& vertices);
    // A common triangle record: `perCorner` u16 item indices per corner.
    int AddCommonTriangles(const std::vector<uint16_t>& corners, int perCorner);
    // Mesh sets join the last sub-object begun (the first one exists from the start).
    void AddMeshSet(int material, int vertexList, int primitiveList, int node = 0, int matrix = 0);
    void SetSubObjectType(uint32_t type) { subObjects_.back().type = type; }
    void BeginSubObject(uint32_t type) { subObjects_.push_back({type, {}}); }
    // Nodes in place of the single root at rest (linked from their parent indices); the
    // palette has `paletteSize` entries.
    void SetNodes(const std::vector<QXS_NODE>& nodes, int32_t paletteSize);
    void SetObjectFlags(uint32_t flags) { objectFlags_ = flags; }
    // The bounding sphere of the object, of its root node when the builder makes it, and of the
    // mesh sets added after the call (radius 1 at the origin unless set): the draws cull by it.
    void SetBounds(const QXS_VECTOR& center, float radius) { boundCenter_ = center, boundRadius_ = radius; }
    void SetRevision(uint32_t revision) { revision_ = revision; }
    // The nodes the renderer's matrix-shot draws force (first..last to `status`, `marked` hidden);
    // none (-1) unless set.
    void SetForcedNodes(int32_t first, int32_t last, uint32_t status, int32_t marked) {
        forced_ = {first, last, status, marked};
    }

    // Writes the object into its own "QVOB" sub-chunk; returns the object's offset.
    uint32_t Write(QvifWriter& w) const;

private:
    struct Material {
        bool standard;
        uint32_t flags;
        QXS_COLOR color;
        QXS_LOGIC logic;
        std::vector<QXS_STDSTAGE> stages;
        std::vector<QXS_GLTEXTURE> textures;
        int32_t userProfile;
    };
    struct VertexList {
        std::vector<QxFxVertex> vertices;
        int matrixComponents;
        bool common;
        bool general;
        QxFxGlVertexList list;
    };
    struct PrimitiveList {
        std::vector<std::vector<uint16_t>> primitives;
        uint32_t mode;
        int perCorner;  // 0: a GL list
    };
    struct SubObject {
        uint32_t type;
        std::vector<QXS_MESHSET> meshSets;
    };
    uint32_t WriteGeneralVertexList(QvifWriter& w, const QxFxGlVertexList& v) const;

    std::vector<Material> materials_;
    std::vector<VertexList> vertexLists_;
    std::vector<PrimitiveList> primitiveLists_;
    std::vector<SubObject> subObjects_ = {{0x101, {}}};  // opaque group, rigid
    std::vector<QXS_NODE> nodes_;
    int32_t paletteSize_ = 1;
    QXS_VECTOR boundCenter_ = {};
    float boundRadius_ = 1.0f;
    uint32_t objectFlags_ = 0;  // the draw groups are added
    uint32_t revision_ = 3;
    struct Forced {
        int32_t first, last;
        uint32_t status;
        int32_t marked;
    } forced_ = {-1, -1, 0, -1};
};

// A "QVTL" texture file list: names (or no file, flag 0x100) with their filter codes.
struct QxFxTextureFile {
    uint32_t flags;
    const char* name;  // null with flag 0x100
    uint16_t minFilter;
    uint16_t magFilter;
    uint32_t user0;
    uint32_t user1;
};
uint32_t QxWriteTextureFileList(QvifWriter& w, const std::vector<QxFxTextureFile>& files);

// The whole "QVIF" file of a model (as a bank's model chunk holds it).
std::vector<uint8_t> QxModelFile(const QxModelBuilder& b);
