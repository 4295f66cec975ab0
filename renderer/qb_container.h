// Containers, the base of every loaded renderer resource, and the one object manager that
// keeps them: a container holds a private copy of its source chunk in the manager's heap and
// is ended only through Destroy, after which the manager deletes it at a later frame end.
#pragma once

#include <cstdint>

#include "framework/zv_base.h"

class ZvHeap;
struct ZvHeapStatus;
class QbObjectManager;

constexpr uint32_t kQbTagContainer = ZvTag("BASE");
constexpr uint32_t kQbTagObjectManager = ZvTag("QOMN");
constexpr uint32_t kQbTagTempChunk = ZvTag("TPME");
// Data kind of a container whose QX data is set up.
constexpr uint32_t kQbDataKindQx = 3;

enum QbListState : uint32_t { kQbNotListed = 0, kQbListedLive = 1, kQbListedDestroyed = 2 };

class QbContainer : public ZvBase {
public:
    // `source` (or null) is copied into a chunk of the manager's heap: a "QVIF" file by its
    // resource size, anything else as a chunk by its header; `sourceSize` bounds what may be
    // read. Failures set the error bit.
    QbContainer(const void* source, uint32_t sourceSize);
    ~QbContainer() override;

    virtual void PreMoveChunk(void* oldChunk, const void* newChunk) = 0;
    virtual void PostMoveChunk(const void* oldChunk, void* newChunk) = 0;
    // Queues the container for deletion at a frame end; nothing when it is not live.
    virtual void Destroy();
    virtual int GetTargetPlatform() const;
    virtual int GetVersion() const;

    // An empty "TPME" chunk of `size` bytes (rounded up to 16) behind a 16-byte header; 0 when
    // a chunk exists or the heap is full.
    int AllocateChunk(unsigned size);

    bool Failed() const { return (m_status & kZvStatusError) != 0; }

    QbContainer* m_prev;
    QbContainer* m_next;
    int32_t m_delayCount;
    void* m_chunk;
    uint32_t m_chunkSize;  // bytes of the chunk copy
    QbObjectManager* m_manager;
    uint32_t m_listState;
    uint32_t m_dataKind;
};

struct QXS_MOTION;

// A container playing an authored QX motion: a plain frame (never wrapped or clamped; callers
// loop or stop) and the motion's first and last frames once the container is done.
class QbMotionContainer : public QbContainer {
public:
    using QbContainer::QbContainer;

    void SetFrame(float frame) { m_frame = frame; }
    float GetFrame() const { return m_frame; }
    void AddFrame(float step) { m_frame += step; }
    float GetMaxMotionFrame() const;
    float GetMinMotionFrame() const;
    virtual QXS_MOTION* GetQxMotion() const = 0;

    float m_frame = 0.0f;
};

class QbObjectManager : public ZvBase {
public:
    explicit QbObjectManager(ZvHeap* heap);
    ~QbObjectManager() override;

    void _addContainer(QbContainer* c);
    void _destroyContainer(QbContainer* c);
    // A copy of the source (see QbContainer) and its size, or null.
    void* _allocChunk(const void* source, uint32_t sourceSize, uint32_t* copied);
    void* _allocChunk(unsigned size);
    void _freeChunk(void* chunk);
    // Deferred deletion: every destroyed container whose delay count goes negative dies.
    void _server();
    void _collectGarbage();
    static unsigned _collectGarbagePreCB(void* oldData, void* newData, void* user);
    static void _collectGarbagePostCB(void* oldData, void* newData, void* user);
    int _getContainerCount() const;
    int _getDestroyedContainerCount() const;
    int _getHeapStatus(ZvHeapStatus* status) const;
    void _syncDraw() {}

    void* Alloc(unsigned size);
    void Free(void* p);
    QbContainer* FindByChunk(const void* chunk) const;

    ZvHeap* m_heap;
    QbContainer* m_live;
    QbContainer* m_destroyed;
    uint32_t m_collectRequest;
    uint64_t m_containerCount;
};

// The manager's life, driven by the render system.
int _qbObjectManagerOpenLibrary();
int _qbObjectManagerInit(ZvHeap* heap);
int _qbObjectManagerServer();
int _qbObjectManagerFinish();
int _qbObjectManagerCloseLibrary();
QbObjectManager* _qbObjectManagerGet();

int QbObjectManagerGetContainerCount();
int QbObjectManagerGetDestroyedContainerCount();
int QbObjectManagerGetHeapStatus(ZvHeapStatus* status);
// The manager's heap; null without a manager or when it has none.
ZvHeap* QbObjectManagerGetHeap();
void QbObjectManagerCollectGarbage();
// Plain blocks (never moved by a collection); null without a manager.
void* QbObjectManagerAllocBuffer(int size);
// Nothing without a manager.
void QbObjectManagerFreeBuffer(void* p);
