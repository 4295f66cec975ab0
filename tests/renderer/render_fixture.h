// A running render system for renderer tests (its buffer from the framework heap, 64-byte
// aligned), and a recorder of the codes QbNotify is called with.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "framework/zv_heap.h"
#include "renderer/internal/qb_notify_hook.h"
#include "renderer/qb_attribute.h"
#include "renderer/qb_env.h"
#include "renderer/qb_system.h"

// Small areas: the sizes are the tests' own, the layout the system's.
inline QbSystemConfigure SmallConfigure() {
    QbSystemConfigure c = {};
    c.framePerSecond = 59.94f;
    c.frameChangeCount = 1;
    c.displayWidth = 640;
    c.displayHeight = 480;
    c.screenSelect = 1;
    c.objectHeapSize = 256 * 1024;
    c.textureHeapSize = 64 * 1024;
    c.entryWorkSize = 4096;
    c.systemHeapSize = 1024 * 1024;
    c.printCharacterCount = 16;
    c.printBufferSize = 256;
    c.vertexPoolSize = 4096;
    return c;
}

class RenderSystem {
public:
    explicit RenderSystem(const QbSystemConfigure& c = SmallConfigure()) : configure_(c) {
        buffer_ = ZvHeapAlign(unsigned(QbSystemCalcBufferSize(&configure_)), kQbSystemAlign, 0);
        result_ = QbSystemInit(nullptr, 0, nullptr, &configure_, buffer_);
    }
    ~RenderSystem() {
        QbSystemFinish();
        ZvHeapFree(buffer_, 0);
    }
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;
    int result() const { return result_; }
    uint8_t* buffer() const { return static_cast<uint8_t*>(buffer_); }

private:
    QbSystemConfigure configure_;
    void* buffer_;
    int result_;
};

// Codes passed to QbNotify while it lives.
class NotifyLog {
public:
    NotifyLog() {
        codes().clear();
        _qbNotifySetHook([](int, int code) { codes().push_back(code); });
    }
    ~NotifyLog() { _qbNotifySetHook(nullptr); }
    bool Saw(int code) const { return std::count(codes().begin(), codes().end(), code) > 0; }
    int Count(int code) const { return int(std::count(codes().begin(), codes().end(), code)); }
    void Clear() { codes().clear(); }
    static std::vector<int>& codes() {
        static std::vector<int> c;
        return c;
    }
};

// Pushes the environment's matrix stack until it is full; returns the depth reached.
inline int FillMatrixStack(QbEnv& env) {
    while (env.PushMatrix()) {
    }
    return env.m_matrixStack->Depth();
}
