// QX essences: choosing the kind of a chunk, attaching model, motion, camera, light and
// morph-target data, the shader switches and the essence queries.
#include "scene/qx/ryk_qx_essence.h"

#include <cstring>

#include "qxlib/DrawObj/qxbindbuffer.h"
#include "qxlib/Shader/qxstdshader.h"
#include "qxlib/qxbinchunk.h"
#include "scene/kernel/ryk_buffer.h"
#include "scene/kernel/ryk_heap.h"

// Turns chunks of QX data into essences and prepares what spangles need to draw them.
// SetUpQXDataInstance picks the class from the tag GetQXDataInstanceType finds, and
// AttachChunkData then fills the new essence. A model attach sets up the source object, chooses
// the object to draw, allocates morph and pose work on the kernel heap, registers shader profiles
// and builds the pending shaders last; a failure is undone through Release. The profile table and
// the build switch are process-wide state read during attaches.
int g_RykBuildShaderNotSynch = 0;

// Each pair before the end pair leads to one registration call, so by default an object is
// registered twice, with options 0 and 4.
const RykShaderRegistEntry DefaultRykShaderRegistDrawObjTbl[] = {
    {0x10000, 0}, {0x10000, 4}, {0xFFFFFFFFu, 0xFFFFFFFFu}};
// Only the pointer is held, so an installed table must outlive every later model attach.
const RykShaderRegistEntry* g_RykShaderRegistDrawObj = DefaultRykShaderRegistDrawObjTbl;

namespace {

// A table's end pair must be among its first 129 entries.
constexpr int kShaderTableMax = 129;
constexpr uint32_t kMorphAll = 1023;
constexpr uint32_t kShaderProfile = 0x10000;

// Both fields must be all ones; a pair with just one of them set that way is an ordinary entry.
bool IsEnd(const RykShaderRegistEntry& e) { return e.profile == 0xFFFFFFFFu && e.option == 0xFFFFFFFFu; }

// Copied bytewise because a sub-chunk offset need not be aligned for a 32-bit load.
uint32_t Read32(const uint8_t* p) {
    uint32_t v;
    memcpy(&v, p, 4);
    return v;
}

// Kernel-heap arrays of n records; null for n 0 or a size past 32 bits.
void* Array(uint64_t n, uint64_t bytes) {
    // Multiplied in 64 bits so that an oversized request is refused: a total of 0x100000000 would
    // otherwise be cast to 0 and return a block far too small.
    const uint64_t total = n * bytes;
    return n && total <= 0xFFFFFFFFu ? RykHeapAlloc(static_cast<unsigned>(total), 0) : nullptr;
}

// Takes the pointer by reference and nulls it, so Release can run after a failed attach and again
// from the destructor without freeing twice.
template <class T>
void FreeArray(T*& p) {
    if (p) RykHeapFree(p, 0);
    p = nullptr;
}

}  // namespace

unsigned RykEssenceQXBase::GetMatchingId() { return RykTag("QXIF"); }

unsigned essenceModel_GetMatchingID() { return RykTag("QVIF"); }

void RykSetBuildShaderSynchMode(int value) { g_RykBuildShaderNotSynch = value; }
int RykGetBuildShaderSynchMode() { return g_RykBuildShaderNotSynch; }

// The end pair may sit at index 128 at the latest. The check matters because the registration loop
// has no bound of its own and stops only at that pair. A refused table leaves the installed one in
// place.
int RykSetShaderRegistDrawObj(const RykShaderRegistEntry* table) {
    if (!table) return 0;
    for (int i = 0; i < kShaderTableMax; ++i)
        if (IsEnd(table[i])) {
            g_RykShaderRegistDrawObj = table;
            return 1;
        }
    return 0;
}

const RykShaderRegistEntry* RykGetShaderRegistDrawObj() { return g_RykShaderRegistDrawObj; }

// Results of 0 or below never replace an earlier positive one: entries answering 3 and 0 give 3,
// entries answering 3 and 5 give 5.
int RykRegistObjectShaderProfilesGL(const QXS_OBJECT* object) {
    int result = -1;
    if (!object || !g_RykShaderRegistDrawObj) return result;
    for (const RykShaderRegistEntry* e = g_RykShaderRegistDrawObj; !IsEnd(*e); ++e) {
        const int r = qxRegistObjectShaderProfilesGL(object, e->profile, e->option);
        if (r > 0) result = r;
    }
    return result;
}

// Call it after the profiles of an object are registered, as the attach paths do, since it builds
// what is pending at that moment.
void RykBuildShaderFromTransfer() {
    if (g_RykBuildShaderNotSynch) return;
    const RykStdShaderData* d = static_cast<const RykStdShaderData*>(RykTransferGetData("STD_SHADER_DATA_BUFF", nullptr, nullptr));
    if (d) qxBuildShaderGL(d->work, d->vertex, d->vertexSize, d->fragment, d->fragmentSize);
}

// An object tag decides at once wherever it stands; without one, the last tag before "QEND" wins.
// A file holding a light and then a light motion therefore answers with the light motion tag.
uint32_t GetQXDataInstanceType(RyChunk* chunk) {
    if (!chunk) return 0;
    uint8_t* data = RykChunkData(chunk);
    const uint32_t size = RykChunkDataSize(chunk);
    // The size test comes first so that the tag is not read from a chunk shorter than the file
    // header.
    if (size < sizeof(QXS_BINFILEHEADER) || Read32(data) != kQxTagQVIF) return 0;
    // Only a file the whole-file check accepts is walked: its sub-chunks lie inside it.
    if (!qxuBinResolvePointer(data, size)) return 0;
    const QXS_BINFILEHEADER* h = reinterpret_cast<const QXS_BINFILEHEADER*>(data);
    if (h->chunkCount <= 0) return 0;
    // Kept in 64 bits, so adding a large stored size cannot wrap round and pass the bounds test in
    // the loop.
    uint64_t at = h->dataOffset;
    uint32_t tag = 0;
    // The project's files count "QEND" among their sub-chunks: the walk ends there instead
    // of taking it as the last tag.
    for (int32_t i = 0; i < h->chunkCount && at + 8 <= size; ++i) {
        const uint32_t t = Read32(data + at);
        // A lone sub-chunk is the answer whatever its tag, even "QEND", for which the factory then
        // returns null.
        if (i == 0 && h->chunkCount == 1) return t;
        if (t == kQxTagQEND) break;
        tag = t;
        if (tag == kQxTagObject) return tag;
        // A sub-chunk is a 4-byte tag, a 4-byte payload size and the payload: with a size of 24
        // the next one starts 32 bytes on.
        at += 8 + uint64_t(Read32(data + at + 4));
    }
    return tag;
}

// The caller owns the returned essence and still has to call AttachChunkData on it. A light alone
// and a light with motion share one class.
RykEssenceBase* SetUpQXDataInstance(RyChunk* chunk) {
    switch (GetQXDataInstanceType(chunk)) {
        case kQxTagObject:
            return new RykEssenceModel;
        case kQxTagNodeMotion:
            return new RykEssenceMotion(kRykMotionNode);
        case kQxTagMorphMotion:
            return new RykEssenceMotion(kRykMotionMorph);
        case kQxTagMaterialMotion:
            return new RykEssenceMotion(kRykMotionMaterial);
        case kQxTagCameraMotion:
            return new RykEssenceCameraMotion;
        case kQxTagLight:
        case kQxTagLightMotion:
            return new RykEssenceLightData;
        case kQxTagMorphTargetList:
            return new RykEssenceMorphTarget;
        default:
            return nullptr;
    }
}

RykEssenceModel::RykEssenceModel()
    : m_external(0),
      m_pObject(nullptr),
      m_pTexFileList(nullptr),
      m_pMorphTargets(nullptr),
      m_pNodeNames(nullptr),
      m_pSource(nullptr),
      m_pTrsPosed(nullptr),
      m_pTrsCurrent(nullptr),
      m_pTrsLink(nullptr),
      m_pMatrixList(nullptr),
      m_pPalette(nullptr),
      m_pViewPalette(nullptr),
      m_pNodeStatus(nullptr),
      m_pMorphWork(nullptr),
      m_pMorphWeights(nullptr) {
    m_type = kRykTypeModel;
}

RykEssenceModel::~RykEssenceModel() { Release(); }

// Frees what the attach allocated and nulls it, but leaves the source, texture, morph-target and
// name pointers to the caller. The GL buffers go before the object that describes them. A source
// object drawn directly is not a heap block of its own, so it is not freed, and a caller's object
// is not touched at all.
void RykEssenceModel::Release() {
    if (m_pObject && !m_external) {
        qxDeleteBufferObjectGL(m_pObject);
        if (m_pObject != m_pSource) RykHeapFree(m_pObject, 0);
    }
    m_pObject = nullptr;
    FreeArray(m_pViewPalette);
    FreeArray(m_pPalette);
    FreeArray(m_pNodeStatus);
    FreeArray(m_pTrsPosed);
    FreeArray(m_pTrsCurrent);
    FreeArray(m_pTrsLink);
    FreeArray(m_pMatrixList);
    FreeArray(m_pMorphWeights);
    FreeArray(m_pMorphWork);
}

// The morph work object and weights for the drawn object's targets.
int RykEssenceModel::AllocateMorph(bool registerTable) {
    const int bytes = qxCalcMorphObjectBufferSize(m_pObject, m_pMorphTargets, kMorphAll);
    m_pMorphWork = static_cast<QXS_OBJECT*>(bytes > 0 ? RykHeapAlloc(static_cast<unsigned>(bytes), 0) : nullptr);
    // At least one weight is allocated, because Array returns null for 0 records and an empty
    // target list would look like a failed allocation.
    m_pMorphWeights = static_cast<float*>(Array(m_pMorphTargets->count > 0 ? m_pMorphTargets->count : 1, 4));
    if (!m_pMorphWork || !m_pMorphWeights) return 0;
    memset(m_pMorphWeights, 0, 4 * static_cast<size_t>(m_pMorphTargets->count > 0 ? m_pMorphTargets->count : 1));
    qxInitMorphObject(m_pMorphWork, m_pObject, m_pMorphTargets, kMorphAll);
    // Chunk models register the whole installed table for the morph work; models from
    // AttachModelData register only profile 0 with option 0.
    if (registerTable)
        RykRegistObjectShaderProfilesGL(m_pMorphWork);
    else
        qxRegistObjectShaderProfilesGL(m_pMorphWork, 0, 0);
    return 1;
}

// The palettes, and with nodes the status list, the three TRS lists and the matrix list.
int RykEssenceModel::AllocateWork() {
    const int palette = m_pObject->matrixCount, nodes = m_pObject->nodeCount;
    m_pPalette = static_cast<QXS_MATRIX*>(Array(palette > 0 ? palette : 1, sizeof(QXS_MATRIX)));
    m_pViewPalette = static_cast<QXS_MATRIX*>(Array(palette > 0 ? palette : 1, sizeof(QXS_MATRIX)));
    if (!m_pPalette || !m_pViewPalette) return 0;
    // An object without nodes has nothing to pose: the lists stay null, and the spangle skips
    // posing and passes a null status list.
    if (nodes <= 0) return 1;
    m_pNodeStatus = static_cast<uint32_t*>(Array(nodes, 4));
    m_pTrsPosed = static_cast<QXS_TRS*>(Array(nodes, sizeof(QXS_TRS)));
    m_pTrsCurrent = static_cast<QXS_TRS*>(Array(nodes, sizeof(QXS_TRS)));
    m_pTrsLink = static_cast<QXS_TRS*>(Array(nodes, sizeof(QXS_TRS)));
    m_pMatrixList = static_cast<QXS_MATRIX*>(Array(nodes, sizeof(QXS_MATRIX)));
    return m_pNodeStatus && m_pTrsPosed && m_pTrsCurrent && m_pTrsLink && m_pMatrixList;
}

int RykEssenceModel::AttachChunkData(RyChunk* chunk) {
    if (m_state & kRykStateAttached) return 0;
    uint8_t* data = RykChunkData(chunk);
    const uint32_t size = RykChunkDataSize(chunk);
    QXS_OBJECT* source = nullptr;
    QXS_TEXFILELIST* textures = nullptr;
    // Nothing is stored in the essence before this check, so refused data leaves it as it was.
    if (!qxuBinSetUpObject(&source, &textures, data, size) || !source) return 0;
    QXS_MORPHTARGETLIST* targets = nullptr;
    qxuBinSetUpMorphTargetList(&targets, data, size);
    qxuBinSetUpNodeNameList(&m_pNodeNames, data, size);
    m_pSource = source;
    m_pTexFileList = textures;
    m_pMorphTargets = targets;
    bool ok;
    // The morph work is initialised from the drawn object, so m_pObject must point to the source
    // before AllocateMorph runs.
    if (targets) {
        m_pObject = source;
        qxRegistObjectShaderProfilesGL(source, kShaderProfile, 0);
        ok = AllocateMorph(true);
    } else {
        const int bytes = qxCalcBindBufferObjectSizeGL(source, 0);
        m_pObject = static_cast<QXS_OBJECT*>(bytes > 0 ? RykHeapAlloc(static_cast<unsigned>(bytes), 0) : nullptr);
        ok = m_pObject && qxBindBufferObjectGL(m_pObject, source, 0);
        // Freed here and nulled so that Release does not try to delete GL buffers of an object
        // whose binding failed.
        if (m_pObject && !ok) {
            RykHeapFree(m_pObject, 0);
            m_pObject = nullptr;
        }
        if (ok) RykRegistObjectShaderProfilesGL(m_pObject);
    }
    // The short circuit matters: after a failed bind m_pObject is null, and AllocateWork would
    // read its counts.
    ok = ok && AllocateWork();
    if (!ok) {
        // Release has to run while m_pSource is still set. It compares the two pointers, and with
        // m_pSource already null it would free the source as if it were a heap copy.
        Release();
        m_pSource = nullptr;
        m_pTexFileList = nullptr;
        m_pMorphTargets = nullptr;
        m_pNodeNames = nullptr;
        return 0;
    }
    RykBuildShaderFromTransfer();
    m_state |= kRykStateAttached;
    return 1;
}

int RykEssenceModel::AttachModelData(QXS_OBJECT* object, QXS_MORPHTARGETLIST* morphTargets, QXS_TEXFILELIST* textures) {
    if ((m_state & kRykStateAttached) || !object) return 0;
    // Set before anything can fail, since Release reads it to leave the caller's object and its GL
    // buffers alone; it is cleared again only after that call.
    m_external = 1;
    m_pObject = object;
    m_pMorphTargets = morphTargets;
    m_pTexFileList = textures;
    if ((morphTargets && !AllocateMorph(false)) || !AllocateWork()) {
        Release();
        m_external = 0;
        m_pMorphTargets = nullptr;
        m_pTexFileList = nullptr;
        return 0;
    }
    m_state |= kRykStateAttached;
    return 1;
}

RykEssenceMotion::RykEssenceMotion(int kind) : m_pMotion(nullptr), m_kind(kind) {}

// The kind given by the factory selects the setup call; another kind leaves m_pMotion null.
int RykEssenceMotion::AttachChunkData(RyChunk* chunk) {
    uint8_t* data = RykChunkData(chunk);
    const uint32_t size = RykChunkDataSize(chunk);
    switch (m_kind) {
        case kRykMotionNode:
            qxuBinSetUpMotion(&m_pMotion, data, size);
            break;
        case kRykMotionMorph:
            qxuBinSetUpMorphMotion(&m_pMotion, data, size);
            break;
        case kRykMotionMaterial:
            qxuBinSetUpMaterialMotion(&m_pMotion, data, size);
            break;
        default:
            break;
    }
    // Written on attach rather than in the constructor; the frame query and the spangle's
    // AttachResource both go by this type.
    m_type = kRykTypeMotion;
    return 1;
}

RykEssenceCameraMotion::RykEssenceCameraMotion() : m_pMotion(nullptr), m_pCamera(nullptr) {}

// One call fills both the camera and its motion.
int RykEssenceCameraMotion::AttachChunkData(RyChunk* chunk) {
    qxuBinSetUpCameraMotion(&m_pCamera, &m_pMotion, RykChunkData(chunk), RykChunkDataSize(chunk));
    m_type = kRykTypeCameraMotion;
    return 1;
}

RykEssenceLightData::RykEssenceLightData() : m_pLight(nullptr), m_pMotion(nullptr) {}

int RykEssenceLightData::AttachChunkData(RyChunk* chunk) {
    qxuBinSetUpLightMotion(&m_pLight, &m_pMotion, RykChunkData(chunk), RykChunkDataSize(chunk));
    m_type = kRykTypeLightData;
    return 1;
}

RykEssenceMorphTarget::RykEssenceMorphTarget() : m_pTargets(nullptr) {}

int RykEssenceMorphTarget::AttachChunkData(RyChunk* chunk) {
    qxuBinSetUpMorphTargetList(&m_pTargets, RykChunkData(chunk), RykChunkDataSize(chunk));
    m_type = kRykTypeMorphTarget;
    return 1;
}

namespace {

// A missing motion counts as 0 frames, so the queries below need no null test of their own.
float EndFrame(const QXS_MOTION* m) { return m ? m->end : 0.0f; }

}  // namespace

// The type is compared before the cast, so a null or different essence gives 0. Node, morph and
// material motions share this type and are all answered here.
float RykMotionGetMaxFrame(RykEssenceBase* e) {
    return e && e->m_type == kRykTypeMotion ? EndFrame(static_cast<RykEssenceMotion*>(e)->m_pMotion) : 0.0f;
}

float RykCameraMotionGetMaxFrame(RykEssenceBase* e) {
    return e && e->m_type == kRykTypeCameraMotion ? EndFrame(static_cast<RykEssenceCameraMotion*>(e)->m_pMotion)
                                                  : 0.0f;
}

float RykLightMotionGetMaxFrame(RykEssenceBase* e) {
    return e && e->m_type == kRykTypeLightData ? EndFrame(static_cast<RykEssenceLightData*>(e)->m_pMotion) : 0.0f;
}

// Ignores its argument and gives the same 0 the other queries give for an essence without a
// motion.
float RykZeroZedozoMotionGetMaxFrame(RykEssenceBase*) { return 0.0f; }
