// The container base and the object manager: live and destroyed lists, deferred deletion at
// frame ends, chunk copies in the manager's heap and the compaction that moves them.
#include "renderer/qb_container.h"

#include <cstring>
#include <new>

#include "framework/zv_chunk.h"
#include "framework/zv_heap.h"
#include "qxlib/Node/qxmotion.h"
#include "qxlib/qxbinchunk.h"
#include "renderer/qb_notify.h"
#include "renderer/qb_qxobject.h"

namespace {

// The one manager, null outside Init and Finish. Each container takes its own copy of this pointer
// when constructed.
QbObjectManager* _qb_object_manager;

constexpr unsigned kMoveBlock = 5;   // move, go on
constexpr unsigned kLeaveBlock = 9;  // leave in place, go on

// Copying the bytes lets p have any alignment.
uint32_t Read32(const void* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Bytes of the source to copy, or 0 when it cannot be measured inside `limit`.
uint32_t SourceSize(const void* source, uint32_t limit) {
    // The tag alone takes four bytes, so a shorter source cannot even be told apart.
    if (limit < 4) return 0;
    if (Read32(source) == kQxTagQVIF) return QbQxGetResourceSize(source, limit);
    if (limit < kZvChunkHeaderBytes) return 0;
    ZvChunk head;
    std::memcpy(&head, source, sizeof head);
    // A size within `limit` also fits 32 bits, so the cast below loses nothing.
    if (head.headerSize < kZvChunkHeaderBytes || head.Size() > limit) return 0;
    return uint32_t(head.Size());
}

// The live and destroyed lists: doubly linked, new members at the front.
void Unlink(QbContainer*& head, QbContainer* c) {
    // c must be in the list that head belongs to. head is a reference so that removing the first
    // member moves it on.
    if (c->m_prev)
        c->m_prev->m_next = c->m_next;
    else
        head = c->m_next;
    if (c->m_next) c->m_next->m_prev = c->m_prev;
    c->m_prev = c->m_next = nullptr;
}

void PushFront(QbContainer*& head, QbContainer* c) {
    c->m_prev = nullptr;
    c->m_next = head;
    if (head) head->m_prev = c;
    head = c;
}

}  // namespace

// ---- container ------------------------------------------------------------------------------

QbContainer::QbContainer(const void* source, uint32_t sourceSize)
    : m_prev(nullptr),
      m_next(nullptr),
      m_delayCount(0),
      m_chunk(nullptr),
      m_chunkSize(0),
      m_manager(nullptr),
      m_listState(kQbNotListed),
      m_dataKind(0) {
    m_type = kQbTagContainer;
    if (!_qb_object_manager) {
        QbNotify(3, 19);
        m_status |= kZvStatusError;
        return;
    }
    m_manager = _qb_object_manager;
    // Listed before the chunk is copied, so a container whose copy fails is still known to the
    // manager and can be ended with Destroy.
    m_manager->_addContainer(this);
    if (source) {
        m_chunk = m_manager->_allocChunk(source, sourceSize, &m_chunkSize);
        if (!m_chunk) {
            QbNotify(3, 21);
            m_status |= kZvStatusError;
        }
    }
}

// The lists are not touched here: _server unlinks a container before deleting it. A listed
// container must therefore go through Destroy and not be deleted directly.
QbContainer::~QbContainer() {
    if (m_chunk) {
        if (m_manager) {
            m_manager->_freeChunk(m_chunk);
        } else {
            // Reached by a container that outlived its manager, whose destructor cleared
            // m_manager.
            QbNotify(3, 19);
            m_status |= kZvStatusError;
        }
        m_chunk = nullptr;
        m_chunkSize = 0;
    }
}

// Only moves the container to the destroyed list; _server deletes it once its delay count runs
// out. A second call does nothing.
void QbContainer::Destroy() {
    if (m_manager) m_manager->_destroyContainer(this);
}

int QbContainer::GetTargetPlatform() const {
    if (!m_chunk) return 0;
    ZvChunk head;
    std::memcpy(&head, m_chunk, sizeof head);
    // The platform is the low four bits of the flags: 0x12 gives 2.
    return head.flags & 0xF;
}

int QbContainer::GetVersion() const { return 0; }

int QbContainer::AllocateChunk(unsigned size) {
    if (m_chunk || !m_manager) return 0;
    m_chunk = m_manager->_allocChunk(size);
    // Repeats the rounding of _allocChunk: a size of 20 gives 32 data bytes plus the header. The
    // sum cannot wrap, since _allocChunk has already refused sizes that would.
    m_chunkSize = m_chunk ? kZvChunkHeaderBytes + ((size + 15) & ~15u) : 0;
    return m_chunk ? 1 : 0;
}

float QbMotionContainer::GetMaxMotionFrame() const {
    // Without the done bit the motion is not asked for, and the range reads as 0.
    const QXS_MOTION* m = (m_status & kZvStatusDone) ? GetQxMotion() : nullptr;
    return m ? m->end : 0.0f;
}

float QbMotionContainer::GetMinMotionFrame() const {
    const QXS_MOTION* m = (m_status & kZvStatusDone) ? GetQxMotion() : nullptr;
    return m ? m->start : 0.0f;
}

// ---- manager --------------------------------------------------------------------------------

QbObjectManager::QbObjectManager(ZvHeap* heap)
    : m_heap(heap), m_live(nullptr), m_destroyed(nullptr), m_collectRequest(0), m_containerCount(0) {
    m_type = kQbTagObjectManager;
}

QbObjectManager::~QbObjectManager() {
    // Every run lowers each delay count, so the queue empties.
    while (m_destroyed) _server();
    // m_containerCount covers both lists, and the destroyed one is empty by now, so what remains
    // was never destroyed by its owner.
    if (m_live || m_containerCount) QbNotify(3, 20);
    // A container left alive must not reach this manager (or its heap) once it is gone.
    for (QbContainer* c = m_live; c;) {
        QbContainer* next = c->m_next;
        // With no manager, a later Destroy does nothing and the destructor does not call into
        // freed memory.
        c->m_manager = nullptr;
        c->m_prev = c->m_next = nullptr;
        c->m_listState = kQbNotListed;
        c = next;
    }
    m_live = nullptr;
    m_type = ZvTag("DEAD");
}

void QbObjectManager::_addContainer(QbContainer* c) {
    if (c->m_listState != kQbNotListed) return;
    PushFront(m_live, c);
    c->m_listState = kQbListedLive;
    ++m_containerCount;
}

void QbObjectManager::_destroyContainer(QbContainer* c) {
    // Anything but a live container is ignored, so none can enter the destroyed list twice. The
    // count stays the same until the real deletion.
    if (c->m_listState != kQbListedLive) return;
    Unlink(m_live, c);
    PushFront(m_destroyed, c);
    c->m_listState = kQbListedDestroyed;
}

void* QbObjectManager::Alloc(unsigned size) { return m_heap ? m_heap->Alloc(size, 0) : ZvHeapAlloc(size, 0); }

void QbObjectManager::Free(void* p) {
    if (m_heap)
        m_heap->Free(p, 0);
    else
        ZvHeapFree(p, 0);
}

// Gives null both when the source cannot be measured and when memory runs out; *copied is then 0.
void* QbObjectManager::_allocChunk(const void* source, uint32_t sourceSize, uint32_t* copied) {
    const uint32_t size = SourceSize(source, sourceSize);
    void* chunk = size ? Alloc(size) : nullptr;
    if (chunk) std::memcpy(chunk, source, size);
    if (copied) *copied = chunk ? size : 0;
    return chunk;
}

void* QbObjectManager::_allocChunk(unsigned size) {
    // Rounded up to 16 in 64 bits, so that 0xFFFFFFF8 becomes 0x100000000 and is refused below
    // instead of wrapping to 0.
    const uint64_t data = (uint64_t(size) + 15) & ~uint64_t(15);
    if (data + kZvChunkHeaderBytes > 0xFFFFFFFFu) return nullptr;
    auto* chunk = static_cast<uint8_t*>(Alloc(unsigned(data + kZvChunkHeaderBytes)));
    if (!chunk) return nullptr;
    // Zeroed first, so the flags are 0 and GetTargetPlatform gives 0 for such a chunk.
    ZvChunk head = {};
    std::memcpy(head.tag, "TPME", 4);
    head.dataSize = uint32_t(data);
    head.headerSize = kZvChunkHeaderBytes;
    std::memcpy(chunk, &head, sizeof head);
    return chunk;
}

void QbObjectManager::_freeChunk(void* chunk) { Free(chunk); }

void QbObjectManager::_server() {
    for (QbContainer* c = m_destroyed; c;) {
        // Taken before c may be deleted. A container destroyed by c's destructor goes to the
        // front, behind this walk, and waits for the next run.
        QbContainer* next = c->m_next;
        // A delay of 0 is deleted in the first run; a delay of 2 goes 1, 0, -1 and is deleted in
        // the third.
        if (--c->m_delayCount < 0) {
            Unlink(m_destroyed, c);
            c->m_listState = kQbNotListed;
            delete c;
            --m_containerCount;
        }
        c = next;
    }
}

QbContainer* QbObjectManager::FindByChunk(const void* chunk) const {
    for (QbContainer* c = m_live; c; c = c->m_next)
        if (c->m_chunk == chunk) return c;
    // Destroyed containers still own their chunks until deleted, so they must be found too.
    for (QbContainer* c = m_destroyed; c; c = c->m_next)
        if (c->m_chunk == chunk) return c;
    return nullptr;
}

unsigned QbObjectManager::_collectGarbagePreCB(void* oldData, void* newData, void* user) {
    auto* m = static_cast<QbObjectManager*>(user);
    QbContainer* c = m ? m->FindByChunk(oldData) : nullptr;
    // A block without a container, such as one from QbObjectManagerAllocBuffer, stays put, because
    // nobody could be told its new address.
    if (!c) return kLeaveBlock;
    c->PreMoveChunk(oldData, newData);
    return kMoveBlock;
}

void QbObjectManager::_collectGarbagePostCB(void* oldData, void* newData, void* user) {
    auto* m = static_cast<QbObjectManager*>(user);
    QbContainer* c = m ? m->FindByChunk(oldData) : nullptr;
    if (!c) {
        QbNotify(4, 108);
        return;
    }
    // The hook runs while m_chunk still holds the old address. The line after it must follow, or
    // the next search and the final free would use a stale address.
    c->PostMoveChunk(oldData, newData);
    c->m_chunk = newData;
}

void QbObjectManager::_collectGarbage() {
    // Only a heap of the manager's own is compacted; blocks from the framework heap are not moved.
    if (m_heap) m_heap->CollectGarbage(_collectGarbagePreCB, _collectGarbagePostCB, this, 0);
}

// Counts live containers only, unlike m_containerCount, which includes those awaiting deletion.
int QbObjectManager::_getContainerCount() const {
    int n = 0;
    for (QbContainer* c = m_live; c; c = c->m_next) ++n;
    return n;
}

int QbObjectManager::_getDestroyedContainerCount() const {
    int n = 0;
    for (QbContainer* c = m_destroyed; c; c = c->m_next) ++n;
    return n;
}

// Without a heap of its own the manager reports all zeros and still returns 1.
int QbObjectManager::_getHeapStatus(ZvHeapStatus* status) const {
    if (m_heap)
        m_heap->GetStatus(status, 0);
    else
        std::memset(status, 0, sizeof *status);
    return 1;
}

// ---- library --------------------------------------------------------------------------------

int _qbObjectManagerOpenLibrary() {
    _qb_object_manager = nullptr;
    return 1;
}

int _qbObjectManagerInit(ZvHeap* heap) {
    if (_qb_object_manager) return QbNotify(3, 18), 0;
    _qb_object_manager = new (std::nothrow) QbObjectManager(heap);
    if (!_qb_object_manager) return QbNotify(4, 16), 0;
    return 1;
}

int _qbObjectManagerServer() {
    QbObjectManager* m = _qb_object_manager;
    if (!m) return 0;
    // Deletion comes before compaction, so the space of containers deleted in this run can be
    // closed up at once.
    m->_server();
    if (m->m_collectRequest) {
        m->m_collectRequest = 0;
        m->_collectGarbage();
    }
    return 1;
}

int _qbObjectManagerFinish() {
    if (!_qb_object_manager) return QbNotify(3, 19), 0;
    delete _qb_object_manager;
    // Cleared after the delete, so destructors run by the manager still find it.
    _qb_object_manager = nullptr;
    return 1;
}

int _qbObjectManagerCloseLibrary() {
    // Finish must have run first; a manager still present is reported and left alone.
    if (_qb_object_manager) return QbNotify(3, 17), 0;
    return 1;
}

QbObjectManager* _qbObjectManagerGet() { return _qb_object_manager; }

int QbObjectManagerGetContainerCount() { return _qb_object_manager ? _qb_object_manager->_getContainerCount() : 0; }

int QbObjectManagerGetDestroyedContainerCount() {
    return _qb_object_manager ? _qb_object_manager->_getDestroyedContainerCount() : 0;
}

int QbObjectManagerGetHeapStatus(ZvHeapStatus* status) {
    return _qb_object_manager ? _qb_object_manager->_getHeapStatus(status) : 0;
}

ZvHeap* QbObjectManagerGetHeap() { return _qb_object_manager ? _qb_object_manager->m_heap : nullptr; }

void QbObjectManagerCollectGarbage() {
    // Only a request: the next _qbObjectManagerServer carries it out, so chunks do not move during
    // this call. Several requests before then lead to one compaction.
    if (_qb_object_manager) _qb_object_manager->m_collectRequest = 1;
}

void* QbObjectManagerAllocBuffer(int size) {
    // A negative size would turn into a huge unsigned one, -1 into 0xFFFFFFFF.
    if (!_qb_object_manager || size < 0) return nullptr;
    return _qb_object_manager->Alloc(unsigned(size));
}

void QbObjectManagerFreeBuffer(void* p) {
    // Free the buffer while the manager that supplied it exists; with none, the call does nothing.
    if (_qb_object_manager) _qb_object_manager->Free(p);
}
