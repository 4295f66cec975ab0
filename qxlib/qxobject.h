// QX model records: the object header and its materials, vertex lists, primitive lists,
// nodes and sub-objects. The same bytes serve on file and in memory, so every record keeps its
// stored size; pointer words are arena words (offsets from the data block until a file is
// relocated).
#pragma once

#include <cstdint>

#include "arena/zv_arena.h"
#include "qxlib/Math/qxmath.h"

struct QXS_TEXINFO;  // texture lists

// ---- object ---------------------------------------------------------------------------------
constexpr uint32_t kQxObjectGroupMask = 0x7;          // draw groups among the sub-objects
constexpr uint32_t kQxObjectShaderSkinning = 0x10;    // the palette goes to the shader (shader flag 0x4)
constexpr uint32_t kQxObjectSeparateArrays = 0x40;    // element arrays are blocks of their own
constexpr uint32_t kQxObjectCopy = 0x80;              // laid out by the object copy
constexpr uint32_t kQxObjectMorphCopy = 0x100;        // morph working copy
constexpr uint32_t kQxObjectClientMemory = 0x10000;   // vertex data stays in client memory
constexpr uint32_t kQxObjectBufferObjects = 0x1000000; // vertex and index data in GL buffers

struct QXS_MATERIAL;
struct QXS_VERTEXLIST;
struct QXS_PRIMITIVELIST;
struct QXS_NODE;
struct QXS_SUBOBJ;

struct QXS_OBJECT {
    QXS_VECTOR center;  // bounding sphere of the whole object
    float radius;
    int32_t materialCount;
    ZvPtr32<QXS_MATERIAL> materials;
    int32_t vertexListCount;
    ZvPtr32<QXS_VERTEXLIST> vertexLists;
    int32_t primitiveListCount;
    ZvPtr32<QXS_PRIMITIVELIST> primitiveLists;
    int32_t nodeCount;
    int32_t markedNode;  // the renderer's matrix-shot draws hide it; -1 none (not read here)
    ZvPtr32<QXS_NODE> nodes;
    int32_t matrixCount;  // matrix palette entries
    int32_t subObjectCount;
    ZvPtr32<QXS_SUBOBJ> subObjects;
    int32_t textureCount;
    uint32_t flags;
    uint32_t revision;  // above 2: pliable copies take each vertex list's node from the mesh sets
    // The renderer's matrix-shot draws give nodes forcedFirst..forcedLast the status word
    // forcedStatus; -1 none. The library does not read these words.
    int32_t forcedFirst;
    int32_t forcedLast;
    uint32_t forcedStatus;
};
static_assert(sizeof(QXS_OBJECT) == 88, "object header");

// ---- sub-objects and mesh sets --------------------------------------------------------------
constexpr uint32_t kQxSubObjRigid = 0x100;    // each mesh set loads its palette matrix
constexpr uint32_t kQxSubObjSkinned = 0x200;  // vertices blended by the palette
constexpr uint32_t kQxSubObjMaskDefault = 0x80000000u;  // stands for 0x307, everything

struct QXS_MESHSET;

struct QXS_SUBOBJ {
    uint32_t type;  // draw groups 0x1, 0x2, 0x4; kQxSubObjRigid or kQxSubObjSkinned
    int32_t meshSetCount;
    ZvPtr32<QXS_MESHSET> meshSets;
    int32_t textureCount;
    ZvPtr32<int32_t> textures;
};
static_assert(sizeof(QXS_SUBOBJ) == 20, "sub-object");

// Whether a sub-object of this type is drawn under the caller's mask: it must share a draw
// group and a kind (rigid or skinned) with the mask.
inline bool qxIsSubObjectSelected(uint32_t type, uint32_t mask) {
    if (mask == kQxSubObjMaskDefault) mask = 0x307;
    return (type & mask & 0x7) != 0 && (type & mask & 0x300) != 0;
}

struct QXS_MESHSET {
    QXS_VECTOR center;  // bounding sphere of the mesh set
    float radius;
    int32_t node;       // skipped when this node's status has bit 0 set
    int32_t matrix;     // palette index for rigid sub-objects
    int32_t material;
    int32_t vertexList;
    int32_t primitiveList;
    uint32_t reserved[3];
};
static_assert(sizeof(QXS_MESHSET) == 48, "mesh set");

// ---- nodes ----------------------------------------------------------------------------------
constexpr uint32_t kQxNodeNoTranslation = 0x1;
constexpr uint32_t kQxNodeNoRotation = 0x2;
constexpr uint32_t kQxNodeNoScale = 0x4;
constexpr uint32_t kQxNodePaletteIsNodeMatrix = 0x8;
constexpr uint32_t kQxNodeHidden = 0x10;
constexpr uint32_t kQxNodeHiddenTree = 0x20;
constexpr uint32_t kQxNodeInvBindTranslation = 0x40;  // inverse bind is a pure translation
constexpr uint32_t kQxNodeInvBindRigid = 0x80;
constexpr uint32_t kQxNodeOrderMask = 0xF00;  // rotation order
constexpr uint32_t kQxNodeOrderXYZ = 0x000;
constexpr uint32_t kQxNodeOrderXZY = 0x100;
constexpr uint32_t kQxNodeOrderZXY = 0x400;
constexpr uint32_t kQxNodeBaseRotation = 0x1000;     // 3x3 taken from the base matrix
constexpr uint32_t kQxNodeBaseTranslation = 0x2000;  // translation given in base space
constexpr uint32_t kQxNodeIk1Root = 0x4000;
constexpr uint32_t kQxNodeIk2Root = 0x8000;
constexpr uint32_t kQxNodeIk2Middle = 0x10000;
constexpr uint32_t kQxNodeIk2Bend = 0x20000;
constexpr uint32_t kQxNodeIkMask = 0x1C000;          // any IK chain role that zeroes angles
constexpr uint32_t kQxNodeNormalizeColumn0 = 0x40000;
constexpr uint32_t kQxNodeNormalizeColumn1 = 0x80000;
constexpr uint32_t kQxNodeNormalizeColumn2 = 0x100000;
constexpr uint32_t kQxNodeClipBox = 0x200000;
constexpr uint32_t kQxNodeClipBoxOff = 0x400000;

struct QXS_NODE {
    uint32_t flags;
    int16_t matrix;   // palette index, -1 none
    int16_t parent;   // -1 for a root
    int16_t child;    // first child, -1 none
    int16_t sibling;  // next sibling, -1 none
    QXS_VECTOR translation;
    int32_t rotation[3];  // binary angles about x, y, z
    QXS_VECTOR scale;
    QXS_MATRIX invBind;
    QXS_VECTOR boundCenter;  // also the box centre
    float boundRadius;
    uint32_t reserved128;
    float box[3];  // half sizes for kQxNodeClipBox; box[0] is the bone length of IK roots and middles
};
static_assert(sizeof(QXS_NODE) == 144, "node");

// ---- materials ------------------------------------------------------------------------------
constexpr uint32_t kQxMaterialGL = 0x1;
constexpr uint32_t kQxMaterialStandard = 0x2;
constexpr uint32_t kQxMaterialUserProfile = 0x4;  // with kQxMaterialStandard

constexpr uint32_t kQxMatNoCulling = 0x1;
constexpr uint32_t kQxMatUnlit = 0x2;
constexpr uint32_t kQxMatNoFog = 0x4;
constexpr uint32_t kQxMatTwoSided = 0x8;
constexpr uint32_t kQxMatTwoSidedBackColor = 0x10;
constexpr uint32_t kQxMatNoDepthWrite = 0x100;
constexpr uint32_t kQxMatNoRedWrite = 0x200;
constexpr uint32_t kQxMatNoGreenWrite = 0x400;
constexpr uint32_t kQxMatNoBlueWrite = 0x800;
constexpr uint32_t kQxMatNoAlphaWrite = 0x1000;

struct QXS_MATERIAL {
    uint32_t type;
    ZvPtr32<void> desc;  // QXS_GLMATERIAL or QXS_STDMATERIAL by type
};
static_assert(sizeof(QXS_MATERIAL) == 8, "material entry");

struct QXS_COLOR {
    uint32_t flags;  // 0x1 colour material on, 0x2 specular scaled by the level
    float ambient[4];
    float diffuse[4];
    float specular[4];
    float emission[4];
    float shininess;
    union {
        uint32_t colorMaterialMode;  // GL enumerant, with flag 0x1
        float specularLevel;         // otherwise
    };
};
static_assert(sizeof(QXS_COLOR) == 76, "colour record");

struct QXS_LOGIC {
    uint32_t flags;  // 0x1 blend, 0x2 separate alpha, 0x4 logic op, 0x8 alpha test, 0x10 depth test
    uint16_t srcFactor;
    uint16_t dstFactor;
    uint16_t alphaSrcFactor;
    uint16_t alphaDstFactor;
    float blendColor[4];
    uint16_t blendEquation;
    uint16_t logicOp;
    uint16_t alphaFunc;
    uint16_t depthFunc;
    float alphaRef;
};
static_assert(sizeof(QXS_LOGIC) == 40, "logic record");

struct QXS_FILTER {
    uint16_t magFilter;
    uint16_t minFilter;
    float maxAnisotropy;
};
static_assert(sizeof(QXS_FILTER) == 8, "filter record");

struct QXS_LOD {
    uint32_t baseLevel;
    uint32_t maxLevel;
    float minLod;
    float maxLod;
    float lodBias;
};
static_assert(sizeof(QXS_LOD) == 20, "LOD record");

// Texture combiner: combine RGB, then source and operand 0..2 RGB; the same for alpha.
struct QXS_COMBINER {
    uint16_t combineRgb;
    uint16_t rgb[6];
    uint16_t combineAlpha;
    uint16_t alpha[6];
};
static_assert(sizeof(QXS_COMBINER) == 28, "combiner record");

constexpr uint32_t kQxTexSphereMap = 0x1;
constexpr uint32_t kQxTexCoordSetMask = 0xF00;  // 0x100..0x800: coordinate set 0..3
constexpr uint32_t kQxTexApplyScale = 0x10000;
constexpr uint32_t kQxTexNoOwnOffset = 0x40000000;

struct QXS_GLTEXTURE {
    uint32_t flags;
    int32_t texture;  // index into the current texture list
    uint32_t envMode;
    ZvPtr32<QXS_COMBINER> combiner;
    float envColor[4];
    float offset[2];
    float scale[2];
    uint32_t wrapS;
    uint32_t wrapT;
    ZvPtr32<float> borderColor;  // 4 floats
    ZvPtr32<QXS_FILTER> filter;
    ZvPtr32<QXS_LOD> lod;
    ZvPtr32<QXS_TEXINFO> texInfo;  // used instead of the index when set
    uint32_t reserved[2];
};
static_assert(sizeof(QXS_GLTEXTURE) == 80, "GL texture descriptor");

struct QXS_GLMATERIAL {
    uint32_t flags;
    uint32_t flags2;
    ZvPtr32<QXS_COLOR> color;
    ZvPtr32<QXS_COLOR> backColor;  // with kQxMatTwoSidedBackColor; may be 0
    ZvPtr32<QXS_LOGIC> logic;
    int32_t textureCount;
    ZvPtr32<QXS_GLTEXTURE> textures;
};
static_assert(sizeof(QXS_GLMATERIAL) == 28, "GL material");

constexpr uint32_t kQxStageKindMask = 0xFFFFF;  // one bit: the stage kind
constexpr uint32_t kQxStageAltNormalMap = 0x10000000;
constexpr uint32_t kQxStageApplyScale = 0x20000000;
constexpr uint32_t kQxStageNoOwnOffset = 0x40000000;

struct QXS_STDSTAGE {
    uint32_t flags;
    int32_t texture;
    int32_t texCoord;  // -1 sphere environment, -2 environment by the control matrix only
    float level;
    float offset[2];
    float scale[2];
    uint32_t wrapS;
    uint32_t wrapT;
    ZvPtr32<float> borderColor;
    ZvPtr32<QXS_FILTER> filter;
    ZvPtr32<QXS_LOD> lod;
    ZvPtr32<QXS_TEXINFO> texInfo;
    uint32_t reserved[2];
};
static_assert(sizeof(QXS_STDSTAGE) == 64, "standard stage");

struct QXS_STDMATERIAL {
    uint32_t flags;
    uint32_t flags2;  // 0x100 and 0x200 feed the user profile
    ZvPtr32<QXS_COLOR> color;
    ZvPtr32<QXS_LOGIC> logic;
    uint32_t stageKinds;
    int32_t stageCount;
    ZvPtr32<QXS_STDSTAGE> stages;
};
static_assert(sizeof(QXS_STDMATERIAL) == 28, "standard material");

// Material type kQxMaterialStandard | kQxMaterialUserProfile: one more word.
struct QXS_STDMATERIAL_USER {
    QXS_STDMATERIAL base;
    int32_t userProfile;
};
static_assert(sizeof(QXS_STDMATERIAL_USER) == 32, "standard material with a user profile");

// ---- vertex lists ---------------------------------------------------------------------------
constexpr uint32_t kQxVertexListGL = 0x1;
constexpr uint32_t kQxVertexListBuffer = 0x10;  // with kQxVertexListGL
constexpr uint32_t kQxVertexListCommonMask = 0xFF0000;

// Vertex format bits, which are also the element types.
constexpr uint32_t kQxVertexPosition = 0x1;
constexpr uint32_t kQxVertexWeight = 0x2;
constexpr uint32_t kQxVertexMatrixIndex = 0x4;
constexpr uint32_t kQxVertexNormal = 0x8;
constexpr uint32_t kQxVertexColor = 0x10;
constexpr uint32_t kQxVertexSecondaryColor = 0x20;
constexpr uint32_t kQxVertexTangent = 0x40;
constexpr uint32_t kQxVertexBinormal = 0x80;
constexpr uint32_t kQxVertexTexCoord0 = 0x100;  // units 0..3: 0x100, 0x200, 0x400, 0x800
constexpr uint32_t kQxVertexConstantFrame = 0x40000000;  // normal (0,0,1), tangent (1,0,0), binormal (0,1,0)
constexpr uint32_t kQxVertexConstantTangentNeg = 0x10000000;  // with the above: tangent (-1,0,0)

// A list with a bit in the common mask is a common list whatever its low bits say.
inline bool qxIsCommonVertexList(uint32_t type) { return (type & kQxVertexListCommonMask) != 0; }
inline bool qxIsGLVertexList(uint32_t type) { return !qxIsCommonVertexList(type) && (type & kQxVertexListGL) != 0; }

struct QXS_VERTEXLIST {
    uint32_t type;
    ZvPtr32<void> desc;  // QXS_GLVERTEXLIST or QXS_COMMONVERTEXLIST by type
};
static_assert(sizeof(QXS_VERTEXLIST) == 8, "vertex list entry");

struct QXS_VERTEXELEMENT {
    uint32_t type;  // one vertex format bit
    int32_t components;
    uint32_t glType;
    int32_t stride;
    ZvPtr32<uint8_t> data;  // an offset into the buffer object once bound
};
static_assert(sizeof(QXS_VERTEXELEMENT) == 20, "vertex element");

struct QXS_GLVERTEXLIST {
    uint32_t format;
    int32_t vertexCount;
    int32_t elementCount;
    ZvPtr32<QXS_VERTEXELEMENT> elements;
    int32_t dataSize;
    ZvPtr32<uint8_t> data;
    int32_t matrixCount;
    ZvPtr32<uint16_t> matrices;  // palette indices selected by the vertices' matrix indices
    uint32_t bufferObject;
};
static_assert(sizeof(QXS_GLVERTEXLIST) == 36, "GL vertex list");

// Common (immediate-mode) element types.
constexpr uint32_t kQxCommonPosition = 0x1;
constexpr uint32_t kQxCommonNormal = 0x2;
constexpr uint32_t kQxCommonPositionNormal = 0x3;
constexpr uint32_t kQxCommonColor = 0x8;
constexpr uint32_t kQxCommonSecondaryColor = 0x10;
constexpr uint32_t kQxCommonTexCoord0 = 0x20;
constexpr uint32_t kQxCommonTexCoord1 = 0x40;
constexpr uint32_t kQxCommonTexCoord01 = 0x60;
constexpr uint32_t kQxCommonPositionBlend2 = 0x401;
constexpr uint32_t kQxCommonPositionNormalBlend2 = 0x403;
constexpr uint32_t kQxCommonPositionBlend4 = 0x1001;
constexpr uint32_t kQxCommonPositionNormalBlend4 = 0x1003;
constexpr uint32_t kQxCommonMatrixCountMask = 0x3E00;  // 0, 0x200, 0x400, 0x800, 0x1000

struct QXS_COMMONELEMENT {
    uint32_t type;
    int32_t itemSize;
    int32_t itemCount;
    ZvPtr32<uint8_t> items;  // 0 when unused
};
static_assert(sizeof(QXS_COMMONELEMENT) == 16, "common element descriptor");

struct QXS_COMMONVERTEXLIST {
    QXS_COMMONELEMENT element[4];
};
static_assert(sizeof(QXS_COMMONVERTEXLIST) == 64, "common vertex list");

// Matrices per vertex of a common list, from the first element's type.
inline int qxCommonMatrixCount(uint32_t firstType) {
    switch (firstType & kQxCommonMatrixCountMask) {
        case 0x200: return 1;
        case 0x400: return 2;
        case 0x800: return 3;
        case 0x1000: return 4;
        default: return 0;
    }
}

// ---- primitive lists ------------------------------------------------------------------------
constexpr uint32_t kQxPrimitiveListGL = 0x1;
constexpr uint32_t kQxPrimitiveListBuffer = 0x2;  // with kQxPrimitiveListGL
constexpr uint32_t kQxPrimitiveStripsCw = 0x10000;
constexpr uint32_t kQxPrimitiveStrips = 0x20000;
constexpr uint32_t kQxPrimitiveTriangles = 0x40000;
constexpr uint32_t kQxPrimitiveQuads = 0x80000;
constexpr uint32_t kQxPrimitiveMixed = 0x100000;

inline bool qxIsGLPrimitiveList(uint32_t type) { return (type & kQxPrimitiveListGL) != 0; }

struct QXS_PRIMITIVELIST {
    uint32_t type;
    ZvPtr32<void> desc;
};
static_assert(sizeof(QXS_PRIMITIVELIST) == 8, "primitive list entry");

struct QXS_GLPRIMITIVELIST {
    uint32_t mode;                 // GL primitive mode
    ZvPtr32<int32_t> counts;       // index count of each primitive
    uint32_t indexType;            // the library's own walks read u16 indices
    ZvPtr32<ZvPtr32<uint16_t>> indices;  // one word per primitive (offsets once bound)
    int32_t primitiveCount;
    int32_t indexDataSize;
    ZvPtr32<uint16_t> indexData;
    uint32_t bufferObject;
};
static_assert(sizeof(QXS_GLPRIMITIVELIST) == 32, "GL primitive list");

struct QXS_COMMONSTRIP {
    uint32_t reserved;
    int32_t indicesPerCorner;
    int32_t stripCount;
    ZvPtr32<uint16_t> cornerCounts;
    ZvPtr32<uint16_t> corners;
};
static_assert(sizeof(QXS_COMMONSTRIP) == 20, "common strip record");

struct QXS_COMMONPRIM {
    uint32_t reserved;
    int32_t indicesPerCorner;
    int32_t count;  // triangles or quads
    ZvPtr32<uint16_t> corners;
};
static_assert(sizeof(QXS_COMMONPRIM) == 16, "common triangle or quad record");

struct QXS_COMMONMIXED {
    uint32_t reserved;
    int32_t indicesPerCorner;
    int32_t triangleCount;
    ZvPtr32<uint16_t> triangles;
    int32_t quadCount;
    ZvPtr32<uint16_t> quads;
};
static_assert(sizeof(QXS_COMMONMIXED) == 24, "common mixed record");

// ---- element data read by the library's own code --------------------------------------------
// Position of four shorts (x, y, z, d): (x/d, y/d, z/d).
void qxDecodePositionS16(QXS_VECTOR* dst, const int16_t* src);
// Directions (normal, tangent, binormal) of bytes and shorts: (c + 0.5) / 127.5 or / 32767.5.
void qxDecodeDirectionS8(QXS_VECTOR* dst, const int8_t* src);
void qxDecodeDirectionS16(QXS_VECTOR* dst, const int16_t* src);
// Blend weights of a vertex with indexCount (1..4) matrices: indexCount - 1 bytes of w / 255,
// the last weight 1 minus the sum of the others.
void qxDecodeWeights(float* dst, const uint8_t* src, int indexCount);
// Positions and directions: the elements the library's own code reads as vectors.
inline bool qxIsVectorElement(uint32_t type) {
    return type == kQxVertexPosition || type == kQxVertexNormal || type == kQxVertexTangent ||
           type == kQxVertexBinormal;
}
// The element of a vertex list with this type, or null.
const QXS_VERTEXELEMENT* qxFindVertexElement(const QXS_GLVERTEXLIST* list, uint32_t type);
// Position or direction of one vertex from an element of 3 floats, 4 shorts (position) or
// 3 bytes or shorts (directions); 0 for a layout the library does not read.
int qxReadVertexVector(QXS_VECTOR* dst, const QXS_VERTEXELEMENT* element, int vertex);
// The same from the element's data at `data` (a mapped buffer plus the element's offset).
int qxReadVertexVectorFrom(QXS_VECTOR* dst, const QXS_VERTEXELEMENT* element, const uint8_t* data, int vertex);
