// The render system's carve, start-up and shutdown, per-frame memory and plain accessors.
#include "renderer/qb_system.h"

#include <GL/gl.h>

#include <climits>
#include <cstring>
#include <new>

#include "framework/kf_vorn/kf_context.h"
#include "framework/kf_vorn/kf_system.h"
#include "framework/vorn/zv_renderer_link.h"
#include "framework/zv_heap.h"
#include "framework/zv_timer.h"
#include "qxlib/Print/qxprint.h"
#include "renderer/qb_container.h"
#include "renderer/qb_dprint.h"
#include "renderer/qb_env.h"
#include "renderer/qb_light.h"
#include "renderer/qb_notify.h"
#include "renderer/qb_primitive.h"
#include "renderer/qb_qxobject.h"
#include "renderer/qb_screen.h"
#include "renderer/qb_texture.h"

namespace {

struct QbArea {
    uint8_t* start;
    unsigned size;
};

// Start-up clears this block with memset, so it has to stay plain data: a member with a
// constructor or virtual functions would be overwritten. The open flags record which sub-libraries
// started, and QbSystemFinish goes by them.
struct QbSystemWork {
    QbSystemConfigure configure;
    uint8_t* carveStart;
    uint8_t* guard[kQbSystemGuards];
    int textureOpen;
    QbArea texture;
    ZvHeap* textureHeap;
    int objectOpen;
    QbArea object;
    ZvHeap* objectHeap;
    int systemHeapReady;
    QbArea system;
    ZvHeap* systemHeap;
    int envOpen, lightOpen, printOpen;
    int bufferSystem;
    uint8_t* entryStart;
    unsigned entryTotal, entryUsed;
    QbArea reserved;
    QbArea printWork, printBuffer;
    int vtxPool;
    uint8_t* vtxStart;
    unsigned vtxTotal, vtxUsed;
    int vtxOpen;
    _XDisplay* display;
    unsigned long window;
    __GLXcontextRec* context;
    float backColor[4];
};

struct QbTiming {
    uint64_t count[4];
    int renderStatus;
};

QbSystemWork _qb_system_work;
QbSystemContext _qb_system_context;
uint32_t _qb_system_status[kQbSystemStatusBytes / 4];
uint32_t _qb_system_status_update[kQbSystemStatusBytes / 4];
QbTiming _qb_system_timing;

constexpr uint8_t kGuardBytes[4] = {'Q', 'B', 'N', 'Y'};

// Rounds up to a multiple of 64: 0 stays 0, 1 and 64 give 64, 65 gives 128. Working in 64 bits
// keeps sizes near 4 GB from wrapping, and the mask has to be as wide or it would cut off the
// upper half.
inline uint64_t Rounded(uint64_t size) { return (size + kQbSystemAlign - 1) & ~uint64_t(kQbSystemAlign - 1); }

uint64_t PrintWorkSize(const QbSystemConfigure& c) {
    const int characters = c.printCharacterCount > 0 ? c.printCharacterCount : 0;
    return Rounded(uint64_t(qxGetPrintBufferSize(characters)));
}

// The buffer from its start: (area size, guard after it?) in carve order.
struct CarveStep {
    uint64_t size;
    QbArea* area;
    bool guardAfter;
};

// Walks the table once, giving each area the current address and then placing its guard. The row
// order is the memory layout, and the rows must add up to what QbSystemCalcBufferSize returns: a
// row added here but not there would push the vertex pool past the buffer's end.
void Carve(QbSystemWork& w, uint8_t* base) {
    const QbSystemConfigure& c = w.configure;
    // The reserve's start and size are dropped on return; guard 0 marks where it ends. A
    // reserveSize of 100 takes 128 + 64 = 192 bytes, so guard 0 lies at base + 192 and the system
    // heap starts at base + 256.
    QbArea reserve;
    const CarveStep steps[] = {
        {Rounded(c.reserveSize) + kQbSystemAlign, &reserve, true},
        {Rounded(c.systemHeapSize), &w.system, true},
        {Rounded(c.objectHeapSize), &w.object, true},
        {Rounded(c.textureHeapSize), &w.texture, true},
        {0, nullptr, true},  // guard 4 directly after guard 3
        {Rounded(c.entryWorkSize), nullptr, true},
        {Rounded(c.reservedAreaSize), &w.reserved, true},
        {PrintWorkSize(c), &w.printWork, true},
        {Rounded(c.printBufferSize), &w.printBuffer, true},
        {Rounded(c.vertexPoolSize), nullptr, false},
    };
    uint8_t* at = base;
    int guard = 0;
    for (size_t i = 0; i < sizeof steps / sizeof steps[0]; ++i) {
        const CarveStep& s = steps[i];
        // Rows 5 and 9 are the entry work and the vertex pool, which are kept as start, total and
        // used offset instead of a QbArea. The numbers are table positions and must change when a
        // row is inserted before them. Row 4 has neither area nor size and only places its guard.
        if (i == 5) {
            w.entryStart = at;
            w.entryTotal = unsigned(s.size);
        } else if (i == 9) {
            w.vtxStart = at;
            w.vtxTotal = unsigned(s.size);
        } else if (s.area) {
            s.area->start = at;
            s.area->size = unsigned(s.size);
        }
        at += s.size;
        if (s.guardAfter) {
            // Nine rows ask for a guard, which fills guard[0] to guard[8] exactly; a tenth would
            // write past the array. Each block holds the four guard bytes 16 times.
            w.guard[guard++] = at;
            for (unsigned k = 0; k < kQbSystemAlign; k += 4) std::memcpy(at + k, kGuardBytes, 4);
            at += kQbSystemAlign;
        }
    }
    w.carveStart = w.guard[0];
}

// A heap over an area, or null when it cannot be made or refuses the area.
ZvHeap* MakeHeap(const QbArea& area) {
    ZvHeap* heap = new (std::nothrow) ZvHeap(area.start, area.size, kQbSystemAlign);
    if (heap && (heap->m_status & kZvStatusError)) {
        delete heap;
        heap = nullptr;
    }
    return heap;
}

int OpenTextureSystem(QbSystemWork& w) {
    if (!_qbTextureSystemOpenLibrary()) return QbNotify(4, 3), 0;
    // A size of 0 asks for no heap of its own (the game's configuration): the texture system
    // then takes its buffers from the framework heap, as the object manager does.
    w.textureHeap = w.configure.textureHeapSize >= 1 ? MakeHeap(w.texture) : nullptr;
    if (!w.textureHeap && w.configure.textureHeapSize >= 1) {
        _qbTextureSystemCloseLibrary();
        return QbNotify(4, 3), 0;
    }
    // textureOpen stays 0 on failure, so QbSystemFinish skips the texture system and whatever was
    // made here has to be undone here.
    if (!_qbTextureSystemInitQXGL(w.textureHeap, w.configure.textureCount)) {
        delete w.textureHeap;
        w.textureHeap = nullptr;
        _qbTextureSystemCloseLibrary();
        return QbNotify(4, 3), 0;
    }
    w.textureOpen = 1;
    return 1;
}

int OpenObjectManager(QbSystemWork& w) {
    if (!_qbObjectManagerOpenLibrary()) return QbNotify(4, 2), 0;
    // Kept in a local until the manager has accepted it, so a failed start leaves w.objectHeap
    // null. A configured size of 0 passes null on to the manager.
    ZvHeap* heap = nullptr;
    if (w.configure.objectHeapSize >= 1) {
        heap = MakeHeap(w.object);
        if (!heap) {
            _qbObjectManagerCloseLibrary();
            return QbNotify(4, 2), 0;
        }
    }
    if (!_qbObjectManagerInit(heap)) {
        delete heap;
        _qbObjectManagerCloseLibrary();
        return QbNotify(4, 2), 0;
    }
    w.objectHeap = heap;
    w.objectOpen = 1;
    return 1;
}

}  // namespace

int QbSystemCalcBufferSize(const QbSystemConfigure* configure) {
    if (!configure) return 0;
    const QbSystemConfigure& c = *configure;
    const uint64_t total = Rounded(c.reserveSize) + Rounded(c.systemHeapSize) + Rounded(c.objectHeapSize) +
                           Rounded(c.textureHeapSize) + Rounded(c.entryWorkSize) + Rounded(c.reservedAreaSize) +
                           PrintWorkSize(c) + Rounded(c.printBufferSize) + Rounded(c.vertexPoolSize) +
                           10 * kQbSystemAlign;
    // Two heaps of 0x40000000 bytes already make 2147483648, one more than INT_MAX, so the answer
    // is 0. Callers have to treat 0 as a refusal, because Carve does not check the total itself.
    return total > uint64_t(INT_MAX) ? 0 : int(total);
}

int QbSystemInit(_XDisplay* display, unsigned long window, __GLXcontextRec* context,
                 const QbSystemConfigure* configure, void* buffer) {
    // Comes before the argument check because a refusal already reports through QbNotify.
    _qbInitNotify();
    // The carve starts at the buffer itself: a buffer off the 64-byte grid would run the last
    // area past its end.
    if (!configure || !buffer || (reinterpret_cast<uintptr_t>(buffer) & (kQbSystemAlign - 1)))
        return QbNotify(4, 10), 0;
    QbSystemWork& w = _qb_system_work;
    // Forgets all earlier state, heap pointers included, so a running system has to be ended with
    // QbSystemFinish before it is started again.
    std::memset(&w, 0, sizeof w);
    w.configure = *configure;
    _qbSystemCallbackOpen();
    if (!KfInitSystem()) return 0;
    w.display = display;
    w.window = window;
    w.context = context;
    ZvRendererLinkSetDisplayFunc(QbSystemGetDisplayHandle);
    ZvRendererLinkSetDrawFlagFunc(QbQxObjectSetDrawFlag);
    ZvRendererLinkSetBinResolveFunc(QbQxBinResolvePointer);
    Carve(w, static_cast<uint8_t*>(buffer));

    QbSystemContext& x = _qb_system_context;
    std::memset(&x, 0, sizeof x);
    x.framePerSecond = w.configure.framePerSecond;
    x.frameChangeCount = w.configure.frameChangeCount;
    x.displayWidth = float(uint32_t(w.configure.displayWidth));
    x.displayHeight = float(uint32_t(w.configure.displayHeight));
    x.contextValueA = float(uint32_t(w.configure.contextValueA));
    x.contextValueB = float(uint32_t(w.configure.contextValueB));
    x.contextValueC = w.configure.contextValueC;
    x.contextValueD = w.configure.contextValueD;
    x.frameBufferMode = w.configure.frameBufferMode;
    x.screenSelect = w.configure.screenSelect;

    std::memset(_qb_system_status, 0, sizeof _qb_system_status);
    std::memset(_qb_system_status_update, 0, sizeof _qb_system_status_update);
    const uint64_t now = ZvTimerGetCount();
    for (uint64_t& c : _qb_system_timing.count) c = now;
    _qb_system_timing.renderStatus = 0;

    // A failure of the system heap, the texture system or the object manager only lowers the
    // result, and the remaining steps still run. The environment, light and print libraries
    // further down return at once instead.
    int heapOk = 1;
    if (w.configure.systemHeapSize < 1) {
        w.systemHeapReady = 1;
    } else if ((w.systemHeap = MakeHeap(w.system)) != nullptr) {
        w.systemHeapReady = 1;
    } else {
        QbNotify(4, 1);
        heapOk = 0;
    }
    w.bufferSystem = 1;
    w.vtxPool = 1;
    const int textureOk = OpenTextureSystem(w);
    const int objectOk = OpenObjectManager(w);
    const int result = heapOk && textureOk && objectOk ? 1 : 0;

    if (!_qbEnvSystemOpenLibrary()) return QbNotify(4, 5), 0;
    w.envOpen = 1;
    if (!_qbLightSystemOpenLibrary()) return QbNotify(4, 6), 0;
    w.lightOpen = 1;
    _qbPrimitiveLowOpenLibrary();
    if (!_qbDPrintOpenLibrary()) return QbNotify(4, 7), 0;
    w.printOpen = 1;

    const float back[4] = {0.1f, 0.1f, 0.3f, 1.0f};
    QbSystemSetBackColor(back);
    _qb_system_status_update[8] = w.entryTotal;
    // The sizes passed are the rounded ones from the carve: a printBufferSize of 1000 arrives as
    // 1024.
    _KfPrintSetBuffer(w.printWork.start, reinterpret_cast<char*>(w.printBuffer.start), int(w.printWork.size),
                      int(w.printBuffer.size), w.configure.printCharacterCount);
    return result;
}

// Closes in exactly the reverse order of QbSystemInit. The flags let a start that broke off
// halfway skip the libraries it never opened; the primitive, framework, callback and notify closes
// have no flag and run on every call. The carved buffer stays the caller's to release.
int QbSystemFinish() {
    QbSystemWork& w = _qb_system_work;
    if (w.printOpen) _qbDPrintCloseLibrary();
    w.printOpen = 0;
    _qbPrimitiveLowCloseLibrary();
    if (w.lightOpen) _qbLightSystemCloseLibrary();
    w.lightOpen = 0;
    if (w.envOpen) _qbEnvSystemCloseLibrary();
    w.envOpen = 0;
    if (w.objectOpen) {
        _qbObjectManagerFinish();
        delete w.objectHeap;
        w.objectHeap = nullptr;
        _qbObjectManagerCloseLibrary();
        w.objectOpen = 0;
    }
    if (w.textureOpen) {
        _qbTextureSystemFinishQXGL();
        delete w.textureHeap;
        w.textureHeap = nullptr;
        _qbTextureSystemCloseLibrary();
        w.textureOpen = 0;
    }
    w.vtxPool = 0;
    w.bufferSystem = 0;
    delete w.systemHeap;
    w.systemHeap = nullptr;
    w.systemHeapReady = 0;
    KfFinishSystem();
    _qbSystemCallbackClose();
    _qbFinishNotify();
    return 1;
}

int QbSystemBeginFrame() {
    _qbDPrintBeginFrame();
    return 1;
}

int QbSystemEndFrame() {
    QbSetPBufferDeactive();
    _qbDPrintEndFrame();
    _qbEnvSystemCleanupAll();
    // Only the offsets are rewound, the memory is not cleared. Pointers handed out during this
    // frame now refer to bytes the next frame gives out again, and a vertex block still open is
    // dropped.
    _qb_system_work.entryUsed = 0;
    _qb_system_work.vtxUsed = 0;
    _qb_system_work.vtxOpen = 0;
    _qbObjectManagerServer();
    _qb_system_timing.count[1] = ZvTimerGetCount();
    return 1;
}

void* QbSystemGetEntryWork(unsigned size) {
    QbSystemWork& w = _qb_system_work;
    const uint64_t rounded = Rounded(size);
    // With 256 bytes in total and 192 used, a request for 65 rounds to 128, reaches 320 and is
    // refused with null. A request for 0 returns the current position without advancing, so the
    // next caller gets the same address.
    if (w.entryUsed + rounded > w.entryTotal) return QbNotify(3, 11), nullptr;
    void* p = w.entryStart + w.entryUsed;
    w.entryUsed += unsigned(rounded);
    return p;
}

unsigned QbSystemGetEntryFreeSize() { return _qb_system_work.entryTotal - _qb_system_work.entryUsed; }
unsigned QbSystemGetEntryTotalSize() { return _qb_system_work.entryTotal; }

// Nothing is reserved here: the used offset moves only in QbSystemVtxPoolEnd, so a second Begin
// before the End returns the same address. The room check uses the unrounded size.
void* QbSystemVtxPoolBegin(unsigned size) {
    QbSystemWork& w = _qb_system_work;
    if (size && uint64_t(w.vtxUsed) + size > w.vtxTotal) return nullptr;
    w.vtxOpen = 1;
    return w.vtxStart + w.vtxUsed;
}

int QbSystemVtxPoolEnd(const void* end) {
    QbSystemWork& w = _qb_system_work;
    const uint8_t* blockStart = w.vtxStart + w.vtxUsed;
    const intptr_t length = static_cast<const uint8_t*>(end) - blockStart;
    // Without an open block the raw byte length comes back and the pool stays put, whereas the
    // normal path returns the used offset.
    if (!w.vtxOpen) return int(length);
    w.vtxOpen = 0;
    // A block written past the pool's end would have overrun it already; keep the offset inside.
    uint64_t used = w.vtxUsed + Rounded(length > 0 ? uint64_t(length) : 0);
    // With 64 bytes used and 100 written, the 100 round up to 128 and the used offset becomes 192.
    // An end before the block's start counts as length 0.
    if (used > w.vtxTotal) used = w.vtxTotal;
    w.vtxUsed = unsigned(used);
    return int(w.vtxUsed);
}

unsigned QbSystemGetVtxPoolFreeSize() { return _qb_system_work.vtxTotal - _qb_system_work.vtxUsed; }
unsigned QbSystemGetVtxPoolTotalSize() { return _qb_system_work.vtxTotal; }

int _qbSystemCheckBufferOverrun() {
    // QbSystemGetEntryWork never lets entryUsed pass entryTotal, so what is reported here is an
    // area used to its last byte; an area of size 0 counts as used up too.
    if (_qb_system_work.entryUsed < _qb_system_work.entryTotal) return 0;
    QbNotify(2, 9);
    return 1;
}

ZvHeap* QbSystemHeapGet() { return _qb_system_work.systemHeap; }

void* QbSystemHeapAlloc(int size) {
    // Refused before the cast, which would turn -1 into a request for 4294967295 bytes.
    if (size < 0) return nullptr;
    ZvHeap* h = _qb_system_work.systemHeap;
    return h ? h->Alloc(unsigned(size), 0) : ZvHeapAlloc(unsigned(size), 0);
}

void QbSystemHeapFree(void* p) {
    // Chooses the heap by the same test as QbSystemHeapAlloc. Blocks therefore have to be freed
    // before QbSystemFinish clears systemHeap, or they would go to the framework heap instead of
    // their own.
    ZvHeap* h = _qb_system_work.systemHeap;
    if (h)
        h->Free(p, 0);
    else
        ZvHeapFree(p, 0);
}

int QbSystemHeapGetStatus(ZvHeapStatus* status) {
    ZvHeap* h = _qb_system_work.systemHeap;
    if (!h) return 0;
    h->GetStatus(status, 0);
    return 1;
}

void QbSystemSetBackColor(const float* rgba) {
    float* c = _qb_system_work.backColor;
    c[0] = rgba[0];
    c[1] = rgba[1];
    c[2] = rgba[2];
    // The fourth input is not read, so an array of three floats is enough. The glClearColor call
    // needs a current GL context, also when QbSystemInit gets here.
    c[3] = 1.0f;
    glClearColor(c[0], c[1], c[2], 1.0f);
}

const float* QbSystemGetBackColor() { return _qb_system_work.backColor; }

_XDisplay* QbSystemGetDisplayHandle() { return _qb_system_work.display; }
unsigned long QbSystemGetWindowHandle() { return _qb_system_work.window; }
__GLXcontextRec* QbSystemGetWindowContext() { return _qb_system_work.context; }

float QbSystemGetFramePerSecond() { return _qb_system_context.framePerSecond; }
void QbSystemSetFramePerSecond(float fps) { _qb_system_context.framePerSecond = fps; }
int QbSystemGetFrameChangeCount() { return _qb_system_context.frameChangeCount; }
void QbSystemSetFrameChangeCount(int count) { _qb_system_context.frameChangeCount = count; }
float QbSystemGetFrameSpeedRate() { return _qb_system_context.frameSpeedRate; }
void QbSystemSetFrameSpeedRate(float rate) { _qb_system_context.frameSpeedRate = rate; }
float QbSystemGetDisplayWidth() { return _qb_system_context.displayWidth; }
void QbSystemSetDisplayWidth(float width) { _qb_system_context.displayWidth = width; }
float QbSystemGetDisplayHeight() { return _qb_system_context.displayHeight; }
void QbSystemSetDisplayHeight(float height) { _qb_system_context.displayHeight = height; }
int QbSystemGetFrameBufferMode() { return _qb_system_context.frameBufferMode; }
void QbSystemSetFrameBufferMode(int mode) { _qb_system_context.frameBufferMode = mode; }
void QbSystemChangeScreen(int select) { _qb_system_context.screenSelect = select; }
// Any value other than 0 switches to 0, so a 2 stored by QbSystemChangeScreen, which does not
// check its argument, goes to 0 and not to 1.
void QbSystemSwitchScreen() { _qb_system_context.screenSelect = _qb_system_context.screenSelect == 0 ? 1 : 0; }
void* QbSystemGetStatus() { return _qb_system_status; }
void QbSystemClearStatus() { _qb_system_status_update[18] = 0; }
int QbSystemGetRenderStatus() { return _qb_system_timing.renderStatus; }
QbSystemContext* _qbSystemGetContext() { return &_qb_system_context; }
void QbSystemSetVSyncWaitCount(int count) { KfSetVsyncWaitCount(unsigned(count)); }
int QbSystemGetVSyncWaitCount() { return int(KfGetVsyncWaitCount()); }

// Gives null for an n out of range, and for every n before the first carve.
const void* _qbSystemGetGuard(int n) { return n >= 0 && n < kQbSystemGuards ? _qb_system_work.guard[n] : nullptr; }
