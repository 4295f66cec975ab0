// A world fixture with the scene kernel started before it, as the game starts it at power-on:
// the render environments then get the kernel environment the effects draw through, and the
// kernel's essence and spangle servers make the effects' textures, models and quads.
#pragma once

#include <gtest/gtest.h>

#include "arena/zv_arena.h"
#include "scene/kernel/ryk_base.h"
#include "scene/kernel/ryk_essence.h"
#include "scene/kernel/ryk_spangle.h"
#include "scene/qx/vornholtz/ryk_vml_system.h"

template <class World>
class WithSceneKernel : public World {
protected:
    static constexpr unsigned kKernelBytes = 8u << 20;

    void SetUp() override {
        kernel_ = ZvArenaAlloc(kKernelBytes, 4096);
        ASSERT_NE(kernel_, nullptr);
        RykInitGlintoraSystem(kernel_, kKernelBytes);
        essences_ = new RykEssenceServer;
        spangles_ = new RykSpangleServer(4096);
        RykSetupGlintoraVMLSystem(essences_, spangles_);
        World::SetUp();
    }
    void TearDown() override {
        World::TearDown();
        RykExitGlintoraVMLSystem();
        delete spangles_;
        delete essences_;
        if (kernel_) {
            RykExitGlintoraSystem();
            ZvArenaFree(kernel_);
        }
    }

    void* kernel_ = nullptr;
    RykEssenceServer* essences_ = nullptr;
    RykSpangleServer* spangles_ = nullptr;
};
