// A render system for the renderer benchmarks: a 640 x 480 display, its buffer from the
// framework heap, on the benchmarks' pbuffer context (its display, drawable and context).
#pragma once

#include <GL/glx.h>

#include "bench/support/bench_gl.h"
#include "framework/zv_heap.h"
#include "renderer/qb_system.h"

inline QbSystemConfigure ZvBenchRenderConfigure(unsigned entryWorkSize) {
    QbSystemConfigure c = {};
    c.displayWidth = 640;
    c.displayHeight = 480;
    c.textureHeapSize = 64 * 1024;
    c.entryWorkSize = entryWorkSize;
    return c;
}

class ZvBenchRenderSystem {
public:
    ZvBenchRenderSystem(const QbSystemConfigure& c, const QxGlPbuffer& gl) : configure_(c) {
        buffer_ = ZvHeapAlign(unsigned(QbSystemCalcBufferSize(&configure_)), kQbSystemAlign, 0);
        QbSystemInit(gl.display(), glXGetCurrentDrawable(), gl.context(), &configure_, buffer_);
    }
    ~ZvBenchRenderSystem() {
        QbSystemFinish();
        ZvHeapFree(buffer_, 0);
    }
    ZvBenchRenderSystem(const ZvBenchRenderSystem&) = delete;
    ZvBenchRenderSystem& operator=(const ZvBenchRenderSystem&) = delete;

private:
    QbSystemConfigure configure_;
    void* buffer_;
};
