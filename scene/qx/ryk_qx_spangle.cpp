// The QX model spangle: attaching essences, posing and drawing, node queries, the material
// callbacks that turn attribute bits into GL state, and the coordinate object.
#include "scene/qx/ryk_qx_spangle.h"

#include <cstring>

#include "qxlib/DrawObj/qxbindbuffer.h"
#include "qxlib/DrawObj/qxdrawobj.h"
#include "qxlib/Material/qxmaterialmotion.h"
#include "qxlib/Node/qxblendmotion.h"
#include "qxlib/Texture/qxtexture.h"
#include "qxlib/qxglproc.h"
#include "scene/kernel/ryk_camera.h"
#include "scene/kernel/ryk_env.h"
#include "scene/kernel/ryk_heap.h"
#include "scene/kernel/ryk_math.h"
#include "scene/kernel/ryk_util.h"
#include "scene/qx/ryk_primitive.h"
#include "scene/qx/ryk_qx_texture.h"

// Draws one placed instance of a model essence with its own textures, motions, UV offsets and
// colour, mostly in work arrays that belong to the shared model. AttachResource stores pointers
// taken from essences, and the model has to come before the material motion or morph targets that
// build on it. ServerDraw then poses the nodes, computes morph and material work, builds the
// palettes, sets the material controls and picks one draw call. A pose in the shared arrays lasts
// only until another spangle of that model is drawn. Material attribute bits reach the GL callback
// through g_nMaterialFlag.
int RykFragParaLight = 1;
// Non-zero only while ServerDraw runs with the material callback installed;
// BackUserMaterialCallBack sets it back to 0.
uint32_t g_nMaterialFlag = 0;

namespace {

// One callback for all spangles, run near the end of each ServerDraw that gets past its early
// returns.
RykObjectCallback _ryk_object_callback = nullptr;
void* _ryk_object_callback_user = nullptr;

constexpr uint32_t kMorphAll = 1023;
// Draw masks: part 1 mesh kinds 1 and 4, part 2 kind 2, otherwise all; 0x300 both object kinds.
constexpr uint32_t kMaskPart1 = 5, kMaskPart2 = 2, kMaskAll = 7, kMaskObjects = 0x300;
// Sub-flag bits.
constexpr uint32_t kLowOneParaLight = 0x10000, kLowParaLights = 0x20000;
constexpr uint32_t kLowShadowDraw = 0xCC0;
constexpr uint32_t kLowShadowMap1 = 0x20000000, kLowShadowMap2 = 0x40000000;
constexpr uint32_t kLowTexOffset = 0x10000000, kLowDiffuse = 0x100000, kLowAlpha = 0x800000, kLowBlend = 0x2000000;
constexpr uint32_t kHighShaderPalette = 4, kHighShadowDraw = 1;
constexpr uint32_t kObjectPaletteShader = 0x10;
// The attribute bits that need the material callback; when none is set, ServerDraw installs no
// callback.
constexpr uint32_t kMaterialBits = kRykAttrNoAlphaWrite | kRykAttrNoDepthWrite | kRykAttrNoDepthTest;
// Coordinate objects answer nodes up to this index.
constexpr unsigned kCordinateNodeMax = 5000;

// Reinterprets the same memory, so RyMatrix and QXS_MATRIX must keep an identical layout.
QXS_MATRIX* Qx(RyMatrix* m) { return reinterpret_cast<QXS_MATRIX*>(m); }

// Takes 64 bits so that a product of counts arrives whole. Zero, negative and over-32-bit sizes
// give null, which callers treat as a failed allocation.
void* Alloc(int64_t bytes) {
    return bytes > 0 && bytes <= 0xFFFFFFFFll ? RykHeapAlloc(static_cast<unsigned>(bytes), 0) : nullptr;
}

template <class T>
void Free(T*& p) {
    if (p) RykHeapFree(p, 0);
    p = nullptr;
}

}  // namespace

RykQXSpangleObject::RykQXSpangleObject()
    : m_pObject(nullptr),
      m_pTexList(nullptr),
      m_pSurfaceMemory(nullptr),
      m_pSurfaceList(nullptr),
      m_pTrsPosed(nullptr),
      m_pTrsCurrent(nullptr),
      m_pTrsLink(nullptr),
      m_pMatrixList(nullptr),
      m_pPalette(nullptr),
      m_pViewPalette(nullptr),
      m_pNodeStatus(nullptr),
      m_pMorphWeights(nullptr),
      m_pMorphWork(nullptr),
      m_pMorphTargets(nullptr),
      m_pNodeNames(nullptr),
      m_ownsMorphWork(0),
      m_ownsMorphWeights(0),
      m_lastMotionKind(0),
      m_pNodeMotion(nullptr),
      m_pMorphMotion(nullptr),
      m_pMaterialMotion(nullptr),
      m_pMaterialObject(nullptr),
      m_subFlags{0, 0},
      m_uv{},
      m_uvSet(0),
      m_pLinkMotion(nullptr),
      m_instanceCount(0),
      m_ppInstancePalettes(nullptr),
      m_ppInstanceStatus(nullptr),
      m_pInstanceMatrices(nullptr),
      m_pModel(nullptr),
      m_shadowCast(0),
      m_shadowNoCastAnimated(0),
      m_shadowNoReceive(0) {
    m_type = ZvTag("RBOB");
    // Marks the spangle as drawn in two parts, which ServerDraw receives as pass 1 and pass 2.
    m_drawFlags = kRykDrawTwoPart;
    RykMatrixUnit(&m_worldCopy);
}

// The two flags are set by AttachMorphTargets when it allocates morph work and weights. Otherwise
// both pointers come from the model essence, which frees them itself, as it does the pose arrays
// and palettes.
RykQXSpangleObject::~RykQXSpangleObject() {
    if (m_ownsMorphWork) Free(m_pMorphWork);
    if (m_ownsMorphWeights) Free(m_pMorphWeights);
    m_ownsMorphWork = m_ownsMorphWeights = 0;
    Free(m_pMaterialObject);
    Free(m_pSurfaceMemory);
    FreeInstances();
}

// Handles a half-built set: null entries are skipped, and with m_instanceCount at 0 the entries
// are not read at all. Nulling the two arrays lets InitMultiDrawObject run again. The matrices
// belong to the caller and are not freed.
void RykQXSpangleObject::FreeInstances() {
    for (int i = 0; i < m_instanceCount; ++i) {
        if (m_ppInstancePalettes) Free(m_ppInstancePalettes[i]);
        if (m_ppInstanceStatus) Free(m_ppInstanceStatus[i]);
    }
    Free(m_ppInstancePalettes);
    Free(m_ppInstanceStatus);
    m_instanceCount = 0;
}

RykSpangleBase* RykQXSpangleObject::SetUp() { return new RykQXSpangleObject; }

// The type tag selects the cast, so it must match the real class of the essence. A result of 1
// means the type was recognised, not that the attach changed something: AttachMorphTargets, for
// one, can return early.
int RykQXSpangleObject::AttachResource(RykEssenceBase* essence) {
    if (!essence) return 0;
    switch (essence->m_type) {
        case kRykTypeModel:
            AttachModel(static_cast<RykEssenceModel*>(essence));
            return 1;
        case kRykTypeMotion:
            AttachMotion(static_cast<RykEssenceQXBase*>(essence));
            return 1;
        case kRykTypeTexture:
            AttachTexture(essence);
            return 1;
        case kRykTypeMorphTarget:
            AttachMorphTargets(essence);
            return 1;
        default:
            return 0;
    }
}

// Copies pointers only. The model essence keeps ownership and has to outlive the spangle's use of
// them.
void RykQXSpangleObject::AttachModel(RykEssenceModel* model) {
    m_pModel = model;
    m_pObject = model->m_pObject;
    m_pMorphTargets = model->m_pMorphTargets;
    m_pNodeNames = model->m_pNodeNames;
    m_pTrsPosed = model->m_pTrsPosed;
    m_pTrsCurrent = model->m_pTrsCurrent;
    m_pTrsLink = model->m_pTrsLink;
    m_pMatrixList = model->m_pMatrixList;
    m_pPalette = model->m_pPalette;
    m_pViewPalette = model->m_pViewPalette;
    m_pNodeStatus = model->m_pNodeStatus;
    m_pMorphWork = model->m_pMorphWork;
    m_pMorphWeights = model->m_pMorphWeights;
}

// One motion of each kind is held at a time, and attaching one kind leaves the others in place.
void RykQXSpangleObject::AttachMotion(RykEssenceQXBase* essence) {
    const RykEssenceMotion* e = static_cast<const RykEssenceMotion*>(essence);
    m_lastMotionKind = e->m_kind;
    if (e->m_kind == kRykMotionMorph) {
        m_pMorphMotion = e->m_pMotion;
    } else if (e->m_kind == kRykMotionMaterial) {
        // Attaching the current node motion again changes nothing, so the link source survives a
        // repeat. Attaching A, then B, then C gives link sources A, A and B.
        m_pMaterialMotion = e->m_pMotion;
    } else if (e->m_kind == kRykMotionNode && e->m_pMotion != m_pNodeMotion) {
        // The first node motion is its own link source; later ones link from the one before.
        m_pLinkMotion = m_pLinkMotion ? m_pNodeMotion : e->m_pMotion;
        m_pNodeMotion = e->m_pMotion;
    }
    // The work object is sized from both the drawn object and the motion. With no model attached
    // yet the motion is stored but no work object is made, and ServerDraw ignores a material
    // motion without one.
    if (!m_pMaterialObject && m_lastMotionKind == kRykMotionMaterial && m_pObject && m_pMaterialMotion) {
        m_pMaterialObject = static_cast<QXS_OBJECT*>(Alloc(qxCalcMaterialMotionObjectBufferSize(m_pObject, m_pMaterialMotion)));
        if (!m_pMaterialObject) {
            // Without its work object the material motion cannot be drawn: drop it.
            m_pMaterialMotion = nullptr;
            return;
        }
        qxInitMaterialMotionObject(m_pMaterialObject, m_pObject, m_pMaterialMotion);
        RykRegistObjectShaderProfilesGL(m_pMaterialObject);
        // Runs after the registration above so that the new object's profiles are among those
        // built.
        RykBuildShaderFromTransfer();
    }
}

// Prepares a private list of the same length, which SurfaceTextures fills when a surface number is
// chosen. Attaching the list already in use returns early and keeps the buffer.
void RykQXSpangleObject::AttachTexture(RykEssenceBase* essence) {
    QXS_TEXLIST* list = static_cast<RykEssenceTextureBase*>(essence)->m_pTexList;
    if (list == m_pTexList) return;
    Free(m_pSurfaceMemory);
    // The list is laid out inside m_pSurfaceMemory, so it is invalid once that block is freed. If
    // the new allocation fails it stays null and the attached list is drawn unchanged.
    m_pSurfaceList = nullptr;
    m_pTexList = list;
    if (!list) return;
    m_pSurfaceMemory = Alloc(qxEstimateTexlistSize(list->count));
    if (m_pSurfaceMemory) qxSetUpTexlist(&m_pSurfaceList, list->count, m_pSurfaceMemory);
}

// Only for a model that came without morph targets and was attached from a chunk, since
// AttachModelData sets no source object. The spangle owns the new work and weights, unlike those
// taken from a model.
void RykQXSpangleObject::AttachMorphTargets(RykEssenceBase* essence) {
    if (m_pMorphTargets || !m_pModel) return;
    QXS_MORPHTARGETLIST* targets = static_cast<RykEssenceMorphTarget*>(essence)->m_pTargets;
    QXS_OBJECT* source = m_pModel->m_pSource;
    if (!targets || !source) return;
    // Morph work and weights first: nothing of the model changes unless both were had.
    QXS_OBJECT* work = static_cast<QXS_OBJECT*>(Alloc(qxCalcMorphObjectBufferSize(source, targets, kMorphAll)));
    // An empty target list still gets one weight, because Alloc answers null for 0 bytes and that
    // would read as a failure.
    float* weights = static_cast<float*>(Alloc(4ll * (targets->count > 0 ? targets->count : 1)));
    if (!work || !weights) {
        if (work) RykHeapFree(work, 0);
        if (weights) RykHeapFree(weights, 0);
        return;
    }
    memset(weights, 0, 4 * static_cast<size_t>(targets->count > 0 ? targets->count : 1));
    // The shared model now draws its source object, for every spangle that uses it.
    if (QXS_OBJECT* drawn = m_pModel->m_pObject) {
        // The buffers are deleted before the memory of the object that names them. The source
        // object is not a separate heap block, so only a bound copy is freed.
        qxDeleteBufferObjectGL(drawn);
        if (drawn != source) RykHeapFree(drawn, 0);
    }
    m_pModel->m_pObject = source;
    m_pObject = source;
    RykRegistObjectShaderProfilesGL(source);
    m_pMorphTargets = targets;
    m_pMorphWork = work;
    m_pMorphWeights = weights;
    m_ownsMorphWork = m_ownsMorphWeights = 1;
    // Initialises the work from the source object, the same one m_pObject now points to, so the
    // base of the morph and the drawn object agree.
    qxInitMorphObject(work, source, targets, kMorphAll);
    RykBuildShaderFromTransfer();
}

// Measures from the spangle's origin, the translation held in elements 12 to 14 of its matrix, not
// from the centre of the model.
float RykQXSpangleObject::GetDistanceToCamera(RykCamera* camera) {
    if (!camera) return 0.0f;
    const RyVector at = {m_matrix.m[12], m_matrix.m[13], m_matrix.m[14], 1.0f};
    return RykCollisionDistanceP2P(&camera->m_position, &at);
}

// Takes the object's centre through the world matrix and then the camera matrix. Points in front
// of the camera have negative z there, so a z of -12 gives 12, while a centre behind the camera
// gives 0.
float RykQXSpangleObject::GetZDistanceToCamera(RykCamera* camera) {
    if (!camera || !m_pObject) return 0.0f;
    RyVector c = {m_pObject->center.x, m_pObject->center.y, m_pObject->center.z, 1.0f};
    RykMatrixCalcPoint(&c, &m_matrix, nullptr);
    RykMatrixCalcPoint(&c, camera->GetMatrix(), nullptr);
    return -c.z > 0.0f ? -c.z : 0.0f;
}

// The result is relative to the object, without the spangle's world matrix. With a node motion it
// is the pose at frame 0, not at the current frame. On a result of 0 the output is left unwritten.
int RykQXSpangleObject::GetNodeMatrix(RyMatrix* out, unsigned index) {
    if (!m_pObject || index == 0xFFFFFFFFu || index >= static_cast<unsigned>(m_pObject->nodeCount)) return 0;
    if (m_pNodeMotion)
        qxCalcNodeMatrixMotion(Qx(out), m_pObject, static_cast<int>(index), m_pNodeMotion, 0.0f, nullptr);
    else
        qxCalcNodeMatrix(Qx(out), m_pObject, static_cast<int>(index), nullptr);
    return 1;
}

// Multiplies base by the node matrix, giving the node in the space of base. A negative index turns
// into a large unsigned value and is refused by the range check.
int RykQXSpangleObject::GetNodeConverted(RyMatrix* out, const RyMatrix* base, int index) {
    RyMatrix node;
    if (!GetNodeMatrix(&node, static_cast<unsigned>(index))) return 0;
    RykMatrixMul(out, base, &node);
    return 1;
}

// Without a name list or a name the index is -1, which gives 0 just like a name the list does not
// hold.
int RykQXSpangleObject::GetNodeMatrix(RyMatrix* out, char* name) {
    const int index = m_pNodeNames && name ? qxGetNodeIndex(m_pNodeNames, name) : -1;
    return index < 0 ? 0 : GetNodeMatrix(out, static_cast<unsigned>(index));
}

int RykQXSpangleObject::GetNodeConverted(RyMatrix* out, const RyMatrix* base, char* name) {
    const int index = m_pNodeNames && name ? qxGetNodeIndex(m_pNodeNames, name) : -1;
    return index < 0 ? 0 : GetNodeConverted(out, base, index);
}

// Gives only the translation of the node's motion at the frame; rotation and scale stay at unit.
// The output is reset first, so even a result of 0 leaves a valid unit matrix.
int RykQXSpangleObject::GetCalculateMotionMoved(RyMatrix* out, unsigned node, float frame) {
    RykMatrixUnit(out);
    if (!m_pNodeMotion || !m_pObject || node >= static_cast<unsigned>(m_pObject->nodeCount)) return 0;
    QXS_TRS trs;
    qxCalcTRSMotion(&trs, m_pObject, static_cast<int>(node), m_pNodeMotion, frame);
    out->m[12] = trs.translation.x;
    out->m[13] = trs.translation.y;
    out->m[14] = trs.translation.z;
    return 1;
}

// Index 0 sets all stages and index 1 the first, m_uv[0]. An index above kRykUVStages returns
// without marking the offsets as set.
void RykQXSpangleObject::SetUV(unsigned index, float u, float v) {
    if (index == 0) {
        for (auto& s : m_uv) s[0] = u, s[1] = v;
    } else if (index <= kRykUVStages) {
        m_uv[index - 1][0] = u;
        m_uv[index - 1][1] = v;
    } else {
        return;
    }
    m_uvSet = 1;
}

// Uses the same index rule as SetUV but adds to what is stored, so repeated calls scroll the
// texture.
void RykQXSpangleObject::AddUV(unsigned index, float du, float dv) {
    if (index == 0) {
        for (auto& s : m_uv) s[0] += du, s[1] += dv;
    } else if (index <= kRykUVStages) {
        m_uv[index - 1][0] += du;
        m_uv[index - 1][1] += dv;
    } else {
        return;
    }
    m_uvSet = 1;
}

// The values are zeroed along with the flag so that a later AddUV starts from 0 and not from the
// old offset.
void RykQXSpangleObject::ClearUV() {
    if (!m_uvSet) return;
    memset(m_uv, 0, sizeof m_uv);
    m_uvSet = 0;
}

// Allocates a palette and a status list for each instance, sized by the attached model. It works
// once: while a set exists, a further call returns 0. The matrices are kept by pointer, so the
// caller must keep count of them alive and can move instances by changing them.
int RykQXSpangleObject::InitMultiDrawObject(int count, RyMatrix* matrices) {
    if (m_ppInstancePalettes || !m_pObject || count <= 0) return 0;
    m_ppInstancePalettes = static_cast<QXS_MATRIX**>(Alloc(int64_t(count) * sizeof(QXS_MATRIX*)));
    m_ppInstanceStatus = static_cast<uint32_t**>(Alloc(int64_t(count) * sizeof(uint32_t*)));
    if (!m_ppInstancePalettes || !m_ppInstanceStatus) {
        // m_instanceCount is still 0 here, so the loop in FreeInstances does not read entries that
        // were never initialised.
        FreeInstances();
        return 0;
    }
    // Every entry must be null before the count is set, because a failure part-way makes
    // FreeInstances visit all of them.
    memset(m_ppInstancePalettes, 0, count * sizeof(QXS_MATRIX*));
    memset(m_ppInstanceStatus, 0, count * sizeof(uint32_t*));
    m_instanceCount = count;
    const int palette = m_pObject->matrixCount > 0 ? m_pObject->matrixCount : 1;
    const int nodes = m_pObject->nodeCount > 0 ? m_pObject->nodeCount : 1;
    for (int i = 0; i < count; ++i) {
        m_ppInstancePalettes[i] = static_cast<QXS_MATRIX*>(Alloc(int64_t(palette) * sizeof(QXS_MATRIX)));
        m_ppInstanceStatus[i] = static_cast<uint32_t*>(Alloc(int64_t(nodes) * 4));
        if (!m_ppInstancePalettes[i] || !m_ppInstanceStatus[i]) {
            FreeInstances();
            return 0;
        }
    }
    m_pInstanceMatrices = matrices;
    return 1;
}

// Draws without posing, using the matrix the caller passes. Morph or material work is drawn as it
// stands, holding whatever the last calculation left there.
void RykQXSpangleObject::DirectDrawInitial(RyMatrix* matrix) {
    if (!m_pObject) return;
    qxSetTextureList(m_pTexList);
    qxSetMaterialCallback(nullptr);
    const QXS_OBJECT* o = m_pMorphMotion && m_pMorphWork ? m_pMorphWork
                          : m_pMaterialMotion && m_pMaterialObject ? m_pMaterialObject
                                                                    : m_pObject;
    // 775 is 0x307, the same as kMaskAll with kMaskObjects, and 0x10000 equals kLowOneParaLight.
    qxDrawObjectInitialPose(o, Qx(matrix), nullptr, 775, 0x10000, 0);
    RykPopCurrentTexParameter();
}

// Leaves the result in m_pTrsPosed, from which ServerDraw builds the matrices. Without a node
// motion that is the object's own pose.
void RykQXSpangleObject::Pose() {
    const int nodes = m_pObject->nodeCount;
    if (!m_pNodeMotion) {
        qxCalcTRSList(m_pTrsPosed, m_pObject);
    } else if ((m_attribute & kRykAttrMotionLink) && m_pLinkMotion) {
        qxCalcTRSListMotion(m_pTrsCurrent, m_pObject, m_pNodeMotion, GetMotionFrame(0));
        // The link pose is taken one frame before the end of the link motion: an end of 30 gives
        // frame 29. It is then blended with the current frame by the link rate.
        qxCalcTRSListMotion(m_pTrsLink, m_pObject, m_pLinkMotion, m_pLinkMotion->end - 1.0f);
        qxLinkMotion(m_pTrsPosed, m_pTrsLink, m_pTrsCurrent, nodes, GetMotionLinkRate());
    } else {
        qxCalcTRSListMotion(m_pTrsPosed, m_pObject, m_pNodeMotion, GetMotionFrame(0));
    }
}

// Returns the list to bind. With four textures and surface number 2, the private list is a copy
// whose entry 0 shows texture 2. Numbers below 1 or past the last texture give the attached list.
const QXS_TEXLIST* RykQXSpangleObject::SurfaceTextures() {
    const int n = GetTextureSurfaceNumber();
    if (n < 1 || !m_pTexList || !m_pSurfaceList || n >= m_pTexList->count) return m_pTexList;
    // Copied anew on each call, which also restores entry 0 from the previous choice and follows
    // changes in the attached list.
    for (int i = 0; i < m_pTexList->count; ++i) m_pSurfaceList->entries[i].texture = m_pTexList->entries[i].texture;
    m_pSurfaceList->entries[0].texture = m_pTexList->entries[n].texture;
    return m_pSurfaceList;
}

// Each control value is paired with a bit in m_subFlags[0]. ServerDraw passes those bits to the
// draw call, so this must run before it and after the flags get their base value.
void RykQXSpangleObject::ControlMaterial() {
    if (m_uvSet) {
        m_subFlags[0] |= kLowTexOffset;
        for (int s = 0; s < kRykUVStages; ++s) qxSetMaterialControlTextureOffset(s, 1, m_uv[s][0], m_uv[s][1]);
    } else {
        m_subFlags[0] &= ~kLowTexOffset;
    }
    if (m_attribute & kRykAttrMaterialColor) {
        const RyColorReal& c = m_materialColor;
        // One colour drives both diffuse and ambient, and its alpha has a control of its own.
        m_subFlags[0] |= kLowDiffuse;
        qxSetMaterialControlDiffuse(1, c.r, c.g, c.b);
        qxSetMaterialControlAmbient(1, c.r, c.g, c.b);
        m_subFlags[0] |= kLowAlpha;
        qxSetMaterialControlAlpha(1, c.a);
    }
    if (m_attribute & kRykAttrBlendControl) {
        // Blend modes 4 and 6 become 1, mode 5 becomes 2, and the rest become 0.
        const int mode = m_blendMode == 4 || m_blendMode == 6 ? 1 : m_blendMode == 5 ? 2 : 0;
        m_subFlags[0] |= kLowBlend;
        qxSetMaterialControlBlendMode(mode);
    }
}

// Every instance uses the same pose, m_pPalette, multiplied by its own view-world matrix. The
// spangle's own matrix plays no part, and the plain object is drawn even when a morph or material
// motion is attached.
int RykQXSpangleObject::DrawMultiDrawObject(uint32_t mask, uint32_t low, uint32_t high) {
    RykEnv* env = _gpCurrentEnv;
    const int palette = m_pObject->matrixCount;
    for (int i = 0; i < m_instanceCount; ++i) {
        RyMatrix viewWorld;
        RykMatrixMul(&viewWorld, env->GetCurrentMatrix(), &m_pInstanceMatrices[i]);
        qxCalcMatrixPaletteMultiplyMatrix(m_ppInstancePalettes[i], Qx(&viewWorld), m_pPalette, palette);
        qxSetUpNodeStatusList(m_ppInstanceStatus[i], m_pObject->nodeCount, 0);
    }
    qxDrawMultiObject(m_pObject, m_ppInstancePalettes, m_ppInstanceStatus, mask, low, high, m_instanceCount);
    return 1;
}

// The order is fixed by the data: pose, then matrix list, palette and view palette, and only then
// the draw. The early returns come before any GL state or shared array is touched.
void RykQXSpangleObject::ServerDraw(unsigned char pass) {
    RykEnv* env = _gpCurrentEnv;
    if (!m_pObject || !m_pPalette || !env || !env->GetCurrentMatrix()) return;
    const bool shadow = env->m_shadowMapDraw != 0;
    // In a shadow-map pass a spangle is drawn if it is marked as a caster, or if it has a node
    // motion and m_shadowNoCastAnimated is not set.
    if (shadow && !m_shadowCast && (!m_pNodeMotion || m_shadowNoCastAnimated)) return;
    m_subFlags[0] = m_subFlags[1] = 0;
    // Pass 1 gives 0x305, pass 2 gives 0x302 and any other pass 0x307.
    const uint32_t mask = (pass == 1 ? kMaskPart1 : pass == 2 ? kMaskPart2 : kMaskAll) | kMaskObjects;
    m_worldCopy = m_matrix;
    RyMatrix viewWorld;
    RykMatrixMul(&viewWorld, env->GetCurrentMatrix(), &m_worldCopy);
    const int nodes = m_pObject->nodeCount, palette = m_pObject->matrixCount;
    if (nodes > 0) {
        qxSetUpNodeStatusList(m_pNodeStatus, nodes, 0);
        Pose();
    }
    // Frame slot 1 belongs to the morph motion, as slot 0 does to the node motion and slot 2 to
    // the material motion.
    if (m_pMorphMotion && m_pMorphTargets && m_pMorphWork) {
        qxCalcMorphMotion(m_pMorphWeights, m_pMorphTargets, m_pMorphMotion, GetMotionFrame(1));
        qxCalcMorphObject(m_pMorphWork, m_pObject, m_pMorphTargets, m_pMorphWeights, kMorphAll);
    }
    if (m_pMaterialMotion && m_pMaterialObject)
        qxCalcMaterialMotion(m_pMaterialObject, m_pObject, m_pMaterialMotion, GetMotionFrame(2));
    if (nodes > 0) {
        // Expands the TRS list into node matrices and then into the palette the vertices use.
        // Neither includes the world or view matrix yet, which is why the instances can share this
        // palette.
        qxCalcMatrixListTRSList(m_pMatrixList, m_pObject, m_pTrsPosed, nullptr);
        qxCalcMatrixPaletteMatrixList(m_pPalette, m_pObject, m_pMatrixList, nullptr);
    }
    qxCalcMatrixPaletteMultiplyMatrix(m_pViewPalette, Qx(&viewWorld), m_pPalette, palette);
    // Needs the view palette computed just above. With a node motion the list keeps the state set
    // at the start of the draw.
    if (!m_pNodeMotion && nodes > 0) qxCalcNodeStatusListMatrixPalette(m_pNodeStatus, m_pViewPalette, m_pObject, 17);
    qxSetTextureList(const_cast<QXS_TEXLIST*>(SurfaceTextures()));
    const bool callback = (m_attribute & kMaterialBits) != 0;
    if (callback) {
        // Set before the draw because the callback takes no attribute argument and reads them from
        // this global.
        g_nMaterialFlag = m_attribute & kMaterialBits;
        qxSetMaterialCallback(UserMaterialCallBack);
    } else {
        qxSetMaterialCallback(nullptr);
    }
    // A plain assignment that drops earlier bits, so the shadow and material bits have to be added
    // after it.
    m_subFlags[0] = RykFragParaLight <= 1 ? kLowOneParaLight : kLowParaLights;
    // The palette shader bit is used only when the plain object is drawn and its own flags ask for
    // it.
    m_subFlags[1] = !m_pMorphMotion && !m_pMaterialObject && (m_pObject->flags & kObjectPaletteShader) ? kHighShaderPalette : 0;
    if (shadow) {
        m_subFlags[0] |= kLowShadowDraw;
        m_subFlags[1] |= kHighShadowDraw;
        // The polygon offset applies to the shadow-map pass alone and is switched off right after
        // the draw, so later objects are not shifted.
        qxgGL.Enable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(env->m_shadowOffsetFactor, env->m_shadowOffsetUnits);
    } else if (!(m_attribute & kRykAttrNoDepthWrite) && !m_shadowNoReceive) {
        if (env->m_shadowMap == 1) m_subFlags[0] |= kLowShadowMap1;
        if (env->m_shadowMap == 2) m_subFlags[0] |= kLowShadowMap2;
    }
    ControlMaterial();
    const uint32_t* status = nodes > 0 ? m_pNodeStatus : nullptr;
    // Instances come first, then morph, then material motion, then the plain object. Just one
    // branch runs, so with both motions attached the morph work is drawn.
    if (m_instanceCount > 0)
        DrawMultiDrawObject(mask, m_subFlags[0], m_subFlags[1]);
    else if (m_pMorphMotion && m_pMorphWork)
        qxDrawMorphObject(m_pMorphWork, m_pViewPalette, status, mask, m_subFlags[0], m_subFlags[1]);
    else if (m_pMaterialMotion && m_pMaterialObject)
        qxDrawMaterialMotionObject(m_pMaterialObject, m_pViewPalette, status, mask, m_subFlags[0], m_subFlags[1]);
    else
        qxDrawObject(m_pObject, m_pViewPalette, status, mask, m_subFlags[0], m_subFlags[1]);
    if (shadow) qxgGL.Disable(GL_POLYGON_OFFSET_FILL);
    // Runs before the material state is restored, so the callback still sees any colour,
    // depth-test or depth-write settings the material callback left.
    if (_ryk_object_callback) _ryk_object_callback(this, _ryk_object_callback_user);
    if (callback) BackUserMaterialCallBack();
    RykPopCurrentTexParameter();
}

// The library's own material setup runs first; the overrides follow it so that they are not
// overwritten by what it sets.
QXE_BOOL UserMaterialCallBack(QXS_DRAWCALLBACK_VAL* value) {
    const QXE_BOOL r = qxPutMaterialCore(value);
    if (g_nMaterialFlag & kRykAttrNoAlphaWrite) qxgGL.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    if (g_nMaterialFlag & kRykAttrNoDepthTest) qxgGL.Disable(GL_DEPTH_TEST);
    if (g_nMaterialFlag & kRykAttrNoDepthWrite) qxgGL.DepthMask(GL_FALSE);
    return r;
}

// Undoes the same bits the callback applied, so it must see the flag unchanged since the draw;
// clearing it comes last.
void BackUserMaterialCallBack() {
    if (g_nMaterialFlag & kRykAttrNoAlphaWrite) qxgGL.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (g_nMaterialFlag & kRykAttrNoDepthTest) qxgGL.Enable(GL_DEPTH_TEST);
    if (g_nMaterialFlag & kRykAttrNoDepthWrite) qxgGL.DepthMask(GL_TRUE);
    g_nMaterialFlag = 0;
}

void RykObjectSetCallback(RykObjectCallback callback, void* user) {
    _ryk_object_callback = callback;
    _ryk_object_callback_user = user;
}

// ServerDraw reads this for each draw: values up to 1 select the one-light bit, larger values the
// bit for several lights.
void RykFragParaLightSet(int n) { RykFragParaLight = n; }
int RykFragParaLightGet() { return RykFragParaLight; }
void RykFragParaLightInit() { RykFragParaLight = 1; }

RykCordinateObject::RykCordinateObject() : m_pExternalNodes(nullptr) {}

// Index 5000 is still accepted and 5001 is refused, with or without a list. Without a list the
// matrix comes from the object or its motion.
int RykCordinateObject::GetNodeMatrix(RyMatrix* out, unsigned index) {
    if (index > kCordinateNodeMax) return 0;
    if (!m_pExternalNodes) return RykQXSpangleObject::GetNodeMatrix(out, index);
    // The list has one matrix for each node of the drawn object.
    if (!m_pObject || index >= static_cast<unsigned>(m_pObject->nodeCount)) return 0;
    *out = m_pExternalNodes[index];
    return 1;
}
