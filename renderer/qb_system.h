// The render system's root service: its configuration record, its system work area and the
// X display, window and GL context it was started with.
#pragma once

#include <cstdint>

struct _XDisplay;
struct __GLXcontextRec;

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

// Starts the render system with the window's display, window and GL context and a buffer of
// QbSystemCalcBufferSize bytes; 1 on success.
int QbSystemInit(_XDisplay* display, unsigned long window, __GLXcontextRec* context,
                 const QbSystemConfigure* configure, void* buffer);

// The values given to QbSystemInit; null and 0 before it.
_XDisplay* QbSystemGetDisplayHandle();
unsigned long QbSystemGetWindowHandle();
__GLXcontextRec* QbSystemGetWindowContext();
