// The renderer's QX-side records of models and motions, and the process-wide QX draw state.
#include "renderer/qb_qxobject.h"

#include <cstring>

#include "framework/zv_heap.h"
#include "qxlib/DrawObj/qxbindbuffer.h"
#include "qxlib/DrawObj/qxcopyobject.h"
#include "qxlib/Material/qxmaterialmotion.h"
#include "qxlib/Node/qxnode.h"
#include "qxlib/Shader/qxstdshader.h"
#include "qxlib/Texture/qxtexture.h"
#include "qxlib/Util/qxutil.h"
#include "qxlib/qxobject.h"
#include "renderer/qb_qxshader.h"

namespace {

unsigned long long _qxobj_drawflag = kQbQxDrawFlagDefault;
uint32_t _qxobj_drawtype = kQbQxDrawTypeDefault;
uint32_t _qxobj_drawcs = 0;
uint64_t _qxobj_shader_fraglight = kQbQxFragLightDefault;
uint32_t _qxobj_calcmtxpaletteflag = 1;
uint32_t _qxobj_duplicateflag = 0;
uint32_t _qxobj_shaderskinning = 1;

constexpr int kMatrixStackDepth = 256;
constexpr unsigned kMatrixStackBytes = kMatrixStackDepth * sizeof(QXS_MATRIX);
static_assert(kMatrixStackBytes == 16384, "256 matrices");

QXS_MATRIXSTACK gMtxStack;
QXS_MATRIXSTACK gMtxRagStack;
void* pMtxStackBuf;
void* pMtxRagStackBuf;

// Draws with translucency bits only the current pass draws need their own palette.
constexpr uint32_t kTranslucencyBits = 0x7;
// A second key's bit (shader skinning) that only objects whose palette goes to the shader keep.
constexpr uint32_t kSecondKeyBit = 0x4;

}  // namespace

#define QB_SIX(add) \
    {0 + (add), 0}, {0 + (add), 4}, {0x10000 + (add), 0}, {0x10000 + (add), 4}, {0x20000 + (add), 0}, \
        {0x20000 + (add), 4}, {0x40000 + (add), 0}, {0x40000 + (add), 4}, {0x50000 + (add), 0},      \
        {0x50000 + (add), 4}, {0x60000 + (add), 0}, {0x60000 + (add), 4}
const QbQxShaderFlag defaultDrawObjShaderFlagTbl[] = {
    QB_SIX(0u), QB_SIX(0x20000000u), QB_SIX(0x40000000u),
    {0xCC0, 1}, {0xCC0, 5}, {kQbQxShaderFlagEnd, kQbQxShaderFlagEnd},
};
#undef QB_SIX
static_assert(sizeof defaultDrawObjShaderFlagTbl / sizeof defaultDrawObjShaderFlagTbl[0] == 39, "38 and the end");

namespace {
const QbQxShaderFlag* _qxobj_drawObjShaderFlagTbl = defaultDrawObjShaderFlagTbl;
}

// ---- draw state -----------------------------------------------------------------------------

void QbQxObjectSetDrawFlag(unsigned long long mask, unsigned long long bits) {
    _qxobj_drawflag = (_qxobj_drawflag & mask) | bits;
}
unsigned long long QbQxObjectGetDrawFlag() { return _qxobj_drawflag; }
void QbQxObjectSetDrawType(uint32_t mask, uint32_t bits) { _qxobj_drawtype = (_qxobj_drawtype & mask) | bits; }
uint32_t QbQxObjectGetDrawType() { return _qxobj_drawtype; }
uint32_t QbQxObjectSetCsFlag(uint32_t mask, uint32_t bits) { return _qxobj_drawcs = (_qxobj_drawcs & mask) | bits; }
uint32_t QbQxObjectGetCsFlag() { return _qxobj_drawcs; }

void QbQxSetShaderFragmentLightNum(int a, int b) {
    _qxobj_shader_fraglight = uint64_t((uint32_t(a) & 3) << 16 | (uint32_t(b) & 3) << 18);
}
int QbQxGetShaderFragmentLightNum(int* a, int* b) {
    if (a) *a = int((_qxobj_shader_fraglight >> 16) & 3);
    if (b) *b = 0;
    return 0;
}
uint64_t QbQxGetShaderFragmentLightFlag() { return _qxobj_shader_fraglight & 0xF0000; }

void QbQxObjectSetCalcMtxFlag(uint32_t on) { _qxobj_calcmtxpaletteflag = on; }
uint32_t QbQxObjectGetCalcMtxFlag() { return _qxobj_calcmtxpaletteflag; }
void QbQxObjectSetDuplicateFlag(uint32_t on) { _qxobj_duplicateflag = on; }
uint32_t QbQxObjectGetDuplicateFlag() { return _qxobj_duplicateflag; }
void QbQxObjectSetShaderSkinning(uint32_t on) { _qxobj_shaderskinning = on; }
uint32_t QbQxObjectGetShaderSkinning() { return _qxobj_shaderskinning; }

int QbQxSetShaderFlagTable(const QbQxShaderFlag* table) {
    if (!table) return 0;
    _qxobj_drawObjShaderFlagTbl = table;
    return 1;
}
const QbQxShaderFlag* QbQxGetShaderFlagTable() { return _qxobj_drawObjShaderFlagTbl; }

int _qbQxGetModelCalcMtxFlag(const QXS_OBJECT* object) {
    if (_qxobj_calcmtxpaletteflag || !_qxobj_duplicateflag) return 1;
    return (object->flags & kTranslucencyBits & ~_qxobj_drawtype) == 0 ? 1 : 0;
}

// ---- matrix stacks --------------------------------------------------------------------------

QXS_MATRIXSTACK* QbQxGetMatrixStack() { return pMtxStackBuf ? &gMtxStack : nullptr; }
QXS_MATRIXSTACK* QbQxGetRagMatrixStack() { return pMtxRagStackBuf ? &gMtxRagStack : nullptr; }

void QbQxObjectFinish() {
    if (pMtxStackBuf) ZvHeapFree(pMtxStackBuf, 0);
    if (pMtxRagStackBuf) ZvHeapFree(pMtxRagStackBuf, 0);
    pMtxStackBuf = pMtxRagStackBuf = nullptr;
    std::memset(&gMtxStack, 0, sizeof gMtxStack);
    std::memset(&gMtxRagStack, 0, sizeof gMtxRagStack);
}

// ---- QbQxMotion -----------------------------------------------------------------------------

QbQxMotion::QbQxMotion(void* file, size_t size) : m_motion(nullptr) { smpBinSetUpMotion(&m_motion, file, size); }

// ---- QbQxObject -----------------------------------------------------------------------------

void QbQxObject::init() {
    m_object = nullptr;
    m_texFileList = nullptr;
    m_texList = nullptr;
    m_texListBuffer = nullptr;
    m_source = nullptr;
    m_morphTargets = nullptr;
    // The stacks hold 256 matrices: the array has one more than the depth.
    if (!pMtxStackBuf && (pMtxStackBuf = ZvHeapAlloc(kMatrixStackBytes, 0)) != nullptr)
        qxSetUpMatrixStack(&gMtxStack, static_cast<QXS_MATRIX*>(pMtxStackBuf), kMatrixStackDepth - 1);
    if (!pMtxRagStackBuf && (pMtxRagStackBuf = ZvHeapAlloc(kMatrixStackBytes, 0)) != nullptr)
        qxSetUpMatrixStack(&gMtxRagStack, static_cast<QXS_MATRIX*>(pMtxRagStackBuf), kMatrixStackDepth - 1);
    qxSetUpObjectMeasure(&m_measure);
    m_matMotCopy = 0;
    m_duplicate = 0;
}

QbQxObject::QbQxObject(void* file, size_t size, unsigned bind) {
    init();
    Setup(file, size, bind);
}

QbQxObject::QbQxObject(const QbQxObject* source, const QbQxMotion* motion) {
    init();
    SetupMatMotObj(source ? source->m_object : nullptr, motion ? motion->m_motion : nullptr);
}

QbQxObject::QbQxObject(const QXS_OBJECT* source) {
    init();
    SetupDuplicateQXSObject(source);
}

void QbQxObject::Setup(void* file, size_t size, unsigned bind) {
    smpBinSetUpObject(&m_object, &m_texFileList, file, size);
    smpBinSetUpMorphTargetList3(&m_morphTargets, file, size);
    if (m_object) {
        const int before = qxGetCurrentShaderProfileNumberGL();
        for (const QbQxShaderFlag* e = _qxobj_drawObjShaderFlagTbl;
             !(e->first == kQbQxShaderFlagEnd && e->second == kQbQxShaderFlagEnd); ++e) {
            const uint32_t second =
                (m_object->flags & kQxObjectShaderSkinning) ? e->second : (e->second & ~kSecondKeyBit);
            qxRegistObjectShaderProfilesGL(m_object, e->first, second);
        }
        if (!QbQxGetBuildShaderSynchMode() && qxGetCurrentShaderProfileNumberGL() != before)
            QbQXBuildStandardShader();
        if (bind && !(m_object->flags & kQxObjectClientMemory)) qxBindBufferObjectDirectGL(m_object, 0);
    }
    if (m_texFileList) {
        const int n = m_texFileList->count;
        m_texListBuffer = _allocTexList(n);
        if (m_texListBuffer) qxSetUpTexlist(&m_texList, n, m_texListBuffer);
    } else {
        m_texList = nullptr;
    }
    if (m_object) {
        qxCalcObjectMeasure(&m_measure, nullptr, m_object, 0, nullptr, 0);
    } else {
        qxSetUpObjectMeasure(&m_measure);
    }
}

void QbQxObject::SetupMatMotObj(const QXS_OBJECT* source, const QXS_MOTION* motion) {
    if (!source || !motion) return;
    const int size = qxCalcMaterialMotionObjectBufferSize(source, motion);
    void* block = size > 0 ? ZvHeapAlloc(unsigned(size), 0) : nullptr;
    if (!block) return;
    qxInitMaterialMotionObject(block, source, motion);
    m_matMotCopy = 1;
    m_object = static_cast<QXS_OBJECT*>(block);
    m_source = source;
}

void QbQxObject::SetupDuplicateQXSObject(const QXS_OBJECT* source) {
    if (!source) return;
    const int size = qxCalcObjectSize(source);
    void* block = size > 0 ? ZvHeapAlloc(unsigned(size), 0) : nullptr;
    if (!block) return;
    qxCopyObject(block, source, 0);
    m_duplicate = 1;
    m_object = static_cast<QXS_OBJECT*>(block);
}

void QbQxObject::Cleanup() {
    if (m_matMotCopy) {
        if (m_object) ZvHeapFree(m_object, 0);
        m_object = nullptr;
        m_source = nullptr;
        m_matMotCopy = 0;
    } else if (m_object && (m_object->flags & kQxObjectBufferObjects)) {
        qxDeleteBufferObjectGL(m_object);
    }
    if (m_duplicate) {
        if (m_object) ZvHeapFree(m_object, 0);
        m_duplicate = 0;
    }
    m_object = nullptr;
    m_texFileList = nullptr;
    m_texList = nullptr;
    if (m_texListBuffer) _freeTexList(m_texListBuffer);
    m_texListBuffer = nullptr;
}

int QbQxObject::GetVertexNum() {
    if (!m_object) return 0;
    qxSetUpObjectMeasure(&m_measure);
    qxCalcObjectMeasure(&m_measure, nullptr, m_object, 0, nullptr, 0);
    return m_measure.indices;
}

int QbQxObject::ExecMaterialMotion(const QbQxMotion* motion, float frame) {
    if (!m_matMotCopy || !m_object || !motion || !motion->m_motion) return 0;
    qxCalcMaterialMotion(m_object, m_source, motion->m_motion, frame);
    return 1;
}

bool QbQxObject::HasNode(int node) const { return m_object && node >= 0 && node < m_object->nodeCount; }

int QbQxObject::GetNodeMatrix(QXS_MATRIX* out, int node) const {
    if (!HasNode(node)) return 0;
    qxCalcNodeMatrix(out, m_object, node, &qxgUnitMatrix);
    return 1;
}

int QbQxObject::GetNodeMatrixMotion(QXS_MATRIX* out, int node, const QbQxMotion* motion, float frame) const {
    if (!HasNode(node)) return 0;
    qxCalcNodeMatrixMotion(out, m_object, node, motion ? motion->m_motion : nullptr, frame, &qxgUnitMatrix);
    return 1;
}

void* QbQxObject::_allocTexList(int n) {
    if (n < 0) return nullptr;
    return ZvHeapAlloc(unsigned(qxEstimateTexlistSize(n)), 0);
}

void QbQxObject::_freeTexList(void* p) { ZvHeapFree(p, 0); }
