// Morph targets, morphs and morph motions over the QX morph functions.
#include "renderer/qb_morph.h"

#include "framework/zv_heap.h"
#include "qxlib/DrawObj/qxpliable.h"
#include "qxlib/Morph/qxmorph.h"
#include "qxlib/Node/qxmotion.h"
#include "qxlib/qxbinchunk.h"
#include "renderer/qb_notify.h"
#include "renderer/qb_qxobject.h"

namespace {
void Free(void* p) {
    if (p) ZvHeapFree(p, 0);
}
}  // namespace

QbMorphTarget::QbMorphTarget(const void* file, uint32_t size)
    : QbContainer(file, size), m_handle(nullptr), m_ownsHandle(0) {
    m_type = kQbTagMorphTarget;
    if (Failed()) return;
    m_handle = static_cast<QXS_MORPHTARGETLIST*>(QbQxBinFirstRecordTagged(m_chunk, m_chunkSize, kQxTagMorphTargetList));
    if (!m_handle) {
        QbNotify(3, 68);
        m_status |= kZvStatusError;
        return;
    }
    m_ownsHandle = 1;
    m_dataKind = 1;
    m_delayCount = 0;
    m_status |= kZvStatusDone;
}

// Only forgets the list: it is a record looked up in the chunk, not a block allocated here, so
// there is nothing to free.
QbMorphTarget::~QbMorphTarget() {
    m_handle = nullptr;
    m_ownsHandle = 0;
}

// ---- morph ----------------------------------------------------------------------------------

void QbMorphBase::MarkReady() {
    m_ownsHandle = 1;
    m_dataKind = 1;
    m_delayCount = 0;
    m_status |= kZvStatusDone;
}

QbMorphBase::~QbMorphBase() {
    FreeBlocks();
    m_ownsHandle = 0;
}

// The GL buffers go first, while the pliable object they are reached through is still in memory.
// m_target is only forgotten, because the list belongs to the QbMorphTarget. Nulling the pointers
// and the count makes a second call harmless and puts any weight index out of range.
void QbMorphBase::FreeBlocks() {
    if (m_pliable) {
        qxDeleteBufferPliableObjectGL(m_pliable);
        Free(m_pliable);
    }
    Free(m_weights);
    Free(m_morphObject);
    m_pliable = nullptr;
    m_weights = nullptr;
    m_morphObject = nullptr;
    m_target = nullptr;
    m_count = 0;
}

// Old blocks are freed before anything is checked, so a failed call leaves no target bound rather
// than the former one. The list is kept by pointer, so the target must outlive the binding.
// SetQxObj has to come first: without an object the call fails with code 70.
int QbMorphBase::SetTarget(QbMorphTarget* target) {
    FreeBlocks();
    const QXS_MORPHTARGETLIST* list = target ? target->GetList() : nullptr;
    if (!list || !m_object) return QbNotify(3, 70), 0;
    const int bytes = qxCalcMorphObjectBufferSize(m_object, list, kQbMorphChannels);
    m_morphObject = bytes > 0 ? static_cast<QXS_OBJECT*>(ZvHeapAlloc(unsigned(bytes), 0)) : nullptr;
    const int count = list->count > 0 ? list->count : 0;
    // At least one float is asked for, so a list with count 0 does not turn into a request for
    // zero bytes and fail the null test below.
    m_weights = static_cast<float*>(ZvHeapAlloc(unsigned(count ? count : 1) * sizeof(float), 0));
    if (!m_morphObject || !m_weights) {
        FreeBlocks();
        return QbNotify(3, 70), 0;
    }
    m_target = list;
    m_count = count;
    for (int i = 0; i < count; ++i) m_weights[i] = 0.0f;
    qxInitMorphObject(m_morphObject, m_object, list, kQbMorphChannels);
    const int pliable = qxCalcPliableObjectBufferSize(m_morphObject, 0);
    // The pliable object is optional: without it the call still returns 1, so users of m_pliable
    // must allow for null.
    m_pliable = pliable > 0 ? static_cast<QXS_PLIABLEOBJ*>(ZvHeapAlloc(unsigned(pliable), 0)) : nullptr;
    if (m_pliable) qxInitPliableObject(m_pliable, m_morphObject, 0);
    return 1;
}

int QbMorphBase::SetRateAll(float weight) {
    for (int i = 0; i < m_count; ++i) m_weights[i] = weight;
    return 1;
}

// Weights are stored as given, without a clamp. With 5 targets, 0 to 4 are accepted; before
// SetTarget the count is 0 and no index is.
int QbMorphBase::SetRate(int i, float weight) {
    if (i < 0 || i >= m_count) return 0;
    m_weights[i] = weight;
    return 1;
}

float QbMorphBase::GetRate(int i) const { return i >= 0 && i < m_count ? m_weights[i] : 0.0f; }

QbMorph::QbMorph() : QbMorphBase(nullptr, 0) {
    m_type = kQbTagMorph;
    if (!Failed()) MarkReady();
}

QbMorphMotion::QbMorphMotion(const void* file, uint32_t size) : QbMorphBase(file, size) {
    m_type = kQbTagMorphMotion;
    if (Failed()) return;
    m_motion = static_cast<const QXS_MOTION*>(QbQxBinFirstRecordTagged(m_chunk, m_chunkSize, kQxTagMorphMotion));
    if (!m_motion) {
        QbNotify(3, 69);
        m_status |= kZvStatusError;
        return;
    }
    MarkReady();
}

float QbMorphMotion::GetMaxMotionFrame() const { return m_ownsHandle && m_motion ? m_motion->end : 0.0f; }
