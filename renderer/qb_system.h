// The render system: one caller-supplied buffer carved into fenced areas (three heaps, the
// per-frame entry work and vertex pool, the debug-print buffers), the renderer's sub-libraries
// opened in a fixed order, the window handles, the frame clear colour, frame callbacks and the
// system context's plain values.
#pragma once

#include <cstdint>

struct _XDisplay;
struct __GLXcontextRec;
class ZvHeap;
struct ZvHeapStatus;

struct QbSystemConfigure {
    float framePerSecond;
    int32_t frameChangeCount;
    int32_t displayWidth;
    int32_t displayHeight;
    int32_t screenWidth;   // not read by the render system
    int32_t screenHeight;  // not read by the render system
    int32_t contextValueA;
    int32_t contextValueB;
    int32_t contextValueC;
    int32_t contextValueD;
    int32_t frameBufferMode;
    int32_t screenSelect;  // 0 or 1
    int32_t spare;
    uint32_t reserveSize;
    uint32_t objectHeapSize;
    uint32_t textureHeapSize;
    int32_t textureCount;
    uint32_t entryWorkSize;
    uint32_t reservedAreaSize;
    uint32_t systemHeapSize;
    int32_t printCharacterCount;
    uint32_t printBufferSize;
    uint32_t vertexPoolSize;
};
static_assert(sizeof(QbSystemConfigure) == 92, "23 words");

// The system context: plain values the rest of the renderer reads.
struct QbSystemContext {
    float framePerSecond;
    int32_t frameChangeCount;
    float frameSpeedRate;
    float displayWidth;
    float displayHeight;
    float contextValueA;
    float contextValueB;
    int32_t contextValueC;
    int32_t contextValueD;
    int32_t frameBufferMode;
    int32_t screenSelect;
    int32_t fogEnabled;  // written by the attribute fog set-up
};
static_assert(sizeof(QbSystemContext) == 48, "12 words");

// Every area is a multiple of this, and the buffer must start on it.
constexpr unsigned kQbSystemAlign = 64;
constexpr int kQbSystemGuards = 9;
constexpr int kQbSystemStatusBytes = 104;

// The nine rounded area sizes plus 640 (the reserve's extra block and nine guards); 0 when
// the total does not fit an int.
int QbSystemCalcBufferSize(const QbSystemConfigure* configure);
// Carves `buffer` (QbSystemCalcBufferSize bytes in arena memory, 64-byte aligned) and opens
// the sub-libraries. 1 when every configured heap, the texture system and the object manager
// started; 0 when one of them failed (the others stay open) or a later library did not open.
// A null configuration or a buffer that is null or not 64-byte aligned is refused with 0 and
// nothing opened.
int QbSystemInit(_XDisplay* display, unsigned long window, __GLXcontextRec* context,
                 const QbSystemConfigure* configure, void* buffer);
int QbSystemFinish();

int QbSystemBeginFrame();
// Pbuffer off, debug-print check and flush, environment clean-up, entry work and vertex pool
// released, deferred deletions, frame time stored.
int QbSystemEndFrame();

// Per-frame memory, valid until the next QbSystemEndFrame.
void* QbSystemGetEntryWork(unsigned size);
unsigned QbSystemGetEntryFreeSize();
unsigned QbSystemGetEntryTotalSize();
// Opens a block at the pool's free offset (size 0 skips the room check); End closes it at
// `end` and advances the pool by the 64-rounded length, returning the new used offset.
void* QbSystemVtxPoolBegin(unsigned size);
int QbSystemVtxPoolEnd(const void* end);
unsigned QbSystemGetVtxPoolFreeSize();
unsigned QbSystemGetVtxPoolTotalSize();
int _qbSystemCheckBufferOverrun();

ZvHeap* QbSystemHeapGet();
void* QbSystemHeapAlloc(int size);
void QbSystemHeapFree(void* p);
int QbSystemHeapGetStatus(ZvHeapStatus* status);

void QbSystemSetBackColor(const float* rgba);
const float* QbSystemGetBackColor();

// The values given to QbSystemInit; null and 0 before it.
_XDisplay* QbSystemGetDisplayHandle();
unsigned long QbSystemGetWindowHandle();
__GLXcontextRec* QbSystemGetWindowContext();

float QbSystemGetFramePerSecond();
void QbSystemSetFramePerSecond(float fps);
int QbSystemGetFrameChangeCount();
void QbSystemSetFrameChangeCount(int count);
float QbSystemGetFrameSpeedRate();
void QbSystemSetFrameSpeedRate(float rate);
float QbSystemGetDisplayWidth();
void QbSystemSetDisplayWidth(float width);
float QbSystemGetDisplayHeight();
void QbSystemSetDisplayHeight(float height);
int QbSystemGetFrameBufferMode();
void QbSystemSetFrameBufferMode(int mode);
void QbSystemChangeScreen(int select);
void QbSystemSwitchScreen();
void* QbSystemGetStatus();
void QbSystemClearStatus();
int QbSystemGetRenderStatus();
QbSystemContext* _qbSystemGetContext();
void QbSystemSetVSyncWaitCount(int count);
int QbSystemGetVSyncWaitCount();

// Start of the carved guard block n (0..8), for checks of the layout.
const void* _qbSystemGetGuard(int n);

// Frame callbacks: 32 records with fixed ids 1..32.
typedef int (*QbSystemCallbackFunc)();
constexpr int kQbSystemCallbacks = 32;
int QbSystemCallbackAddVBlankHandler(QbSystemCallbackFunc handler);  // id, or 0 when full
int QbSystemCallbackAddEORHandler(QbSystemCallbackFunc handler);
// 1; 0 (code 14) for an id outside 1..32 or a record that is not in a chain.
int QbSystemCallbackRemoveHandler(int id);
void _qbSystemCallbackTraceVBlankChain();
void _qbSystemCallbackTraceEORChain();
void _qbSystemCallbackOpen();
void _qbSystemCallbackClose();
