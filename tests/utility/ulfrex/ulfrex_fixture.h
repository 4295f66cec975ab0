// The effect kernel under test: a started scene kernel with a default essence server whose
// "TEST" essences count themselves, effect chunks copied into the arena, and the capture of
// what the kernel prints.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "scene/kernel/ryk_essence.h"
#include "tests/scene/kernel/kernel_fixture.h"
#include "tools/ulfrexwriter/ub_writer.h"

// An essence that counts the live ones and keeps its chunk.
class CountedEssence : public RykEssenceBase {
public:
    CountedEssence() { ++s_live; }
    ~CountedEssence() override { --s_live; }
    unsigned GetMatchingId() override { return RykTag("TEST"); }
    int AttachChunkData(RyChunk* chunk) override {
        m_pChunk = chunk;
        return 1;
    }
    RyChunk* m_pChunk = nullptr;
    static int s_live;
};

class UlfrexTest : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        CountedEssence::s_live = 0;
        m_pEssences = new RykEssenceServer;
        ASSERT_NE(m_pEssences, nullptr);
        m_pEssences->AttachEssence(MakeEssence, TestId);
        RykSetDefaultEssenceServer(m_pEssences);
    }
    void TearDown() override {
        for (void* p : m_blocks) ZvArenaFree(p);
        RykEraseDefaultEssenceServer();
        delete m_pEssences;
        KernelTest::TearDown();
    }
    // The bytes in the arena, as a loaded bank holds them.
    RyChunk* Load(const std::vector<uint8_t>& bytes) {
        void* p = ZvArenaAlloc(bytes.size() + 16, 16);
        memcpy(p, bytes.data(), bytes.size());
        m_blocks.push_back(p);
        return static_cast<RyChunk*>(p);
    }
    RyChunk* Load(const UbChunk& c) { return Load(c.bytes); }

    static RykEssenceBase* MakeEssence(RyChunk*) { return new CountedEssence; }
    static unsigned TestId() { return RykTag("TEST"); }
    static std::vector<uint8_t> TestChunk(uint8_t fill) { return UbPlainChunk("TEST", {fill, fill, fill, fill}); }

    RykEssenceServer* m_pEssences = nullptr;
    std::vector<void*> m_blocks;
};
